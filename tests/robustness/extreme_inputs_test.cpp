// The window at the ends of what its fields accept: driver counts at the ends of the signed
// 32-bit range (and beyond it), and every coefficient at ±1.7E308 and at the smallest subnormals
// ±4.9E-324, typed in as a user types them. Whatever a refresh computes, the window neither
// crashes nor hangs, each refresh is fast, each failed one shows one box with a message of the
// model, and each successful one shows its picture.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <ostream>
#include <string>

#include "driven_window.h"
#include "window/refresh.h"

namespace braess::test {
namespace {

struct DriverCase {
    const char* name;
    const char* typed;
    const char* afterLeaving;  // the field's text once the focus has left it
};

// Each typed text reads as the count it shows, except beyond the 32-bit range, where it reads as
// 50; leaving the field brings it into 50 .. 20000.
const DriverCase kDrivers[] = {
    {"Lowest", "-2147483648", "50"},          {"Zero", "0", "50"},
    {"Highest", "2147483647", "20000"},       {"BelowLowest", "-2147483649", "50"},
    {"FarAboveHighest", "99999999999", "50"},
};

void PrintTo(const DriverCase& drivers, std::ostream* out) {
    *out << drivers.typed;
}

class ExtremeDriverCount : public DrivenWindow,
                           public ::testing::WithParamInterface<std::tuple<DriverCase, bool>> {};

// With the default coefficients every count is computed without a failure: each key typed is one
// refresh, shown at once, and no box appears.
TEST_P(ExtremeDriverCount, RefreshesOnEveryKeyWithoutABox) {
    const auto& [drivers, roadUsable] = GetParam();
    if (roadUsable) {
        Click(QStringLiteral("R1"));
    }
    const QString typed = QString::fromLatin1(drivers.typed);
    const int refreshesBefore = Refreshes();
    TypeInto(DriverEdit(), typed);
    EXPECT_EQ(Refreshes() - refreshesBefore, typed.size());
    EXPECT_EQ(window_->ReadInputs().driverText, typed);
    EXPECT_EQ(Shown(), ExpectedPicture());

    // Leaving the field rewrites the count into range and refreshes with it; the click then
    // refreshes once more.
    Click(QStringLiteral("D5"));
    EXPECT_EQ(DriverEdit()->text(), QString::fromLatin1(drivers.afterLeaving));
    EXPECT_EQ(Shown(), ExpectedPicture());

    EXPECT_EQ(Boxes(), 0) << BoxTexts().join(" | ").toStdString();
    ExpectFastRefreshes();
}

INSTANTIATE_TEST_SUITE_P(Counts, ExtremeDriverCount,
                         ::testing::Combine(::testing::ValuesIn(kDrivers), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ExtremeDriverCount::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_RoadUsable" : "_RoadClosed");
                         });

// Every coefficient in turn at each extreme value while an extreme driver count is typed: the
// count is typed after the coefficient, since leaving the count's field rewrites it into range.
//
// What a refresh then computes, worked out from the model's formulas: a slope or constant at
// ±1.7E308 always makes det, w or v exceed the double range (det = h·aAB + h·aAC + f·aBC holds
// 12·1.7E308 for aAB; w holds h·bAB = 12·1.7E308 for bAB; v holds aAB·bBD = 12·1.7E308 for bBD;
// and so on), whatever the count; a subnormal is as good as 0 there, and no denominator or
// route time comes near 0 or the double range then, so those refreshes succeed.
struct CoefficientCase {
    const char* typed;
    bool overflows;
};

const CoefficientCase kExtremeCoefficients[] = {
    {"1,7E308", true},
    {"-1,7E308", true},
    {"4,9E-324", false},
    {"-4,9E-324", false},
};

struct CountCase {
    const char* name;
    const char* typed;
};

const CountCase kCounts[] = {
    {"Lowest", "-2147483648"},
    {"Zero", "0"},
    {"Highest", "2147483647"},
};

void PrintTo(const CountCase& count, std::ostream* out) {
    *out << count.typed;
}

class ExtremeCoefficients : public DrivenWindow,
                            public ::testing::WithParamInterface<std::tuple<CountCase, bool>> {};

TEST_P(ExtremeCoefficients, FailOnEveryKeyWithOneBoxEachOrShowTheirPicture) {
    const auto& [count, roadUsable] = GetParam();
    if (roadUsable) {
        Click(QStringLiteral("R1"));
    }
    const QString typedCount = QString::fromLatin1(count.typed);
    const PictureInputs defaults = DefaultPictureInputs();

    for (int number = 1; number <= 10; ++number) {
        QLineEdit* edit = Edit(QStringLiteral("ed%1").arg(number));
        for (const CoefficientCase& coefficient : kExtremeCoefficients) {
            SCOPED_TRACE(QStringLiteral("ed%1 = %2, %3 drivers")
                             .arg(number)
                             .arg(QString::fromLatin1(coefficient.typed), typedCount)
                             .toStdString());
            TypeInto(edit, QString::fromLatin1(coefficient.typed));

            // Every key of the count is one refresh; each fails with its own box, or none does.
            const QImage before = Shown();
            const int refreshes = Refreshes();
            const int boxes = Boxes();
            TypeInto(DriverEdit(), typedCount);
            EXPECT_EQ(Refreshes() - refreshes, typedCount.size());
            if (coefficient.overflows) {
                ASSERT_EQ(Boxes() - boxes, typedCount.size());
                for (const QString& text : BoxTexts().mid(boxes)) {
                    EXPECT_EQ(text, kOverflowBox);
                }
                EXPECT_EQ(Shown(), before) << "a failed refresh changed the picture";
            } else {
                ASSERT_EQ(Boxes(), boxes) << BoxTexts().mid(boxes).join(" | ").toStdString();
                EXPECT_EQ(Shown(), ExpectedPicture());
            }

            // Back to the default coefficient. The click into the edit first takes the focus
            // from the count, whose text is rewritten into range: one more refresh, with the
            // extreme coefficient still in place.
            const int boxesBeforeLeaving = Boxes();
            TypeInto(edit, defaults.coefficientTexts[number - 1]);
            EXPECT_EQ(Boxes() - boxesBeforeLeaving, coefficient.overflows ? 1 : 0);
        }
    }
    ExpectFastRefreshes();
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtremeCoefficients,
                         ::testing::Combine(::testing::ValuesIn(kCounts), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ExtremeCoefficients::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "Drivers" +
                                    (std::get<1>(info.param) ? "_RoadUsable" : "_RoadClosed");
                         });

}  // namespace
}  // namespace braess::test
