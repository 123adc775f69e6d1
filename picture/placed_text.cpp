/*
 * Draws a text and keeps the character edges of that same layout, so that the cell functions can
 * later work out rectangles without the canvas.
 */
#include "picture/placed_text.h"

namespace braess {

PlacedText WriteText(GdiCanvas& canvas, int x, int y, const QString& text, const GdiText& laidOut,
                     TextRole role, const QString& link) {
    GdiTextOut(canvas, x, y, laidOut);
    return PlacedText{text,
                      role,
                      link,
                      canvas.fontColor,
                      QPoint(x, y),
                      canvas.height,
                      GdiCharacterEdges(laidOut, static_cast<int>(text.size()))};
}

QRect CharacterCell(const PlacedText& placed, int offset) {
    // The last edge only closes the last character: with edges {0, 11}, offset 0 is a character
    // and offset 1 already gets the empty rectangle.
    if (offset < 0 || offset + 1 >= static_cast<int>(placed.edges.size())) {
        return QRect(0, 0, 0, 0);
    }
    const int left = placed.topLeft.x() + placed.edges[offset];
    const int right = placed.topLeft.x() + placed.edges[offset + 1];
    return QRect(left, placed.topLeft.y(), right - left, placed.height);
}

QRect TextCell(const PlacedText& placed) {
    // Without edges, back() and front() must not be called; the cell is then 0 wide at topLeft.
    const int width = placed.edges.empty() ? 0 : placed.edges.back() - placed.edges.front();
    const int left = placed.topLeft.x() + (placed.edges.empty() ? 0 : placed.edges.front());
    return QRect(left, placed.topLeft.y(), width, placed.height);
}

}  // namespace braess
