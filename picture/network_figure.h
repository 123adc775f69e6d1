#pragma once
// The road network drawn onto the off-screen image: the links as wide as their traffic, the
// towns, and the number of cars on every link.

#include <QPainter>
#include <QString>
#include <vector>

#include "model/equilibrium.h"
#include "model/extended.h"
#include "picture/figure_layout.h"
#include "picture/gdi_canvas.h"
#include "picture/placed_text.h"
#include "picture/readable_colour.h"

namespace braess {

// Draws the whole figure on the canvas, setting every colour and pen it draws with. The letters
// of the towns are written in letterColour, the desktop's text colour as the window chose it to
// be readable on the picture's white (black under a dark desktop theme); the labels in black.
// The labels' decimal separator (only the exponent form has one) is decimalSeparator, the one
// the result lines use. Returns the texts written, each where it stands: the towns' letters A,
// B, C, D, then the link counts in the order written (each naming its link).
std::vector<PlacedText> DrawNetworkFigure(GdiCanvas& canvas, const FigureLayout& layout,
                                          const EquilibriumResult& result, bool roadBcUsable,
                                          const QString& decimalSeparator, Rgb letterColour);

// The pen width of a link carrying load thousand cars: round(load) + 1, halves to even.
// 0 -> 1, 2.5 -> 3, 3.5 -> 5, 2.75 -> 4, -2.5 -> -1 (a negative width leaves the pen as it was).
int PenWidthFor(Extended load);

// Moves the pen to (x1, y1) and draws a straight line to (x2, y2) with the current pen.
void DrawSegment(GdiCanvas& canvas, int x1, int y1, int x2, int y2);

// One town: a yellow disc 19 pixels across with a black outline, centred on (x, y), and its
// letter, under the disc for A and C and above it for B and D, in the current font colour.
// Leaves the brush clear and the pen black. Returns the letter as written.
//   (137, 204, 'A') -> "A" with its cell's top-left corner at (130, 215)
PlacedText DrawNode(GdiCanvas& canvas, int x, int y, QChar letter);

}  // namespace braess
