// The picture's texts put in reading order: which texts share a row, the order of rows and of
// texts in a row, the place of every character and of the blanks between texts, and the
// character found at a point.

#include "picture/picture_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace braess {
namespace {

// A text at (left, top), height high, each character `advance` wide.
PlacedText Text(const char* text, int left, int top, int height = 20, int advance = 10) {
    PlacedText placed{QString::fromLatin1(text),
                      TextRole::RouteLine,
                      QString(),
                      Qt::black,
                      QPoint(left, top),
                      height,
                      {}};
    for (int i = 0; i <= placed.text.size(); ++i) {
        placed.edges.push_back(i * advance);
    }
    return placed;
}

struct RowCase {
    const char* name;
    int secondTop;  // the second text's top; the first stands at top 100
    int height;     // both texts' height
    const char* read;
};

// Two texts share a row while the middle of either lies within the other's height: for a
// height of 20 the second may stand from 10 above to 10 below the first, for 19 from 9 above
// to 9 below.
TEST(InReadingOrder, TextsShareARowWhileEitherMiddleLiesWithinTheOther) {
    const RowCase cases[] = {
        {"height 20, 10 lower", 110, 20, "a b"},   {"height 20, 11 lower", 111, 20, "a\nb"},
        {"height 20, 9 lower", 109, 20, "a b"},    {"height 20, 10 higher", 90, 20, "a b"},
        {"height 20, 11 higher", 89, 20, "b\na"},  {"height 20, 9 higher", 91, 20, "a b"},
        {"height 19, 9 lower", 109, 19, "a b"},    {"height 19, 10 lower", 110, 19, "a\nb"},
        {"route lines 25 apart", 125, 19, "a\nb"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // b stands right of a, so in one row it reads after it.
        const PictureText read =
            InReadingOrder({Text("a", 0, 100, c.height), Text("b", 50, c.secondTop, c.height)});
        EXPECT_EQ(read.text, QString::fromLatin1(c.read));
    }
}

// Rows from the top, texts in a row from the left, whatever order they were written in.
TEST(InReadingOrder, RowsGoDownAndTextsInARowGoRight) {
    const PictureText read =
        InReadingOrder({Text("D", 300, 177), Text("2750", 180, 180), Text("A", 120, 215),
                        Text("B", 260, 177), Text("3250", 200, 43)});
    EXPECT_EQ(read.text, QStringLiteral("3250\n2750 B D\nA"));
    ASSERT_EQ(read.texts.size(), 5u);
    EXPECT_EQ(read.starts, (std::vector<int>{0, 5, 10, 12, 14}));
    EXPECT_EQ(read.texts[1].text, QStringLiteral("2750"));
}

struct CharacterCase {
    const char* name;
    int offset;
    QRect rect;
    TextRun run;  // the stretch a screen reader reads it in: its text (index) or a gap (-1)
};

void ExpectRun(const TextRun& run, const TextRun& expected) {
    EXPECT_EQ(run.start, expected.start);
    EXPECT_EQ(run.end, expected.end);
    EXPECT_EQ(run.index, expected.index);
}

// Every character where its text stands, in the stretch of its text; a blank spans the gap to
// the next text of its row, as high as the row; a line break is as wide as nothing at the end
// of its row; both are stretches of their own.
TEST(InReadingOrder, EveryCharacterHasItsPlace) {
    // Row 1: "ab" at (100, 50), "c" at (150, 52); row 2: "d" at (0, 80), 15 high.
    const PictureText read =
        InReadingOrder({Text("c", 150, 52), Text("ab", 100, 50), Text("d", 0, 80, 15)});
    ASSERT_EQ(read.text, QStringLiteral("ab c\nd"));
    const CharacterCase cases[] = {
        {"a", 0, QRect(100, 50, 10, 20), {0, 2, 0}},
        {"b", 1, QRect(110, 50, 10, 20), {0, 2, 0}},
        {"the blank from b to c", 2, QRect(120, 50, 30, 22), {2, 3, -1}},
        {"c", 3, QRect(150, 52, 10, 20), {3, 4, 1}},
        {"the line break after c", 4, QRect(160, 50, 0, 22), {4, 5, -1}},
        {"d", 5, QRect(0, 80, 10, 15), {5, 6, 2}},
    };
    ASSERT_EQ(read.characters.size(), 6u);
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read.characters[c.offset], c.rect);
        ExpectRun(RunAt(read, c.offset), c.run);
        EXPECT_EQ(TextAt(read, c.offset), c.run.index);
    }
    SCOPED_TRACE("outside the characters");
    ExpectRun(RunAt(read, 6), {6, 6, -1});  // the empty stretch at the end
    ExpectRun(RunAt(read, 7), {-1, -1, -1});
    ExpectRun(RunAt(read, -1), {-1, -1, -1});
    EXPECT_EQ(TextAt(read, 6), -1) << "past the end";
    EXPECT_EQ(TextAt(read, -1), -1);
}

struct PointCase {
    const char* name;
    QPoint point;
    int offset;
};

TEST(OffsetAt, IsTheCharacterDrawnAtThePoint) {
    const PictureText read = InReadingOrder({Text("ab", 100, 50), Text("c", 150, 52)});
    const PointCase cases[] = {
        {"a's top-left pixel", QPoint(100, 50), 0},
        {"a's last column", QPoint(109, 60), 0},
        {"b's first column", QPoint(110, 60), 1},
        {"b's bottom row", QPoint(115, 69), 1},
        {"below b", QPoint(115, 70), -1},
        {"in the gap on the row's lowest line", QPoint(125, 71), 2},
        {"in the gap", QPoint(130, 60), 2},
        {"c's first column", QPoint(150, 60), 3},
        {"right of c", QPoint(160, 60), -1},
        {"left of a", QPoint(99, 60), -1},
        {"above the row", QPoint(105, 49), -1},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OffsetAt(read, c.point), c.offset);
    }
}

// A text the picture does not show has no place anywhere.
TEST(UnplacedText, HasNoCharacterOnThePicture) {
    const PictureText read = UnplacedText(QStringLiteral("Kein Ergebnis"));
    EXPECT_EQ(read.text, QStringLiteral("Kein Ergebnis"));
    ASSERT_EQ(read.characters.size(), 13u);
    for (const QRect& character : read.characters) {
        EXPECT_TRUE(character.isNull());
    }
    EXPECT_EQ(OffsetAt(read, QPoint(0, 0)), -1);
    EXPECT_EQ(TextAt(read, 0), -1);
    ExpectRun(RunAt(read, 5), {0, 13, -1});  // one stretch over the whole text
}

}  // namespace
}  // namespace braess
