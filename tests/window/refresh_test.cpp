// One complete refresh without the window: reading order, failures, the image and its font.

#include "window/refresh.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <functional>

#include "expected_picture.h"
#include "model/failure.h"

namespace braess {
namespace {

const QSize kPictureSize(688, 613);

std::string FailureOf(const PictureInputs& inputs, const QString& separator) {
    try {
        RefreshPicture(inputs, kPictureSize, separator);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "(no failure)";
}

struct FailureCase {
    const char* name;
    std::function<void(PictureInputs&)> change;
    const char* separator;
    const char* message;
};

TEST(RefreshPicture, ReportsTheFirstFailureInReadingOrder) {
    // Indices: 0 ed1 aAB, 1 ed2 bAB, 2 ed3 aAC, 3 ed4 bAC, ... 8 ed9 aBC, 9 ed10 bBC.
    const auto zeroSlopes = [](PictureInputs& in) {
        in.coefficientTexts[0] = in.coefficientTexts[2] = "0";
        in.coefficientTexts[4] = in.coefficientTexts[6] = "0";
    };
    const FailureCase cases[] = {
        {"ed1 'abc'", [](PictureInputs& in) { in.coefficientTexts[0] = "abc"; }, ",",
         "'abc' ist kein gültiger Gleitkommawert"},
        {"slopes before constants: ed2 'x', ed9 empty",
         [](PictureInputs& in) {
             in.coefficientTexts[1] = "x";
             in.coefficientTexts[8] = "";
         },
         ",", "'' ist kein gültiger Gleitkommawert"},
        {"ed10 before nothing else: ed10 'y' alone",
         [](PictureInputs& in) { in.coefficientTexts[9] = "y"; }, ",",
         "'y' ist kein gültiger Gleitkommawert"},
        {"ed3 read before ed5: ed5 'b', ed3 'a'",
         [](PictureInputs& in) {
             in.coefficientTexts[4] = "b";
             in.coefficientTexts[2] = "a";
         },
         ",", "'a' ist kein gültiger Gleitkommawert"},
        {"1E400 beyond the double range",
         [](PictureInputs& in) { in.coefficientTexts[0] = "1E400"; }, ",", "Gleitkommaüberlauf"},
        {"'0,5' in a point locale", [](PictureInputs& in) { in.coefficientTexts[1] = "0,5"; }, ".",
         "'0,5' ist kein gültiger Gleitkommawert"},
        {"zero slopes: 0 / 0", zeroSlopes, ",", "Ungültige Gleitkommaoperation"},
        {"zero slopes, bAC 60: x / 0",
         [&](PictureInputs& in) {
             zeroSlopes(in);
             in.coefficientTexts[3] = "60";
         },
         ",", "Gleitkommadivision durch Null"},
        {"minutes beyond the double range while drawing",
         [](PictureInputs& in) {
             in.coefficientTexts[1] = in.coefficientTexts[3] = "1,7E308";
             in.coefficientTexts[5] = in.coefficientTexts[7] = "1,7E308";
         },
         ",", "Gleitkommaüberlauf"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureInputs inputs = DefaultPictureInputs();
        c.change(inputs);
        EXPECT_EQ(FailureOf(inputs, QString::fromUtf8(c.separator)), c.message);
    }
}

TEST(RefreshPicture, AnUnreadableDriverCountReadsAsFifty) {
    PictureInputs unreadable = DefaultPictureInputs();
    unreadable.driverText = "1e3";
    unreadable.roadBcUsable = true;
    PictureInputs fifty = unreadable;
    fifty.driverText = "50";
    const QImage picture = RefreshPicture(unreadable, kPictureSize, ",");
    EXPECT_EQ(
        test::DifferingPixels(picture, RefreshPicture(fifty, kPictureSize, ","), picture.rect()),
        0);
    // The 50-driver lines, so the picture is not the one of 6000 drivers. Closed:
    // s = 0.55 / 24 = 0.0229 thousand, both routes 50 + 13·s = 50.3 minutes.
    const QImage lines = test::ExpectedTexts(
        kPictureSize,
        test::ResultLineTexts(
            kPictureSize, {"auf ABD = 23 (50 min)", "auf ACD = 27 (50 min)"},
            {"auf ABD = 0 (51 min)", "auf ACD = 0 (51 min)", "auf ABCD = 50 (1 min)"}));
    const QRect region = test::ResultLinesRegion(kPictureSize);
    EXPECT_EQ(test::DifferingPixels(picture, lines, region), 0);
}

TEST(RefreshPicture, ReadsNumbersWithTheGivenSeparator) {
    // "0,5" and "0.5" as bBC: both read as 0.5 in their own locale and give the same picture.
    PictureInputs comma = DefaultPictureInputs();
    comma.coefficientTexts[9] = "0,5";
    comma.roadBcUsable = true;
    PictureInputs point = comma;
    point.coefficientTexts[9] = "0.5";
    const QImage withComma = RefreshPicture(comma, kPictureSize, ",");
    const QImage withPoint = RefreshPicture(point, kPictureSize, ".");
    EXPECT_EQ(test::DifferingPixels(withComma, withPoint, withComma.rect()), 0);
    // And not the picture of bBC = 0.
    PictureInputs zero = comma;
    zero.coefficientTexts[9] = "0";
    EXPECT_GT(
        test::DifferingPixels(withComma, RefreshPicture(zero, kPictureSize, ","), withComma.rect()),
        0);
}

TEST(RefreshPicture, MakesAWhite32BitImageOfTheGivenSizeAt96DotsPerInch) {
    for (const QSize size : {QSize(688, 613), QSize(1000, 800), QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        const QImage picture = RefreshPicture(DefaultPictureInputs(), size, ",");
        EXPECT_EQ(picture.size(), size);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.logicalDpiX(), 96);
        EXPECT_EQ(picture.logicalDpiY(), 96);
        EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(RefreshPicture, LaysTheResultLinesOutByThePictureSize) {
    // 1000 x 800: textTop 532, halfWidth 500; usable defaults.
    PictureInputs inputs = DefaultPictureInputs();
    inputs.roadBcUsable = true;
    const QSize size(1000, 800);
    const QImage picture = RefreshPicture(inputs, size, ",");
    const QImage lines = test::ExpectedTexts(
        size, test::ResultLineTexts(size, {"auf ABD = 2750 (86 min)", "auf ACD = 3250 (86 min)"},
                                    {"auf ABD = 1174 (100 min)", "auf ACD = 1916 (100 min)",
                                     "auf ABCD = 2910 (100 min)"}));
    EXPECT_EQ(test::DifferingPixels(picture, lines, test::ResultLinesRegion(size)), 0);
}

TEST(PictureFont, IsTwelvePointsInWholePixelsOfASansSerifFace) {
    struct Case {
        int dpi;
        int pixels;
    };
    // 12·d/72: 96 -> 16, 120 -> 20, 72 -> 12, 100 -> 16.67 -> 17, 93 -> 15.5 -> 16.
    for (const Case c : {Case{96, 16}, Case{120, 20}, Case{72, 12}, Case{100, 17}, Case{93, 16}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(PictureFont(c.dpi).pixelSize(), c.pixels);
    }
    const QFont font = PictureFont(96);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(font.families().value(0), QStringLiteral("Verdana"));
    const QString face = QFontInfo(font).family();
    EXPECT_TRUE(face == QStringLiteral("Verdana") || face == QStringLiteral("DejaVu Sans"))
        << face.toStdString();
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
}

}  // namespace
}  // namespace braess
