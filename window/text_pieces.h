#pragma once
// The pieces of a text a screen reader asks for by offset: the character, word, sentence or line
// at an offset, or the one before or after it. Every answer walks the text at most once from its
// start, whatever the offset, so no question can keep the program busy.

#include <QAccessible>
#include <QString>

namespace braess {

// Which piece, counted from the one that holds the offset.
enum class PieceOf { Before, At, After };

// Where a piece lies in the text: [start, end). Both -1 for an offset outside the text.
struct TextPiece {
    int start = -1;
    int end = -1;
    bool operator==(const TextPiece&) const = default;
};

// The piece of the given kind (character, word, sentence, line, paragraph, or the whole text for
// NoBoundary) that holds `offset`, or the one just before or after it. Offsets run from 0 to the
// text's length; -1 stands for the length. A word or sentence runs from its start up to the next
// one's start (the blanks after it included); a line ends after its line break. At the length
// the character is empty there, the other pieces are the last ones. Before the first piece and
// after the last the piece is empty, at 0 and at the length.
//   "12 x", 1, word, At -> [0, 3)    "12 x", 4, word, At -> [3, 4)
//   "12", 2, character, At -> [2, 2)  "12", 2, character, Before -> [1, 2)
//   "a\nb", 0, line, After -> [2, 3)  "12", 3, any kind -> [-1, -1)
TextPiece PieceOfText(const QString& text, int offset, QAccessible::TextBoundaryType kind,
                      PieceOf which);

}  // namespace braess
