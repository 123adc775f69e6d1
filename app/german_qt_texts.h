#pragma once
// Qt's own texts in German: the context menus of the edits ("&Rückgängig", "&Kopieren", ...),
// the names of keys in their shortcuts ("Strg+Z") and the standard buttons, whatever the
// user's locale.

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace braess {

// Loads Qt's German translation of its standard texts (qtbase_de.qm) from the folder and
// installs it in the running application, which owns it from then on; deleting the returned
// translator uninstalls it again. When the file is missing or unreadable nothing is installed,
// nothing is said, and Qt's texts stay English: returns nullptr.
//   InstallGermanQtTexts() -> the translator from /usr/share/qt6/translations on Debian
QTranslator* InstallGermanQtTexts(
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace braess
