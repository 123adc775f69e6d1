#include "picture/shaped_text.h"

#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>

namespace braess {

namespace {

// Far more than one picture writes (at most 19 different texts), so that a picture drawn again
// finds all of its texts; the kept layouts are dropped together when there are this many.
constexpr qsizetype kMostKept = 512;

struct KeptLayouts {
    QFont font;
    int dotsPerInchX = 0;
    int dotsPerInchY = 0;
    QHash<QString, ShapedText> texts;
};

ShapedText Shape(const QFont& font, const QPaintDevice* device, const QString& text) {
    // One line without a width limit: the text is laid out as drawText lays out a text written
    // at a point, with the same shaping, kerning and font fallback.
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    ShapedText shaped;
    shaped.runs = layout.glyphRuns();
    // The runs come with the baseline at the line's ascent; the writer places the baseline.
    const qreal ascent = line.ascent();
    for (QGlyphRun& run : shaped.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) {
            position.ry() -= ascent;
        }
        run.setPositions(positions);
    }
    // horizontalAdvance rounds the line's unrounded advance, trailing blanks included.
    shaped.width = qRound(line.horizontalAdvance());
    return shaped;
}

}  // namespace

ShapedText ShapeText(const QFont& font, const QPaintDevice* device, const QString& text) {
    static KeptLayouts kept;
    const int dpiX = device != nullptr ? device->logicalDpiX() : 0;
    const int dpiY = device != nullptr ? device->logicalDpiY() : 0;
    if (!(kept.font == font) || kept.dotsPerInchX != dpiX || kept.dotsPerInchY != dpiY) {
        kept.font = font;
        kept.dotsPerInchX = dpiX;
        kept.dotsPerInchY = dpiY;
        kept.texts.clear();
    }
    const auto found = kept.texts.constFind(text);
    if (found != kept.texts.cend()) {
        return found.value();
    }
    if (kept.texts.size() >= kMostKept) {
        kept.texts.clear();
    }
    const ShapedText shaped = Shape(font, device, text);
    kept.texts.insert(text, shaped);
    return shaped;
}

}  // namespace braess
