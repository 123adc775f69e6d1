#include "picture/gdi_canvas.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace braess {

namespace {

// QPen refuses widths from 2^15 pixels on. Wider pens are stroked with QPainterPathStroker and
// filled, which is how the painter itself draws any aliased pen wider than one pixel, so the
// pixels are the same for every width.
constexpr int kWidestQtPen = 32767;

Qt::PenCapStyle CapOf(PenEnds ends) {
    return ends == PenEnds::Flat ? Qt::FlatCap : Qt::RoundCap;
}

// The GDI's solid pen with round joins and the canvas's ends; 0 and 1 both draw one pixel wide.
QPen PenOf(const GdiCanvas& canvas) {
    QPen pen(canvas.penColor);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(std::clamp(canvas.penWidth, 1, kWidestQtPen));
    pen.setCapStyle(CapOf(canvas.penEnds));
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Strokes the path with the canvas's pen.
void Stroke(const GdiCanvas& canvas, const QPainterPath& path) {
    if (canvas.penWidth <= kWidestQtPen) {
        canvas.painter->strokePath(path, PenOf(canvas));
        return;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(canvas.penWidth);
    stroker.setCapStyle(CapOf(canvas.penEnds));
    stroker.setJoinStyle(Qt::RoundJoin);
    canvas.painter->fillPath(stroker.createStroke(path), canvas.penColor);
}

// The GDI rectangle's exclusive right and bottom edges lie one pixel beyond the outermost pixels
// of the shape. Without antialiasing the painter draws a path at x through pixel column x, so the
// path runs from left to right - 1 and from top to bottom - 1.
QRectF PathRectOf(int left, int top, int right, int bottom) {
    return QRectF(left, top, qreal(right) - 1 - left, qreal(bottom) - 1 - top);
}

// Where the ray from the ellipse's centre through (x, y) meets the ellipse, as the angle that
// QPainterPath takes: degrees counter-clockwise from three o'clock, measured on the circle that
// is stretched into the ellipse, so that angle t is the point (cx + rx·cos t, cy - ry·sin t).
// The ray (dx, up) meets the ellipse where tan t = (up·rx) / (dx·ry).
qreal EllipseAngleTowards(const QRectF& rect, int x, int y) {
    const qreal rx = rect.width() / 2;
    const qreal ry = rect.height() / 2;
    const qreal dx = x - rect.center().x();
    const qreal up = rect.center().y() - y;
    return qRadiansToDegrees(std::atan2(up * rx, dx * ry));
}

// Whether Qt writes texts in the font by placing each character's glyph at the advance of the
// one before, where the characters allow it: a font that prefers no shaping, without extra
// spacing or case changes.
bool PlacesWithoutShaping(const QFont& font) {
    return (font.styleStrategy() & QFont::PreferNoShaping) && font.letterSpacing() == 0 &&
           font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
}

// Whether Qt writes the text in such a font (PlacesWithoutShaping) glyph by glyph, without
// kerning or ligatures: printable Latin letters, digits, signs and spaces, one glyph each.
// "auf ABD = 2750 (86 min)" -> true; "Ω" (Greek), "\t" -> false.
bool PlacedWithoutShaping(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        // Printable ASCII, all a picture writes but its umlauts, is Latin or common script
        // throughout: known without asking the character tables.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            return true;
        }
        const QChar::Script script = c.script();
        return c.isPrint() && !c.isSurrogate() &&
               (script == QChar::Script_Latin || script == QChar::Script_Common);
    });
}

// The text's glyphs as Qt places them in the font's glyph source raw where it prefers no shaping
// (see PlacedWithoutShaping), with the start of the baseline at (0, 0), and their advance in
// whole pixels; empty where the text needs more (shaping, or a fallback font for a missing
// glyph), or raw is invalid. Laying out a line of text this way costs a fraction of a
// QTextLayout.
std::optional<QGlyphRun> GlyphsWithoutShaping(const QRawFont& raw, const QString& text,
                                              int& width) {
    if (!raw.isValid() || !PlacedWithoutShaping(text)) {
        return std::nullopt;
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0)) {
        return std::nullopt;
    }
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    QPointF pen(0, 0);
    for (const QPointF& advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // horizontalAdvance rounds the unrounded sum of the advances, as here.
    width = qRound(pen.x());
    return run;
}

}  // namespace

GdiCanvas CanvasOn(QPainter& painter, const QColor& fontColor) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFont& font = painter.font();  // already resolved for the painter's device
    const QFontMetrics metrics = painter.fontMetrics();
    return GdiCanvas{&painter,
                     QColor(Qt::black),
                     1,
                     PenEnds::Round,
                     QColor(Qt::white),
                     false,
                     fontColor,
                     QPoint(0, 0),
                     font,
                     PlacesWithoutShaping(font) ? QRawFont::fromFont(font) : QRawFont(),
                     metrics.ascent(),
                     metrics.height()};
}

void SetPenColor(GdiCanvas& canvas, const QColor& color) {
    canvas.penColor = color;
}

void SetPenWidth(GdiCanvas& canvas, int width) {
    if (width >= 0) {
        canvas.penWidth = width;
    }
}

