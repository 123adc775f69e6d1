// The keyboard in the main window: the tab order with only the checked radio button as a tab
// stop, the arrow keys on the radio buttons and the push button, the edits that select their
// text when entered by the keyboard and keep the arrow keys for themselves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "window/key_kinds.h"
#include "window/main_window.h"
#include "window/spin_field.h"
#include "window_fixture.h"

namespace braess {
namespace {

using test::ShownWindow;

// The control that has the focus, by the name of the input control it belongs to.
QString FocusName() {
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty()) {
            return widget->objectName();
        }
    }
    return QStringLiteral("(none)");
}

QStringList Names(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names) {
        list << QString::fromLatin1(name);
    }
    return list;
}

// Which presses are Return or Enter, and which count as made without modifiers: the window's
// controls ask these two questions of every key they handle themselves.
TEST(KeyKinds, ReturnAndEnterAreEnterKeysAndOnlyTheKeypadFlagLeavesAKeyPlain) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool enter;
        bool plain;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true, true},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, true, true},
        {"Enter without the keypad flag", Qt::Key_Enter, Qt::NoModifier, true, true},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, true, false},
        {"Ctrl+Enter on the keypad", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true,
         false},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, true, false},
        {"Meta+Return", Qt::Key_Return, Qt::MetaModifier, true, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false, true},
        {"Right on the keypad", Qt::Key_Right, Qt::KeypadModifier, false, true},
        {"Shift+Right on the keypad", Qt::Key_Right, Qt::ShiftModifier | Qt::KeypadModifier, false,
         false},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(IsEnterKey(key), c.enter);
        EXPECT_EQ(IsPlainKey(key), c.plain);
    }
}

class Keyboard : public ShownWindow {
  protected:
    // Presses the key on the control that has the focus, `times` times; the names of the
    // controls the focus went to.
    QStringList Press(Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QStringList visited;
        for (int i = 0; i < times; ++i) {
            QWidget* focus = QApplication::focusWidget();
            EXPECT_NE(focus, nullptr);
            if (focus == nullptr) {
                break;
            }
            QTest::keyClick(focus, key, modifiers);
            visited << FocusName();
        }
        return visited;
    }

    void FocusOn(const char* name) {
        QWidget* control = Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(FocusName(), QString::fromLatin1(name));
    }

    QRadioButton* R1() { return Control<QRadioButton>(QStringLiteral("R1")); }
    QRadioButton* R2() { return Control<QRadioButton>(QStringLiteral("R2")); }
};

TEST_F(Keyboard, TheFocusStartsOnTheCheckedRadioButton) {
    ShowActive();
    EXPECT_EQ(FocusName(), QStringLiteral("R2"));
    EXPECT_TRUE(R2()->isChecked());
}

TEST_F(Keyboard, TabWalksTheTabColumnForwardAndBackPassingTheUncheckedRadioButton) {
    ShowActive();
    const int before = Refreshes();
    const QStringList forward = Names({"ed1", "ed2", "ed3", "ed4", "ed5", "ed6", "ed7", "ed8",
                                       "ed9", "ed10", "Rx5", "D5", "R2", "ed1"});
    EXPECT_EQ(Press(Qt::Key_Tab, 14), forward);

    FocusOn("R2");
    const QStringList back = Names({"D5", "Rx5", "ed10", "ed9", "ed8", "ed7", "ed6", "ed5", "ed4",
                                    "ed3", "ed2", "ed1", "R2", "D5"});
    EXPECT_EQ(Press(Qt::Key_Backtab, 14), back);
    FocusOn("ed3");
    EXPECT_EQ(Press(Qt::Key_Tab, 2, Qt::ShiftModifier), Names({"ed2", "ed1"}));

    // With the road usable R1 is the tab stop and R2 is passed over.
    QTest::mouseClick(R1(), Qt::LeftButton);
    ASSERT_TRUE(R1()->isChecked());
    FocusOn("D5");
    EXPECT_EQ(Press(Qt::Key_Tab, 2), Names({"R1", "ed1"}));
    EXPECT_EQ(Press(Qt::Key_Backtab, 2), Names({"R1", "D5"}));
    EXPECT_EQ(Refreshes() - before, 1) << "the click; moving the focus refreshes nothing";
}

