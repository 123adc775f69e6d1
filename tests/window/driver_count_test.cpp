// The driver-count spin field in the window: every real change of its text refreshes once with
// the number then written, leaving it rewrites the text into range, and a step or paste that
// leaves the text as it was refreshes nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "window/main_window.h"
#include "window/spin_field.h"
#include "window_fixture.h"

namespace braess {
namespace {

const QSize kPictureSize(688, 613);

// The closed-road result lines for N thousand drivers with the default coefficients, worked
// out by hand: ABD takes s = 11·N / 24 (13·s + 50 = 11·(N − s) + 50), both routes last
// 13·s + 50 minutes.
struct ClosedLines {
    const char* drivers;  // the text the refresh read
    const char* abd;
    const char* acd;
};
const ClosedLines kLines[] = {
    {"7", "auf ABD = 3 (50 min)", "auf ACD = 4 (50 min)"},               // s = 0.0032
    {"70", "auf ABD = 32 (50 min)", "auf ACD = 38 (50 min)"},            // s = 0.0321
    {"700", "auf ABD = 321 (54 min)", "auf ACD = 379 (54 min)"},         // s = 0.3208
    {"7000", "auf ABD = 3208 (92 min)", "auf ACD = 3792 (92 min)"},      // s = 3.2083
    {"50", "auf ABD = 23 (50 min)", "auf ACD = 27 (50 min)"},            // s = 0.0229
    {"", "auf ABD = 23 (50 min)", "auf ACD = 27 (50 min)"},              // read as 50
    {"20000", "auf ABD = 9167 (169 min)", "auf ACD = 10833 (169 min)"},  // s = 9.1667
    {"19950", "auf ABD = 9144 (169 min)", "auf ACD = 10806 (169 min)"},  // s = 9.1438
};

const ClosedLines* LinesFor(const QString& drivers) {
    for (const ClosedLines& lines : kLines) {
        if (drivers == QString::fromLatin1(lines.drivers)) {
            return &lines;
        }
    }
    return nullptr;
}

class DriverCount : public test::ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        ShowActive();
        field_ = Control<SpinField>(QStringLiteral("Rx5"));
        ASSERT_NE(field_, nullptr);
        noted_ = Refreshes();
    }

    // One input: a single key or click. Each refresh the picture area has shown since the last
    // one noted is noted with the count's text and the picture on the screen after the input,
    // which are those of the refresh: it reads the text the field holds as the input ends. An
    // input that refreshed twice is noted twice.
    void Input(const std::function<void()>& act) {
        act();
        NoteRefreshes();
    }
    void NoteRefreshes() {
        for (; noted_ < Refreshes(); ++noted_) {
            texts_ << field_->text();
            pictures_.push_back(Shown());
        }
    }

