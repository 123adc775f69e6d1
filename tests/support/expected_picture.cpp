/*
 * Builds expected images in two ways: by painting texts with QPainter and by copying pixels from
 * an existing picture. ResultLineTexts turns result strings into positions and colours, which
 * ExpectedTexts writes onto the blank image from WhitePicture. MovedResultLines copies the rows
 * bounded by ResultLinesRegion. These last two and ResultLineTexts repeat the anchor height 2 *
 * (height / 3), so a change to it must be made in all three.
 */
#include "tests/support/expected_picture.h"

#include <QPainter>

#include "window/refresh.h"

namespace braess::test {

QImage WhitePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

QImage ExpectedTexts(QSize size, const std::vector<ExpectedText>& texts) {
    QImage image = WhitePicture(size);
    QPainter painter(&image);
    painter.setFont(PictureFont(96));
    for (const ExpectedText& text : texts) {
        painter.setPen(text.colour);
        // Zero counts as set; the default of -1 selects left alignment.
        if (text.rightEnd >= 0) {
            painter.drawText(QRect(0, text.top, text.rightEnd, 100), Qt::AlignRight | Qt::AlignTop,
                             text.text);
        } else {
            painter.drawText(QRect(text.left, text.top, size.width(), 100),
                             Qt::AlignLeft | Qt::AlignTop, text.text);
        }
    }
    return image;
}

std::vector<ExpectedText> ResultLineTexts(QSize size, const std::vector<QString>& closedLines,
                                          const std::vector<QString>& usableLines) {
    // The division comes first and drops the remainder: height 614 gives 408, where 2 * 614 / 3
    // would give 409.
    const int k = 2 * (size.height() / 3);
    const int x = size.width() / 2;
    const QColor blue(0, 0, 255);
    const QColor black(0, 0, 0);
    std::vector<ExpectedText> texts;
    texts.push_back({QStringLiteral("Autos ohne Benutzung BC"), 0, k, blue, x - 40});
    for (size_t i = 0; i < closedLines.size(); ++i) {
        texts.push_back({closedLines[i], x, k + 25 * static_cast<int>(i), black});
    }
    if (!usableLines.empty()) {
        // Starting 50 below k leaves room for two closed lines, 25 apart; a third would share this
        // row. For height 613 the closed lines are at 408 and 433, this caption at 458.
        texts.push_back({QStringLiteral("Autos mit Benutzung BC"), 0, k + 50, blue, x - 40});
    }
    for (size_t i = 0; i < usableLines.size(); ++i) {
        texts.push_back({usableLines[i], x, k + 50 + 25 * static_cast<int>(i), black});
    }
    return texts;
}

QRect ResultLinesRegion(QSize size) {
    // The figure's lowest part, the arc BD, stays 30 pixels above the first result line.
    const int top = 2 * (size.height() / 3) - 8;
    return QRect(0, top, size.width(), size.height() - top);
}

QImage MovedResultLines(const QImage& picture, QSize size) {
    const int ratio = qRound(picture.devicePixelRatio());
    const QSize from = picture.size() / ratio;
    // Worked out in logical pixels, then scaled to device pixels: a move of (-59, 122) becomes
    // (-118, 244) at ratio 2.
    const QPoint offset = QPoint(size.width() / 2 - from.width() / 2,
                                 2 * (size.height() / 3) - 2 * (from.height() / 3)) *
                          ratio;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage moved(size * ratio, QImage::Format_RGB32);
    moved.fill(Qt::white);
    const QRect lines = ResultLinesRegion(from);
    // QRect::bottom() is the last row inside, so 1 is added before scaling to take in all its
    // device rows: height 613 at ratio 2 copies rows 800 to 1225.
    for (int y = lines.top() * ratio; y < (lines.bottom() + 1) * ratio; ++y) {
        for (int x = lines.left() * ratio; x < (lines.right() + 1) * ratio; ++x) {
            // Pixels moved past the edge of a smaller target are dropped.
            if (moved.rect().contains(QPoint(x, y) + offset)) {
                moved.setPixel(QPoint(x, y) + offset, source.pixel(x, y));
            }
        }
    }
    moved.setDevicePixelRatio(ratio);
    return moved;
}

}  // namespace braess::test
