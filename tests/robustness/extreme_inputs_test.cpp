// The window at the ends of what its fields accept: driver counts at the ends of the signed
// 32-bit range (and beyond it), and every coefficient at ±1.7E308 and at the smallest subnormals
// ±4.9E-324, typed in as a user types them. Whatever a refresh computes, the window neither
// crashes nor hangs, each key typed is one refresh, each failed one shows one box with a message
// of the model, and each successful one shows its picture.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "driven_window.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/reference_pictures.h"
#include "window/refresh.h"

namespace braess::test {
namespace {

// The result lines (ABD and ACD with BC closed; ABD, ACD and ABCD with BC usable) for a driver
// count with the default coefficients (12x, 1x + 50, 1x + 50, 10x, 1x) and, where zeroEdit is
// not 0, that edit's coefficient 0 instead, worked out from the model's formulas in exact
// arithmetic with each stored value rounded to double. N is the count in thousands:
// - N < 0: s = y = N, z = 0, everybody on ABD in aAB·N + bAB + aBD·N + bBD minutes, ACD and
//   ABCD in their constants' minutes (aAB·N + bAB + bCD + bBC for ABCD);
// - N = 0: nobody anywhere, every route in the sum of its constants;
// - N > 0: s = ((aAC + aCD)·N + bAC + bCD - bAB - bBD) / (aAB + aAC + aBD + aCD), both closed
//   routes in aAB·s + bAB + aBD·s + bBD minutes; the usable road's y and z solve
//   ABD = ABCD = ACD, and where z is not > 0 the usable road repeats the closed one:
//   N = 2147483.647: s = 11·N / 24 = 984263.338, 143·N / 24 + 50 = 12795473 minutes, and z < 0;
//   with aAB 0 s = 11·N / 12, and z = 93.394941 > 0 takes 93394941 cars over BC.
// Other edits' zeros give the default coefficients' lines.
struct CountLines {
    const char* count;
    int zeroEdit;
    std::array<const char*, 5> lines;
};

const CountLines kCountLines[] = {
    {"-2147483648",
     0,
     {"auf ABD = -2147483648 (-27917237 min)", "auf ACD = 0 (50 min)",
      "auf ABD = -2147483648 (-27917237 min)", "auf ACD = 0 (50 min)",
      "auf ABCD = 0 (-25769804 min)"}},
    {"-2147483648",
     1,
     {"auf ABD = -2147483648 (-2147434 min)", "auf ACD = 0 (50 min)",
      "auf ABD = -2147483648 (-2147434 min)", "auf ACD = 0 (50 min)", "auf ABCD = 0 (0 min)"}},
    {"-2147483648",
     4,
     {"auf ABD = -2147483648 (-27917237 min)", "auf ACD = 0 (0 min)",
      "auf ABD = -2147483648 (-27917237 min)", "auf ACD = 0 (0 min)",
      "auf ABCD = 0 (-25769804 min)"}},
    {"-2147483648",
     5,
     {"auf ABD = -2147483648 (-25769754 min)", "auf ACD = 0 (50 min)",
      "auf ABD = -2147483648 (-25769754 min)", "auf ACD = 0 (50 min)",
      "auf ABCD = 0 (-25769804 min)"}},
    {"-2147483648",
     6,
     {"auf ABD = -2147483648 (-27917287 min)", "auf ACD = 0 (50 min)",
      "auf ABD = -2147483648 (-27917287 min)", "auf ACD = 0 (50 min)",
      "auf ABCD = 0 (-25769804 min)"}},
    {"0",
     0,
     {"auf ABD = 0 (50 min)", "auf ACD = 0 (50 min)", "auf ABD = 0 (50 min)",
      "auf ACD = 0 (50 min)", "auf ABCD = 0 (0 min)"}},
    {"0",
     4,
     {"auf ABD = 0 (50 min)", "auf ACD = 0 (0 min)", "auf ABD = 0 (50 min)", "auf ACD = 0 (0 min)",
      "auf ABCD = 0 (0 min)"}},
    {"0",
     6,
     {"auf ABD = 0 (0 min)", "auf ACD = 0 (50 min)", "auf ABD = 0 (0 min)", "auf ACD = 0 (50 min)",
      "auf ABCD = 0 (0 min)"}},
    {"50",
     0,
     {"auf ABD = 23 (50 min)", "auf ACD = 27 (50 min)", "auf ABD = 0 (51 min)",
      "auf ACD = 0 (51 min)", "auf ABCD = 50 (1 min)"}},
    {"2147483647",
     0,
     {"auf ABD = 984263338 (12795473 min)", "auf ACD = 1163220309 (12795473 min)",
      "auf ABD = 984263338 (12795473 min)", "auf ACD = 1163220309 (12795473 min)",
      "auf ABCD = 0 (23443363 min)"}},
    {"2147483647",
     1,
     {"auf ABD = 1968526676 (1968577 min)", "auf ACD = 178956971 (1968577 min)",
      "auf ABD = 1960743765 (1960794 min)", "auf ACD = 93344941 (1960794 min)",
      "auf ABCD = 93394941 (1960794 min)"}},
    {"2147483647",
     3,
     {"auf ABD = 933688542 (12138001 min)", "auf ACD = 1213795105 (12138001 min)",
      "auf ABD = 933688542 (12138001 min)", "auf ACD = 1213795105 (12138001 min)",
      "auf ABCD = 0 (23342214 min)"}},
    {"2147483647",
     4,
     {"auf ABD = 984261255 (12795446 min)", "auf ACD = 1163222392 (12795446 min)",
      "auf ABD = 984261255 (12795446 min)", "auf ACD = 1163222392 (12795446 min)",
      "auf ABCD = 0 (23443359 min)"}},
    {"2147483647",
     5,
     {"auf ABD = 1027057396 (12324739 min)", "auf ACD = 1120426251 (12324739 min)",
      "auf ABD = 1027057396 (12324739 min)", "auf ACD = 1120426251 (12324739 min)",
      "auf ABCD = 0 (23528951 min)"}},
    {"2147483647",
     6,
     {"auf ABD = 984265422 (12795450 min)", "auf ACD = 1163218225 (12795450 min)",
      "auf ABD = 984265422 (12795450 min)", "auf ACD = 1163218225 (12795450 min)",
      "auf ABCD = 0 (23443367 min)"}},
    {"2147483647",
     7,
     {"auf ABD = 153391689 (1994142 min)", "auf ACD = 1994091958 (1994142 min)",
      "auf ABD = 79512357 (1988459 min)", "auf ACD = 1988408932 (1988459 min)",
      "auf ABCD = 79562357 (1988459 min)"}},
    {"20000",
     0,
     {"auf ABD = 9167 (169 min)", "auf ACD = 10833 (169 min)", "auf ABD = 9167 (169 min)",
      "auf ACD = 10833 (169 min)", "auf ABCD = 0 (218 min)"}},
};

std::array<QString, 5> LinesFor(const QString& count, int zeroEdit) {
    for (const int edit : {zeroEdit, 0}) {
        for (const CountLines& row : kCountLines) {
            if (count == QLatin1String(row.count) && row.zeroEdit == edit) {
                std::array<QString, 5> lines;
                for (size_t i = 0; i < lines.size(); ++i) {
                    lines[i] = QString::fromUtf8(row.lines[i]);
                }
                return lines;
            }
        }
    }
    ADD_FAILURE() << "no result lines for " << count.toStdString() << " drivers";
    return {};
}

// The window driven with extreme inputs, and what its picture should show.
class ExtremeInputs : public DrivenWindow {
  protected:
    // The picture shows the result lines of the count with the default coefficients (and
    // zeroEdit's coefficient 0), and where a picture of exactly those inputs is kept, that
    // picture pixel for pixel.
    void ExpectPictureFor(const QString& count, int zeroEdit = 0) {
        EXPECT_EQ(ResultLinesDiffer(LinesFor(count, zeroEdit)), 0) << count.toStdString();
        const std::pair<const char*, const char*> kept[] = {
            {"50", "drivers_50_usable"},
            {"2147483647", "drivers_2147483647_usable"},
        };
        for (const auto& [keptCount, name] : kept) {
            const auto* r1 = qobject_cast<QAbstractButton*>(Control(QStringLiteral("R1")));
            if (zeroEdit == 0 && r1 != nullptr && r1->isChecked() &&
                count == QLatin1String(keptCount)) {
                EXPECT_EQ(DifferingPixels(Shown(), ReferenceImage(QString::fromLatin1(name))), 0)
                    << name;
            }
        }
    }
};

struct DriverCase {
    const char* name;
    const char* typed;
    const char* reads;         // the count a refresh reads from the typed text
    const char* afterLeaving;  // the field's text once the focus has left it
};

// Each typed text reads as the count it shows, except beyond the 32-bit range, where it reads as
// 50; leaving the field brings it into 50 .. 20000.
const DriverCase kDrivers[] = {
    {"Lowest", "-2147483648", "-2147483648", "50"},   {"Zero", "0", "0", "50"},
    {"Highest", "2147483647", "2147483647", "20000"}, {"BelowLowest", "-2147483649", "50", "50"},
    {"FarAboveHighest", "99999999999", "50", "50"},
};

void PrintTo(const DriverCase& drivers, std::ostream* out) {
    *out << drivers.typed;
}

class ExtremeDriverCount : public ExtremeInputs,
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
    EXPECT_EQ(DriverEdit()->text(), typed);
    ExpectPictureFor(QString::fromLatin1(drivers.reads));