TEST_F(Keyboard, EditsEnteredByTheKeyboardSelectTheirWholeText) {
    ShowActive();
    const char* const edits[] = {"ed1", "ed2", "ed3", "ed4", "ed5",
                                 "ed6", "ed7", "ed8", "ed9", "ed10"};
    for (const char* name : edits) {
        SCOPED_TRACE(name);
        Press(Qt::Key_Tab, 1);
        auto* edit = Control<QLineEdit>(QString::fromLatin1(name));
        ASSERT_EQ(QApplication::focusWidget(), edit);
        EXPECT_FALSE(edit->text().isEmpty());
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
    Press(Qt::Key_Tab, 1);
    auto* drivers = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_EQ(QApplication::focusWidget(), drivers->lineEdit());
    EXPECT_EQ(drivers->lineEdit()->selectedText(), QStringLiteral("6000"));

    // Backwards too.
    FocusOn("ed8");
    Control<QLineEdit>(QStringLiteral("ed7"))->deselect();
    Press(Qt::Key_Backtab, 1);
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("ed7"))->selectedText(), QStringLiteral("10"));
}

struct ArrowCase {
    const char* name;
    bool roadUsable;   // R1 checked before the key
    const char* from;  // the control that has the focus
    Qt::Key key;
    const char* to;    // where the focus goes
    bool usableAfter;  // R1 checked after it
    int refreshes;     // refreshes the key runs
};

TEST_F(Keyboard, ArrowKeysOnTheButtonsMoveTheFocusInTabOrderAndCheckTheRadioButtonReached) {
    const ArrowCase cases[] = {
        {"R2 Down: the first edit", false, "R2", Qt::Key_Down, "ed1", false, 0},
        {"R2 Right: the first edit", false, "R2", Qt::Key_Right, "ed1", false, 0},
        {"R2 Up: R1, which is checked", false, "R2", Qt::Key_Up, "R1", true, 1},
        {"R2 Left: R1, which is checked", false, "R2", Qt::Key_Left, "R1", true, 1},
        {"R1 Down: R2, which is checked", true, "R1", Qt::Key_Down, "R2", false, 1},
        {"R1 Right: R2, which is checked", true, "R1", Qt::Key_Right, "R2", false, 1},
        {"R1 Up wraps round to D5", true, "R1", Qt::Key_Up, "D5", true, 0},
        {"R1 Left wraps round to D5", true, "R1", Qt::Key_Left, "D5", true, 0},
        {"D5 Up: the driver count", false, "D5", Qt::Key_Up, "Rx5", false, 0},
        {"D5 Left: the driver count", true, "D5", Qt::Key_Left, "Rx5", true, 0},
        {"D5 Down wraps round to R1 and checks it", false, "D5", Qt::Key_Down, "R1", true, 1},
        {"D5 Right wraps round to R1 and checks it", false, "D5", Qt::Key_Right, "R1", true, 1},
        {"D5 Down wraps round to R1, already checked", true, "D5", Qt::Key_Down, "R1", true, 0},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        ShowActive();
        if (c.roadUsable) {
            QTest::mouseClick(R1(), Qt::LeftButton);
        }
        ASSERT_EQ(R1()->isChecked(), c.roadUsable);
        FocusOn(c.from);
        const int before = Refreshes();
        EXPECT_EQ(Press(c.key, 1), Names({c.to}));
        EXPECT_EQ(R1()->isChecked(), c.usableAfter);
        EXPECT_EQ(R2()->isChecked(), !c.usableAfter);
        EXPECT_EQ(Refreshes() - before, c.refreshes);
    }
}