void SetPenEnds(GdiCanvas& canvas, PenEnds ends) {
    canvas.penEnds = ends;
}

void SetBrushColor(GdiCanvas& canvas, const QColor& color) {
    canvas.brushColor = color;
    canvas.brushClear = false;
}

void SetBrushClear(GdiCanvas& canvas) {
    canvas.brushClear = true;
}

void SetFontColor(GdiCanvas& canvas, const QColor& color) {
    canvas.fontColor = color;
}

void GdiMoveTo(GdiCanvas& canvas, int x, int y) {
    canvas.penPosition = QPoint(x, y);
}

void GdiLineTo(GdiCanvas& canvas, int x, int y) {
    QPainterPath path(canvas.penPosition);
    path.lineTo(x, y);
    Stroke(canvas, path);
    canvas.penPosition = QPoint(x, y);
}

void GdiArc(GdiCanvas& canvas, int left, int top, int right, int bottom, int xStart, int yStart,
            int xEnd, int yEnd) {
    const QRectF rect = PathRectOf(left, top, right, bottom);
    const qreal start = EllipseAngleTowards(rect, xStart, yStart);
    qreal sweep = EllipseAngleTowards(rect, xEnd, yEnd) - start;  // within (-360, 360)
    if (sweep <= 0) {
        sweep += 360;  // counter-clockwise; the same ray twice is the whole ellipse
    }
    QPainterPath path;
    path.arcMoveTo(rect, start);
    path.arcTo(rect, start, sweep);
    Stroke(canvas, path);
}

void GdiEllipse(GdiCanvas& canvas, int left, int top, int right, int bottom) {
    const QRectF rect = PathRectOf(left, top, right, bottom);
    if (canvas.penWidth <= 1) {
        // The painter's own aliased ellipse (a midpoint rasteriser) is symmetric pixel for
        // pixel; a stroked path would leave a step where the outline closes.
        canvas.painter->setPen(PenOf(canvas));
        canvas.painter->setBrush(canvas.brushClear ? QBrush(Qt::NoBrush)
                                                   : QBrush(canvas.brushColor));
        canvas.painter->drawEllipse(rect);
        return;
    }
    QPainterPath outline;
    outline.addEllipse(rect);
    if (!canvas.brushClear) {
        canvas.painter->fillPath(outline, canvas.brushColor);
    }
    Stroke(canvas, outline);
}

GdiText GdiLayOutText(const GdiCanvas& canvas, const QString& text) {
    GdiText laidOut;
    laidOut.glyphs = GlyphsWithoutShaping(canvas.rawFont, text, laidOut.width);
    if (laidOut.glyphs) {
        return laidOut;
    }
    // One line without a width limit, laid out as drawText lays out a text written at a point:
    // the same shaping, kerning and font fallback.
    laidOut.layout = std::make_unique<QTextLayout>(text, canvas.font, canvas.painter->device());
    QTextLayout& layout = *laidOut.layout;
    // The layout keeps its glyphs until it is drawn; without this it drops them at endLayout
    // and lays the text out a second time when it is drawn.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // horizontalAdvance rounds the line's unrounded advance, trailing blanks included.
    laidOut.width = qRound(line.horizontalAdvance());
    return laidOut;
}

void GdiTextOut(GdiCanvas& canvas, int x, int y, const GdiText& text) {
    QPainter& painter = *canvas.painter;
    // The baseline where drawText(QPoint(x, y + ascent), text) would put it.
    const qreal baseline = y + canvas.ascent;
    painter.setPen(canvas.fontColor);
    if (text.glyphs) {
        painter.drawGlyphRun(QPointF(x, baseline), *text.glyphs);
    } else if (text.layout) {
        // The layout's line has its baseline at its own ascent below the point it is drawn at.
        text.layout->draw(&painter, QPointF(x, baseline - text.layout->lineAt(0).ascent()));
    }
}

void GdiTextOut(GdiCanvas& canvas, int x, int y, const QString& text) {
    GdiTextOut(canvas, x, y, GdiLayOutText(canvas, text));
}

std::vector<int> GdiCharacterEdges(const GdiText& text, int length) {
    std::vector<int> edges;
    edges.reserve(static_cast<size_t>(length) + 1);
    if (text.glyphs) {
        // One glyph per character (GlyphsWithoutShaping), each at its position on the baseline.
        const QList<QPointF> positions = text.glyphs->positions();
        for (int i = 0; i < length && i < positions.size(); ++i) {
            edges.push_back(qRound(positions[i].x()));
        }
    } else if (text.layout) {
        const QTextLine line = text.layout->lineAt(0);
        for (int i = 0; i < length; ++i) {
            edges.push_back(qRound(line.cursorToX(i)));
        }
    }
    edges.resize(static_cast<size_t>(length), edges.empty() ? 0 : edges.back());
    edges.push_back(text.width);
    // Never decreasing, also where a shaped character runs back over the one before.
    for (size_t i = 1; i < edges.size(); ++i) {
        edges[i] = std::max(edges[i], edges[i - 1]);
    }
    return edges;
}

}  // namespace braess
