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

}  // namespace braess::test
