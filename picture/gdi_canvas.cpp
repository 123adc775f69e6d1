#include "picture/gdi_canvas.h"

#include "picture/ink_runs.h"
#include "picture/shaped_text.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPalette>
#include <QPen>
#include <QRawFont>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace braess {

namespace {

// QPen refuses widths from 2^15 pixels on. Wider pens are stroked with QPainterPathStroker and
// filled, which is how the painter itself draws any aliased pen wider than one pixel, so the
// pixels are the same for every width.
constexpr int kWidestQtPen = 32767;

// The GDI's solid pen with round ends and joins; 0 and 1 both draw one pixel wide.
QPen PenOf(const QColor& colour, int width) {
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(std::clamp(width, 1, kWidestQtPen));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void MirrorOnPainter(const GdiCanvas& canvas) {
    canvas.painter->setPen(PenOf(canvas.penColor, canvas.penWidth));
    canvas.painter->setBrush(canvas.brushClear ? QBrush(Qt::NoBrush) : QBrush(canvas.brushColor));
}

// Strokes the path as the pen of that width and colour would.
void Stroke(QPainter& painter, const QPainterPath& path, int width, const QColor& colour) {
    if (width <= 1) {
        // The painter's one-pixel line, without a gap or a doubled pixel along the path.
        painter.strokePath(path, PenOf(colour, width));
        return;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    painter.fillPath(stroker.createStroke(path), colour);
}

// A stroke as the integers it was drawn from: the shape (a line or an arc and its points), the
// pen width, and the image's rectangle in the painter's coordinates, which clips it.
enum class StrokeShape { Line, Arc };
struct StrokeKey {
    StrokeShape shape;
    std::array<int, 8> points;
    int width;
    std::array<int, 4> bounds;  // left, top, width, height

    auto operator<=>(const StrokeKey&) const = default;
};

// The strokes already filled once, as their pixels. A picture strokes at most five, and a new
// picture mostly strokes the same ones again: a link's width changes only with a thousand cars.
constexpr std::size_t kMostKeptStrokes = 64;

const InkRuns* InkOfStroke(const StrokeKey& key, const QPainterPath& path, const QRect& bounds) {
    static std::map<StrokeKey, KeptInk> kept;
    if (kept.size() >= kMostKeptStrokes && kept.find(key) == kept.end()) {
        kept.clear();
    }
    return InkOnSecondSight(kept[key], [&] {
        // The pen reaches half its width beyond the path, its round ends too; two pixels to
        // spare.
        const qreal reach = std::max(key.width, 1) / 2.0 + 2.0;
        const QRectF reached =
            path.controlPointRect().adjusted(-reach, -reach, reach, reach) & QRectF(bounds);
        const QRect area = reached.toAlignedRect() & bounds;
        return RecordInk(area, bounds,
                         [&](QPainter& painter) { Stroke(painter, path, key.width, Qt::black); });
    });
}

// Strokes the path with the canvas's pen. The pixels of a stroke drawn before are written again
// straight into the image where the painter allows it: filling a wide arc's outline again costs
// about ten times more.
void StrokeWithPen(const GdiCanvas& canvas, const QPainterPath& path, StrokeShape shape,
                   const std::array<int, 8>& points) {
    QPainter& painter = *canvas.painter;
    if (const std::optional<InkTarget> target = InkTargetOf(painter, canvas.penColor)) {
        const QRect bounds = target->Bounds();
        const StrokeKey key{shape,
                            points,
                            canvas.penWidth,
                            {bounds.x(), bounds.y(), bounds.width(), bounds.height()}};
        if (const InkRuns* ink = InkOfStroke(key, path, bounds)) {
            WriteInk(*target, *ink, QPoint(0, 0), canvas.penColor);
            return;
        }
    }
    Stroke(painter, path, canvas.penWidth, canvas.penColor);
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

// The glyphs of the fonts written in, as their pixels with the origin at the start of the
// glyph's baseline. A picture writes in one font, with at most a few dozen glyphs. The maps hold
// their entries in place, so that the ink of a run's earlier glyphs stays where it is while its
// later ones are recorded.
struct KeptGlyphs {
    QRawFont font;
    std::unordered_map<quint32, KeptInk> glyphs;
};

constexpr std::size_t kMostKeptFonts = 8;

const InkRuns* InkOfGlyph(const QRawFont& font, quint32 glyph) {
    static std::vector<std::unique_ptr<KeptGlyphs>> kept;
    auto fontKept =
        std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k->font == font; });
    if (fontKept == kept.end()) {
        if (kept.size() >= kMostKeptFonts) {
            kept.clear();
        }
        kept.push_back(std::make_unique<KeptGlyphs>(KeptGlyphs{font, {}}));
        fontKept = kept.end() - 1;
    }
    return InkOnSecondSight((*fontKept)->glyphs[glyph], [&] {
        // The outline's box with two pixels to spare; RecordInk refuses a glyph that inks its
        // edge, so a box reported too small is never cut off.
        const QRect area = font.boundingRect(glyph).toAlignedRect().adjusted(-2, -2, 2, 2);
        QGlyphRun single;
        single.setRawFont(font);
        single.setGlyphIndexes({glyph});
        single.setPositions({QPointF(0, 0)});
        return RecordInk(area, area.adjusted(-1, -1, 1, 1),
                         [&](QPainter& painter) { painter.drawGlyphRun(QPointF(0, 0), single); });
    });
}

// Writes the run's glyphs with their origins at baseline plus their positions, straight into the
// image; false, having written nothing, when a glyph stands between whole pixels (the painter
// then places it) or its pixels are not kept (yet). Every glyph of the run is looked up, so that
// all of them are kept together.
bool WriteGlyphs(const InkTarget& target, const QGlyphRun& run, QPoint baseline,
                 const QColor& colour) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    std::vector<PlacedInk> placed;
    placed.reserve(glyphs.size());
    bool complete = true;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF position = positions.value(i);
        if (std::floor(position.x()) != position.x() || std::floor(position.y()) != position.y() ||
            std::abs(position.x()) > 1e6 || std::abs(position.y()) > 1e6) {
            return false;
        }
        const InkRuns* ink = InkOfGlyph(font, glyphs[i]);
        complete = complete && ink != nullptr;
        placed.emplace_back(
            ink, baseline + QPoint(static_cast<int>(position.x()), static_cast<int>(position.y())));
    }
    if (!complete) {
        return false;
    }
    WriteInk(target, placed, colour);
    return true;
}

}  // namespace

