#pragma once
// A text the picture writes, with where it stands: the cell it was written in and the place of
// every character, in the picture's units, so that the picture can be read as text character by
// character where it shows it. Made by the drawing from the layout it writes, never measured
// again.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "picture/gdi_canvas.h"

namespace braess {

// What a text is in the picture.
enum class TextRole {
    TownLetter,  // "A" .. "D" beside a town's disc
    LinkCount,   // the cars on a link, by the link
    Caption,     // a group's blue caption
    RouteLine,   // a route's cars and minutes
};

struct PlacedText {
    QString text;
    TextRole role;
    // The link a count stands by, "AB", "AC", "BD", "CD" or "BC"; empty for any other text.
    QString link;
    QColor colour;
    // The top-left corner of the text's cell, where it was written, and the cell's height (the
    // font's ascent and descent).
    QPoint topLeft;
    int height = 0;
    // Where each character starts, right of topLeft, and where the last one ends: one more entry
    // than text has characters, never decreasing. "B" 11 pixels wide -> {0, 11}.
    std::vector<int> edges;
};

// Writes the text as laid out in `laidOut` with GdiTextOut at (x, y), in the canvas's current
// font colour, and returns it as placed there.
//   "2750" at (188, 180), digits 10 pixels wide -> cell (188, 180), edges {0, 10, 20, 30, 40}
PlacedText WriteText(GdiCanvas& canvas, int x, int y, const QString& text, const GdiText& laidOut,
                     TextRole role, const QString& link = QString());

// The rectangle character `offset` of the text is drawn in, in the picture's units: from its
// edge to the next, the cell's height. (0, 0, 0 x 0) for an offset outside the text.
QRect CharacterCell(const PlacedText& placed, int offset);

// The rectangle of the whole text's cell: its left edge to its last character's end.
QRect TextCell(const PlacedText& placed);

}  // namespace braess
