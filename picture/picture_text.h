#pragma once
// The picture read as text, in the order the screen shows its texts: row by row from the top,
// each row's texts from the left, every character with the rectangle it is drawn in. This is
// what a screen reader reviews and a magnifier follows.

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "picture/placed_text.h"

namespace braess {

struct PictureText {
    // The rows joined by "\n", the texts of a row joined by " ".
    QString text;
    // For each offset of text, the rectangle its character is drawn in, in the picture's units.
    // A blank between two texts of a row spans the gap between them, a row's "\n" is as wide as
    // nothing at the end of its row; both as high as the row. Empty rectangles (QRect()) for a
    // text the picture does not show.
    std::vector<QRect> characters;
    // The texts written, in reading order: texts[i] stands at offsets starts[i] ..
    // starts[i] + texts[i].text.size().
    std::vector<PlacedText> texts;
    std::vector<int> starts;
};

// The written texts in reading order. Two texts stand in one row when the middle of either's
// cell lies within the other's height (a town's letter and the count beside it do; route lines
// 25 pixels apart do not); rows go from the top, the texts of a row from the left.
//   defaults, BC closed, 688 x 613:
//   "3250\n2750 B 3250 D\nA C\n2750\nAutos ohne Benutzung BC auf ABD = 2750 (86 min)\n"
//   "auf ACD = 3250 (86 min)"
PictureText InReadingOrder(std::vector<PlacedText> texts);

// A text the picture does not show, such as the note that it shows no result: no character
// has a place on it.
PictureText UnplacedText(const QString& text);

// The offset of the character drawn at the point (picture units), or -1 where none is. A point
// in the gap between two texts of a row is the blank between them.
int OffsetAt(const PictureText& read, QPoint point);

// The written text at the offset, as an index into read.texts, or -1 for a blank or "\n"
// between texts and for offsets outside the text.
int TextAt(const PictureText& read, int offset);

// The stretch of the text that the offset lies in, offsets start .. end: a written text (its
// index into read.texts), or the blank or "\n" between two texts (index -1); all of a text the
// picture does not show. At the end of the text the empty stretch there; outside the text
// {-1, -1, -1}.
//   "ab c": 1 -> {0, 2, 0}; 2 -> {2, 3, -1}; 4 -> {4, 4, -1}; 5 -> {-1, -1, -1}
struct TextRun {
    int start;
    int end;
    int index;
};
TextRun RunAt(const PictureText& read, int offset);

}  // namespace braess