GdiCanvas CanvasOn(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    GdiCanvas canvas{&painter,    QColor(Qt::black),
                     1,           QColor(Qt::white),
                     false,       QGuiApplication::palette().color(QPalette::WindowText),
                     QPoint(0, 0)};
    MirrorOnPainter(canvas);
    return canvas;
}

void SetPenColor(GdiCanvas& canvas, const QColor& color) {
    canvas.penColor = color;
    MirrorOnPainter(canvas);
}

void SetPenWidth(GdiCanvas& canvas, int width) {
    if (width < 0) {
        return;
    }
    canvas.penWidth = width;
    MirrorOnPainter(canvas);
}

void SetBrushColor(GdiCanvas& canvas, const QColor& color) {
    canvas.brushColor = color;
    canvas.brushClear = false;
    MirrorOnPainter(canvas);
}

void SetBrushClear(GdiCanvas& canvas) {
    canvas.brushClear = true;
    MirrorOnPainter(canvas);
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
    StrokeWithPen(canvas, path, StrokeShape::Line,
                  {canvas.penPosition.x(), canvas.penPosition.y(), x, y, 0, 0, 0, 0});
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
    StrokeWithPen(canvas, path, StrokeShape::Arc,
                  {left, top, right, bottom, xStart, yStart, xEnd, yEnd});
}

void GdiEllipse(GdiCanvas& canvas, int left, int top, int right, int bottom) {
    const QRectF rect = PathRectOf(left, top, right, bottom);
    if (canvas.penWidth <= 1) {
        // The painter's own aliased ellipse (a midpoint rasteriser) is symmetric pixel for
        // pixel; a stroked path would leave a step where the outline closes. Its pen and brush
        // mirror the canvas's.
        canvas.painter->drawEllipse(rect);
        return;
    }
    QPainterPath outline;
    outline.addEllipse(rect);
    if (!canvas.brushClear) {
        canvas.painter->fillPath(outline, canvas.brushColor);
    }
    Stroke(*canvas.painter, outline, canvas.penWidth, canvas.penColor);
}

void GdiTextOut(GdiCanvas& canvas, int x, int y, const QString& text) {
    QPainter& painter = *canvas.painter;
    // The baseline where drawText(QPoint(x, y + ascent), text) would put it.
    const QPoint baseline(x, y + painter.fontMetrics().ascent());
    const std::optional<InkTarget> target = InkTargetOf(painter, canvas.fontColor);
    for (const QGlyphRun& run : ShapeText(painter.font(), painter.device(), text).runs) {
        if (!(target && WriteGlyphs(*target, run, baseline, canvas.fontColor))) {
            painter.setPen(QPen(canvas.fontColor));
            painter.drawGlyphRun(baseline, run);
            MirrorOnPainter(canvas);
        }
    }
}

int GdiTextWidth(const GdiCanvas& canvas, const QString& text) {
    return ShapeText(canvas.painter->font(), canvas.painter->device(), text).width;
}

}  // namespace braess
