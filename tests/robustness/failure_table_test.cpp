// Every kind of failure a refresh can end in, caused through the window: each failed click or
// change is one refresh and shows exactly one box with its message, the picture stays as it
// was (the area paints nothing), and the window works again once the inputs are good.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <ostream>
#include <utility>
#include <vector>

#include "driven_window.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/pending_events.h"
#include "tests/support/reference_pictures.h"

namespace braess::test {
namespace {

struct FailureCase {
    const char* name;
    // Edit number (1..10) and the text typed into it; "," stands for the locale's separator.
    std::vector<std::pair<int, const char*>> edits;
    // The box's text; for the conversion failure the text of the edit named.
    enum Kind { NotAFloat, Overflow, DivisionByZero, InvalidOperation } kind;
    const char* reportedText = "";
};

// The expected failures, worked out from the rules of reading and of the model:
const FailureCase kCases[] = {
    // A slope that is no number at all.
    {"LetterInSlope", {{1, "abc"}}, FailureCase::NotAFloat, "abc"},
    // "x" in a constant and an empty slope: the slopes are read first.
    {"EmptySlopeBeforeBadConstant", {{2, "x"}, {9, ""}}, FailureCase::NotAFloat, ""},
    // Beyond even the extended range (about 1.19E4932): not a number either.
    {"BeyondExtendedRange", {{3, "1E5000"}}, FailureCase::NotAFloat, "1E5000"},
    // Within the extended range, beyond the double one: the overflow of storing it.
    {"BeyondDoubleRange", {{1, "1E400"}}, FailureCase::Overflow},
    // The four slopes 0: s = 0 / 0 (the constants cancel: 50 - 50).
    {"ZeroSlopes", {{1, "0"}, {3, "0"}, {5, "0"}, {7, "0"}}, FailureCase::InvalidOperation},
    // The four slopes 0 and bAC = 60: s = 10 / 0.
    {"ZeroSlopesUnevenConstants",
     {{1, "0"}, {3, "0"}, {5, "0"}, {7, "0"}, {4, "60"}},
     FailureCase::DivisionByZero},
    // aBD = aCD = aBC = 0: det = 0 and w = 0, so y = -0 / 0, although the road is closed.
    {"DeterminantAndWZero", {{5, "0"}, {7, "0"}, {9, "0"}}, FailureCase::InvalidOperation},
    // aAB = -1, aBC = 0: det = 11 * (-1 + 1) + 11 * 0 = 0 with w = 11 * (0 - 6 - 50) = -616.
    {"DeterminantZero", {{1, "-1"}, {9, "0"}}, FailureCase::DivisionByZero},
    // aBC = 1.7E308: det = 24 * 1.7E308, beyond the double range when stored.
    {"DeterminantOverflow", {{9, "1,7E308"}}, FailureCase::Overflow},
    // The constants of AB, AC, BD, CD at 1.7E308: the model cancels them, the first route line
    // does not (1.7E308 + 1.7E308 minutes).
    {"MinutesOverflow",
     {{2, "1,7E308"}, {4, "1,7E308"}, {6, "1,7E308"}, {8, "1,7E308"}},
     FailureCase::Overflow},
};

struct LocaleCase {
    const char* name;
    QLocale locale;
    QChar separator;
};

const LocaleCase kLocales[] = {
    {"German", QLocale(QLocale::German, QLocale::Germany), u','},
    {"C", QLocale::c(), u'.'},
};

// Test names and messages show the rows by name.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}
void PrintTo(const LocaleCase& locale, std::ostream* out) {
    *out << locale.name;
}

class FailureTable : public DrivenWindow,
                     public ::testing::WithParamInterface<std::tuple<FailureCase, LocaleCase>> {
  protected:
    void SetUp() override {
        DrivenWindow::SetUp();
        QLocale::setDefault(std::get<1>(GetParam()).locale);
    }

    QString InLocale(const char* text) const {
        return QString::fromUtf8(text).replace(u',', std::get<1>(GetParam()).separator);
    }

    QString ExpectedBox() const {
        const FailureCase& failure = std::get<0>(GetParam());
        switch (failure.kind) {
            case FailureCase::NotAFloat:
                return NotAFloatBox(InLocale(failure.reportedText));
            case FailureCase::Overflow:
                return kOverflowBox;
            case FailureCase::DivisionByZero:
                return kDivisionByZeroBox;
            case FailureCase::InvalidOperation:
                return kInvalidOperationBox;
        }
        return {};
    }

    // After a failed click: still exactly `boxes` boxes once every event it posted has been
    // delivered (a box set off by the first one would have shown then), the last with the
    // expected text, and the picture as it was.
    void ExpectBoxesStay(int boxes, const QImage& pictureBefore) {
        ASSERT_TRUE(DeliverPendingEvents());
        ASSERT_EQ(Boxes(), boxes) << "boxes: " << BoxTexts().join(" | ").toStdString();
        EXPECT_EQ(BoxTexts().back(), ExpectedBox());
        EXPECT_EQ(Shown(), pictureBefore) << "a failed refresh changed the picture";
    }
};

TEST_P(FailureTable, EachFailedClickShowsOneBoxAndKeepsThePicture) {
    const FailureCase& failure = std::get<0>(GetParam());
    // The kept pictures of the defaults write no decimal separator: they serve in every locale.
    const QImage closedPicture = Shown();
    ASSERT_EQ(DifferingPixels(closedPicture, ReferenceImage(QStringLiteral("defaults_closed"))), 0);

    // Typing into the edits refreshes nothing.
    const int refreshesBefore = Refreshes();
    for (const auto& [number, text] : failure.edits) {
        TypeInto(Edit(QStringLiteral("ed%1").arg(number)), InLocale(text));
    }
    ASSERT_EQ(Refreshes(), refreshesBefore);
    ASSERT_EQ(Boxes(), 0);

    // "Berechnung" twice: each click one refresh and its own box.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        const int refreshes = Refreshes();
        const int boxes = Boxes();
        Click(QStringLiteral("D5"));
        EXPECT_EQ(Refreshes(), refreshes) << "a failed click paints nothing";
        ASSERT_EQ(Boxes(), boxes + 1);
        ExpectBoxesStay(boxes + 1, closedPicture);
    }
    // Opening the road is a change that fails the same way.
    const int refreshes = Refreshes();
    const int boxes = Boxes();
    Click(QStringLiteral("R1"));
    EXPECT_EQ(Refreshes(), refreshes) << "a failed change paints nothing";
    ASSERT_EQ(Boxes(), boxes + 1);
    ExpectBoxesStay(boxes + 1, closedPicture);

    // Good inputs again: the next click is one refresh that shows the usable-road picture,
    // without a box.
    TypeDefaultCoefficients();
    const int refreshesBeforeGood = Refreshes();
    const int boxesBeforeGood = Boxes();
    Click(QStringLiteral("D5"));
    ASSERT_TRUE(DeliverPendingEvents());
    EXPECT_EQ(Refreshes(), refreshesBeforeGood + 1);
    EXPECT_EQ(Boxes(), boxesBeforeGood);
    EXPECT_EQ(DifferingPixels(Shown(), ReferenceImage(QStringLiteral("defaults_usable"))), 0);
    EXPECT_NE(Shown(), closedPicture);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureTable,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::ValuesIn(kLocales)),
                         [](const ::testing::TestParamInfo<FailureTable::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace braess::test
