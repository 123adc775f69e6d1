// Error boxes on a 1280 x 1024 screen (the offscreen platform configured with that one screen):
// whatever text an edit holds, the box stays within the screen's available area with its OK
// button on it, and a box that had to shorten the quoted text keeps the whole message as its
// detailed text. Ordinary texts are quoted whole.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "configured_screen.h"
#include "window/main_window.h"

namespace braess {
namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QString kTail = QStringLiteral("' ist kein gültiger Gleitkommawert.");

// length characters taken in turn from the pattern.
QString Repeated(const QString& pattern, int length) {
    QString text;
    while (text.size() < length) {
        text += pattern;
    }
    return text.left(length);
}

// What an open box showed, and whether it and its OK button lay within the available area,
// before and after its details were shown.
struct SeenBox {
    QString text;
    QString detailedText;
    QRect frame;
    QRect okButton;
    QRect frameWithDetails;
    QRect okButtonWithDetails;
};

QRect OnScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Looks at the box once it is open, shows its details when it has any, and closes it.
class BoxInspector {
  public:
    BoxInspector() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Inspect(); });
        timer_.start(5);
    }

    std::vector<SeenBox> boxes;

  private:
    void Inspect() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        SeenBox seen;
        seen.text = box->text();
        seen.detailedText = box->detailedText();
        QPushButton* ok = static_cast<QPushButton*>(box->button(QMessageBox::Ok));
        seen.frame = box->frameGeometry();
        seen.okButton = OnScreen(ok);
        // The details button is the box's one button in the action role.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole) {
                button->click();
                QApplication::processEvents();
            }
        }
        seen.frameWithDetails = box->frameGeometry();
        seen.okButtonWithDetails = OnScreen(ok);
        boxes.push_back(seen);
        ok->click();
    }

    QTimer timer_;
};

struct TextCase {
    const char* name;
    QString typed;
    bool shortened;
};

TEST(BoxOnScreen, FitsTheScreenWithItsOkButtonAndKeepsTheWholeMessage) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TextCase cases[] = {
        {"short", QStringLiteral("abc"), false},
        {"80 letters, a few lines", Repeated(QStringLiteral("abcdefghij"), 80), false},
        {"10000 digits, no blanks", Repeated(QStringLiteral("0123456789"), 10000), true},
        {"10000 signs of numbers", Repeated(QStringLiteral("1.5e+3,-2E-7"), 10000), true},
        {"10000 characters with blanks", Repeated(QStringLiteral("12 ,5 e- "), 10000), true},
        {"long words of letters", Repeated(QStringLiteral("Gleitkommawert "), 6000), true},
        {"beyond the basic plane", Repeated(QStringLiteral("\U0001D7D8\U0001D7D9"), 8000), true},
    };
    Tpformx11 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.screen()->geometry(), kScreen);
    const QRect available = window.screen()->availableGeometry();
    auto* ed1 = window.findChild<QLineEdit*>(QStringLiteral("ed1"));
    auto* calculate = window.findChild<QPushButton*>(QStringLiteral("D5"));
    ASSERT_NE(ed1, nullptr);
    ASSERT_NE(calculate, nullptr);

    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ed1->setText(c.typed);
        ASSERT_EQ(ed1->text(), c.typed);
        BoxInspector inspector;
        calculate->click();
        ASSERT_EQ(inspector.boxes.size(), 1u);
        const SeenBox& box = inspector.boxes[0];
        EXPECT_TRUE(available.contains(box.frame)) << box.frame.height();
        EXPECT_TRUE(available.contains(box.okButton));
        EXPECT_TRUE(available.contains(box.frameWithDetails)) << box.frameWithDetails.height();
        EXPECT_TRUE(available.contains(box.okButtonWithDetails));

        const QString whole = QLatin1Char('\'') + c.typed + kTail;
        if (!c.shortened) {
            EXPECT_EQ(box.text, whole);
            EXPECT_TRUE(box.detailedText.isEmpty());
            continue;
        }
        EXPECT_EQ(box.detailedText, whole);
        // The quoted text, shortened in its middle: a start and an end of the typed text of
        // about equal lengths around the "…", together at least half a line of the box.
        ASSERT_TRUE(box.text.startsWith(QLatin1Char('\'')));
        ASSERT_TRUE(box.text.endsWith(kTail));
        const QString quoted = box.text.mid(1, box.text.size() - 1 - kTail.size());
        const qsizetype ellipsis = quoted.indexOf(u'…');
        ASSERT_GE(ellipsis, 0);
        EXPECT_EQ(quoted.lastIndexOf(u'…'), ellipsis);
        const QString head = quoted.left(ellipsis);
        const QString tail = quoted.mid(ellipsis + 1);
        EXPECT_TRUE(c.typed.startsWith(head));
        EXPECT_TRUE(c.typed.endsWith(tail));
        EXPECT_LE(std::abs(head.size() - tail.size()), 2);
        EXPECT_GE(head.size() + tail.size(), 40);
        EXPECT_LT(head.size() + tail.size(), c.typed.size());
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace braess

int main(int argc, char** argv) {
    // One screen of 1280 x 1024 pixels at 96 dots per inch.
    return braess::test::RunOnScreen(argc, argv, QSize(1280, 1024), 1);
}
