// Reading the coefficients and the driver count. The expected doubles were worked out with
// exact rational arithmetic: the decimal rounded to 64 significant bits (extended, halves to
// even), that rounded to 53 bits (double, halves to even), and written as hex literals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/failure.h"
#include "tests/support/comma_locale.h"
#include "window/input_reading.h"

namespace braess {
namespace {

constexpr const char* kArabicSeparator = "\xD9\xAB";  // U+066B, two bytes in UTF-8
const std::string kOverflow = "Gleitkommaüberlauf";

std::string NotAFloat(const std::string& text) {
    return "'" + text + "' ist kein gültiger Gleitkommawert";
}

// What a read ends in: the value, or the failure's whole message.
std::string Outcome(const std::string& text, const std::string& separator, double& value) {
    try {
        value = ReadCoefficient(text, separator);
        return "";
    } catch (const Failure& failure) {
        return failure.message();
    }
}

struct ReadCase {
    std::string name;
    std::string text;
    std::string separator;
    double expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ReadCase> ReadCases() {
    const std::string manyZeros(5000, '0');
    return {
        // The grammar.
        {"Integer", "12", ",", 12.0},
        {"SpacesSignCommaExponent", " -1,5e3 ", ",", -1500.0},
        {"PlusSign", "+2,5", ",", 2.5},
        {"LeadingAndTrailingSpaces", "   7   ", ",", 7.0},
        {"LeadingZeros", "0001,2500", ",", 1.25},
        {"NoFractionDigits", "1,", ",", 1.0},
        {"NoWholeDigits", ",5", ",", 0.5},
        {"NegativeNoWholeDigits", "-,25", ",", -0.25},
        {"LoneSeparator", ",", ",", 0.0},
        {"NegativeLoneSeparator", "-,", ",", 0.0},
        {"LoneSeparatorWithExponent", ",e5", ",", 0.0},
        {"UpperCaseExponent", "1E3", ",", 1000.0},
        {"ExponentPlus", "1e+3", ",", 1000.0},
        {"ExponentMinus", "25e-2", ",", 0.25},
        {"ExponentLeadingZeros", "1e0000000000000000000000003", ",", 1000.0},
        {"MarkerWithoutDigits", "5e", ",", 5.0},
        {"MarkerAndPlusWithoutDigits", "5e+", ",", 5.0},
        {"MarkerAndMinusWithoutDigits", "5E-", ",", 5.0},
        {"MarkerThenSpaces", "2,5e  ", ",", 2.5},
        {"SeparatorThenMarker", "3,e", ",", 3.0},
        {"PointSeparator", "1.5", ".", 1.5},
        {"PointSeparatorExponent", "-2.5E-1", ".", -0.25},
        {"MultiByteSeparator", std::string("1") + kArabicSeparator + "5", kArabicSeparator, 1.5},
        {"MultiByteLoneSeparator", kArabicSeparator, kArabicSeparator, 0.0},
        {"MultiByteNoFraction", std::string("-4") + kArabicSeparator, kArabicSeparator, -4.0},
        // Long texts: 10^-5001 times 10^5001, and 10^5000 times 10^-5000.
        {"LongFractionHugeExponent", "0," + manyZeros + "1e5001", ",", 1.0},
        {"LongWholeNegativeExponent", "1" + manyZeros + "e-5000", ",", 1.0},
        // Underflow passes silently.
        {"HugeNegativeExponent", "1e-999999999999", ",", 0.0},
        {"NegativeHugeNegativeExponent", "-1e-999999999999", ",", 0.0},
        {"ZeroHugeExponent", "0e999999999999", ",", 0.0},
        {"BelowExtendedSubnormals", "1e-5000", ",", 0.0},
        {"ExtendedSubnormal", "3,6e-4951", ",", 0.0},
        {"LongFractionBelowExtendedRange", "0," + manyZeros + "1e1", ",", 0.0},
        {"BelowDoubleSubnormals", "1e-400", ",", 0.0},
        // Subnormal doubles. 2^-1075 = 2,47032822920623272088284396...e-324 is the midpoint
        // between 0 and the smallest subnormal.
        {"SmallestSubnormal", "4,9406564584124654e-324", ",", 0x1p-1074},
        {"AboveHalfSmallestSubnormal", "2,5e-324", ",", 0x1p-1074},
        {"JustAboveHalfSmallestSubnormal", "2,4703282292062328e-324", ",", 0x1p-1074},
        {"JustBelowHalfSmallestSubnormal", "2,4703282292062327e-324", ",", 0.0},
        // Within half an extended unit above the midpoint: extended makes it the midpoint
        // exactly, whose tie then goes to the even 0 (read directly as a double it would give
        // the smallest subnormal).
        {"DoubleRoundingAtHalfSubnormal", "2,470328229206232720882844e-324", ",", 0.0},
        {"LargestSubnormal", "2,2250738585072009e-308", ",", 0x0.fffffffffffffp-1022},
        {"JustBelowSmallestNormal", "2,2250738585072011e-308", ",", 0x0.fffffffffffffp-1022},
        {"SmallestNormal", "2,2250738585072014e-308", ",", 0x1p-1022},
        // Correct rounding of a few hard inputs.
        {"OneTenth", "0,1", ",", 0x1.999999999999ap-4},
        {"ThreeTenths", "0,3", ",", 0x1.3333333333333p-2},
        {"OneThousandth", "1e-3", ",", 0x1.0624dd2f1a9fcp-10},
        {"ThirtyDigits", "123456789012345678901234567890", ",", 0x1.8ee90ff6c373ep+96},
        // 2^53 + 1 is exact in extended; as a double it is a tie that goes to the even 2^53.
        {"TwoPow53PlusOne", "9007199254740993", ",", 0x1p53},
        // The extra 10^-10 is below half an extended unit (2^-11) and is lost before the double
        // rounding, which again sees the tie; 10^-3 is above it and tips the double upwards.
        {"DoubleRoundingLosesTinyExcess", "9007199254740993,0000000001", ",", 0x1p53},
        {"ExcessBeyondExtendedUnitKept", "9007199254740993,001", ",", 0x1.0000000000001p53},
        // 1 + 2^-53 is the midpoint between 1 and the next double: exactly, and plus 2^-64 (an
        // extended tie, to the even midpoint), both go to 1; plus 2^-63 is the next extended
        // value above the midpoint and goes up.
        {"MidpointAboveOne", "1,00000000000000011102230246251565404236316680908203125", ",", 1.0},
        {"MidpointPlus2pow64", "1,0000000000000001110765125711399292640635394491255283355712890625",
         ",", 1.0},
        {"MidpointPlus2pow63", "1,000000000000000111130722679764204485763912089169025421142578125",
         ",", 0x1.0000000000001p0},
        {"MidpointPlus2pow70",
         "1,0000000000000001110231494954629083427022351315827108919620513916015625", ",", 1.0},
        // The largest double and the overflow threshold of the store. The double threshold
        // (2 - 2^-53)·2^1023 is an extended value; texts from half an extended unit below it
        // on (1,797693134862315807888563...e308) become it in extended and overflow as doubles.
        {"LargestDouble", "1,7976931348623157e308", ",", 0x1.fffffffffffffp+1023},
        {"AboveLargestDoubleDigits", "1,7976931348623158e308", ",", 0x1.fffffffffffffp+1023},
        {"JustBelowStoreThreshold", "1,797693134862315807888563e308", ",", 0x1.fffffffffffffp+1023},
        {"NegativeLargestDouble", "-1,7976931348623157e308", ",", -0x1.fffffffffffffp+1023},
    };
}

class ReadCoefficientValue : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCoefficientValue, ReadsTheRoundedDouble) {
    const ReadCase& c = GetParam();
    double value = std::nan("");
    EXPECT_EQ(Outcome(c.text, c.separator, value), "");
    EXPECT_EQ(value, c.expected);
}

std::string ReadCaseName(const testing::TestParamInfo<ReadCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCoefficientValue, testing::ValuesIn(ReadCases()), ReadCaseName);

struct FailCase {
    std::string name;
    std::string text;
    std::string separator;
    std::string message;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FailCase> FailCases() {
    const std::string manyZeros(5000, '0');
    const std::vector<std::pair<std::string, std::string>> notNumbers = {
        {"Empty", ""},
        {"OnlySpaces", "   "},
        {"OnlyMinus", "-"},
        {"OnlyPlus", "+"},
        {"OnlyExponent", "e5"},
        {"SignThenExponent", "-E5"},
        {"OnlyMarker", "E"},
        {"Letters", "abc"},
        {"TrailingLetter", "12a"},
        {"SpaceAfterSign", "- 5"},
        {"TwoSigns", "+-5"},
        {"TwoMinus", "--5"},
        {"TrailingSign", "5-"},
        {"TwoSeparators", "1,5,3"},
        {"ThousandsSeparator", "1.000,5"},
        {"SpaceInDigits", "1 000"},
        {"SpaceBeforeMarker", "1 e5"},
        {"SpaceInsideExponent", "1e 5"},
        {"TwoExponents", "1e5e5"},
        {"SeparatorInExponent", "1e5,5"},
        {"PointIsNotTheSeparator", "1.5"},
        {"LeadingTab", "\t5"},
        {"TrailingTab", "5\t"},
        {"TrailingNewline", "5\n"},
        {"NonBreakingSpace",
         "\xC2\xA0"
         "5"},
        {"Infinity", "inf"},
        {"NegativeInfinity", "-INF"},
        {"InfinitySpelledOut", "Infinity"},
        {"NotANumber", "nan"},
        {"HexFloat", "0x1p3"},
        {"HexInteger", "0x10"},
        {"ArabicIndicDigit", "\xD9\xA1"},
        // Within the extended range only up to about 1,19e4932: beyond it the text itself is
        // rejected. The extended overflow threshold (2 - 2^-64)·2^16383 is
        // 1,18973149535723176505351...e4932.
        {"BeyondExtendedRange", "1E5000"},
        {"NegativeBeyondExtendedRange", "-1E5000"},
        {"JustBeyondExtendedRange", "1,189731495357231765053512e4932"},
        {"AboveLargestExtended", "1,2E4932"},
        {"HugeExponent", "1e999999999999"},
        {"LongWholeDigits", "1" + manyZeros + "e-1"},
        {"LongWholeDigitsNegativeExponent", "1" + manyZeros + manyZeros + "e-5000"},
        // Not a number at all wins over a number beyond the double range.
        {"OverflowingNumberWithTrailingLetter", "1E400x"},
        // A NUL character is no part of a number, and the message quotes the text beyond it.
        {"NulBetweenDigits", std::string("1") + '\0' + "5"},
        {"NulFirst", '\0' + std::string("12")},
        {"NulLast", std::string("12\0", 3)},
        {"LoneNul", std::string(1, '\0')},
        {"TwoNulsAndLetters", std::string("a\0\0b", 4)},
    };
    std::vector<FailCase> cases;
    for (const auto& [name, text] : notNumbers) {
        cases.push_back({name, text, ",", NotAFloat(text)});
    }
    cases.push_back({"CommaWithPointSeparator", "1,5", ".", NotAFloat("1,5")});
    cases.push_back({"LonePointSeparatorIsCommaText", ",", ".", NotAFloat(",")});
    cases.push_back({"HalfOfMultiByteSeparator", "1\xD9", kArabicSeparator, NotAFloat("1\xD9")});
    cases.push_back({"CommaWithMultiByteSeparator", "1,5", kArabicSeparator, NotAFloat("1,5")});
    // Numbers within the extended range but beyond the double range fail when stored.
    const std::vector<std::pair<std::string, std::string>> overflows = {
        {"DoubleOverflow", "1E400"},
        {"NegativeDoubleOverflow", "-1E400"},
        {"DoubleOverflowWithSpaces", "  1,5e400  "},
        {"BelowLargestExtended", "1E4932"},
        // Rounds to the largest extended value, still beyond the double range.
        {"JustBelowExtendedThreshold", "1,189731495357231765053511e4932"},
        // Half an extended unit below the double threshold, and above: both become the
        // threshold in extended, whose tie in double goes to the even 2^1024.
        {"StoreThresholdTie", "1,797693134862315807888564e308"},
        {"StoreThresholdDigits", "1,797693134862315808e308"},
        {"JustAboveDoubleThreshold", "1,797693134862315807937290e308"},
    };
    for (const auto& [name, text] : overflows) {
        cases.push_back({name, text, ",", kOverflow});
    }
    return cases;
}

class ReadCoefficientFailure : public testing::TestWithParam<FailCase> {};

TEST_P(ReadCoefficientFailure, FailsWithItsMessage) {
    const FailCase& c = GetParam();
    double value = 0;
    EXPECT_EQ(Outcome(c.text, c.separator, value), c.message) << "read as " << value;
    // A number beyond the double range overflows; anything else is no number.
    const FailureKind expected =
        c.message == kOverflow ? FailureKind::Overflow : FailureKind::NotANumber;
    try {
        ReadCoefficient(c.text, c.separator);
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), expected);
        // The text quoted is the text read, whole.
        EXPECT_EQ(failure.text(), expected == FailureKind::NotANumber ? c.text : "");
    }
}

std::string FailCaseName(const testing::TestParamInfo<FailCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCoefficientFailure, testing::ValuesIn(FailCases()),
                         FailCaseName);

// The window toolkit switches the C library to the user's locale; reading must follow only the
// separator it is given.
TEST(ReadCoefficient, IgnoresTheCLibraryLocale) {
    test::CommaNumericLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    double value = 0;
    EXPECT_EQ(Outcome("1,5", ",", value), "");
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(Outcome("-2.25e1", ".", value), "");
    EXPECT_EQ(value, -22.5);
    EXPECT_EQ(Outcome("0,1", ",", value), "");
    EXPECT_EQ(value, 0x1.999999999999ap-4);
    EXPECT_EQ(Outcome("1E400", ",", value), kOverflow);
    EXPECT_EQ(Outcome("1E5000", ",", value), NotAFloat("1E5000"));
}

struct CountCase {
    std::string name;
    std::string text;
    int expected;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadDriverCountCase : public testing::TestWithParam<CountCase> {};

TEST_P(ReadDriverCountCase, ReadsWholeNumberOrFifty) {
    const CountCase& c = GetParam();
    EXPECT_EQ(ReadDriverCount(c.text), c.expected);
}

std::string CountCaseName(const testing::TestParamInfo<CountCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDriverCountCase,
    testing::Values(CountCase{"Default", "6000", 6000}, CountCase{"LeadingBlank", " 7000", 7000},
                    CountCase{"LeadingBlanks", "   7000", 7000}, CountCase{"Plus", "+7000", 7000},
                    CountCase{"BlankThenPlus", " +7000", 7000},
                    CountCase{"Negative", "-5000", -5000}, CountCase{"BlankThenMinus", "  -5", -5},
                    CountCase{"BelowRange", "7", 7}, CountCase{"AboveRange", "25000", 25000},
                    CountCase{"Zero", "0", 0}, CountCase{"NegativeZero", "-0", 0},
                    CountCase{"LongLeadingZeros", "000000000000000000000000000007000", 7000},
                    CountCase{"Largest", "2147483647", 2147483647},
                    CountCase{"Smallest", "-2147483648", -2147483647 - 1},
                    CountCase{"LargestWithZeros", "+0002147483647", 2147483647},
                    CountCase{"AboveLargest", "2147483648", 50},
                    CountCase{"BelowSmallest", "-2147483649", 50},
                    CountCase{"FarAboveLargest", "99999999999999999999", 50},
                    CountCase{"Empty", "", 50}, CountCase{"OnlyBlanks", "   ", 50},
                    CountCase{"OnlyMinus", "-", 50}, CountCase{"OnlyPlus", "+", 50},
                    CountCase{"Exponent", "1e3", 50}, CountCase{"TrailingBlank", "7000 ", 50},
                    CountCase{"TwoSigns", "+-5", 50}, CountCase{"MinusPlus", "-+5", 50},
                    CountCase{"BlankAfterSign", "- 5", 50}, CountCase{"LeadingTab", "\t7000", 50},
                    CountCase{"Decimal", "7000,0", 50}, CountCase{"DecimalPoint", "7000.0", 50},
                    CountCase{"ThousandsSeparator", "7.000", 50}, CountCase{"Letters", "abc", 50},
                    CountCase{"ArabicIndicDigit", "\xD9\xA1", 50}, CountCase{"Hex", "0x10", 50}),
    CountCaseName);

}  // namespace
}  // namespace braess
