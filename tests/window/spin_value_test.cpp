// The spin field's text rules without a widget: which characters may be typed, which pasted
// texts count as numbers, and the steps and rewrites at the far ends of the 32-bit range.
#include "window/spin_value.h"

#include <gtest/gtest.h>

#include <climits>

namespace braess {
namespace {

// Each table row passes through one of the free functions behind the field's text, and
// SCOPED_TRACE names the row in a failure. The character filter and the number check answer yes or
// no, while the step, settle and write functions return new text. The tests share no state, so
// their order does not matter.
TEST(CountCharacter, OnlyAsciiDigitsAndSigns) {
    struct Case {
        char32_t c;
        bool accepted;
    };
    const Case cases[] = {
        {U'0', true},
        {U'9', true},
        {U'+', true},
        {U'-', true},
        {U'/', false},  // just below '0'
        {U':', false},  // just above '9'
        {U',', false},
        {U'.', false},
        {U' ', false},
        {U'e', false},
        {U'\u0663', false},  // ARABIC-INDIC DIGIT THREE: a digit, but not one
                             // the field reads
        {U'\uFF17', false},  // FULLWIDTH DIGIT SEVEN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(IsCountCharacter(c.c), c.accepted);
    }
}

TEST(LocaleNumber, FollowsTheCoefficientGrammarWithTheGivenSeparator) {
    struct Case {
        const char* name;
        const char* text;
        const char* separator;
        bool number;
    };
    const Case cases[] = {
        {"digits", "12", ",", true},
        {"comma decimal in German", "1,5", ",", true},
        {"comma decimal in C", "1,5", ".", false},
        {"point decimal in C", "1.5", ".", true},
        {"point decimal in German", "1.5", ",", false},
        {"thousands separator", "1.000,5", ",", false},
        {"blanks and exponent", " -1,5e3 ", ",", true},
        {"exponent marker without digits", "5e", ",", true},
        {"lone separator", ",", ",", true},
        {"empty", "", ",", false},
        {"letters", "abc", ",", false},
        {"sign in the middle", "6000-5", ",", false},
        {"beyond double, within extended", "1E400", ",", true},
        {"beyond extended", "1E5000", ",", false},
    };
    // An exponent marker may lack its digits and a separator may stand alone, yet the empty text
    // is no number. 1E400 lies above a double's limit of about 1.8E308, so parsing into a double
    // would fail that row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsLocaleNumber(c.text, c.separator), c.number);
    }
}

TEST(CountText, StepsAndSettlesAtTheEndsOfThe32BitRange) {
    struct Case {
        const char* name;
        const char* text;
        int delta;
        const char* stepped;
    };
    // 2147483647 + 50 overflows an int; -2147483648 - 50 likewise.
    const Case cases[] = {
        {"largest int up", "2147483647", 50, "20000"},
        {"largest int down", "2147483647", -50, "20000"},
        {"smallest int up", "-2147483648", 50, "50"},
        {"smallest int down", "-2147483648", -50, "50"},
        {"beyond int reads as 50", "2147483648", 50, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sum is clamped as a whole: 2147483647 - 50 is 2147483597, still above 20000. Text
        // beyond int is replaced by 50 before the step, hence 50 + 50 = 100 and not 20000.
        EXPECT_EQ(SteppedCountText(c.text, c.delta, 50, 20000), c.stepped);
    }
    EXPECT_EQ(SettledCountText("2147483647", 50, 20000), "20000");
    EXPECT_EQ(SettledCountText("-2147483648", 50, 20000), "50");
    // The value must stay 64 bits wide until it is clamped: cut to 32 bits, LLONG_MAX would become
    // -1 and come out as 50.
    EXPECT_EQ(BringIntoRange(LLONG_MAX, 50, 20000), 20000);
    EXPECT_EQ(BringIntoRange(LLONG_MIN, 50, 20000), 50);
}

TEST(CountText, WritesTheValueBackWithoutARange) {
    EXPECT_EQ(WrittenCountText("+7"), "7");
    EXPECT_EQ(WrittenCountText(" 7000"), "7000");
    // Text without a number is written as 50, but numbers such as 25000 and -12 stay unclamped.
    EXPECT_EQ(WrittenCountText(""), "50");
    EXPECT_EQ(WrittenCountText("-"), "50");
    EXPECT_EQ(WrittenCountText("25000"), "25000");
    EXPECT_EQ(WrittenCountText("-12"), "-12");
}

}  // namespace
}  // namespace braess