    // Leaving the field rewrites the count into range and refreshes with it; the click then
    // refreshes once more.
    Click(QStringLiteral("D5"));
    EXPECT_EQ(DriverEdit()->text(), QString::fromLatin1(drivers.afterLeaving));
    ExpectPictureFor(QString::fromLatin1(drivers.afterLeaving));

    EXPECT_EQ(Boxes(), 0) << BoxTexts().join(" | ").toStdString();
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

class ExtremeCoefficients : public ExtremeInputs,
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

            // Every key of the count is one refresh; each fails with its own box and paints
            // nothing, or each paints its picture and none shows a box.
            const QImage before = Shown();
            const int refreshes = Refreshes();
            const int boxes = Boxes();
            TypeInto(DriverEdit(), typedCount);
            if (coefficient.overflows) {
                EXPECT_EQ(Refreshes(), refreshes);
                ASSERT_EQ(Boxes() - boxes, typedCount.size());
                for (const QString& text : BoxTexts().mid(boxes)) {
                    EXPECT_EQ(text, kOverflowBox);
                }
                EXPECT_EQ(Shown(), before) << "a failed refresh changed the picture";
            } else {
                EXPECT_EQ(Refreshes() - refreshes, typedCount.size());
                ASSERT_EQ(Boxes(), boxes) << BoxTexts().mid(boxes).join(" | ").toStdString();
                // A subnormal is as good as 0 here.
                ExpectPictureFor(typedCount, number);
            }

            // Back to the default coefficient. The click into the edit first takes the focus
            // from the count, whose text is rewritten into range: one more refresh, with the
            // extreme coefficient still in place.
            const int boxesBeforeLeaving = Boxes();
            TypeInto(edit, defaults.coefficientTexts[number - 1]);
            EXPECT_EQ(Boxes() - boxesBeforeLeaving, coefficient.overflows ? 1 : 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, ExtremeCoefficients,
                         ::testing::Combine(::testing::ValuesIn(kCounts), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ExtremeCoefficients::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "Drivers" +
                                    (std::get<1>(info.param) ? "_RoadUsable" : "_RoadClosed");
                         });

}  // namespace
}  // namespace braess::test
