#pragma once
// The size a label takes for its text in its font.

#include <QFont>
#include <QSize>
#include <QString>

namespace braess {

// The size of a text in a font: its widest line, blanks at the end included, by one line
// height per line. (The toolkit's own measure of a text of several lines leaves out the blanks
// that end them.) "Straßennetz" in bold Verdana -> 81 x 14.
QSize TextSize(const QFont& font, const QString& text);

}  // namespace braess
