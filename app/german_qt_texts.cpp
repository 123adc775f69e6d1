#include "app/german_qt_texts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace braess {

QTranslator* InstallGermanQtTexts(const QString& folder) {
    // The file is named outright rather than picked by the user's locale: every text of the
    // window is German, whatever language the user's desktop speaks.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), folder) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator.release();
}

}  // namespace braess
