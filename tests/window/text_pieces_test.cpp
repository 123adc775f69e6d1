// The pieces of a text a screen reader asks for: characters, words, sentences and lines at,
// before and after an offset, worked out by hand from where each piece starts.

#include "window/text_pieces.h"

#include <gtest/gtest.h>

#include <QString>

namespace braess {
namespace {

// One table drives PieceOfText: each row gives a text, an offset, a kind of boundary and a
// direction, and the loop compares the returned start and end with the row's. The function first
// has to settle which piece holds the offset and then, for Before and After, move to its
// neighbour. The rows therefore concentrate on offsets at a boundary, at the end of the text and
// outside it.
struct PieceCase {
    const char* name;
    const char* text;  // UTF-8
    // Counted in QString's UTF-16 units, not in the bytes of the literal. Valid values run from 0
    // to the length inclusive, and -1 means the length; anything else, even 1 in an empty text,
    // gives -1 for both start and end.
    int offset;
    QAccessible::TextBoundaryType kind;
    // Before and After count from the piece that holds the offset, not from the offset itself: in
    // "12 x", offset 4 belongs to the last word, 3 to 4, so the word before it is 0 to 3.
    PieceOf which;
    int start;
    // Exclusive, so neighbouring pieces share a boundary and an empty piece has start equal to
    // end.
    int end;
};

constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;
constexpr auto kLine = QAccessible::LineBoundary;
constexpr auto kWhole = QAccessible::NoBoundary;

// The end of the text is treated differently by kind. For words it belongs to the last word, for
// characters it is an empty piece of its own, and for lines it is an empty line only after a final
// break: offset 5 of "a\nbc\n" gives 5 to 5, while offset 4 of "a\nbc" gives 2 to 4.
TEST(TextPieces, AreTheCharactersWordsSentencesAndLinesAroundAnOffset) {
    const PieceCase cases[] = {
        // "12 x": words start at 0 and 3; the blank belongs to the word before it.
        {"word at the first character", "12 x", 0, kWord, PieceOf::At, 0, 3},
        {"word at its last character", "12 x", 1, kWord, PieceOf::At, 0, 3},
        {"word at the blank after it", "12 x", 2, kWord, PieceOf::At, 0, 3},
        {"word at the second word", "12 x", 3, kWord, PieceOf::At, 3, 4},
        {"word at the end is the last word", "12 x", 4, kWord, PieceOf::At, 3, 4},
        {"word at the end of a one-word text", "12", 2, kWord, PieceOf::At, 0, 2},
        {"word -1 stands for the end", "12", -1, kWord, PieceOf::At, 0, 2},
        {"word before the first is empty at 0", "12", 2, kWord, PieceOf::Before, 0, 0},
        {"word before the last", "12 x", 4, kWord, PieceOf::Before, 0, 3},
        {"word after the first", "12 x", 0, kWord, PieceOf::After, 3, 4},
        {"word after the last is empty at the end", "12 x", 3, kWord, PieceOf::After, 4, 4},
        {"a decimal number is one word", "1,5", 3, kWord, PieceOf::At, 0, 3},
        {"word in a text of words and a full stop", "abc def.", 6, kWord, PieceOf::At, 4, 8},
        // Characters: the end holds none.
        {"character at 0", "12", 0, kChar, PieceOf::At, 0, 1},
        {"character at 1", "12", 1, kChar, PieceOf::At, 1, 2},
        {"character at the end is empty", "12", 2, kChar, PieceOf::At, 2, 2},
        {"character before the end is the last", "12", 2, kChar, PieceOf::Before, 1, 2},
        {"character before 0 is empty", "12", 0, kChar, PieceOf::Before, 0, 0},
        {"character after 0", "12", 0, kChar, PieceOf::After, 1, 2},
        {"character after the last is empty", "12", 1, kChar, PieceOf::After, 2, 2},
        {"a letter with its accent is one character", "e\u0301x", 1, kChar, PieceOf::At, 0, 2},
        {"the character after it", "e\u0301x", 0, kChar, PieceOf::After, 2, 3},
        // Sentences and lines.
        {"sentence at the second", "Ab. Cd.", 5, kSentence, PieceOf::At, 4, 7},
        {"sentence at the first", "Ab. Cd.", 1, kSentence, PieceOf::At, 0, 4},
        {"line with its break", "a\nbc\n", 1, kLine, PieceOf::At, 0, 2},
        {"second line at its start", "a\nbc\n", 2, kLine, PieceOf::At, 2, 5},
        {"second line at its break", "a\nbc\n", 4, kLine, PieceOf::At, 2, 5},
        {"the empty line after a final break", "a\nbc\n", 5, kLine, PieceOf::At, 5, 5},
        {"line after the first", "a\nbc\n", 0, kLine, PieceOf::After, 2, 5},
        {"line before the second", "a\nbc\n", 4, kLine, PieceOf::Before, 0, 2},
        {"last line without a break", "a\nbc", 4, kLine, PieceOf::At, 2, 4},
        {"the whole text", "12 x", 2, kWhole, PieceOf::At, 0, 4},
        // The empty text and offsets outside the text.
        {"empty text, word", "", 0, kWord, PieceOf::At, 0, 0},
        {"empty text, character", "", 0, kChar, PieceOf::At, 0, 0},
        {"empty text, line after", "", 0, kLine, PieceOf::After, 0, 0},
        {"empty text, offset 1", "", 1, kWord, PieceOf::At, -1, -1},
        {"one past the end", "12", 3, kWord, PieceOf::At, -1, -1},
        {"one past the end, before", "12", 3, kChar, PieceOf::Before, -1, -1},
        {"below -1", "12", -3, kLine, PieceOf::At, -1, -1},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextPiece piece = PieceOfText(QString::fromUtf8(c.text), c.offset, c.kind, c.which);
        // EXPECT rather than ASSERT lets a wrong start still report the end and the remaining
        // rows.
        EXPECT_EQ(piece.start, c.start);
        EXPECT_EQ(piece.end, c.end);
    }
}

}  // namespace
}  // namespace braess
