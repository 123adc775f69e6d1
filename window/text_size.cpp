/*
 * Measures a text line by line from the font's metrics.
 */
#include "window/text_size.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace braess {

QSize TextSize(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    // Empty parts are kept, so "" counts as one line and "a\n" as two in the height.
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return QSize(width, metrics.height() * static_cast<int>(lines.size()));
}

}  // namespace braess
