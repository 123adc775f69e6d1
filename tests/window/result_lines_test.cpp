// The result lines: their texts worked out by hand from the equilibrium, and their pixels
// compared with the same texts placed independently.

#include "picture/result_lines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "model/failure.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "window/refresh.h"

namespace braess {
namespace {

// Each pair is minutes per thousand cars, then constant minutes, while drivers counts single cars.
// With BC closed, ABD takes 12s + s + 50 and ACD 11·(6 - s) + 50. They are equal at s = 2.75,
// which gives the 2750 cars and 85.75 minutes that many expected texts rest on, so a change here
// means working those out again.
NetworkParameters Defaults() {
    NetworkParameters parameters{};
    parameters.ab = {12, 0};
    parameters.ac = {1, 50};
    parameters.bd = {1, 50};
    parameters.cd = {10, 0};
    parameters.bc = {1, 0};
    parameters.drivers = 6000;
    return parameters;
}

struct LineCase {
    const char* name;
    // Edits a fresh copy of the defaults in place, so a case states just what differs from them.
    std::function<void(NetworkParameters&)> change;
    Route route;
    // Shows up only where the minutes are written with a fraction, as in -1,5E20; whole minutes
    // read the same with either separator.
    const char* separator;
    const char* expected;
};

// In the usable network y is the load of AB and z that of BC, in thousands: ABD carries y - z, ACD
// N - y and ABCD z. With the defaults 1174 + 1916 + 2910 = 6000, and ABD takes 12·682/167 +
// 196/167 + 50 = 100.18 minutes.
TEST(RouteLineText, WritesCarsAndMinutesOfEachRoute) {
    const auto none = [](NetworkParameters&) {};
    // N = 0.05 thousand. With everybody on ABCD that route takes 0.6 + 0.05 + 0.5 = 1.15 minutes,
    // far below the 50 constant minutes of the other two, so their lines show 0 cars but still a
    // time.
    const auto fifty = [](NetworkParameters& p) { p.drivers = 50; };
    const LineCase cases[] = {
        {"defaults, closed ABD: 2750 cars, 85.75 min", none, Route::ClosedAbd, ",",
         "auf ABD = 2750 (86 min)"},
        {"defaults, closed ACD", none, Route::ClosedAcd, ",", "auf ACD = 3250 (86 min)"},
        {"defaults, usable ABD: y - z = 196/167 thousand", none, Route::OpenAbd, ",",
         "auf ABD = 1174 (100 min)"},
        {"defaults, usable ACD: N - y = 320/167", none, Route::OpenAcd, ",",
         "auf ACD = 1916 (100 min)"},
        {"defaults, usable ABCD: z = 486/167", none, Route::OpenAbcd, ",",
         "auf ABCD = 2910 (100 min)"},
        {"50 drivers, usable ABD: nobody, 50.6 min", fifty, Route::OpenAbd, ",",
         "auf ABD = 0 (51 min)"},
        {"50 drivers, usable ACD: exactly 50.5 min goes up", fifty, Route::OpenAcd, ",",
         "auf ACD = 0 (51 min)"},
        {"50 drivers, usable ABCD: all 50, 1.15 min", fifty, Route::OpenAbcd, ",",
         "auf ABCD = 50 (1 min)"},
        {"-5000 drivers: s = N, -60 - 5 + 50 min", [](NetworkParameters& p) { p.drivers = -5000; },
         Route::ClosedAbd, ",", "auf ABD = -5000 (-15 min)"},
        {"bAB 1E20: nobody on ABD, 1E20 min", [](NetworkParameters& p) { p.ab.b = 1e20; },
         Route::ClosedAbd, ",", "auf ABD = 0 (1E20 min)"},
        {"bAB -1.5E20, comma separator", [](NetworkParameters& p) { p.ab.b = -1.5e20; },
         Route::ClosedAbd, ",", "auf ABD = 6000 (-1,5E20 min)"},
        {"bAB -1.5E20, point separator", [](NetworkParameters& p) { p.ab.b = -1.5e20; },
         Route::ClosedAbd, ".", "auf ABD = 6000 (-1.5E20 min)"},
        {"bBC 100: fallback, usable ABD repeats the closed line",
         [](NetworkParameters& p) { p.bc.b = 100; }, Route::OpenAbd, ",",
         "auf ABD = 2750 (86 min)"},
        {"bBC 100: fallback, usable ACD repeats the closed line",
         [](NetworkParameters& p) { p.bc.b = 100; }, Route::OpenAcd, ",",
         "auf ACD = 3250 (86 min)"},
        {"bBC 100: fallback, ABCD empty: 33 + 32.5 + 100 = 165.5 min",
         [](NetworkParameters& p) { p.bc.b = 100; }, Route::OpenAbcd, ",",
         "auf ABCD = 0 (166 min)"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkParameters parameters = Defaults();
        c.change(parameters);
        // Solved after the change, and the same parameters go into the text: the loads come from
        // the result, the minutes also need the constants. One result serves the closed and the
        // usable routes.
        const EquilibriumResult result = SolveEquilibrium(parameters);
        EXPECT_EQ(RouteLineText(parameters, result, c.route, QString::fromUtf8(c.separator))
                      .toStdString(),
                  c.expected);
    }
}

TEST(RouteLineText, CountsCarsFromTheLoadWithoutRoundingToDouble) {
    // s = 0.0045 is stored as 0.00449999999999999966...; 1000·s rounded to double would be
    // 4.5 and written 5, in extended precision it stays below the half and is written 4.
    const NetworkParameters parameters = Defaults();
    // Filled by hand instead of solved, so that the load is exactly the double under test. The
    // usable loads give the same 0.0045 for y - z.
    EquilibriumResult result{};
    result.totalK = 6;
    result.closedAbd = 0.0045;
    result.openAb = 0.0045;
    result.openBc = 0;
    // The first 11 characters end with the first digit of the count, which keeps the minutes out
    // of the comparison.
    EXPECT_EQ(RouteLineText(parameters, result, Route::ClosedAbd, ",").left(11),
              QStringLiteral("auf ABD = 4"));
}

TEST(RouteLineText, MinutesBeyondTheDoubleRangeFailWithOverflow) {
    // The model itself succeeds: the huge constants cancel in s.
    NetworkParameters parameters = Defaults();
    // Each constant fits a double, but ABD adds two of them, and 3.4e308 is beyond the largest
    // double, about 1.8e308.
    parameters.ab.b = parameters.ac.b = parameters.bd.b = parameters.cd.b = 1.7e308;
    // Outside the try block, so a Failure thrown by the solver cannot pass for the one expected
    // from the text.
    const EquilibriumResult result = SolveEquilibrium(parameters);
    try {
        RouteLineText(parameters, result, Route::ClosedAbd, ",");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Gleitkommaüberlauf");
    }
}

// DrawResultLines on a white image, on a fresh canvas in the picture's font.
QImage Drawn(QSize size, const NetworkParameters& parameters, bool usable) {
    QImage image = test::WhitePicture(size);
    QPainter painter(&image);
    painter.setFont(PictureFont(96));
    GdiCanvas canvas = CanvasOn(painter, Qt::black);
    // The layout is computed from the image's own size, so its coordinates are pixels of this
    // image.
    DrawResultLines(canvas, ComputeFigureLayout(size.width(), size.height()), parameters,
                    SolveEquilibrium(parameters), usable, ",");
    return image;
}

struct PixelCase {
    const char* name;
    QSize size;
    bool usable;
    // Written out as literals, so the expected picture does not depend on RouteLineText.
    std::vector<QString> closedLines;
    std::vector<QString> usableLines;
};

TEST(DrawResultLines, WritesTheTextsAtTheirPlacesInTheirColours) {
    const std::vector<QString> closed = {"auf ABD = 2750 (86 min)", "auf ACD = 3250 (86 min)"};
    const std::vector<QString> usable = {"auf ABD = 1174 (100 min)", "auf ACD = 1916 (100 min)",
                                         "auf ABCD = 2910 (100 min)"};
    // X is half the width: 688 / 2 = 344 and 1000 / 2 = 500. The closed case expects no usable
    // lines, so drawing one there would show up as differing pixels.
    const PixelCase cases[] = {
        {"688 x 613, closed: K 408, X 344", {688, 613}, false, closed, {}},
        {"688 x 613, usable", {688, 613}, true, closed, usable},
        {"1000 x 800, usable: K 532, X 500", {1000, 800}, true, closed, usable},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage drawn = Drawn(c.size, Defaults(), c.usable);
        const QImage expected = test::ExpectedTexts(
            c.size, test::ResultLineTexts(c.size, c.closedLines, c.usableLines));
        // Compares the whole image, so stray ink anywhere counts as well as a misplaced text.
        EXPECT_EQ(test::DifferingPixels(drawn, expected, drawn.rect()), 0);
    }
}

TEST(DrawResultLines, CaptionIsBlueAndEndsFortyPixelsLeftOfTheLines) {
    const QImage drawn = Drawn({688, 613}, Defaults(), false);
    // The caption's ink lies in rows 408 .. 427 and ends just left of x = 304; nothing of it
    // reaches x = 304 and beyond, nothing else is blue.
    int rightmostBlue = -1;
    int blueAbove408 = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // The mask drops the alpha byte. Only pure blue counts; a blended edge pixel would
            // not.
            if ((drawn.pixel(x, y) & 0xFFFFFF) == 0x0000FF) {
                rightmostBlue = std::max(rightmostBlue, x);
                blueAbove408 += y < 408 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(blueAbove408, 0);
    EXPECT_LT(rightmostBlue, 304);
    EXPECT_GE(rightmostBlue, 300);  // "BC" ends in a round stroke within a pixel or two
    // The route lines start at X = 344: black ink there, none between 304 and 344.
    int blackBetween = 0;
    int blackFrom344 = 0;
    for (int y = 408; y < 460; ++y) {
        // Covers the 40 columns of the gap and the first 8 of the route lines, enough to meet
        // their first letter.
        for (int x = 304; x < 352; ++x) {
            if ((drawn.pixel(x, y) & 0xFFFFFF) == 0) {
                (x < 344 ? blackBetween : blackFrom344) += 1;
            }
        }
    }
    EXPECT_EQ(blackBetween, 0);
    // Without this the check of the gap would also pass on a picture with no route lines at all.
    EXPECT_GT(blackFrom344, 0);
}

}  // namespace
}  // namespace braess
