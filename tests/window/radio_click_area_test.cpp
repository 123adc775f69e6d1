// The radio buttons' click area: a click anywhere in R1's 185 x 17 or R2's 161 x 17 rectangle
// checks the button (and refreshes once), a click just outside it does nothing; a screen reader
// is told those whole rectangles, and the buttons stay Qt's radio buttons to it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "window/main_window.h"
#include "window_fixture.h"

namespace braess {
namespace {

using test::ShownWindow;

// The buttons' rectangles on the input panel P7 (left, top, width x height).
const QRect kR1(32, 264, 185, 17);  // x 32 .. 216, y 264 .. 280
const QRect kR2(32, 284, 161, 17);  // x 32 .. 192, y 284 .. 300

struct ClickRow {
    const char* name;
    const char* button;  // the button that is unchecked before the click
    QPoint at;           // on P7
    bool checks;
};

const ClickRow kClicks[] = {
    // R1: its circle and text end near x 178; its rectangle goes on to x 216.
    {"R1 top-left corner", "R1", {32, 264}, true},
    {"R1 on its circle", "R1", {38, 272}, true},
    {"R1 just right of its text", "R1", {179, 272}, true},
    {"R1 right edge, middle", "R1", {216, 272}, true},
    {"R1 top-right corner", "R1", {216, 264}, true},
    {"R1 bottom-right corner", "R1", {216, 280}, true},
    {"right of R1", "R1", {217, 272}, false},
    {"left of R1", "R1", {31, 272}, false},
    {"above R1", "R1", {200, 263}, false},
    {"below R1, above R2", "R1", {200, 281}, false},
    // R2: its circle and text end near x 171; its rectangle goes on to x 192.
    {"R2 top-left corner", "R2", {32, 284}, true},
    {"R2 just right of its text", "R2", {172, 292}, true},
    {"R2 right edge, middle", "R2", {192, 292}, true},
    {"R2 bottom-right corner", "R2", {192, 300}, true},
    {"R2 bottom-left corner", "R2", {32, 300}, true},
    {"right of R2", "R2", {193, 292}, false},
    {"below R2", "R2", {100, 301}, false},
    {"above R2, below R1", "R2", {100, 283}, false},
    {"left of R2", "R2", {31, 292}, false},
};

class RadioClickArea : public ShownWindow {
  protected:
    QRadioButton* Radio(const char* name) {
        return Control<QRadioButton>(QString::fromLatin1(name));
    }
    // A mouse click at the point of P7, delivered as the window system delivers it: to the
    // widget found under the point.
    void ClickOnPanel(QPoint at) {
        QWidget* p7 = Control(QStringLiteral("P7"));
        const QPoint inWindow = p7->mapTo(window_.get(), at);
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    }
};

TEST_F(RadioClickArea, AClickInTheRectangleChecksTheButtonAndOneOutsideDoesNothing) {
    ShowActive();
    for (const ClickRow& row : kClicks) {
        SCOPED_TRACE(row.name);
        QRadioButton* target = Radio(row.button);
        QRadioButton* other = Radio(row.button == QByteArray("R1") ? "R2" : "R1");
        other->setChecked(true);
        ASSERT_FALSE(target->isChecked());
        const int before = Refreshes();
        ClickOnPanel(row.at);
        EXPECT_EQ(target->isChecked(), row.checks);
        EXPECT_EQ(other->isChecked(), !row.checks);
        EXPECT_EQ(Refreshes(), before + (row.checks ? 1 : 0));
    }
}

TEST_F(RadioClickArea, AClickOnTheCheckedButtonsFreePartRefreshesNothing) {
    ShowActive();
    QRadioButton* r2 = Radio("R2");
    ASSERT_TRUE(r2->isChecked());
    const int before = Refreshes();
    ClickOnPanel({192, 292});
    EXPECT_TRUE(r2->isChecked());
    EXPECT_FALSE(Radio("R1")->isChecked());
    EXPECT_EQ(Refreshes(), before);
}

TEST_F(RadioClickArea, AScreenReaderIsToldTheWholeRectangles) {
    ShowActive();
    const struct {
        const char* name;
        QRect onPanel;
    } buttons[] = {{"R1", kR1}, {"R2", kR2}};
    QWidget* p7 = Control(QStringLiteral("P7"));
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        QRadioButton* radio = Radio(button.name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->rect(),
                  QRect(p7->mapToGlobal(button.onPanel.topLeft()), button.onPanel.size()));
        // Still Qt's own radio button to a screen reader: its role, its check, its action.
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessible->state().checked, radio->isChecked());
        ASSERT_NE(accessible->actionInterface(), nullptr);
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
    }
}

}  // namespace
}  // namespace braess
