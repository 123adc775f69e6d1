// The GDI conventions on a QPainter: arcs by rectangle and points, exclusive rectangle edges, pen
// widths in pixel rows, the pen that keeps its width, and pens far beyond QPen's own limit.

#include <gtest/gtest.h>

#include <QPainter>
#include <array>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "figure_images.h"
#include "picture/gdi_canvas.h"
#include "tests/support/differing_pixels.h"

namespace braess {
namespace {

using test::HasColour;
using test::RunInColumn;
using test::WhiteImage;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The smallest rectangle holding every pixel of the colour; empty when there is none.
QRect BoundsOf(const QImage& image, QColor colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Whether the colour occurs within one pixel of (x, y).
bool ColourNear(const QImage& image, int x, int y, QColor colour) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.pixelColor(x + dx, y + dy).rgb() == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

struct ArcCase {
    std::string name;
    int left, top, right, bottom;
    int xStart, yStart, xEnd, yEnd;
    QRect expectedBounds;  // of the blue pixels, one-pixel pen
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.name;
}

QImage DrawArc(const ArcCase& c, int penWidth = 1) {
    QImage image = WhiteImage(100, 50);
    QPainter painter(&image);
    GdiCanvas canvas = CanvasOn(painter, Qt::black);
    SetPenColor(canvas, kBlue);
    SetPenWidth(canvas, penWidth);
    GdiArc(canvas, c.left, c.top, c.right, c.bottom, c.xStart, c.yStart, c.xEnd, c.yEnd);
    return image;
}

class GdiArcTest : public testing::TestWithParam<ArcCase> {};

// The circle in (10, 10)-(31, 31) has its centre at (20, 20) and radius 10: its pixels span
// columns and rows 10 to 30, the right and bottom edges being exclusive.
TEST_P(GdiArcTest, CoversTheExpectedPartOfTheEllipse) {
    const ArcCase& c = GetParam();
    EXPECT_EQ(BoundsOf(DrawArc(c), kBlue), c.expectedBounds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GdiArcTest,
    testing::Values(
        ArcCase{"SamePointsWholeCircle", 10, 10, 31, 31, 30, 20, 30, 20, QRect(10, 10, 21, 21)},
        ArcCase{"FromRightToLeftIsUpperHalf", 10, 10, 31, 31, 30, 20, 10, 20,
                QRect(10, 10, 21, 11)},
        ArcCase{"FromLeftToRightIsLowerHalf", 10, 10, 31, 31, 10, 20, 30, 20,
                QRect(10, 20, 21, 11)},
        // Only the direction of a point counts, not its distance from the centre.
        ArcCase{"FarPointsUpperHalf", 10, 10, 31, 31, 90, 20, 0, 20, QRect(10, 10, 21, 11)},
        ArcCase{"FromTopToLeftIsUpperLeftQuarter", 10, 10, 31, 31, 20, 0, 0, 20,
                QRect(10, 10, 11, 11)},
        ArcCase{"FromLeftToTopIsRightSide", 10, 10, 31, 31, 0, 20, 20, 0, QRect(10, 10, 21, 21)},
        // Ellipse with radii 40 and 10 centred on (40, 10): the ray at 45 degrees through
        // (50, 0) meets it where tan t = 4, at (40 + 40 cos t, 10 - 10 sin t) = (49.7, 0.3), so
        // the arc to the leftmost point spans columns 0 to 49 or 50, rows 0 to 10.
        ArcCase{"RayMeetsFlatEllipse", 0, 0, 81, 21, 50, 0, 0, 10, QRect(0, 0, 50, 11)}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(GdiArcShapeTest, ThreeQuartersLeaveOutTheQuarterNotSwept) {
    // Counter-clockwise from the left (180°) round to the top (90°): everything except the
    // upper-left quarter, whose middle point is at (20 - 7.07, 20 - 7.07).
    const QImage image = DrawArc({"", 10, 10, 31, 31, 0, 20, 20, 0, QRect()});
    EXPECT_FALSE(ColourNear(image, 13, 13, kBlue));
    EXPECT_TRUE(ColourNear(image, 27, 13, kBlue));
    EXPECT_TRUE(ColourNear(image, 27, 27, kBlue));
    EXPECT_TRUE(ColourNear(image, 13, 27, kBlue));
}

TEST(GdiArcShapeTest, WidePenCoversItsWidthAcrossTheTop) {
    // Upper half of the circle centred on (50, 25) with radius 20, pen 5: across the top at
    // column 50 five rows around row 5.
    const QImage image = DrawArc({"", 30, 5, 71, 46, 70, 25, 30, 25, QRect()}, 5);
    const test::ColourRun run = RunInColumn(image, 50, 0, 20, kBlue);
    EXPECT_EQ(run.count, 5);
    EXPECT_TRUE(run.contiguous());
    EXPECT_LE(run.first, 5);
    EXPECT_GE(run.last, 5);
}

struct LineWidthCase {
    std::string name;
    int firstWidth;
    int secondWidth;  // set after the first, before the line is drawn
    int expectedRows;
};

void PrintTo(const LineWidthCase& c, std::ostream* os) {
    *os << c.name;
}

class GdiLineWidthTest : public testing::TestWithParam<LineWidthCase> {};

TEST_P(GdiLineWidthTest, HorizontalLineCoversWidthRows) {
    const LineWidthCase& c = GetParam();
    QImage image = WhiteImage(60, 40);
    {
        QPainter painter(&image);
        GdiCanvas canvas = CanvasOn(painter, Qt::black);
        SetPenColor(canvas, kRed);
        SetPenWidth(canvas, c.firstWidth);
        SetPenWidth(canvas, c.secondWidth);
        GdiMoveTo(canvas, 10, 20);
        GdiLineTo(canvas, 50, 20);
    }
    const test::ColourRun run = RunInColumn(image, 30, 0, 39, kRed);
    EXPECT_EQ(run.count, c.expectedRows);
    EXPECT_TRUE(run.contiguous());
    EXPECT_LE(run.first, 20);
    EXPECT_GE(run.last, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GdiLineWidthTest,
    testing::Values(LineWidthCase{"Zero", 1, 0, 1}, LineWidthCase{"One", 3, 1, 1},
                    LineWidthCase{"Two", 1, 2, 2}, LineWidthCase{"Three", 1, 3, 3},
                    LineWidthCase{"Four", 1, 4, 4}, LineWidthCase{"Five", 1, 5, 5},
                    LineWidthCase{"Six", 1, 6, 6}, LineWidthCase{"Eleven", 1, 11, 11},
                    LineWidthCase{"NegativeKeepsFive", 5, -3, 5},
                    LineWidthCase{"NegativeKeepsZero", 0, -1, 1},
                    LineWidthCase{"NegativeKeepsInitialOne", -7, -7, 1}),
    [](const testing::TestParamInfo<LineWidthCase>& info) { return info.param.name; });

TEST(GdiCanvasTest, PensBeyondQPensLimitAreStillStrokes) {
    // QPen takes widths up to 32767 only. A vertical line at x = 50000 with a pen 40001 pixels
    // wide covers columns 30000 to 70000 and no further.
    QImage image = WhiteImage(100000, 3);
    {
        QPainter painter(&image);
        GdiCanvas canvas = CanvasOn(painter, Qt::black);
        SetPenColor(canvas, kRed);
        SetPenWidth(canvas, 40001);
        GdiMoveTo(canvas, 50000, 0);
        GdiLineTo(canvas, 50000, 2);
    }
    EXPECT_EQ(image.pixelColor(29990, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30010, 1), kRed);
    EXPECT_EQ(image.pixelColor(50000, 1), kRed);
    EXPECT_EQ(image.pixelColor(69990, 1), kRed);
    EXPECT_EQ(image.pixelColor(70010, 1), QColor(Qt::white));
}

// How long such a pen takes is measured in the refresh benchmark (BM_PartWidestPenArc).
TEST(GdiCanvasTest, WidestPenCoversTheImage) {
    QImage image = WhiteImage(688, 613);
    {
        QPainter painter(&image);
        GdiCanvas canvas = CanvasOn(painter, Qt::black);
        SetPenColor(canvas, kBlue);
        SetPenWidth(canvas, INT_MAX);
        GdiArc(canvas, 137, 67, 412, 342, 411, 204, 137, 204);
    }
    EXPECT_FALSE(HasColour(image, QColor(Qt::white)));
}

// Flat ends stop at the end points; round ends reach half the pen's width beyond them.
TEST(GdiCanvasTest, FlatEndsStopAtTheEndPointsRoundOnesReachBeyond) {
    struct EndsCase {
        const char* name;
        int width;
        PenEnds ends;
        bool beyond;  // reaches past both end points
    };
    for (const EndsCase& c : {EndsCase{"FlatOne", 1, PenEnds::Flat, false},
                              EndsCase{"FlatFive", 5, PenEnds::Flat, false},
                              EndsCase{"FlatSix", 6, PenEnds::Flat, false},
                              EndsCase{"FlatFourteen", 14, PenEnds::Flat, false},
                              EndsCase{"RoundFive", 5, PenEnds::Round, true},
                              EndsCase{"RoundSix", 6, PenEnds::Round, true},
                              EndsCase{"RoundFourteen", 14, PenEnds::Round, true}}) {
        SCOPED_TRACE(c.name);
        QImage image = WhiteImage(80, 40);
        {
            QPainter painter(&image);
            GdiCanvas canvas = CanvasOn(painter, Qt::black);
            SetPenColor(canvas, kRed);
            SetPenWidth(canvas, c.width);
            SetPenEnds(canvas, c.ends);
            GdiMoveTo(canvas, 20, 20);
            GdiLineTo(canvas, 60, 20);
        }
        const QRect bounds = BoundsOf(image, kRed);
        ASSERT_FALSE(bounds.isEmpty());
        EXPECT_EQ(RunInColumn(image, 40, 0, 39, kRed).count, c.width);
        if (c.beyond) {
            EXPECT_LE(bounds.left(), 19);
            EXPECT_GE(bounds.right(), 61);
        } else {
            EXPECT_GE(bounds.left(), 20);
            EXPECT_LE(bounds.right(), 60);
            EXPECT_GE(bounds.right(), 59);  // the line itself is all there
        }
    }
}

// Every drawing sets on the painter what it draws with: whatever pen and brush the painter was
// left with in between, the pixels are those of a canvas drawn without interruption.
TEST(GdiCanvasTest, DrawsWithItsOwnPenAndBrushWhateverThePainterHolds) {
    const auto draw = [](bool spoil) {
        QImage image = WhiteImage(120, 60);
        QPainter painter(&image);
        painter.setFont(test::FigureFont());
        const auto spoilPainter = [&] {
            if (spoil) {
                painter.setPen(QPen(QColor(0, 255, 0), 9, Qt::DashLine, Qt::SquareCap));
                painter.setBrush(QColor(255, 0, 255));
            }
        };
        GdiCanvas canvas = CanvasOn(painter, Qt::black);
        spoilPainter();
        SetPenColor(canvas, kBlue);
        SetPenWidth(canvas, 3);
        GdiMoveTo(canvas, 5, 5);
        GdiLineTo(canvas, 100, 30);
        spoilPainter();
        SetPenWidth(canvas, 1);
        SetBrushColor(canvas, QColor(255, 255, 0));
        GdiEllipse(canvas, 20, 20, 39, 39);
        spoilPainter();
        SetBrushClear(canvas);
        GdiEllipse(canvas, 60, 20, 79, 39);
        spoilPainter();
        SetFontColor(canvas, kRed);
        GdiTextOut(canvas, 40, 40, QStringLiteral("A 12"));
        painter.end();
        return image;
    };
    const QImage plain = draw(false);
    ASSERT_TRUE(HasColour(plain, kBlue));
    ASSERT_TRUE(HasColour(plain, kRed));
    EXPECT_EQ(test::DifferingPixels(draw(true), plain, plain.rect()), 0);
}

TEST(GdiCanvasTest, EllipseIsFilledWithTheBrushAndOutlinedWithThePen) {
    // (20, 20) - (39, 39): a circle 19 pixels across centred on (29, 29).
    QImage image = WhiteImage(60, 60);
    {
        QPainter painter(&image);
        GdiCanvas canvas = CanvasOn(painter, Qt::black);
        SetBrushColor(canvas, QColor(255, 255, 0));
        SetPenColor(canvas, QColor(0, 0, 0));
        GdiEllipse(canvas, 20, 20, 39, 39);
    }
    EXPECT_EQ(BoundsOf(image, QColor(0, 0, 0)), QRect(20, 20, 19, 19));
    EXPECT_EQ(BoundsOf(image, QColor(255, 255, 0)), QRect(21, 21, 17, 17));
    EXPECT_EQ(test::DiscFault(image, 29, 29, 9, QColor(255, 255, 0), QColor(0, 0, 0)), "");
    EXPECT_EQ(image.pixelColor(29, 29), QColor(255, 255, 0));
}

TEST(GdiCanvasTest, EllipseWithClearBrushLeavesTheInside) {
    QImage image = WhiteImage(60, 60);
    {
        QPainter painter(&image);
        GdiCanvas canvas = CanvasOn(painter, Qt::black);
        SetBrushColor(canvas, QColor(255, 255, 0));
        SetBrushClear(canvas);
        SetPenColor(canvas, QColor(0, 0, 0));
        GdiEllipse(canvas, 20, 20, 39, 39);
    }
    EXPECT_FALSE(HasColour(image, QColor(255, 255, 0)));
    EXPECT_EQ(image.pixelColor(29, 29), QColor(Qt::white));
    EXPECT_EQ(BoundsOf(image, QColor(0, 0, 0)), QRect(20, 20, 19, 19));
}

}  // namespace
}  // namespace braess

namespace braess {
namespace {

// --- Texts -----------------------------------------------------------------------------------
// A text is laid out once and written from that layout; its pixels are those of the painter's
// own drawText at the same baseline, whatever the glyphs, the colour or where the image ends.

struct TextCase {
    std::string name;
    QString text;
    QPoint topLeft;
    QColor colour = QColor(0, 0, 0);
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class GdiTextOutTest : public testing::TestWithParam<TextCase> {};

// The figure's font as it comes, and as the picture sets it: without full shaping where the
// text allows, which the canvas then lays out by the glyphs' advances and kerning pairs.
std::vector<std::pair<const char*, QFont>> TextFonts() {
    QFont unshaped = test::FigureFont();
    unshaped.setStyleStrategy(
        QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
    return {{"shaped", test::FigureFont()}, {"without shaping", unshaped}};
}

TEST_P(GdiTextOutTest, WritesWhatDrawTextWrites) {
    const TextCase& c = GetParam();
    for (const auto& [name, font] : TextFonts()) {
        SCOPED_TRACE(name);
        QImage expected = WhiteImage(160, 90);
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(c.colour);
            painter.drawText(c.topLeft + QPoint(0, painter.fontMetrics().ascent()), c.text);
        }
        ASSERT_GT(test::DifferingPixels(expected, WhiteImage(160, 90), expected.rect()), 0);

        QImage written = WhiteImage(160, 90);
        {
            QPainter painter(&written);
            painter.setFont(font);
            GdiCanvas canvas = CanvasOn(painter, Qt::black);
            SetFontColor(canvas, c.colour);
            GdiTextOut(canvas, c.topLeft.x(), c.topLeft.y(), c.text);
        }
        EXPECT_EQ(test::DifferingPixels(written, expected, expected.rect()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GdiTextOutTest,
    testing::Values(TextCase{"RouteLine", QStringLiteral("auf ABCD = 2910 (100 min)"), {3, 10}},
                    TextCase{"Caption", QStringLiteral("Autos ohne Benutzung BC"), {3, 40}},
                    TextCase{"UmlautsAndSharpS", QStringLiteral("Ärger über Öl, Maß"), {3, 10}},
                    TextCase{"KerningPairs", QStringLiteral("AVAV To Ty LT Wa"), {3, 10}},
                    TextCase{"Ligatures", QStringLiteral("fi fl ffi"), {3, 10}},
                    TextCase{"ATab", QStringLiteral("A\tB"), {3, 10}},
                    TextCase{"ExponentForm", QStringLiteral("-1,5E25 2147483647000"), {3, 10}},
                    TextCase{"AsciiSigns", QStringLiteral("!\"#$%&'()*+,-./:;<="), {3, 10}},
                    TextCase{"MoreAsciiSigns", QStringLiteral(">?@[\\]^_`{|}~"), {3, 10}},
                    TextCase{"CutByTheTopLeftEdges", QStringLiteral("ABCD"), {-9, -6}},
                    TextCase{"CutByTheBottomRightEdges", QStringLiteral("ABCD"), {130, 80}},
                    // A glyph from a fallback font, beside the picture font's own.
                    TextCase{"OtherScripts", QStringLiteral("A → Ω 中 B"), {3, 10}},
                    TextCase{"Coloured",
                             QStringLiteral("Autos mit Benutzung BC"),
                             {20, 20},
                             QColor(0, 0, 255)}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Measuring a text gives what QFontMetrics gives, trailing blanks included.
TEST(GdiTextWidthTest, IsTheFontsHorizontalAdvance) {
    for (const auto& [name, font] : TextFonts()) {
        SCOPED_TRACE(name);
        QImage image = WhiteImage(10, 10);
        QPainter painter(&image);
        painter.setFont(font);
        const GdiCanvas canvas = CanvasOn(painter, Qt::black);
        for (const char* text : {"", "A", "0", "2910", "1,5E25", "auf ABCD = 2910 (100 min)",
                                 "Autos ohne Benutzung BC", "AVAV To Ty LT", "fi fl", "trailing  ",
                                 "Öl Maß", "A → Ω 中", "tab\there"}) {
            SCOPED_TRACE(text);
            const QString string = QString::fromUtf8(text);
            const int expected = painter.fontMetrics().horizontalAdvance(string);
            EXPECT_EQ(GdiLayOutText(canvas, string).width, expected);
        }
        QString ascii;  // every printable ASCII character, space to tilde
        for (char16_t c = 0x20; c < 0x7F; ++c) {
            ascii.append(QChar(c));
        }
        EXPECT_EQ(GdiLayOutText(canvas, ascii).width,
                  painter.fontMetrics().horizontalAdvance(ascii));
    }
}

// The canvas writes and measures in the painter's font as the canvas was made.
TEST(GdiTextWidthTest, IsInTheFontTheCanvasWasMadeWith) {
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    painter.setFont(test::FigureFont());
    const int expected = painter.fontMetrics().horizontalAdvance(QStringLiteral("auf ABD = 2750"));
    const GdiCanvas canvas = CanvasOn(painter, Qt::black);
    QFont larger = test::FigureFont();
    larger.setPixelSize(32);
    painter.setFont(larger);
    ASSERT_NE(painter.fontMetrics().horizontalAdvance(QStringLiteral("auf ABD = 2750")), expected);
    EXPECT_EQ(GdiLayOutText(canvas, QStringLiteral("auf ABD = 2750")).width, expected);
}

}  // namespace
}  // namespace braess
