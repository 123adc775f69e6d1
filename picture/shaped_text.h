#pragma once
// A text laid out in a font once and kept: measuring a text and then writing it, or writing the
// same text again in the next picture, shapes it only once. A picture writes about twenty texts
// and shaping them was most of the cost of drawing it.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

class QPaintDevice;

namespace braess {

struct ShapedText {
    // The glyphs, placed with the start of the baseline at (0, 0).
    QList<QGlyphRun> runs;
    // The advance in whole pixels, as QFontMetrics::horizontalAdvance gives it: "A" -> 11 in
    // DejaVu Sans at 16 pixels.
    int width = 0;
};

// The layout of text in font on device (its resolution chooses the glyphs' sizes), as
// QPainter::drawText would lay it out. Layouts are kept for the last font and device asked for.
ShapedText ShapeText(const QFont& font, const QPaintDevice* device, const QString& text);

}  // namespace braess
