#include "picture/gdi_canvas.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPalette>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace braess {

namespace {

// QPen refuses widths from 2^15 pixels on. Wider pens are stroked with QPainterPathStroker and
// filled, which is how the painter itself draws any aliased pen wider than one pixel, so the
// pixels are the same for every width.
constexpr int kWidestQtPen = 32767;

QPen PenOf(const GdiCanvas& canvas) {
    QPen pen(canvas.penColor);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(std::clamp(canvas.penWidth, 1, kWidestQtPen));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void MirrorOnPainter(const GdiCanvas& canvas) {
    canvas.painter->setPen(PenOf(canvas));
    canvas.painter->setBrush(canvas.brushClear ? QBrush(Qt::NoBrush) : QBrush(canvas.brushColor));
}

void StrokeWithPen(const GdiCanvas& canvas, const QPainterPath& path) {
    if (canvas.penWidth <= 1) {
        // The painter's one-pixel line, without a gap or a doubled pixel along the path.
        canvas.painter->strokePath(path, PenOf(canvas));
        return;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(canvas.penWidth);
    stroker.setCapStyle(Qt::RoundCap);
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
    StrokeWithPen(canvas, path);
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
    StrokeWithPen(canvas, path);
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
    StrokeWithPen(canvas, outline);
}

void GdiTextOut(GdiCanvas& canvas, int x, int y, const QString& text) {
    QPainter& painter = *canvas.painter;
    painter.setPen(QPen(canvas.fontColor));
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    MirrorOnPainter(canvas);
}

int GdiTextWidth(const GdiCanvas& canvas, const QString& text) {
    return canvas.painter->fontMetrics().horizontalAdvance(text);
}

}  // namespace braess
