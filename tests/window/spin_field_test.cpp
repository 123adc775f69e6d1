// The driver-count field driven like a user would: keys, clicks on the spin button, held
// presses, pastes through the clipboard and focus changes. Each script lists the texts the
// field shows at each of its changed() signals, worked out by hand.
#include "window/spin_field.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace braess {
namespace {

// A window with an edit before the field and one after it, in tab order, laid out so that the
// field has the window's size of 73 x 22: its button then covers (52, 2) to (70, 20).
struct FieldWindow {
    FieldWindow() {
        window = std::make_unique<QWidget>();
        window->resize(200, 120);
        before = new QLineEdit(window.get());
        before->setGeometry(4, 4, 73, 22);
        field = new SpinField(window.get());
        field->setGeometry(4, 34, 73, 22);
        after = new QLineEdit(window.get());
        after->setGeometry(4, 64, 73, 22);
        window->show();
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get());
        before->setFocus(Qt::OtherFocusReason);
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    std::unique_ptr<QWidget> window;
    QLineEdit* before;
    SpinField* field;
    QLineEdit* after;
    bool active = false;
};

using Action = std::function<void(FieldWindow&)>;

// Keys go where the keyboard focus is, as a user's keys do.
Action Keys(const QString& text) {
    return [text](FieldWindow& w) { QTest::keyClicks(w.focus(), text); };
}
Action Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](FieldWindow& w) { QTest::keyClick(w.focus(), key, modifiers); };
}
const Action kTab = Key(Qt::Key_Tab);
const Action kBacktab = Key(Qt::Key_Backtab, Qt::ShiftModifier);
const Action kSelectAll = Key(Qt::Key_A, Qt::ControlModifier);

// Enters the field from the edit after it, by Shift+Tab.
Action EnterBackwards() {
    return [](FieldWindow& w) {
        w.after->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w.focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    };
}

Action Paste(const QString& clip) {
    return [clip](FieldWindow& w) {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(w.focus(), Qt::Key_V, Qt::ControlModifier);
    };
}

// Pastes through the edit's context menu, choosing its paste entry.
Action PasteFromMenu(const QString& clip) {
    return [clip](FieldWindow& w) {
        QGuiApplication::clipboard()->setText(clip);
        QLineEdit* edit = w.field->lineEdit();
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // The entry that carries the paste shortcut.
        const QString shortcut =
            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->text().isEmpty() &&
                action->text().endsWith(QLatin1Char('\t') + shortcut)) {
                paste = action;
            }
        }
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        QApplication::processEvents();
    };
}

// Opens the context menu and closes it again without choosing anything.
Action OpenAndCloseMenu() {
    return [](FieldWindow& w) {
        QLineEdit* edit = w.field->lineEdit();
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &open);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        menu->close();
        QApplication::processEvents();
    };
}

// A click at (x, y) of the spin button, counted from its top-left pixel.
Action ClickButton(int x, int y) {
    return [x, y](FieldWindow& w) {
        const QPoint at = w.field->buttonRect().topLeft() + QPoint(x, y);
        QTest::mouseClick(w.field, Qt::LeftButton, Qt::NoModifier, at);
    };
}

Action ClickAfter() {
    return [](FieldWindow& w) { QTest::mouseClick(w.after, Qt::LeftButton); };
}

struct Script {
    const char* name;
    QString start;                // set before counting; empty start needs startEmpty
    std::vector<Action> actions;  // run in this order
    QStringList texts;            // the text at each changed() signal
    QString final;
    bool german = true;  // otherwise the C locale with its decimal point
};

void PrintTo(const Script& script, std::ostream* out) {
    *out << script.name;
}

class SpinFieldScript : public ::testing::TestWithParam<Script> {};

