// Rounding to whole pixels and the pen widths of the links. Every expected value is worked out
// by hand: the nearest whole number, a half going to the even neighbour.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "picture/network_figure.h"
#include "picture/round_half_even.h"

namespace braess {
namespace {

struct RoundCase {
    std::string name;
    long double value;
    long double expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundHalfEvenTest : public testing::TestWithParam<RoundCase> {};

// The same rounding on the hardware's long double and on the software type, so that a load in
// Extended rounds alike on every processor. Every long double here is exact in either.
TEST_P(RoundHalfEvenTest, GoesToNearestAndHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    const SoftExtended soft = RoundHalfEven(SoftExtended(c.value));
    EXPECT_EQ(static_cast<long double>(soft), c.expected) << "SoftExtended";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundHalfEvenTest,
    testing::Values(RoundCase{"Zero", 0.0L, 0.0L}, RoundCase{"Half", 0.5L, 0.0L},
                    RoundCase{"OneAndHalf", 1.5L, 2.0L}, RoundCase{"TwoAndHalf", 2.5L, 2.0L},
                    RoundCase{"ThreeAndHalf", 3.5L, 4.0L}, RoundCase{"TwoPoint75", 2.75L, 3.0L},
                    RoundCase{"TwoPoint25", 2.25L, 2.0L},
                    RoundCase{"NextBelowTwoAndHalf", std::nextafter(2.5L, 0.0L), 2.0L},
                    RoundCase{"NextAboveTwoAndHalf", std::nextafter(2.5L, 3.0L), 3.0L},
                    RoundCase{"NextBelowThreeAndHalf", std::nextafter(3.5L, 0.0L), 3.0L},
                    RoundCase{"NextAboveThreeAndHalf", std::nextafter(3.5L, 4.0L), 4.0L},
                    RoundCase{"NegativeHalf", -0.5L, 0.0L},
                    RoundCase{"NegativeTwoAndHalf", -2.5L, -2.0L},
                    RoundCase{"NegativeThreeAndHalf", -3.5L, -4.0L},
                    RoundCase{"NegativeTwoPoint75", -2.75L, -3.0L},
                    RoundCase{"NegativeNextBelowHalf", -std::nextafter(0.5L, 0.0L), 0.0L},
                    RoundCase{"NegativeNextAboveHalf", -std::nextafter(0.5L, 1.0L), -1.0L},
                    RoundCase{"NegativeTiny", -0x1p-70L, 0.0L},
                    // A label's left edge: centre 1.5 * 137 = 205.5 minus half of an even width.
                    RoundCase{"LabelLeft185_5", 205.5L - 40.0L / 2.0L, 186.0L},
                    RoundCase{"LabelLeft186_5", 205.5L - 38.0L / 2.0L, 186.0L},
                    RoundCase{"Two63PlusOne", 0x1p63L + 1.0L, 0x1p63L + 1.0L},
                    RoundCase{"HalfBelowTwo63", 0x1p62L + 0.5L, 0x1p62L},
                    RoundCase{"OneAndHalfAboveTwo62", 0x1p62L + 1.5L, 0x1p62L + 2.0L},
                    // An odd whole part next to 2^63: the half goes up to 2^63 itself.
                    RoundCase{"HalfBelowTwo63Exactly", 0x1p63L - 0.5L, 0x1p63L},
                    RoundCase{"NegativeHalfAboveMinusTwo63", -0x1p63L + 0.5L, -0x1p63L},
                    RoundCase{"Two63", 0x1p63L, 0x1p63L},
                    // A hair beside a half, closer than a double can tell.
                    RoundCase{"TwoAndHalfLessTwoToMinus60", 2.5L - 0x1p-60L, 2.0L},
                    RoundCase{"ThreeAndHalfLessTwoToMinus60", 3.5L - 0x1p-60L, 3.0L},
                    RoundCase{"ThreeAndHalfPlusTwoToMinus60", 3.5L + 0x1p-60L, 4.0L}),
    [](const testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

TEST(ClampToIntTest, HoldsWholeNumbersToTheIntRange) {
    EXPECT_EQ(ClampToInt(2147483647.0L), INT_MAX);
    EXPECT_EQ(ClampToInt(2147483648.0L), INT_MAX);
    EXPECT_EQ(ClampToInt(3e9L), INT_MAX);
    EXPECT_EQ(ClampToInt(-2147483648.0L), INT_MIN);
    EXPECT_EQ(ClampToInt(-3e9L), INT_MIN);
    EXPECT_EQ(ClampToInt(-2147483647.0L), -2147483647);
    EXPECT_EQ(ClampToInt(std::numeric_limits<long double>::infinity()), INT_MAX);
    EXPECT_EQ(ClampToInt(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(ClampToIntTest, GivesTheSameOnTheSoftwareType) {
    const std::vector<long double> wholes = {0.0L,           -0.0L,          1.0L,  -1.0L,
                                             2147483646.0L,  2147483647.0L,  2147483648.0L,
                                             -2147483647.0L, -2147483648.0L, -2147483649.0L,
                                             0x1p63L,        -0x1p63L,       1e300L};
    for (const long double whole : wholes) {
        SCOPED_TRACE(testing::Message() << whole);
        EXPECT_EQ(ClampToInt(SoftExtended(whole)), ClampToInt(whole));
    }
    EXPECT_EQ(ClampToInt(std::numeric_limits<SoftExtended>::infinity()), INT_MAX);
    EXPECT_EQ(ClampToInt(-std::numeric_limits<SoftExtended>::infinity()), INT_MIN);
    EXPECT_EQ(ClampToInt(std::numeric_limits<SoftExtended>::quiet_NaN()), 0);
}

struct WidthCase {
    std::string name;
    long double load;  // thousand cars
    int expected;      // pixels
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

class PenWidthForTest : public testing::TestWithParam<WidthCase> {};

TEST_P(PenWidthForTest, IsRoundedLoadPlusOne) {
    const WidthCase& c = GetParam();
    EXPECT_EQ(PenWidthFor(c.load), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PenWidthForTest,
    testing::Values(
        WidthCase{"Empty", 0.0L, 1}, WidthCase{"NegativeZero", -0.0L, 1},
        WidthCase{"DefaultClosedAbd2750", 2.75L, 4}, WidthCase{"DefaultClosedAcd3250", 3.25L, 4},
        WidthCase{"Exactly2500", 2.5L, 3},
        WidthCase{"JustBelow2500", std::nextafter(2.5L, 0.0L), 3},
        WidthCase{"JustAbove2500", std::nextafter(2.5L, 3.0L), 4},
        WidthCase{"Exactly3500", 3.5L, 5},
        WidthCase{"JustBelow3500", std::nextafter(3.5L, 0.0L), 4},
        WidthCase{"JustAbove3500", std::nextafter(3.5L, 4.0L), 5}, WidthCase{"Exactly500", 0.5L, 1},
        WidthCase{"Exactly1500", 1.5L, 3}, WidthCase{"FourCars", 0.0045L, 1},
        // Stored loads of the usable road with the defaults, y = 682/167 and so on.
        WidthCase{"DefaultUsableAb", 682.0L / 167.0L, 5},
        WidthCase{"DefaultUsableBd", 196.0L / 167.0L, 2},
        // Negative drivers: the width can be 0 or negative (the pen then keeps its width).
        WidthCase{"MinusHalf", -0.5L, 1}, WidthCase{"MinusOneAndHalf", -1.5L, -1},
        WidthCase{"MinusTwoAndHalf", -2.5L, -1}, WidthCase{"MinusOne", -1.0L, 0},
        WidthCase{"LargestDriverCount", 2147483.647L, 2147485},
        WidthCase{"SmallestDriverCount", -2147483.648L, -2147483},
        WidthCase{"BeyondIntRange", 1e16L, INT_MAX},
        WidthCase{"BeyondIntRangeNegative", -1e16L, INT_MIN}),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

}  // namespace
}  // namespace braess
