#pragma once
// Rendering the figure into off-screen images as the refresh does, and measuring the result:
// runs of one colour along a pixel column, and reference texts drawn directly with Qt.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <string>

#include "model/equilibrium.h"

namespace braess::test {

// The picture's font: "Verdana", or "DejaVu Sans" where it is missing, regular, 16 pixels
// (12 points at 96 dots per inch), without smoothing, as the window sets it.
QFont FigureFont();

// A white 32-bit image.
QImage WhiteImage(int width, int height, QColor fill = QColor(255, 255, 255));

// DrawNetworkFigure on a fresh canvas on a white image of that size with the picture's font,
// labels with the given decimal separator.
QImage RenderFigure(int width, int height, const EquilibriumResult& result, bool roadBcUsable,
                    const QString& decimalSeparator = QStringLiteral("."));

// The pixels of exactly this colour in column x between rows fromY and toY (inclusive).
struct ColourRun {
    int count = 0;
    int first = -1;  // first row of the colour, -1 when none
    int last = -1;
    bool contiguous() const { return count > 0 && last - first + 1 == count; }
};
ColourRun RunInColumn(const QImage& image, int x, int fromY, int toY, QColor colour);

// Whether any pixel of the image has exactly this colour.
bool HasColour(const QImage& image, QColor colour);

// Where a disc of these two colours centred on (x, y) with the given radius in pixels is not
// what a circle of diameter 2·radius + 1 is: in every row and column through it the pixels of
// the two colours reach equally far to both sides of the centre, the outermost rows and columns
// at ±radius hold some, those at ±(radius + 1) none. Empty when it is such a circle.
std::string DiscFault(const QImage& image, int x, int y, int radius, QColor fill, QColor outline);

// Text written with Qt directly: top-left corner of its cell at (left, top), in black.
void WriteReferenceText(QImage& image, int left, int top, const QString& text);

}  // namespace braess::test
