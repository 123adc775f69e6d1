/*
 * Derives the figure's base lengths by truncating division; textTop doubles the already truncated
 * row.
 */
#include "picture/figure_layout.h"

namespace braess {

FigureLayout ComputeFigureLayout(int width, int height) {
    FigureLayout layout;
    layout.column = width / 5;
    layout.row = height / 3;
    layout.textTop = 2 * layout.row;
    layout.halfWidth = width / 2;
    return layout;
}

}  // namespace braess