TEST_P(SpinFieldScript, WritesTheseTextsWithOneChangeEach) {
    const Script& script = GetParam();
    QLocale::setDefault(script.german ? QLocale(QLocale::German) : QLocale::c());
    FieldWindow w;
    ASSERT_TRUE(w.active);
    w.field->setText(script.start);
    ASSERT_EQ(w.field->text(), script.start);

    QSignalSpy spy(w.field, &SpinField::changed);
    QStringList texts;
    QObject recorder;  // goes before texts, and its connection with it
    QObject::connect(w.field, &SpinField::changed, &recorder, [&] { texts << w.field->text(); });
    for (const Action& action : script.actions) {
        action(w);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    EXPECT_EQ(texts, script.texts);
    EXPECT_EQ(spy.count(), script.texts.size());
    EXPECT_EQ(w.field->text(), script.final);
}

const Script kScripts[] = {
    // Typing.
    {"TypingOverTheSelectedValue",
     "6000",
     {kTab, Keys("7000")},
     {"7", "70", "700", "7000"},
     "7000"},
    {"Emptying", "6000", {kTab, Key(Qt::Key_Backspace)}, {""}, ""},
    {"EmptyingThenLeaving", "6000", {kTab, Key(Qt::Key_Backspace), kTab}, {"", "50"}, "50"},
    {"TooLargeRewrittenOnLeaving",
     "6000",
     {kTab, Keys("25000"), kTab},
     {"2", "25", "250", "2500", "25000", "20000"},
     "20000"},
    {"PlusSignDroppedOnLeaving",
     "6000",
     {kTab, Keys("+7000"), kTab},
     {"+", "+7", "+70", "+700", "+7000", "7000"},
     "7000"},
    {"TooSmallRaisedOnLeavingByMouse", "6000", {kTab, Keys("7"), ClickAfter()}, {"7", "50"}, "50"},
    {"LeavingBackwards", "6000", {kTab, Keys("7"), kBacktab}, {"7", "50"}, "50"},
    {"EnteringBackwardsSelects", "6000", {EnterBackwards(), Keys("9")}, {"9"}, "9"},
    // Refused keys leave the text and its selection as they were: the 5 still replaces all.
    {"OtherPrintableKeysRefused", "6000", {kTab, Keys("axE,. #"), Keys("5")}, {"5"}, "5"},
    {"SignsAnywhere", "6000", {kTab, Keys("-12+")}, {"-", "-1", "-12", "-12+"}, "-12+"},
    {"EnterDoesNothing", "6000", {kTab, Key(Qt::Key_Return), Key(Qt::Key_Enter)}, {}, "6000"},
    {"EditingKeysWork",
     "6000",
     {kTab, Key(Qt::Key_End), Key(Qt::Key_Backspace), Key(Qt::Key_Home), Key(Qt::Key_Delete)},
     {"600", "00"},
     "00"},

    // Leaving rewrites the value brought into 50..20000, unless that is the text already.
    {"LeaveUnchanged", "6000", {kTab, kTab}, {}, "6000"},
    {"LeaveEmpty", "", {kTab, kTab}, {"50"}, "50"},
    {"Leave7", "7", {kTab, kTab}, {"50"}, "50"},
    {"Leave49", "49", {kTab, kTab}, {"50"}, "50"},
    {"Leave50", "50", {kTab, kTab}, {}, "50"},
    {"Leave20000", "20000", {kTab, kTab}, {}, "20000"},
    {"Leave20001", "20001", {kTab, kTab}, {"20000"}, "20000"},
    {"LeaveLeadingBlank", " 7000", {kTab, kTab}, {"7000"}, "7000"},
    {"LeaveLeadingZeros", "007000", {kTab, kTab}, {"7000"}, "7000"},
    {"LeaveNegative", "-5", {kTab, kTab}, {"50"}, "50"},
    {"LeaveLoneMinus", "-", {kTab, kTab}, {"50"}, "50"},
    {"LeaveExponent", "1e3", {kTab, kTab}, {"50"}, "50"},
    {"LeaveLargestInt", "2147483647", {kTab, kTab}, {"20000"}, "20000"},
    {"LeaveBeyondInt", "2147483648", {kTab, kTab}, {"50"}, "50"},
    // A context menu takes the focus only for a while: no leaving, no rewrite.
    {"ContextMenuIsNoLeaving", "6000", {kTab, Keys("7"), OpenAndCloseMenu()}, {"7"}, "7"},

    // The Up and Down keys.
    {"UpAt20000", "20000", {kTab, Key(Qt::Key_Up)}, {}, "20000"},
    {"UpFrom7", "7", {kTab, Key(Qt::Key_Up)}, {"57"}, "57"},
    {"DownAt50", "50", {kTab, Key(Qt::Key_Down)}, {}, "50"},
    {"DownFrom6000", "6000", {kTab, Key(Qt::Key_Down)}, {"5950"}, "5950"},
    {"DownFrom99", "99", {kTab, Key(Qt::Key_Down)}, {"50"}, "50"},
    {"DownFrom100", "100", {kTab, Key(Qt::Key_Down)}, {"50"}, "50"},
    {"DownFrom101", "101", {kTab, Key(Qt::Key_Down)}, {"51"}, "51"},
    {"UpFrom19949", "19949", {kTab, Key(Qt::Key_Up)}, {"19999"}, "19999"},
    {"UpFrom19950", "19950", {kTab, Key(Qt::Key_Up)}, {"20000"}, "20000"},
    {"UpFrom19951", "19951", {kTab, Key(Qt::Key_Up)}, {"20000"}, "20000"},
    {"UpFromEmpty", "", {kTab, Key(Qt::Key_Up)}, {"100"}, "100"},
    {"DownFromEmpty", "", {kTab, Key(Qt::Key_Down)}, {"50"}, "50"},
    {"UpFromPlusSign", "+7000", {kTab, Key(Qt::Key_Up)}, {"7050"}, "7050"},
    {"UpFromTooLarge", "25000", {kTab, Key(Qt::Key_Up)}, {"20000"}, "20000"},
    {"UpFromLargestInt", "2147483647", {kTab, Key(Qt::Key_Up)}, {"20000"}, "20000"},
    {"DownFromSmallestInt", "-2147483648", {kTab, Key(Qt::Key_Down)}, {"50"}, "50"},
    {"UpUpDown",
     "6000",
     {kTab, Key(Qt::Key_Up), Key(Qt::Key_Up), Key(Qt::Key_Down)},
     {"6050", "6100", "6050"},
     "6050"},
    // A step selects the whole text, so typing replaces it.
    {"TypingAfterAStep", "6000", {kTab, Key(Qt::Key_Up), Keys("8")}, {"6050", "8"}, "8"},

    // The button, 19 x 19: pixels with x + y below 18 lie above its diagonal.
    {"ButtonTopLeftCorner", "6000", {ClickButton(0, 0)}, {"6050"}, "6050"},
    {"ButtonJustAboveDiagonal", "6000", {ClickButton(8, 9)}, {"6050"}, "6050"},
    {"ButtonJustBelowDiagonal", "6000", {ClickButton(9, 10)}, {"5950"}, "5950"},
    {"ButtonRightOfDiagonal", "6000", {ClickButton(10, 9)}, {"5950"}, "5950"},
    {"ButtonAboveDiagonalTopRight", "6000", {ClickButton(17, 0)}, {"6050"}, "6050"},
    {"ButtonBelowDiagonalTopRight", "6000", {ClickButton(18, 1)}, {"5950"}, "5950"},
    {"ButtonAboveDiagonalBottomLeft", "6000", {ClickButton(0, 17)}, {"6050"}, "6050"},
    {"ButtonBelowDiagonalBottomLeft", "6000", {ClickButton(1, 18)}, {"5950"}, "5950"},
    {"ButtonBottomRightCorner", "6000", {ClickButton(18, 18)}, {"5950"}, "5950"},
    {"ButtonUpAt20000", "20000", {ClickButton(2, 2)}, {}, "20000"},
    {"ButtonDownAt50", "50", {ClickButton(16, 16)}, {}, "50"},
    {"ButtonUpFrom7", "7", {ClickButton(2, 2)}, {"57"}, "57"},
    {"ButtonTwiceUp", "6000", {ClickButton(2, 2), ClickButton(2, 2)}, {"6050", "6100"}, "6100"},
    // The button brings the focus into the field with its whole text selected.
    {"ButtonEntersAndSelects", "6000", {ClickButton(2, 2), Keys("7")}, {"6050", "7"}, "7"},

    // Pasting: a result that is no number in the locale notation gives way to the value from
    // before the paste.
    {"PasteLettersOverSelection", "6000", {kTab, Paste("abc")}, {}, "6000"},
    {"PasteDigitsOverSelection", "6000", {kTab, Paste("12")}, {"12"}, "12"},
    {"PasteDigitsAtTheEnd", "6000", {kTab, Key(Qt::Key_End), Paste("12")}, {"600012"}, "600012"},
    // "-5" alone would be a number, but "6000-5" is none.
    {"PasteMakingNoNumber", "6000", {kTab, Key(Qt::Key_End), Paste("-5")}, {}, "6000"},
    {"PasteEmptyOverSelection", "6000", {kTab, Paste("")}, {}, "6000"},
    {"PasteGermanDecimalInGerman", "6000", {kTab, Paste("1,5")}, {"1,5"}, "1,5"},
    {"PasteGermanDecimalInC", "6000", {kTab, Paste("1,5")}, {}, "6000", false},
    {"PastePointDecimalInC", "6000", {kTab, Paste("1.5")}, {"1.5"}, "1.5", false},
    {"PastePointDecimalInGerman", "6000", {kTab, Paste("1.5")}, {}, "6000"},
    {"PasteExponentWithBlanks", "6000", {kTab, Paste(" 1e3 ")}, {" 1e3 "}, " 1e3 "},
    {"PasteBeyondDouble", "6000", {kTab, Paste("1E400")}, {"1E400"}, "1E400"},
    {"PasteBeyondExtended", "6000", {kTab, Paste("1E5000")}, {}, "6000"},
    // Longer than Qt's usual cap of 32767 characters, and kept whole: 7000 behind the zeros.
    {"PasteLongerThan32767Characters",
     "6000",
     {kTab, Paste(QString(40000, QLatin1Char('0')) + QStringLiteral("7000")), kTab},
     {QString(40000, QLatin1Char('0')) + QStringLiteral("7000"), "7000"},
     "7000"},
    // What comes back is the value the text read as before: "+7" reads as 7, "" as 50.
    {"PasteAfterTypedSign",
     "6000",
     {kTab, Keys("+7"), kSelectAll, Paste("abc")},
     {"+", "+7", "7"},
     "7"},
    {"PasteIntoEmptied", "6000", {kTab, Key(Qt::Key_Backspace), Paste("x")}, {"", "50"}, "50"},
    // Undo must not bring back what the paste rule took away.
    {"UndoAfterRefusedPaste",
     "6000",
     {kTab, Paste("abc"), Key(Qt::Key_Z, Qt::ControlModifier)},
     {},
     "6000"},
    {"PasteFromMenu", "6000", {kTab, PasteFromMenu("12")}, {"12"}, "12"},
    {"PasteLettersFromMenu", "6000", {kTab, PasteFromMenu("abc")}, {}, "6000"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, SpinFieldScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

class SpinFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German));
        ASSERT_TRUE(w.active);
    }
    FieldWindow w;
};

