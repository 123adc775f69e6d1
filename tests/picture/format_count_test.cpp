// How numbers are written into the picture. Every expected text below was worked out by hand:
// the value's exact decimal expansion, rounded to 18 significant digits (halves to even), then
// to a whole number (halves away from zero). All values are exact in extended precision.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "picture/format_count.h"
#include "tests/support/comma_locale.h"

namespace braess {
namespace {

constexpr const char* kArabicSeparator = "\xD9\xAB";  // U+066B, two bytes in UTF-8

struct FormatCase {
    std::string name;
    Extended value;
    std::string separator;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FormatCase> WholeNumberCases() {
    // The extended neighbours (64-bit significand), written out so that they are the same
    // values wherever long double has another format.
    const long double below2750_5 = 2750.5L - 0x1p-52L;
    const long double above2750_5 = 2750.5L + 0x1p-52L;
    const long double belowHalf = 0.5L - 0x1p-65L;
    return {
        // The example of the route lines: halves go away from zero, not to even.
        {"Half2750_5", 2750.5L, ",", "2751"},
        {"Half2749_5", 2749.5L, ",", "2750"},
        {"Half1_5", 1.5L, ",", "2"},
        {"Half2_5", 2.5L, ",", "3"},
        {"Half0_5", 0.5L, ",", "1"},
        {"NegativeHalf0_5", -0.5L, ",", "-1"},
        {"NegativeHalf2_5", -2.5L, ",", "-3"},
        {"Plain2750", 2750.0L, ",", "2750"},
        {"Below2750_5", 2750.4L, ",", "2750"},
        {"Above2750_5", 2750.6L, ",", "2751"},
        // Just below x.5 the 18-digit rounding decides first: 2750.5 - 2^-48 becomes
        // 2750.50000000000000 (the gap is below half a unit of the 14th decimal, 5e-15) and goes
        // up; 2750.5 - 2^-47 (gap 7.1e-15) stays 2750.49999999999999 and goes down.
        {"NextBelow2750_5", below2750_5, ",", "2751"},
        {"Gap2pow48Below2750_5", 2750.5L - 0x1p-48L, ",", "2751"},
        {"Gap2pow47Below2750_5", 2750.5L - 0x1p-47L, ",", "2750"},
        {"NextAbove2750_5", above2750_5, ",", "2751"},
        // The same at 0.5, where half a unit of the 18th digit is 5e-19: 2^-61 is within it,
        // 2^-60 is not.
        {"NextBelowHalf", belowHalf, ",", "1"},
        {"Gap2pow61BelowHalf", 0.5L - 0x1p-61L, ",", "1"},
        {"Gap2pow60BelowHalf", 0.5L - 0x1p-60L, ",", "0"},
        {"NegativeGap2pow61BelowHalf", -(0.5L - 0x1p-61L), ",", "-1"},
        {"NegativeGap2pow60BelowHalf", -(0.5L - 0x1p-60L), ",", "0"},
        // Ties in the 18th digit: 100000000000000000.5 has 19 digits, its tie goes to the even
        // ...000, and the whole number then has nothing left to round. ...001.5 goes to ...002.
        {"TieIn18thDigitToEvenDown", 100000000000000000.5L, ",", "100000000000000000"},
        {"TieIn18thDigitToEvenUp", 100000000000000001.5L, ",", "100000000000000002"},
        {"Above18thDigitTie", 100000000000000000.75L, ",", "100000000000000001"},
        {"Below18thDigitTie", 100000000000000000.25L, ",", "100000000000000000"},
        {"NegativeTieIn18thDigitDown", -100000000000000000.5L, ",", "-100000000000000000"},
        {"NegativeTieIn18thDigitUp", -100000000000000001.5L, ",", "-100000000000000002"},
        // The whole-number rounding carries into a new digit.
        {"CarryToNewDigit", 99999999999999999.5L, ",", "100000000000000000"},
        {"NegativeCarryToNewDigit", -99999999999999999.5L, ",", "-100000000000000000"},
        {"CarryNine", 9.5L, ",", "10"},
        // Nothing rounds to "-0".
        {"NegativeZero", -0.0L, ",", "0"},
        {"Zero", 0.0L, ",", "0"},
        {"NegativeFourTenths", -0.4L, ",", "0"},
        {"FourTenths", 0.4L, ",", "0"},
        {"SmallNegative", -0.05L, ",", "0"},
        {"Tiny", 1e-30L, ",", "0"},
        {"NegativeTinyExtended", -1e-4000L, ",", "0"},
        {"SmallestSubnormal", std::numeric_limits<Extended>::denorm_min(), ",", "0"},
        {"NineTenths", 0.9L, ",", "1"},
        {"NegativeNineTenths", -0.9L, ",", "-1"},
        // Minutes are doubles.
        {"DoubleMinutes50_5", static_cast<long double>(50.5), ",", "51"},
        {"DoubleMinutesNegative0_4", static_cast<long double>(-0.4), ",", "0"},
        {"NegativeCars", -5000.0L, ",", "-5000"},
        // Up to 10^18 the whole number is written, never with a separator.
        {"LargestWholeNumber", 999999999999999999.0L, ".", "999999999999999999"},
        {"JustBelow1E18", 999999999999999999.25L, ",", "999999999999999999"},
        {"JustBelow1E18Sixteenths", 999999999999999999.4375L, ",", "999999999999999999"},
        {"NegativeLargestWholeNumber", -999999999999999999.0L, ",", "-999999999999999999"},
        {"WholeNumberWithoutSeparator", 123456789012.0L, ".", "123456789012"},
    };
}

std::vector<FormatCase> ExponentFormCases() {
    return {
        // 999999999999999999.5 and .75 have become 1.00000000000000000E18 in 18 digits.
        {"TieRoundsUpTo1E18", 999999999999999999.5L, ",", "1E18"},
        {"RoundsUpTo1E18", 999999999999999999.75L, ",", "1E18"},
        {"Exactly1E18", 1e18L, ",", "1E18"},
        {"NegativeExactly1E18", -1e18L, ",", "-1E18"},
        {"Above1E18Lost", 1000000000000000001.0L, ",", "1E18"},
        {"TieAbove1E18ToEven", 1000000000000000005.0L, ",", "1E18"},
        {"Above1E18Kept", 1000000000000000006.0L, ",", "1,00000000000000001E18"},
        {"TieAbove1E18ToEvenUp", 1000000000000000015.0L, ",", "1,00000000000000002E18"},
        {"NegativeTieAbove1E18ToEven", -1000000000000000025.0L, ",", "-1,00000000000000002E18"},
        {"AllEighteenDigits", 1234567890123456789.0L, ",", "1,23456789012345679E18"},
        {"OneE20", 1e20L, ",", "1E20"},
        {"OneAndHalfE20Comma", 1.5e20L, ",", "1,5E20"},
        {"OneAndHalfE20Point", 1.5e20L, ".", "1.5E20"},
        {"NegativeOneAndHalfE20Comma", -1.5e20L, ",", "-1,5E20"},
        {"NegativeOneAndHalfE20Point", -1.5e20L, ".", "-1.5E20"},
        {"MultiByteSeparator", 1.5e20L, kArabicSeparator,
         "1\xD9\xAB"
         "5E20"},
        {"InnerZerosKept", 1.05e20L, ",", "1,05E20"},
        // The double nearest 1e300 is 1.00000000000000005250...E300.
        {"DoubleNear1E300", static_cast<long double>(1e300), ",", "1,00000000000000005E300"},
        {"Extended1E4000", 1e4000L, ",", "1E4000"},
        {"NegativeExtended1_5E4000", -1.5e4000L, ",", "-1,5E4000"},
        // 1.18973149535723176502...E4932, the 18th digit rounded up.
        {"LargestExtended", std::numeric_limits<Extended>::max(), ",", "1,18973149535723177E4932"},
        {"NegativeLargestExtended", -std::numeric_limits<Extended>::max(), ".",
         "-1.18973149535723177E4932"},
    };
}

class FormatCountWholeNumber : public testing::TestWithParam<FormatCase> {};
class FormatCountExponentForm : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCountWholeNumber, WritesRoundedDigits) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatCount(c.value, c.separator), c.expected);
}

