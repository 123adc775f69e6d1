// The network figure rendered as the refresh renders it, measured pixel by pixel. Picture
// 688 x 613: column c = 137, row r = 204, arc rise J = 137 (137 + 204 = 341 is not above
// 2·204 - 30 = 378); the towns at x = 137, 274, 411, 548 on y = 204. Picture 1000 x 613:
// c = 200, r = 204, and 200 + 204 = 404 > 378, so J = r - 40 = 164.

#include <gtest/gtest.h>

#include <QPainter>
#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "figure_images.h"
#include "picture/figure_layout.h"
#include "picture/network_figure.h"
#include "tests/support/differing_pixels.h"

namespace braess {
namespace {

using test::DifferingPixels;
using test::HasColour;
using test::RenderFigure;
using test::RunInColumn;
using test::WhiteImage;
using test::WriteReferenceText;

const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The defaults of the model: N = 6, s = 2.75, y = 682/167, z = 486/167 (thousand cars).
const EquilibriumResult kDefaults{6.0, 2.75, 682.0 / 167.0, 486.0 / 167.0};
const EquilibriumResult kNobody{0.0, 0.0, 0.0, 0.0};
// -2000 drivers: s = y = N and z = 0 whatever the coefficients.
const EquilibriumResult kMinus2000{-2.0, -2.0, -2.0, 0.0};
// The largest 32-bit driver count, every driver on ABD (and, with BC, on ABCD).
const EquilibriumResult kAllOnOneRoute{2147483.647, 2147483.647, 2147483.647, 2147483.647};

struct WidthCase {
    std::string name;
    int width, height;
    EquilibriumResult result;
    bool roadBcUsable;
    QColor colour;
    int x;      // the column measured
    int pathY;  // where the link's path crosses it
    int expectedWidth;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkWidthTest : public testing::TestWithParam<WidthCase> {};

// Lines are measured halfway between their towns, AC across the top of its arc (x = 2c,
// y = r - J), BD across the bottom of its arc (x = 3c, y = r + J).
TEST_P(LinkWidthTest, CoversAsManyPixelRowsAsItsPenIsWide) {
    const WidthCase& c = GetParam();
    const QImage image = RenderFigure(c.width, c.height, c.result, c.roadBcUsable);
    const test::ColourRun run = RunInColumn(image, c.x, c.pathY - 20, c.pathY + 20, c.colour);
    EXPECT_EQ(run.count, c.expectedWidth);
    EXPECT_TRUE(run.contiguous()) << run.first << ".." << run.last;
    EXPECT_LE(run.first, c.pathY);
    EXPECT_GE(run.last, c.pathY);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkWidthTest,
    testing::Values(
        // BC closed: 2750 cars on AB and BD, 3250 on AC and CD, all 4 pixels.
        WidthCase{"ClosedAb", 688, 613, kDefaults, false, kRed, 205, 204, 4},
        WidthCase{"ClosedCd", 688, 613, kDefaults, false, kRed, 479, 204, 4},
        WidthCase{"ClosedAcTop", 688, 613, kDefaults, false, kBlue, 274, 67, 4},
        WidthCase{"ClosedBdBottom", 688, 613, kDefaults, false, kBlue, 411, 341, 4},
        // BC usable: AB 4084, CD 4826, BC 2910, AC 1916, BD 1174 cars.
        WidthCase{"UsableAb", 688, 613, kDefaults, true, kRed, 205, 204, 5},
        WidthCase{"UsableCd", 688, 613, kDefaults, true, kRed, 479, 204, 6},
        WidthCase{"UsableBc", 688, 613, kDefaults, true, kLime, 342, 204, 4},
        WidthCase{"UsableAcTop", 688, 613, kDefaults, true, kBlue, 274, 67, 3},
        WidthCase{"UsableBdBottom", 688, 613, kDefaults, true, kBlue, 411, 341, 2},
        // Nobody drives: every link one pixel wide.
        WidthCase{"NobodyAb", 688, 613, kNobody, true, kRed, 205, 204, 1},
        WidthCase{"NobodyBc", 688, 613, kNobody, true, kLime, 342, 204, 1},
        WidthCase{"NobodyAcTop", 688, 613, kNobody, false, kBlue, 274, 67, 1},
        // -2000 drivers: AB's width would be -1, so it keeps the canvas's 1 pixel; BD's
        // would be -1 too and keeps the 1 pixel set before the arcs.
        WidthCase{"MinusDriversClosedAb", 688, 613, kMinus2000, false, kRed, 205, 204, 1},
        WidthCase{"MinusDriversClosedBd", 688, 613, kMinus2000, false, kBlue, 411, 341, 1},
        WidthCase{"MinusDriversUsableAb", 688, 613, kMinus2000, true, kRed, 205, 204, 1},
        WidthCase{"MinusDriversUsableBd", 688, 613, kMinus2000, true, kBlue, 411, 341, 1},
        // Wide picture: the arcs flatten to J = 164.
        WidthCase{"WideClosedAcTop", 1000, 613, kDefaults, false, kBlue, 400, 40, 4},
        WidthCase{"WideClosedBdBottom", 1000, 613, kDefaults, false, kBlue, 600, 368, 4},
        WidthCase{"WideUsableAcTop", 1000, 613, kDefaults, true, kBlue, 400, 40, 3},
        WidthCase{"WideUsableBdBottom", 1000, 613, kDefaults, true, kBlue, 600, 368, 2}),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST(NetworkFigureTest, NoRoadBcWhileItIsClosed) {
    EXPECT_FALSE(HasColour(RenderFigure(688, 613, kDefaults, false), kLime));
    EXPECT_TRUE(HasColour(RenderFigure(688, 613, kDefaults, true), kLime));
}

// Each arc is one half of its ellipse: AC (centred on B) only above the towns' line, BD
// (centred on C) only below it.
TEST(NetworkFigureTest, ArcsAreTheUpperAndLowerHalves) {
    const QImage image = RenderFigure(688, 613, kDefaults, true);
    // The lower half of AC's ellipse would cross x = 274 at y = 341, the upper half of BD's
    // x = 411 at y = 67.
    EXPECT_EQ(RunInColumn(image, 274, 300, 400, kBlue).count, 0);
    EXPECT_EQ(RunInColumn(image, 411, 20, 110, kBlue).count, 0);
    // Where each half is: AC passes x = 180 at y = 204 - sqrt(137² - 94²) = 104.3, BD
    // x = 500 at y = 204 + sqrt(137² - 89²) = 308.2.
    EXPECT_GT(RunInColumn(image, 180, 98, 110, kBlue).count, 0);
    EXPECT_GT(RunInColumn(image, 500, 302, 314, kBlue).count, 0);
}

TEST(NetworkFigureTest, WidePictureFlattensTheArcs) {
    // With J = c = 200 the arcs would reach y = 4 and y = 404; flattened they stop at 40
    // and 368.
    const QImage image = RenderFigure(1000, 613, kDefaults, false);
    EXPECT_EQ(RunInColumn(image, 400, 0, 30, kBlue).count, 0);
    EXPECT_EQ(RunInColumn(image, 600, 380, 612, kBlue).count, 0);
    EXPECT_GT(RunInColumn(image, 400, 35, 45, kBlue).count, 0);
    EXPECT_GT(RunInColumn(image, 600, 363, 373, kBlue).count, 0);
}

TEST(NetworkFigureTest, ArcsKeepTheirRiseWhileTheyClearTheResultLines) {
    // 900 x 613: c = 180, 180 + 204 = 384 > 378 flattens; 850 x 613: c = 170, 374 does not.
    const QImage flat = RenderFigure(900, 613, kDefaults, false);
    EXPECT_GT(RunInColumn(flat, 360, 35, 45, kBlue).count, 0);
    const QImage round = RenderFigure(850, 613, kDefaults, false);
    EXPECT_GT(RunInColumn(round, 340, 29, 39, kBlue).count, 0);  // r - J = 34
    EXPECT_EQ(RunInColumn(round, 340, 40, 60, kBlue).count, 0);
}

struct Town {
    char letter;
    int x, y;
    int letterTop;  // y + 11 under the disc for A and C, y - 27 above it for B and D
};

const Town kTowns[] = {
    {'A', 137, 204, 215}, {'B', 274, 204, 177}, {'C', 411, 204, 215}, {'D', 548, 204, 177}};

TEST(NetworkFigureTest, TownsAreYellowDiscsWithBlackOutlines) {
    for (const bool usable : {false, true}) {
        const QImage image = RenderFigure(688, 613, kDefaults, usable);
        for (const Town& town : kTowns) {
            SCOPED_TRACE(std::string(1, town.letter) + (usable ? " usable" : " closed"));
            const int x = town.x;
            const int y = town.y;
            // 19 pixels across: outline at ±9, inside yellow.
            for (int d = -8; d <= 8; ++d) {
                EXPECT_EQ(image.pixelColor(x + d, y), kYellow) << "row, offset " << d;
                EXPECT_EQ(image.pixelColor(x, y + d), kYellow) << "column, offset " << d;
            }
            EXPECT_EQ(image.pixelColor(x - 9, y), kBlack);
            EXPECT_EQ(image.pixelColor(x + 9, y), kBlack);
            EXPECT_EQ(image.pixelColor(x, y - 9), kBlack);
            EXPECT_EQ(image.pixelColor(x, y + 9), kBlack);
            // Every row and column of the disc symmetric about the town, 19 pixels at most.
            EXPECT_EQ(test::DiscFault(image, x, y, 9, kYellow, kBlack), "");
        }
    }
}

// Compares the region of a text cell above its baseline (capitals and digits stay there) in
// the figure with the same text written by Qt directly on an image of the background colour.
void ExpectTextAt(const QImage& figure, const QString& text, int left, int top, QColor background) {
    QImage reference = WhiteImage(figure.width(), figure.height(), background);
    WriteReferenceText(reference, left, top, text);
    QPainter measuring(&reference);
    measuring.setFont(test::FigureFont());
    const int width = measuring.fontMetrics().horizontalAdvance(text);
    const int ascent = measuring.fontMetrics().ascent();
    measuring.end();
    // Two columns either side, so that a text one pixel off shows even where its outer
    // columns are blank.
    const QRect region(left - 2, top, width + 4, ascent);
    EXPECT_GT(
        DifferingPixels(reference, WhiteImage(figure.width(), figure.height(), background), region),
        0)
        << "the reference text is not blank";
    EXPECT_EQ(DifferingPixels(figure, reference, region), 0)
        << text.toStdString() << " at " << left << "," << top;
}

TEST(NetworkFigureTest, LettersStandUnderAAndCAndAboveBAndD) {
    for (const bool usable : {false, true}) {
        const QImage image = RenderFigure(688, 613, kDefaults, usable);
        for (const Town& town : kTowns) {
            SCOPED_TRACE(std::string(1, town.letter) + (usable ? " usable" : " closed"));
            ExpectTextAt(image, QString(QLatin1Char(town.letter)), town.x - 7, town.letterTop,
                         kWhite);
        }
    }
}

struct LabelCase {
    std::string name;
    int width, height;
    EquilibriumResult result;
    bool roadBcUsable;
    QString text;
    int twiceCentreX;  // centre 1.5·c is a half
    int top;
    QColor background = kWhite;
    QString decimalSeparator = QStringLiteral(".");
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkLabelTest : public testing::TestWithParam<LabelCase> {};

// The label's left edge is the centre less half the text's width, to the nearest pixel with
// halves to even (computed here by the C library in its default rounding mode).
TEST_P(LinkLabelTest, StandsCentredAtItsPlace) {
    const LabelCase& c = GetParam();
    const QImage image =
        RenderFigure(c.width, c.height, c.result, c.roadBcUsable, c.decimalSeparator);

    QImage measure = WhiteImage(1, 1);
    QPainter painter(&measure);
    painter.setFont(test::FigureFont());
    const int textWidth = painter.fontMetrics().horizontalAdvance(c.text);
    painter.end();
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    const int left = static_cast<int>(std::nearbyint((c.twiceCentreX - textWidth) / 2.0));
    ExpectTextAt(image, c.text, left, c.top, c.background);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkLabelTest,
    testing::Values(
        // BC closed, 688 x 613: AB and CD at r - 24 = 180, AC at r - J - 24 = 43, BD at
        // r + J - 24 = 317; centres 1.5c = 205.5, 2c = 274, 3c = 411, 3.5c = 479.5.
        LabelCase{"ClosedAb", 688, 613, kDefaults, false, "2750", 411, 180},
        LabelCase{"ClosedBd", 688, 613, kDefaults, false, "2750", 822, 317},
        LabelCase{"ClosedCd", 688, 613, kDefaults, false, "3250", 959, 180},
        LabelCase{"ClosedAc", 688, 613, kDefaults, false, "3250", 548, 43},
        // BC usable: BC centred on 2.5c = 342.5.
        LabelCase{"UsableAb", 688, 613, kDefaults, true, "4084", 411, 180},
        LabelCase{"UsableAc", 688, 613, kDefaults, true, "1916", 548, 43},
        LabelCase{"UsableBd", 688, 613, kDefaults, true, "1174", 822, 317},
        LabelCase{"UsableBc", 688, 613, kDefaults, true, "2910", 685, 180},
        LabelCase{"UsableCd", 688, 613, kDefaults, true, "4826", 959, 180},
        // Nobody drives: every label 0.
        LabelCase{"NobodyBc", 688, 613, kNobody, true, "0", 685, 180},
        LabelCase{"NobodyAc", 688, 613, kNobody, false, "0", 548, 43},
        // Negative drivers.
        LabelCase{"MinusDriversAb", 688, 613, kMinus2000, false, "-2000", 411, 180},
        LabelCase{"MinusDriversCd", 688, 613, kMinus2000, true, "0", 959, 180},
        // Wide picture, c = 200, J = 164: AC at 16, BD at 344; centres 300, 400, 600, 700.
        LabelCase{"WideAb", 1000, 613, kDefaults, false, "2750", 600, 180},
        LabelCase{"WideAc", 1000, 613, kDefaults, false, "3250", 800, 16},
        LabelCase{"WideBd", 1000, 613, kDefaults, false, "2750", 1200, 344},
        LabelCase{"WideCd", 1000, 613, kDefaults, false, "3250", 1400, 180},
        // 1000 × 1.5e16 = 1.5e19 is written in exponent form with the given separator. The
        // pens of AB and BD are then wider than the picture: BD, drawn last, leaves it blue.
        LabelCase{"ExponentComma", 688, 613, EquilibriumResult{1.5e16, 1.5e16, 0.0, 0.0}, false,
                  "1,5E19", 411, 180, kBlue, QStringLiteral(",")},
        LabelCase{"ExponentFullStop", 688, 613, EquilibriumResult{1.5e16, 1.5e16, 0.0, 0.0}, false,
                  "1.5E19", 822, 317, kBlue, QStringLiteral(".")}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(NetworkFigureTest, LabelsCountCarsInExtendedPrecision) {
    // 1000 × 0.0045 is 4.4999999999999999998... in extended precision ("4"); rounded to double
    // first it would be 4.5 ("5").
    const EquilibriumResult fourCars{0.0045, 0.0045, 0.0045, 0.0};
    const QImage image = RenderFigure(688, 613, fourCars, false);
    QImage measure = WhiteImage(1, 1);
    QPainter painter(&measure);
    painter.setFont(test::FigureFont());
    const int textWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("4"));
    painter.end();
    const int left = static_cast<int>(std::nearbyint((411 - textWidth) / 2.0));
    ExpectTextAt(image, QStringLiteral("4"), left, 180, kWhite);
}

struct ExtremeCase {
    std::string name;
    EquilibriumResult result;
    bool roadBcUsable;
    QColor cornerColour;  // what the picture's corners show afterwards
};

void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeResultTest : public testing::TestWithParam<ExtremeCase> {};

// How long these take to draw is measured in the refresh benchmark (BM_PartExtremeFigure).
TEST_P(ExtremeResultTest, CoversWhatItShould) {
    const ExtremeCase& c = GetParam();
    const QImage image = RenderFigure(688, 613, c.result, c.roadBcUsable);
    for (const QPoint corner : {QPoint(0, 0), QPoint(687, 0), QPoint(0, 612), QPoint(687, 612)}) {
        EXPECT_EQ(image.pixelColor(corner), c.cornerColour) << corner.x() << "," << corner.y();
    }
    // The towns are drawn over the links whatever their width.
    EXPECT_EQ(image.pixelColor(274, 204), kYellow);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeResultTest,
    testing::Values(
        // 2147485 pixels for AB and BD (closed): BD, the last link drawn, covers everything.
        ExtremeCase{"LargestDriverCountClosed", kAllOnOneRoute, false, kBlue},
        // Usable: AB, CD and BC 2147485 pixels; BC, drawn after the roads, covers everything
        // but the one-pixel arcs.
        ExtremeCase{"LargestDriverCountUsable", kAllOnOneRoute, true, kLime},
        // Loads beyond the int range: the pens are held at the widest int.
        ExtremeCase{"BeyondIntRange", EquilibriumResult{1e300, 1e300, 0.0, 0.0}, false, kBlue},
        ExtremeCase{
            "SmallestDriverCount", {-2147483.648, -2147483.648, -2147483.648, 0.0}, true, kWhite},
        ExtremeCase{"MinusDrivers", kMinus2000, false, kWhite},
        ExtremeCase{"Nobody", kNobody, true, kWhite}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return info.param.name; });

// The result lines are written on the figure's canvas: a text written there after the figure,
// in another colour, is what Qt's own drawText writes, whatever pens and brushes the figure used.
TEST(NetworkFigureTest, TheNextTextOnItsCanvasIsWrittenAsDrawTextWritesIt) {
    const QString text = QStringLiteral("auf ABCD = 2910 (100 min)");
    const QRect below(0, 520, 688, 93);  // below the figure, empty of it
    QImage expected = WhiteImage(688, 613);
    {
        QPainter painter(&expected);
        painter.setFont(test::FigureFont());
        painter.setPen(kBlue);
        painter.drawText(QPoint(344, 550 + painter.fontMetrics().ascent()), text);
    }
    ASSERT_GT(DifferingPixels(expected, WhiteImage(688, 613), below), 0);

    for (const bool usable : {false, true}) {
        SCOPED_TRACE(usable ? "BC usable" : "BC closed");
        QImage image = WhiteImage(688, 613);
        {
            QPainter painter(&image);
            painter.setFont(test::FigureFont());
            GdiCanvas canvas = CanvasOn(painter, Qt::black);
            DrawNetworkFigure(canvas, ComputeFigureLayout(688, 613), kDefaults, usable,
                              QStringLiteral("."), Rgb{0, 0, 0});
            ASSERT_EQ(DifferingPixels(image, WhiteImage(688, 613), below), 0);
            SetFontColor(canvas, kBlue);
            GdiTextOut(canvas, 344, 550, text);
        }
        EXPECT_EQ(DifferingPixels(image, expected, below), 0);
    }
}

// A town's disc covers the ends of the links drawn to its centre: up to the widest pen the
// figure ends flat, the same pixels as round ends; far beyond it, the round ends reach past the
// disc. Drawn at one and at two pixels per unit.
struct EndsCase {
    std::string name;
    int penWidth;
    bool arc;  // else a straight road
    qreal ratio;
    bool sameBoth;
};

QImage LinkBetweenTowns(const EndsCase& c, PenEnds ends) {
    QImage image(QSize(200, 160) * c.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(c.ratio);
    image.fill(kWhite);
    QPainter painter(&image);
    painter.setFont(test::FigureFont());
    GdiCanvas canvas = CanvasOn(painter, Qt::black);
    SetPenColor(canvas, kRed);
    SetPenWidth(canvas, c.penWidth);
    SetPenEnds(canvas, ends);
    if (c.arc) {
        // The upper half of the ellipse centred on (100, 100), from (160, 100) to (40, 100).
        GdiArc(canvas, 40, 60, 161, 141, 160, 100, 40, 100);
    } else {
        DrawSegment(canvas, 40, 100, 160, 100);
    }
    SetPenWidth(canvas, 1);
    DrawNode(canvas, 40, 100, QLatin1Char('A'));
    DrawNode(canvas, 160, 100, QLatin1Char('B'));
    return image;
}

TEST(NetworkFigureTest, FlatEndsUnderTheTownsGiveTheRoundEndsPixels) {
    const std::vector<EndsCase> cases = {
        {"RoadOnePixel", 1, false, 1.0, true},
        {"RoadThirteen", 13, false, 1.0, true},
        {"RoadFourteen", 14, false, 1.0, true},
        {"RoadFifteen", 15, false, 1.0, true},
        {"RoadFourteenAtRatioTwo", 14, false, 2.0, true},
        {"ArcFour", 4, true, 1.0, true},
        {"ArcFourteen", 14, true, 1.0, true},
        {"ArcFifteen", 15, true, 1.0, true},
        {"ArcFourteenAtRatioTwo", 14, true, 2.0, true},
        {"RoadTwentyFourReachesPastTheDisc", 24, false, 1.0, false},
        {"ArcTwentyFourReachesPastTheDisc", 24, true, 1.0, false},
    };
    for (const EndsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage round = LinkBetweenTowns(c, PenEnds::Round);
        const QImage flat = LinkBetweenTowns(c, PenEnds::Flat);
        ASSERT_TRUE(HasColour(round, kRed));
        const long long differing = DifferingPixels(round, flat);
        if (c.sameBoth) {
            EXPECT_EQ(differing, 0);
        } else {
            EXPECT_GT(differing, 0);
        }
    }
}

}  // namespace
}  // namespace braess