TEST_F(SpinFieldTest, StartsAt6000InRange50To20000By50) {
    SpinField field;
    EXPECT_EQ(field.text(), "6000");
    EXPECT_EQ(field.value(), 6000);
    EXPECT_EQ(field.minimum(), 50);
    EXPECT_EQ(field.maximum(), 20000);
    EXPECT_EQ(field.singleStep(), 50);
    EXPECT_EQ(field.lineEdit()->text(), "6000");
}

TEST_F(SpinFieldTest, SetTextSignalsOnlyAChange) {
    QSignalSpy spy(w.field, &SpinField::changed);
    w.field->setText("6000");
    EXPECT_EQ(spy.count(), 0);
    w.field->setText("7");
    EXPECT_EQ(spy.count(), 1);
    w.field->setText("7");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(w.field->text(), "7");
}

TEST_F(SpinFieldTest, ValueIsWhatTheTextReadsAsWithoutTheRange) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"7", 7},          {"25000", 25000}, {" 7000", 7000},
                          {"+7000", 7000},   {"-5", -5},       {"", 50},
                          {"-", 50},         {"1e3", 50},      {"2147483647", 2147483647},
                          {"2147483648", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.field->setText(c.text);
        EXPECT_EQ(w.field->value(), c.value);
    }
}

