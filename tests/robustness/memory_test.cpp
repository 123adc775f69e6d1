// Thousands of refreshes through the window, failing and succeeding in turn, each a click on
// "Berechnung": every click is one refresh, every success paints its picture, every failure
// shows its one box, and the resident memory after them is where it was after a warm-up.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdio>

#include "driven_window.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/reference_pictures.h"

namespace braess::test {
namespace {

// Pairs of a failing and a succeeding refresh. The warm-up lets every cache the refreshes and the
// boxes fill (fonts, glyphs, style pixmaps) reach its size; the resident memory is read after it.
// Under AddressSanitizer the loop is shorter: every step is several times slower there.
constexpr int kWarmUpPairs = BRAESS_UNDER_ASAN ? 50 : 200;
constexpr int kMeasuredPairs = BRAESS_UNDER_ASAN ? 300 : 2000;
constexpr long kSlackKib = 2048;

class Memory : public DrivenWindow {
  protected:
    // "abc" in ed1 fails with one box; the default slope "12" succeeds. Each is set, then
    // "Berechnung" clicked. The two texts alternate in ed1, so that every pair also changes the
    // picture's inputs and back.
    //
    // The texts are set, not typed: a line edit keeps every keystroke typed into it in its undo
    // history, which grows with the typing whatever the refreshes do. The other tests type.
    void RunPairs(int pairs) {
        QLineEdit* slope = Edit(QStringLiteral("ed1"));
        for (int pair = 0; pair < pairs; ++pair) {
            slope->setText(QStringLiteral("abc"));
            const int boxes = Boxes();
            Click(QStringLiteral("D5"));
            ASSERT_EQ(Boxes(), boxes + 1) << "pair " << pair;
            ASSERT_EQ(BoxTexts().back(), NotAFloatBox(QStringLiteral("abc")));

            slope->setText(QStringLiteral("12"));
            Click(QStringLiteral("D5"));
            ASSERT_EQ(Boxes(), boxes + 1) << "pair " << pair;
        }
    }
};

TEST_F(Memory, StaysWhereItWasAfterThousandsOfFailingAndSucceedingRefreshes) {
    RunPairs(kWarmUpPairs);
    const int refreshesBefore = Refreshes();
    const int boxesBefore = Boxes();
    const long before = ResidentKib();
    ASSERT_GT(before, 0);

    RunPairs(kMeasuredPairs);
    const long after = ResidentKib();
    EXPECT_FALSE(Edit(QStringLiteral("ed1"))->isUndoAvailable());
    EXPECT_EQ(Refreshes() - refreshesBefore, kMeasuredPairs) << "the good clicks' pictures";
    EXPECT_EQ(Boxes() - boxesBefore, kMeasuredPairs) << "the failed clicks' boxes";
    EXPECT_EQ(DifferingPixels(Shown(), ReferenceImage(QStringLiteral("defaults_closed"))), 0);

    std::printf(
        "[ memory   ] VmRSS %ld KiB after %d warm-up pairs, %ld KiB after %d more "
        "(%+ld KiB)\n",
        before, kWarmUpPairs, after, kMeasuredPairs, after - before);
    if (BRAESS_UNDER_ASAN) {
        // Freed memory stays in the sanitizer's quarantine; its leak check runs at the end.
        std::printf("[ memory   ] not compared under AddressSanitizer\n");
    } else {
        EXPECT_LE(after - before, kSlackKib);
    }
}

}  // namespace
}  // namespace braess::test