    // Enters the field from the edit before it, as the keyboard does: its text is selected.
    void EnterByTab() {
        Control(QStringLiteral("ed10"))->setFocus(Qt::OtherFocusReason);
        Input([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
        ASSERT_EQ(QApplication::focusWidget(), field_->lineEdit());
    }
    // Key by key, each an input of its own.
    void Type(const QString& keys) {
        for (const QChar key : keys) {
            Input([&] { QTest::keyClick(field_->lineEdit(), key.toLatin1()); });
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Input([&] { QTest::keyClick(field_->lineEdit(), key, modifiers); });
    }
    void Leave() {
        Input([&] { QTest::keyClick(field_->lineEdit(), Qt::Key_Tab); });
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("D5"));
    }

    // The refreshes since the last call: their texts, each picture checked against the lines
    // worked out by hand for its driver count.
    QStringList Refreshed() {
        NoteRefreshes();
        for (size_t i = 0; i < pictures_.size(); ++i) {
            const QString text = texts_[static_cast<qsizetype>(i)];
            SCOPED_TRACE("refresh with \"" + text.toStdString() + "\"");
            const ClosedLines* lines = LinesFor(text);
            if (lines == nullptr) {
                continue;  // a count on the way that is not worked out here
            }
            const QImage expected = test::ExpectedTexts(
                kPictureSize,
                test::ResultLineTexts(
                    kPictureSize,
                    {QString::fromLatin1(lines->abd), QString::fromLatin1(lines->acd)}, {}));
            EXPECT_EQ(test::DifferingPixels(pictures_[i], expected,
                                            test::ResultLinesRegion(kPictureSize)),
                      0);
        }
        const QStringList texts = texts_;
        texts_.clear();
        pictures_.clear();
        return texts;
    }

    SpinField* field_ = nullptr;
    int noted_ = 0;  // the refreshes noted so far
    QStringList texts_;
    std::vector<QImage> pictures_;
};

TEST_F(DriverCount, TypingOverTheSelectedValueRefreshesWithEachNumberTyped) {
    Refreshed();
    EnterByTab();
    ASSERT_EQ(field_->lineEdit()->selectedText(), QStringLiteral("6000"));
    Type(QStringLiteral("7000"));
    EXPECT_EQ(Refreshed(), QStringList({"7", "70", "700", "7000"}));
    Leave();
    EXPECT_EQ(Refreshed(), QStringList()) << "\"7000\" is in range: leaving rewrites nothing";
}

TEST_F(DriverCount, BelowTheMinimumTheTypedNumberCountsUntilTheFieldIsLeft) {
    Refreshed();
    EnterByTab();
    Type(QStringLiteral("7"));
    EXPECT_EQ(Refreshed(), QStringList({"7"}));
    Leave();
    EXPECT_EQ(field_->text(), QStringLiteral("50"));
    EXPECT_EQ(Refreshed(), QStringList({"50"}));
}

TEST_F(DriverCount, AnEmptiedFieldReadsFiftyAndLeavingItWritesFiftyAndRefreshesOnceMore) {
    Refreshed();
    EnterByTab();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(field_->text(), QString());
    EXPECT_EQ(Refreshed(), QStringList({""}));
    Leave();
    EXPECT_EQ(field_->text(), QStringLiteral("50"));
    EXPECT_EQ(Refreshed(), QStringList({"50"}));
}

TEST_F(DriverCount, LeavingAboveTheMaximumWritesTheMaximum) {
    Refreshed();
    EnterByTab();
    Type(QStringLiteral("25000"));
    EXPECT_EQ(Refreshed(), QStringList({"2", "25", "250", "2500", "25000"}));
    Leave();
    EXPECT_EQ(field_->text(), QStringLiteral("20000"));
    EXPECT_EQ(Refreshed(), QStringList({"20000"}));
}

TEST_F(DriverCount, AStepThatLeavesTheTextAsItWasRefreshesNothing) {
    EnterByTab();
    Type(QStringLiteral("20000"));
    Refreshed();
    Key(Qt::Key_Up);
    EXPECT_EQ(field_->text(), QStringLiteral("20000"));
    // The upper-left half of the button steps up too.
    const QRect button = field_->buttonRect();
    Input([&] {
        QTest::mouseClick(field_, Qt::LeftButton, Qt::NoModifier, button.topLeft() + QPoint(3, 3));
    });
    EXPECT_EQ(field_->text(), QStringLiteral("20000"));
    EXPECT_EQ(Refreshed(), QStringList());
    Key(Qt::Key_Down);
    EXPECT_EQ(Refreshed(), QStringList({"19950"}));
}

TEST_F(DriverCount, ARefusedPasteRefreshesNothing) {
    EnterByTab();
    Refreshed();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), QStringLiteral("6000"));
    EXPECT_EQ(Refreshed(), QStringList());
    QApplication::clipboard()->setText(QStringLiteral("7000"));
    field_->lineEdit()->selectAll();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), QStringLiteral("7000"));
    EXPECT_EQ(Refreshed(), QStringList({"7000"}));
}

}  // namespace
}  // namespace braess