TEST_F(SpinFieldTest, ButtonIsSquareAtTheRightEndInsideTheFrame) {
    EXPECT_EQ(w.field->buttonRect(), QRect(52, 2, 19, 19));
    const QRect text = w.field->lineEdit()->geometry();
    EXPECT_GE(text.left(), 2);
    EXPECT_LT(text.right(), 52);  // the text area stops short of the button

    w.field->resize(100, 30);
    EXPECT_EQ(w.field->buttonRect(), QRect(71, 2, 27, 27));
    EXPECT_LT(w.field->lineEdit()->geometry().right(), 71);
}

TEST_F(SpinFieldTest, ButtonShowsAnArrowInEachHalfAndTheDiagonal) {
    QImage image(w.field->size(), QImage::Format_RGB32);
    w.field->render(&image);
    const QRect button = w.field->buttonRect();
    const QRgb arrow = w.field->palette().color(QPalette::ButtonText).rgb();
    auto arrowPixels = [&](bool upperLeft) {
        int count = 0;
        for (int y = 0; y < button.height(); ++y) {
            for (int x = 0; x < button.width(); ++x) {
                const bool above = x + y + 1 < button.width();
                if (above == upperLeft && image.pixel(button.topLeft() + QPoint(x, y)) == arrow) {
                    ++count;
                }
            }
        }
        return count;
    };
    EXPECT_GE(arrowPixels(true), 4);
    EXPECT_GE(arrowPixels(false), 4);
    const QRgb dark = w.field->palette().color(QPalette::Dark).rgb();
    const int mid = button.width() / 2;
    EXPECT_EQ(image.pixel(button.left() + mid, button.top() + button.width() - 1 - mid), dark);
}

