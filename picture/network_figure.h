#pragma once
// The road network drawn onto the off-screen image: the links as wide as their traffic, the
// towns, and the number of cars on every link.

#include <QPainter>

#include "model/equilibrium.h"
#include "picture/figure_layout.h"

namespace braess {

// Draws the whole figure. Leaves the canvas with the font black, the brush clear and the pen
// black and 1 pixel wide; the result lines rely on that.
void DrawNetworkFigure(QPainter& canvas, const FigureLayout& layout,
                       const EquilibriumResult& result, bool roadBcUsable);

}  // namespace braess
