// The small rules around the window: error box text, which repaint failures are reported, the
// application title and the centred position.

#include <gtest/gtest.h>

#include "app/application_title.h"
#include "window/failure_report.h"
#include "window/main_window.h"

namespace braess {
namespace {

// The mark depends on nothing but the last character's code point: above '.' (U+002E) a full stop
// is appended, at or below it the text stays as it is. So "Ende 7" gains one ('7' is U+0037),
// while "Ende " does not (a space is U+0020). An empty message has no last character and stays
// empty.
TEST(FailureBoxText, AddsAFullStopWhenTheLastCharacterSortsAfterIt) {
    struct Case {
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        {"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
        {"'abc' ist kein gültiger Gleitkommawert", "'abc' ist kein gültiger Gleitkommawert."},
        {"Ende.", "Ende."},   // '.' itself does not sort after '.'
        {"Ende-", "Ende-"},   // '-' U+002D sorts before
        {"Ende/", "Ende/."},  // '/' U+002F sorts after
        {"Ende ", "Ende "},
        {"Ende 7", "Ende 7."},
        {"Straße", "Straße."},
        {"Ende ü", "Ende ü."},  // beyond ASCII, compared as a code point
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The std::string on the left makes EXPECT_EQ compare UTF-8 contents with the const char*,
        // not addresses.
        EXPECT_EQ(FailureBoxText(QString::fromUtf8(c.message)).toStdString(), c.text);
    }
}

// The calls share one object and their order matters: each expectation rests on the message left
// by the calls before it.
TEST(FailureReports, ReportsARepaintFailureOnlyWhenItsMessageIsNew) {
    FailureReports reports;
    EXPECT_TRUE(reports.RepaintFailed("a")) << "first failure";
    EXPECT_FALSE(reports.RepaintFailed("a")) << "the repaint its box sets off";
    EXPECT_FALSE(reports.RepaintFailed("a")) << "and the next one";
    EXPECT_TRUE(reports.RepaintFailed("b")) << "another message";
    // Only the latest message is remembered, so "b" has displaced "a" and "a" counts as new again.
    EXPECT_TRUE(reports.RepaintFailed("a")) << "the first one again after another";
    reports.ClickOrChangeFailed("c");
    EXPECT_FALSE(reports.RepaintFailed("c")) << "the same failure as the click's box";
    EXPECT_TRUE(reports.RepaintFailed("a"));
    reports.RefreshSucceeded();
    EXPECT_TRUE(reports.RepaintFailed("a")) << "after a success every failure is new";
    // A success also forgets a message that came from a click or change, not just one from a
    // repaint.
    reports.ClickOrChangeFailed("x");
    reports.RefreshSucceeded();
    EXPECT_TRUE(reports.RepaintFailed("x"));
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstFullStopInLowerCaseAfterTheFirstLetter) {
    struct Case {
        const char* path;
        const char* title;
    };
    // The first letter keeps its case, so "xBRAESS" becomes "xbraess". Backslashes separate
    // folders as slashes do, and a name starting with a full stop leaves an empty title.
    const Case cases[] = {
        {"/usr/bin/braess", "braess"},
        {"/work/build/app/braess", "braess"},
        {"C:\\Programme\\Braess.Exe", "Braess"},
        {"/opt/BRAESS.tar.gz", "Braess"},
        {"braess", "braess"},
        {"/home/ana.lyse/bin/xBRAESS", "xbraess"},  // a full stop in a folder does not count
        {"/bin/Über.exe", "Über"},
        {"/bin/ÄÖÜ", "Äöü"},
        {"/bin/.hidden", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)).toStdString(), c.title);
    }
}

TEST(CentredPosition, CentresTheOuterWindowAndNeverGoesNegative) {
    struct Case {
        const char* name;
        QRect screen;
        QSize window;
        QPoint position;
    };
    // Each coordinate is the screen's origin plus half the spare room, rounded down: (1280 - 913)
    // / 2 = 183, and 1920 + 183 = 2103 on the screen to the right. Where the window is larger than
    // the screen, that axis gives 0 on its own: at 900 x 1000 x is 0, but y is still (1000 - 613)
    // / 2 = 193.
    const Case cases[] = {
        {"1280 x 1024", {0, 0, 1280, 1024}, {913, 613}, {183, 205}},
        {"odd remainder: 1920 x 1080, frame 919 x 642", {0, 0, 1920, 1080}, {919, 642}, {500, 219}},
        {"screen just larger", {0, 0, 915, 614}, {913, 613}, {1, 0}},
        {"screen smaller: 800 x 600", {0, 0, 800, 600}, {913, 613}, {0, 0}},
        {"smaller in width only", {0, 0, 900, 1000}, {913, 613}, {0, 193}},
        {"primary screen right of another", {1920, 0, 1280, 1024}, {913, 613}, {2103, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CentredPosition(c.screen, c.window), c.position);
    }
}

}  // namespace
}  // namespace braess