TEST_P(FormatCountExponentForm, WritesDigitsAndPowerOfTen) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatCount(c.value, c.separator), c.expected);
}

std::string CaseName(const testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatCountWholeNumber, testing::ValuesIn(WholeNumberCases()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Cases, FormatCountExponentForm, testing::ValuesIn(ExponentFormCases()),
                         CaseName);

// Cannot occur in the program; written so that a fault would still be recognisable.
TEST(FormatCount, NonFiniteValuesAreNamed) {
    const long double infinity = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FormatCount(infinity, ","), "INF");
    EXPECT_EQ(FormatCount(-infinity, ","), "-INF");
    EXPECT_EQ(FormatCount(std::numeric_limits<long double>::quiet_NaN(), ","), "NAN");
}

// The window toolkit switches the C library to the user's locale; the digits must not follow it.
TEST(FormatCount, IgnoresTheCLibraryLocale) {
    test::CommaNumericLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    EXPECT_EQ(FormatCount(1.5e20L, "."), "1.5E20");
    EXPECT_EQ(FormatCount(-1.25e30L, kArabicSeparator),
              "-1\xD9\xAB"
              "25E30");
    EXPECT_EQ(FormatCount(2750.5L, ","), "2751");
    EXPECT_EQ(FormatCount(100000000000000001.5L, ","), "100000000000000002");
}

}  // namespace
}  // namespace braess
