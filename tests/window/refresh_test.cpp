// One complete refresh without the window: reading order, failures, the image and its font.

#include "window/refresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "model/failure.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"

namespace braess {
namespace {

const QSize kPictureSize(688, 613);
// The towns' letters as the default palette writes them.
constexpr Rgb kBlackLetters{0, 0, 0};

std::string FailureOf(const PictureInputs& inputs, const QString& separator) {
    try {
        RefreshPicture(inputs, kPictureSize, separator, kBlackLetters);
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
    const QImage picture = RefreshPicture(unreadable, kPictureSize, ",", kBlackLetters).image;
    EXPECT_EQ(
        test::DifferingPixels(
            picture, RefreshPicture(fifty, kPictureSize, ",", kBlackLetters).image, picture.rect()),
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
    const QImage withComma = RefreshPicture(comma, kPictureSize, ",", kBlackLetters).image;
    const QImage withPoint = RefreshPicture(point, kPictureSize, ".", kBlackLetters).image;
    EXPECT_EQ(test::DifferingPixels(withComma, withPoint, withComma.rect()), 0);
    // And not the picture of bBC = 0.
    PictureInputs zero = comma;
    zero.coefficientTexts[9] = "0";
    EXPECT_GT(test::DifferingPixels(withComma,
                                    RefreshPicture(zero, kPictureSize, ",", kBlackLetters).image,
                                    withComma.rect()),
              0);
}

TEST(RefreshPicture, MakesAWhite32BitImageOfTheGivenSizeAt96DotsPerInch) {
    for (const QSize size : {QSize(688, 613), QSize(1000, 800), QSize(300, 200)}) {
        SCOPED_TRACE(size.width());
        const QImage picture =
            RefreshPicture(DefaultPictureInputs(), size, ",", kBlackLetters).image;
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
    const QImage picture = RefreshPicture(inputs, size, ",", kBlackLetters).image;
    const QImage lines = test::ExpectedTexts(
        size, test::ResultLineTexts(size, {"auf ABD = 2750 (86 min)", "auf ACD = 3250 (86 min)"},
                                    {"auf ABD = 1174 (100 min)", "auf ACD = 1916 (100 min)",
                                     "auf ABCD = 2910 (100 min)"}));
    EXPECT_EQ(test::DifferingPixels(picture, lines, test::ResultLinesRegion(size)), 0);
}

// Pixels of exactly the colour in column x from row top to row bottom (exclusive).
int InColumn(const QImage& image, int x, int top, int bottom, QRgb colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

int OfColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        count += InColumn(image, x, 0, image.height(), colour);
    }
    return count;
}

TEST(RefreshPicture, AtRatioOneIsThePlainPicture) {
    PictureInputs inputs = DefaultPictureInputs();
    inputs.roadBcUsable = true;
    const QImage plain = RefreshPicture(inputs, kPictureSize, ",", kBlackLetters).image;
    const QImage atOne = RefreshPicture(inputs, kPictureSize, ",", kBlackLetters, 1.0).image;
    EXPECT_EQ(atOne.size(), kPictureSize);
    EXPECT_EQ(atOne.devicePixelRatio(), 1.0);
    EXPECT_EQ(test::DifferingPixels(atOne, plain, plain.rect()), 0);
    // The plain picture is the one of the usable road at 688 x 613: AB 5 pixels wide at
    // x = 160 on the row y = 204.
    EXPECT_EQ(InColumn(atOne, 160, 190, 220, qRgb(255, 0, 0)), 5);
}

// On a screen of ratio 2 the picture has twice the pixels each way and is the same picture:
// the links twice as wide in pixels, the towns twice as far apart, and scaled back down it
// looks like the plain one.
TEST(RefreshPicture, AtRatioTwoDrawsTheSamePictureWithTwiceThePixels) {
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb lime = qRgb(0, 255, 0);
    const QRgb yellow = qRgb(255, 255, 0);
    for (const bool usable : {false, true}) {
        SCOPED_TRACE(usable ? "road usable" : "road closed");
        PictureInputs inputs = DefaultPictureInputs();
        inputs.roadBcUsable = usable;
        const QImage plain = RefreshPicture(inputs, kPictureSize, ",", kBlackLetters).image;
        const QImage sharp = RefreshPicture(inputs, kPictureSize, ",", kBlackLetters, 2.0).image;
        ASSERT_EQ(sharp.size(), QSize(1376, 1226));
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(688, 613));

        // Widths across the row of towns (y = 204): AB at x = 160 and CD at x = 430, both
        // clear of towns and labels; BC at x = 300 while usable; the arc AC at its top above B
        // (x = 274) and BD at its bottom below C (x = 411).
        struct Link {
            const char* name;
            int x, top, bottom;
            QRgb colour;
            int width;  // in the plain picture
        };
        const Link links[] = {
            {"AB", 160, 190, 220, red, usable ? 5 : 4},  {"CD", 430, 190, 220, red, usable ? 6 : 4},
            {"BC", 300, 190, 220, lime, usable ? 4 : 0}, {"AC", 274, 40, 100, blue, usable ? 3 : 4},
            {"BD", 411, 300, 360, blue, usable ? 2 : 4},
        };
        for (const Link& link : links) {
            SCOPED_TRACE(link.name);
            EXPECT_EQ(InColumn(plain, link.x, link.top, link.bottom, link.colour), link.width);
            EXPECT_EQ(InColumn(sharp, 2 * link.x, 2 * link.top, 2 * link.bottom, link.colour),
                      2 * link.width);
        }
        // The towns: discs at twice the place, of four times the area.
        for (const int x : {137, 274, 411, 548}) {
            EXPECT_EQ(sharp.pixel(2 * x, 2 * 204) & 0xFFFFFF, yellow & 0xFFFFFF) << x;
        }
        const double discs = static_cast<double>(OfColour(sharp, yellow)) / OfColour(plain, yellow);
        EXPECT_GT(discs, 3.6);
        EXPECT_LT(discs, 4.4);

        // Scaled back down, the picture differs from the plain one only at the edges of lines
        // and letters, where the finer pixels fall differently.
        const QImage down =
            sharp.scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        int far = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb a = plain.pixel(x, y);
                const QRgb b = down.pixel(x, y);
                const int difference =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                far += difference > 128 ? 1 : 0;
            }
        }
        EXPECT_LT(far, plain.width() * plain.height() / 200) << far << " pixels far off";
    }
}

TEST(RefreshPicture, AtAFractionalRatioTheImageHasTheRoundedNumberOfPixels) {
    const QImage picture =
        RefreshPicture(DefaultPictureInputs(), kPictureSize, ",", kBlackLetters, 1.5).image;
    EXPECT_EQ(picture.size(), QSize(1032, 920));  // 688 · 1.5, 613 · 1.5 = 919.5
    EXPECT_EQ(picture.devicePixelRatio(), 1.5);
    // Town A at (137, 204) is at (205.5, 306) in pixels.
    EXPECT_EQ(picture.pixel(206, 306) & 0xFFFFFF, 0xFFFF00u);
}

struct DescriptionCase {
    const char* name;
    std::function<void(PictureInputs&)> change;
    const char* expected;
};

// What a screen reader reads of the picture: the result lines in reading order, each group's
// caption before its own lines although the captions are drawn first; then the link counts the
// figure shows, each named by its link. Worked out by hand: BC usable, AB carries ABD and ABCD
// (1174 + 2910), CD carries ACD and ABCD (1916 + 2910).
TEST(PictureDescription, IsTheResultLinesAndTheLinkCountsByLink) {
    const DescriptionCase cases[] = {
        {"defaults, BC closed", [](PictureInputs&) {},
         "Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)\n"
         "Autos je Straße\nauf AB = 2750\nauf AC = 3250\nauf BD = 2750\nauf CD = 3250"},
        {"defaults, BC usable", [](PictureInputs& in) { in.roadBcUsable = true; },
         "Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)\n"
         "Autos mit Benutzung BC\nauf ABD = 1174 (100 min)\nauf ACD = 1916 (100 min)\n"
         "auf ABCD = 2910 (100 min)\n"
         "Autos je Straße\nauf AB = 4084\nauf AC = 1916\nauf BD = 1174\nauf CD = 4826\n"
         "auf BC = 2910"},
        {"bAB 1E20: the minutes in exponent form, as the line writes them",
         [](PictureInputs& in) { in.coefficientTexts[1] = "1E20"; },
         "Autos ohne Benutzung BC\nauf ABD = 0 (1E20 min)\nauf ACD = 6000 (116 min)\n"
         "Autos je Straße\nauf AB = 0\nauf AC = 6000\nauf BD = 0\nauf CD = 6000"},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureInputs inputs = DefaultPictureInputs();
        c.change(inputs);
        EXPECT_EQ(PictureDescription(RefreshPicture(inputs, kPictureSize, ",", kBlackLetters)),
                  QString::fromUtf8(c.expected));
    }
}

// What is announced when new results are shown: the result lines alone.
TEST(ResultLinesText, IsTheResultLinesOnePerLine) {
    PictureInputs inputs = DefaultPictureInputs();
    inputs.roadBcUsable = true;
    EXPECT_EQ(ResultLinesText(RefreshPicture(inputs, kPictureSize, ",", kBlackLetters)),
              QStringLiteral("Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\n"
                             "auf ACD = 3250 (86 min)\nAutos mit Benutzung BC\n"
                             "auf ABD = 1174 (100 min)\nauf ACD = 1916 (100 min)\n"
                             "auf ABCD = 2910 (100 min)"));
}

}  // namespace
}  // namespace braess
