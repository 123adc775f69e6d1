#pragma once
// A canvas with the drawing state and the conventions of the Windows GDI, on a QPainter:
// pixels without antialiasing, solid pens with round (or flat) ends, rectangles whose right and
// bottom edges are exclusive, arcs given by a start and an end point. The figure's coordinates are
// written in these conventions.
//
// The state is held here, not in the QPainter, because QPainter writes text with its pen while
// the GDI keeps a separate font colour. Each drawing sets on the painter what it draws with: a
// line its pen, an ellipse its pen and brush, a text a pen of the font colour. What the painter
// holds between drawings is of no account.

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

namespace braess {

// How a pen ends lines and arcs: the GDI's default round ends, reaching half the pen's width
// beyond the end points, or flat ends at the end points (a geometric pen's PS_ENDCAP_FLAT).
enum class PenEnds { Round, Flat };

struct GdiCanvas {
    QPainter* painter;
    QColor penColor;
    int penWidth;  // pixels; 0 and 1 both draw one pixel wide
    PenEnds penEnds;
    QColor brushColor;
    bool brushClear;  // false: the brush is solid
    QColor fontColor;
    QPoint penPosition;  // where the next GdiLineTo starts
    // The painter's font as the canvas was made, its glyph source where it prefers no shaping
    // (invalid otherwise), its ascent and its height (ascent and descent) in pixels.
    QFont font;
    QRawFont rawFont;
    int ascent;
    int height;
};

// The canvas of a fresh image, as the GDI makes one: pen black, 1 pixel wide with round ends,
// brush solid white, font colour the one given. The painter's font, set before, is the canvas's
// font for all its texts; the painter's antialiasing of lines and shapes is switched off.
// One canvas serves a whole picture: CanvasOn(painter, Qt::black) once the painter has the
// picture's font.
GdiCanvas CanvasOn(QPainter& painter, const QColor& fontColor);

void SetPenColor(GdiCanvas& canvas, const QColor& color);
// A negative width leaves the pen at its previous width: -3 after 5 keeps 5.
void SetPenWidth(GdiCanvas& canvas, int width);
void SetPenEnds(GdiCanvas& canvas, PenEnds ends);
// Setting a brush colour also makes a clear brush solid again.
void SetBrushColor(GdiCanvas& canvas, const QColor& color);
void SetBrushClear(GdiCanvas& canvas);
void SetFontColor(GdiCanvas& canvas, const QColor& color);

void GdiMoveTo(GdiCanvas& canvas, int x, int y);
// A straight line from the pen position to (x, y) with the current pen; (x, y) becomes the pen
// position. A pen w > 1 pixels wide covers w pixel rows of a horizontal line, centred on it.
void GdiLineTo(GdiCanvas& canvas, int x, int y);

// The arc of the ellipse in the rectangle left..right-1, top..bottom-1, from where the ray from the
// ellipse's centre through (xStart, yStart) meets it, counter-clockwise (as seen on the screen) to
// where the ray through (xEnd, yEnd) meets it; the whole ellipse when both rays coincide.
// GdiArc(c, 0, c + 21, 21, c + 20, 10, c, 10): the upper half of a circle of radius 10 centred
// on (c + 10, 10).
void GdiArc(GdiCanvas& canvas, int left, int top, int right, int bottom, int xStart, int yStart,
            int xEnd, int yEnd);

// The ellipse in the rectangle left..right-1, top..bottom-1, filled with the brush (unless clear)
// and outlined with the pen: (x - 9, y - 9, x + 10, y + 10) is a circle 19 pixels across centred
// on (x, y).
void GdiEllipse(GdiCanvas& canvas, int left, int top, int right, int bottom);

// A text laid out once in the painter's font, so that it is measured and written from the same
// layout. It belongs to the drawing that lays it out.
struct GdiText {
    // Latin letters, digits and signs in a font that prefers no shaping and has all their
    // glyphs: the glyphs, each placed at the advance of the one before along the baseline from
    // (0, 0), as Qt places them in such a font.
    std::optional<QGlyphRun> glyphs;
    // Any other text: laid out as one line, its top-left corner at (0, 0).
    std::unique_ptr<QTextLayout> layout;
    // The advance in whole pixels, as QFontMetrics::horizontalAdvance gives it: "A" -> 11 in
    // DejaVu Sans at 16 pixels.
    int width = 0;
};

// The text laid out in the canvas's font as QPainter::drawText lays out a text written at a
// point: the same shaping, kerning and font fallback.
GdiText GdiLayOutText(const GdiCanvas& canvas, const QString& text);

// Writes the text in the current font colour with the top-left corner of its cell at (x, y)
// (baseline at y + ascent). The background is left untouched: the figure writes only with a
// clear brush.
void GdiTextOut(GdiCanvas& canvas, int x, int y, const GdiText& text);
// Lays the text out and writes it.
void GdiTextOut(GdiCanvas& canvas, int x, int y, const QString& text);

// Where each of the laid-out text's `length` characters starts, right of the point it is written
// at, and where the last one ends (its width), to the nearest pixel: length + 1 entries, as
// GdiTextOut places the glyphs. "AB" in DejaVu Sans at 16 pixels -> {0, 11, 22}.
std::vector<int> GdiCharacterEdges(const GdiText& text, int length);

}  // namespace braess