TEST_F(Keyboard, ArrowsVisitBothRadioButtonsAndEnterTheDriverCountWithItsTextSelected) {
    ShowActive();
    FocusOn("D5");
    const int before = Refreshes();
    // Round the panel from D5 back to D5: R1 is reached and checked, so R2 is no longer a tab
    // stop, but the arrows visit it all the same and check it again.
    const QStringList round = Names({"R1", "R2", "ed1", "ed2"});
    EXPECT_EQ(Press(Qt::Key_Right, 2), round.mid(0, 2));
    EXPECT_TRUE(R2()->isChecked());
    EXPECT_EQ(Refreshes() - before, 2);
    // From R2 on into the first edit, and from there on by Tab.
    EXPECT_EQ(Press(Qt::Key_Down, 1), round.mid(2, 1));
    EXPECT_EQ(Press(Qt::Key_Tab, 1), round.mid(3, 1));
    // A drivers' field reached by an arrow selects its text like any keyboard entry.
    FocusOn("D5");
    EXPECT_EQ(Press(Qt::Key_Left, 1), Names({"Rx5"}));
    EXPECT_EQ(Control<SpinField>(QStringLiteral("Rx5"))->lineEdit()->selectedText(),
              QStringLiteral("6000"));
}

TEST_F(Keyboard, TheEditsAndTheDriverCountKeepTheArrowKeys) {
    ShowActive();
    for (const char* name : {"ed1", "ed6", "ed10"}) {
        SCOPED_TRACE(name);
        FocusOn(name);
        EXPECT_EQ(Press(Qt::Key_Down, 1), Names({name}));
        EXPECT_EQ(Press(Qt::Key_Up, 1), Names({name}));
        EXPECT_EQ(Press(Qt::Key_Left, 1), Names({name}));
        EXPECT_EQ(Press(Qt::Key_Right, 1), Names({name}));
    }
    FocusOn("Rx5");
    const int before = Refreshes();
    EXPECT_EQ(Press(Qt::Key_Up, 1), Names({"Rx5"}));
    EXPECT_EQ(Control<SpinField>(QStringLiteral("Rx5"))->text(), QStringLiteral("6050"));
    EXPECT_EQ(Press(Qt::Key_Down, 2), Names({"Rx5", "Rx5"}));
    EXPECT_EQ(Control<SpinField>(QStringLiteral("Rx5"))->text(), QStringLiteral("5950"));
    EXPECT_EQ(Refreshes() - before, 3);
    EXPECT_TRUE(Control<QRadioButton>(QStringLiteral("R2"))->isChecked());
}

// Return and Enter on the focused push button click it, as Space does, and leave the focus on
// it; elsewhere they click nothing.
TEST_F(Keyboard, ReturnAndEnterOnTheFocusedPushButtonClickIt) {
    ShowActive();
    auto* button = Control<QPushButton>(QStringLiteral("D5"));
    ASSERT_NE(button, nullptr);
    QSignalSpy clicks(button, &QPushButton::clicked);
    struct KeyCase {
        const char* name;
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;  // of D5, each one refresh
    };
    const KeyCase cases[] = {
        {"Return on D5", "D5", Qt::Key_Return, Qt::NoModifier, 1},
        {"Enter on the keypad on D5", "D5", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Space on D5", "D5", Qt::Key_Space, Qt::NoModifier, 1},
        {"Ctrl+Return on D5", "D5", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Return on ed1", "ed1", Qt::Key_Return, Qt::NoModifier, 0},
        {"Enter on ed10", "ed10", Qt::Key_Enter, Qt::KeypadModifier, 0},
        {"Return on the driver count", "Rx5", Qt::Key_Return, Qt::NoModifier, 0},
        {"Return on R2", "R2", Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        FocusOn(c.focus);
        clicks.clear();
        const int before = Refreshes();
        EXPECT_EQ(Press(c.key, 1, c.modifiers), Names({c.focus}));
        EXPECT_EQ(clicks.count(), c.clicks);
        EXPECT_EQ(Refreshes() - before, c.clicks);
    }
    EXPECT_TRUE(R2()->isChecked());

    // A held key clicks once: the presses it repeats click nothing.
    FocusOn("D5");
    clicks.clear();
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                       true);
    QApplication::sendEvent(button, &repeated);
    EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
}  // namespace braess