TEST_F(SpinFieldTest, EnteringByKeyboardOrButtonSelectsAllButAMouseClickIntoTheTextDoesNot) {
    QLineEdit* edit = w.field->lineEdit();

    QTest::keyClick(w.before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "6000");

    w.after->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "6000");

    w.before->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, 9));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(edit->hasSelectedText());

    w.before->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w.field, Qt::LeftButton, Qt::NoModifier,
                      w.field->buttonRect().topLeft() + QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "6050");
}

TEST_F(SpinFieldTest, EnteringByAShortcutSelectsAll) {
    auto* label = new QLabel("&Fahrer", w.window.get());
    label->setBuddy(w.field);
    label->setGeometry(100, 34, 60, 22);
    label->show();
    QTest::keyClick(w.before, Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.field->lineEdit());
    EXPECT_EQ(w.field->lineEdit()->selectedText(), "6000");
}

TEST_F(SpinFieldTest, EnterReachesNoDefaultButton) {
    // The same dialog with a plain edit shows that Enter would otherwise press the button.
    auto pressesDefault = [](QWidget* (*make)(QWidget*)) {
        QDialog dialog;
        QWidget* input = make(&dialog);
        auto* button = new QPushButton("OK", &dialog);
        button->setDefault(true);
        button->move(0, 40);
        QSignalSpy clicked(button, &QPushButton::clicked);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        input->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        return clicked.count();
    };
    EXPECT_EQ(pressesDefault([](QWidget* p) -> QWidget* { return new QLineEdit(p); }), 2);
    EXPECT_EQ(pressesDefault([](QWidget* p) -> QWidget* { return new SpinField(p); }), 0);
}

