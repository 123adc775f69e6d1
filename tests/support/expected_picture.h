#pragma once
// Expected pictures, drawn here independently of the code under test: texts placed by Qt's own
// alignment in a rectangle, so that a mistake in the baseline or width arithmetic shows.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace braess::test {

struct ExpectedText {
    QString text;
    int left;  // left edge; ignored when rightEnd is set
    int top;   // top edge
    QColor colour;
    int rightEnd = -1;  // x at which the text ends (its last pixel column + 1)
};

// A white 96-dpi image of the given size, with a painter font of the picture's.
QImage WhitePicture(QSize size);

// A white image of the given size with the texts written in the picture's font.
QImage ExpectedTexts(QSize size, const std::vector<ExpectedText>& texts);

// The texts of the result lines for the picture size and the shown figures.
//   closed: ABD and ACD lines; usable adds the second caption and three lines.
std::vector<ExpectedText> ResultLineTexts(QSize size, const std::vector<QString>& closedLines,
                                          const std::vector<QString>& usableLines);

// The part of a picture of that size below the network figure, where only result lines are.
QRect ResultLinesRegion(QSize size);

// What a picture of the given size shows in its ResultLinesRegion when its result lines are those
// of the picture (of 688 x 613 at any pixel ratio, a kept reference picture, say): they hang from
// the point (width / 2, 2 · (height / 3)), so they are that picture's moved by the difference of
// the two points, on white. The image has size × the picture's ratio pixels and carries it.
//   the 688 x 613 picture's lines, for 571 x 796: moved by (-59, 122)
QImage MovedResultLines(const QImage& picture, QSize size);

}  // namespace braess::test
