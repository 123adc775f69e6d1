#pragma once
// The base geometry of the picture, from the off-screen image's size.
//   688 x 613 -> column 137, row 204, textTop 408, halfWidth 344.

namespace braess {

struct FigureLayout {
    int column;     // W div 5: horizontal step between the towns
    int row;        // H div 3: y of the towns' line
    int textTop;    // 2 * row: y of the first result line
    int halfWidth;  // W div 2: x at which the result lines start
};

FigureLayout ComputeFigureLayout(int width, int height);

}  // namespace braess