TEST_F(SpinFieldTest, UsesTheGivenRangeAndStep) {
    w.field->setRange(0, 10);
    w.field->setSingleStep(3);
    w.field->setText("9");
    QTest::keyClick(w.before, Qt::Key_Tab);
    QTest::keyClick(w.field->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(w.field->text(), "10");
    w.field->setText("1");
    QTest::keyClick(w.field->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(w.field->text(), "0");
    w.field->setText("11");
    QTest::keyClick(w.field->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(w.field->text(), "10");
}

// Held presses. The up half's pixel (2, 2) and the down half's (16, 16).
QPoint UpHalf(const SpinField& field) {
    return field.buttonRect().topLeft() + QPoint(2, 2);
}
QPoint DownHalf(const SpinField& field) {
    return field.buttonRect().topLeft() + QPoint(16, 16);
}

// The timer that repeats a held press: the one timer among the field's own children.
QTimer* RepeatTimer(const SpinField& field) {
    const QList<QTimer*> timers = field.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    return timers.size() == 1 ? timers.front() : nullptr;
}

// The timer's time has come: it fires as its event loop would fire it, at once and without the
// test waiting for it. A stopped timer never fires: false.
bool Fire(QTimer* timer) {
    if (!timer->isActive()) {
        return false;
    }
    QTimerEvent due(timer->timerId());
    QCoreApplication::sendEvent(timer, &due);
    return true;
}

TEST_F(SpinFieldTest, HeldButtonStepsAtOnceAfter400MsAndThenEvery100Ms) {
    QTimer* timer = RepeatTimer(*w.field);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive()) << "nothing held";
    QSignalSpy changes(w.field, &SpinField::changed);

    QTest::mousePress(w.field, Qt::LeftButton, Qt::NoModifier, UpHalf(*w.field));
    EXPECT_EQ(w.field->text(), "6050");
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 400);

    ASSERT_TRUE(Fire(timer));
    EXPECT_EQ(w.field->text(), "6100");
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);

    ASSERT_TRUE(Fire(timer));
    EXPECT_EQ(w.field->text(), "6150");
    EXPECT_EQ(timer->interval(), 100);

    QTest::mouseRelease(w.field, Qt::LeftButton, Qt::NoModifier, UpHalf(*w.field));
    EXPECT_FALSE(Fire(timer)) << "released: no more steps";
    EXPECT_EQ(w.field->text(), "6150");
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(SpinFieldTest, HeldButtonStopsChangingAtTheEndOfTheRange) {
    w.field->setText("200");
    QTimer* timer = RepeatTimer(*w.field);
    ASSERT_NE(timer, nullptr);
    QStringList texts;
    QObject recorder;  // goes before texts, and its connection with it
    QObject::connect(w.field, &SpinField::changed, &recorder, [&] { texts << w.field->text(); });

    QTest::mousePress(w.field, Qt::LeftButton, Qt::NoModifier, DownHalf(*w.field));
    EXPECT_EQ(timer->interval(), 400);
    for (int tick = 1; tick <= 5; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(Fire(timer)) << "held: the repeating goes on at the end of the range";
    }
    EXPECT_EQ(timer->interval(), 100);
    QTest::mouseRelease(w.field, Qt::LeftButton, Qt::NoModifier, DownHalf(*w.field));
    EXPECT_FALSE(timer->isActive());
    // 200 at the press, then 150, 100, 50 and nothing more at 50.
    EXPECT_EQ(texts, QStringList({"150", "100", "50"}));
}

TEST_F(SpinFieldTest, HeldButtonStopsWhenTheFocusIsTakenAway) {
    QTimer* timer = RepeatTimer(*w.field);
    ASSERT_NE(timer, nullptr);
    QSignalSpy changes(w.field, &SpinField::changed);
    QTest::mousePress(w.field, Qt::LeftButton, Qt::NoModifier, UpHalf(*w.field));
    ASSERT_TRUE(timer->isActive());
    ASSERT_EQ(changes.count(), 1);
    // The release goes elsewhere, as when another control takes the mouse meanwhile.
    QTest::mouseClick(w.after, Qt::LeftButton);
    EXPECT_FALSE(Fire(timer));
    EXPECT_EQ(w.field->text(), "6050");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SpinFieldTest, HeldButtonDoesNotStepFromInsideItsOwnChange) {
    // A repeated step whose change runs the event loop for a while (as an error box does), in
    // which the repeat's time comes, ends the repeating: the timer steps neither inside the
    // change nor afterwards.
    QTimer* timer = RepeatTimer(*w.field);
    ASSERT_NE(timer, nullptr);
    QStringList texts;
    bool firedInside = false;
    QObject recorder;  // goes before texts, and its connection with it
    QObject::connect(w.field, &SpinField::changed, &recorder, [&] {
        texts << w.field->text();
        if (texts.size() == 2) {
            firedInside = Fire(timer);
        }
    });
    QTest::mousePress(w.field, Qt::LeftButton, Qt::NoModifier, UpHalf(*w.field));
    ASSERT_TRUE(Fire(timer));
    EXPECT_TRUE(firedInside) << "the repeat was still running inside the change";
    EXPECT_FALSE(Fire(timer));
    QTest::mouseRelease(w.field, Qt::LeftButton, Qt::NoModifier, UpHalf(*w.field));
    EXPECT_EQ(texts, QStringList({"6050", "6100"}));
}

TEST_F(SpinFieldTest, AnotherWindowTakingTheFocusIsNoLeaving) {
    QSignalSpy spy(w.field, &SpinField::changed);
    QTest::keyClick(w.before, Qt::Key_Tab);
    QTest::keyClicks(w.field->lineEdit(), "7");
    ASSERT_EQ(spy.count(), 1);

    QWidget other;
    other.resize(100, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(w.field->lineEdit()->hasFocus());
    EXPECT_EQ(w.field->text(), "7");
    EXPECT_EQ(spy.count(), 1);

    // Back in the window the field still has the focus; leaving it now rewrites.
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    ASSERT_EQ(QApplication::focusWidget(), w.field->lineEdit());
    QTest::keyClick(w.field->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(w.field->text(), "50");
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(SpinFieldTest, DestroyingTheFocusedFieldRewritesNothing) {
    // Its text "7" would be rewritten on leaving; going away with the focus is no leaving.
    QTest::keyClick(w.before, Qt::Key_Tab);
    QTest::keyClicks(w.field->lineEdit(), "7");
    int changes = 0;
    QObject recorder;
    QObject::connect(w.field, &SpinField::changed, &recorder, [&] { ++changes; });
    ASSERT_EQ(QApplication::focusWidget(), w.field->lineEdit());
    delete w.field;
    w.field = nullptr;
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace braess
