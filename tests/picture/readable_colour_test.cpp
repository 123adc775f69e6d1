// The relative luminance and contrast ratio of colours, and the colour a text is written in on
// a fixed surface. Expected values worked out apart from the program, from the definitions:
// channel c = v / 255 linearised as c / 12.92 up to 0.03928 and ((c + 0.055) / 1.055)^2.4
// above; L = 0.2126 R + 0.7152 G + 0.0722 B; ratio (L1 + 0.05) / (L2 + 0.05), L1 the lighter.

#include "picture/readable_colour.h"

#include <gtest/gtest.h>

#include <string>

namespace braess {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInputPanel{240, 240, 240};
constexpr Rgb kNavy{0, 0, 128};

struct LuminanceCase {
    std::string name;
    Rgb colour;
    double expected;
};

void PrintTo(const LuminanceCase& c, std::ostream* os) {
    *os << c.name;
}

class RelativeLuminanceTest : public testing::TestWithParam<LuminanceCase> {};

TEST_P(RelativeLuminanceTest, LinearisesEachChannelAndWeighsThem) {
    const LuminanceCase& c = GetParam();
    EXPECT_NEAR(RelativeLuminance(c.colour), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RelativeLuminanceTest,
    testing::Values(
        LuminanceCase{"Black", kBlack, 0.0}, LuminanceCase{"White", kWhite, 1.0},
        LuminanceCase{"PureRed", {255, 0, 0}, 0.2126},
        LuminanceCase{"PureGreen", {0, 255, 0}, 0.7152},
        LuminanceCase{"PureBlue", {0, 0, 255}, 0.0722},
        // 10 / 255 = 0.0392157 is at most 0.03928: the straight part, 0.0392157 / 12.92.
        LuminanceCase{"Grey10BelowThreshold", {10, 10, 10}, 0.003035269835488375},
        // 11 / 255 = 0.0431373 is above it: ((0.0431373 + 0.055) / 1.055)^2.4.
        LuminanceCase{"Grey11AboveThreshold", {11, 11, 11}, 0.0033465357638991604},
        LuminanceCase{"Grey128", {128, 128, 128}, 0.21586050011389923}),
    [](const testing::TestParamInfo<LuminanceCase>& info) { return info.param.name; });

struct ContrastCase {
    std::string name;
    Rgb text;
    Rgb surface;
    double ratio;
    Rgb readable;  // the colour the text is written in on the surface
};

void PrintTo(const ContrastCase& c, std::ostream* os) {
    *os << c.name;
}

class ContrastTest : public testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastTest, RatioOfLuminances) {
    const ContrastCase& c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.text, c.surface), c.ratio, 1e-9);
    // The ratio does not depend on which of the two is the text.
    EXPECT_NEAR(ContrastRatio(c.surface, c.text), c.ratio, 1e-9);
}

TEST_P(ContrastTest, TextKeepsItsColourOnlyWhereReadable) {
    const ContrastCase& c = GetParam();
    EXPECT_EQ(ReadableTextColour(c.text, c.surface), c.readable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContrastTest,
    testing::Values(
        ContrastCase{"BlackOnWhite", kBlack, kWhite, 21.0, kBlack},
        ContrastCase{"BlackOnInputPanel", kBlack, kInputPanel, 18.427342383975944, kBlack},
        ContrastCase{"WhiteOnInputPanel", kWhite, kInputPanel, 1.139610887040401, kBlack},
        ContrastCase{"WhiteOnWhite", kWhite, kWhite, 1.0, kBlack},
        ContrastCase{"NavyOnWhite", kNavy, kWhite, 16.009727056831707, kNavy},
        ContrastCase{"NavyOnInputPanel", kNavy, kInputPanel, 14.048415330963874, kNavy},
        ContrastCase{
            "BreezeDarkTextOnInputPanel", {252, 252, 252}, kInputPanel, 1.1107899002173862, kBlack},
        ContrastCase{"AdwaitaDarkTextOnWhite", {238, 238, 236}, kWhite, 1.1617313344702664, kBlack},
        ContrastCase{"YellowOnWhite", {255, 255, 0}, kWhite, 1.0738392309265699, kBlack},
        // Either side of 4.5 : 1 on the input panel: grey 109 is kept, grey 110 is not.
        ContrastCase{"Grey109OnInputPanelJustAbove",
                     {109, 109, 109},
                     kInputPanel,
                     4.540406005512178,
                     {109, 109, 109}},
        ContrastCase{"Grey110OnInputPanelJustBelow",
                     {110, 110, 110},
                     kInputPanel,
                     4.474253102826315,
                     kBlack},
        // And on white: grey 118 is kept, grey 119 is not.
        ContrastCase{
            "Grey118OnWhiteJustAbove", {118, 118, 118}, kWhite, 4.542224959605253, {118, 118, 118}},
        ContrastCase{
            "Grey119OnWhiteJustBelow", {119, 119, 119}, kWhite, 4.478089453577214, kBlack}),
    [](const testing::TestParamInfo<ContrastCase>& info) { return info.param.name; });

}  // namespace
}  // namespace braess
