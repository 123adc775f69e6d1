// The main window's look, control by control, against the layout: kind, place, size, text,
// font and colour; the panel tree; the frame; the classic style; the accessible names; the
// maximised window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "tests/support/pending_events.h"
#include "tests/support/reference_pictures.h"
#include "window/main_window.h"
#include "window/picture_area.h"
#include "window/refresh.h"
#include "window/spin_field.h"
#include "window_fixture.h"

namespace braess {
namespace {

using test::ShownWindow;

const QStringList kWindowFamilies = {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
const QColor kNavy(0, 0, 128);

// One control of the input panel as the layout gives it. Labels take the size of their text,
// so for them `size` is the size their text has in Verdana (StandInLabelSize in the face that
// stands in for it).
struct ControlRow {
    const char* name;
    const char* kind;  // class name
    QPoint place;      // relative to P7
    QSize size;
    QString text;
    bool bold;
    std::optional<QColor> colour;  // the text's colour where it is not the system's
};

QString Lines(std::initializer_list<const char*> lines) {
    QStringList all;
    for (const char* line : lines) {
        all << QString::fromUtf8(line);
    }
    return all.join(u'\n');
}

std::vector<ControlRow> LayoutTable() {
    const QString explanation = Lines({
        "Vier Städte A, B, C und D sind ",
        "miteinander verbunden.",
        "Von A nach C und von B nach D ",
        "verläuft eine Autobahn.",
        "Die Städte A und B sowie C ",
        "und D verbindet eine ",
        "Landstraße.",
        "Die Autos fahren von A nach D, ",
        "wobei jeder Fahrer die ",
        "kürzeste Fahrtzeit wählt.",
        " ",
        "Wird zusätzlich eine Straße ",
        "zwischen B und C gebaut, ",
        "kann sich die Fahrzeit für alle ",
        "erhöhen.",
    });
    return {
        {"L17", "QLabel", {16, 16}, {81, 14}, "Straßennetz", true, kNavy},
        {"L25", "QLabel", {16, 40}, {200, 210}, explanation, false, {}},
        {"R1", "QRadioButton", {32, 264}, {185, 17}, "Straße BC benutzbar", false, {}},
        {"R2", "QRadioButton", {32, 284}, {161, 17}, "Straße BC gesperrt ", false, {}},
        {"L18", "QLabel", {16, 320}, {182, 14}, "Zeitfunktionen in x Tausend", true, {}},
        {"L19", "QLabel", {16, 352}, {128, 14}, "t(AB) =                x +", false, {}},
        {"ed1", "QLineEdit", {68, 348}, {49, 22}, "12", false, {}},
        {"ed2", "QLineEdit", {152, 348}, {49, 22}, "0", false, {}},
        {"L20", "QLabel", {16, 376}, {129, 14}, "t(AC) =                x +", false, {}},
        {"ed3", "QLineEdit", {68, 372}, {49, 22}, "1", false, {}},
        {"ed4", "QLineEdit", {152, 372}, {49, 22}, "50", false, {}},
        {"L21", "QLabel", {16, 400}, {129, 14}, "t(BD) =                x +", false, {}},
        {"ed5", "QLineEdit", {68, 396}, {49, 22}, "1", false, {}},
        {"ed6", "QLineEdit", {152, 396}, {49, 22}, "50", false, {}},
        {"L22", "QLabel", {16, 424}, {130, 14}, "t(CD) =                x +", false, {}},
        {"ed7", "QLineEdit", {68, 420}, {49, 22}, "10", false, {}},
        {"ed8", "QLineEdit", {152, 420}, {49, 22}, "0", false, {}},
        {"L23", "QLabel", {16, 456}, {129, 14}, "t(BC) =                x +", false, {}},
        {"ed9", "QLineEdit", {68, 452}, {49, 22}, "1", false, {}},
        {"ed10", "QLineEdit", {152, 452}, {49, 22}, "0", false, {}},
        {"L24", "QLabel", {16, 488}, {178, 14}, "Gesamtzahl der Autofahrer", true, {}},
        {"Rx5", "braess::SpinField", {64, 512}, {73, 22}, "6000", false, {}},
        {"D5", "QPushButton", {24, 552}, {169, 25}, "Berechnung", false, {}},
    };
}

// The labels' sizes in "DejaVu Sans", the face that stands in where Verdana is missing: the
// widest line's characters' advances side by side at 12 pixels, by 14 pixels a line, measured
// once in DejaVu Sans 2.37. Other faces have no table here.
QSize StandInLabelSize(const std::string& name) {
    static const std::map<std::string, QSize> kSizes = {
        {"L17", {85, 14}},  {"L25", {198, 210}}, {"L18", {193, 14}},
        {"L19", {130, 14}}, {"L20", {130, 14}},  {"L21", {131, 14}},
        {"L22", {131, 14}}, {"L23", {130, 14}},  {"L24", {185, 14}},
    };
    const auto found = kSizes.find(name);
    return found == kSizes.end() ? QSize() : found->second;
}

QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* field = qobject_cast<SpinField*>(control)) {
        return field->text();
    }
    return QStringLiteral("(no text)");
}

TEST_F(ShownWindow, EveryControlStandsWhereTheLayoutPutsItWithItsTextAndFont) {
    ShowActive();
    QWidget* p7 = Control(QStringLiteral("P7"));
    ASSERT_NE(p7, nullptr);
    const QPalette system = QApplication::palette();
    for (const ControlRow& row : LayoutTable()) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(QString::fromLatin1(row.name));
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), row.kind);
        EXPECT_EQ(control->parentWidget(), p7);
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(control->pos(), row.place);
        EXPECT_EQ(TextOf(control), row.text);

        const QFont font = control->font();
        EXPECT_EQ(font.families(), kWindowFamilies);
        EXPECT_EQ(font.pixelSize(), 12);
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_FALSE(font.italic());
        EXPECT_EQ(QFontInfo(font).pixelSize(), 12);

        if (qobject_cast<QLabel*>(control) != nullptr) {
            // Each label is as large as its text: the table's size in Verdana, the stand-in
            // face's size where Verdana is missing. A line is 14 pixels high in both.
            EXPECT_EQ(control->height(), row.size.height());
            const QString face = QFontInfo(font).family();
            if (face == QStringLiteral("Verdana")) {
                EXPECT_EQ(control->size(), row.size);
            } else if (face == QStringLiteral("DejaVu Sans")) {
                EXPECT_EQ(control->size(), StandInLabelSize(row.name));
            }
            EXPECT_FALSE(control->autoFillBackground()) << "painted on the panel";
            EXPECT_EQ(control->palette().color(QPalette::WindowText),
                      row.colour.value_or(system.color(QPalette::WindowText)));
        } else {
            EXPECT_EQ(control->size(), row.size);
            const QPalette::ColorRole role = qobject_cast<QAbstractButton*>(control) != nullptr
                                                 ? QPalette::ButtonText
                                                 : QPalette::Text;
            EXPECT_EQ(control->palette().color(role), system.color(role));
            // Of the two radio buttons only the checked one, R2 by default, is a tab stop.
            const bool tabStop = std::string(row.name) != "R1";
            EXPECT_EQ((control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus, tabStop);
        }
    }
}

// The classic desktop sets a text's characters side by side at their own advances, without
// kerning: "Fa" in "Fahrer", "Vo" in "Von" and "Ta" in "Tausend" are as wide as "F" and "a"
// apart. So every line of a label is the sum of its characters' widths, and so is the label.
TEST_F(ShownWindow, EveryLabelIsAsWideAsItsCharactersSideBySide) {
    ShowActive();
    for (const ControlRow& row : LayoutTable()) {
        if (std::string(row.kind) != "QLabel") {
            continue;
        }
        SCOPED_TRACE(row.name);
        auto* label = Control<QLabel>(QString::fromLatin1(row.name));
        ASSERT_NE(label, nullptr);
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : row.text.split(u'\n')) {
            int sideBySide = 0;
            for (const QChar character : line) {
                sideBySide += metrics.horizontalAdvance(character);
            }
            EXPECT_EQ(metrics.horizontalAdvance(line), sideBySide) << line.toStdString();
            widest = std::max(widest, sideBySide);
        }
        EXPECT_EQ(label->width(), widest);
    }
}

TEST_F(ShownWindow, EachFunctionRowReadsAsTheFunctionWithItsEditsOverItsBlanks) {
    ShowActive();
    QWidget* p7 = Control(QStringLiteral("P7"));
    const char* const rows[][3] = {{"L19", "ed1", "ed2"},
                                   {"L20", "ed3", "ed4"},
                                   {"L21", "ed5", "ed6"},
                                   {"L22", "ed7", "ed8"},
                                   {"L23", "ed9", "ed10"}};
    int previousTop = -1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        auto* label = Control<QLabel>(QString::fromLatin1(row[0]));
        QWidget* slope = Control(QString::fromLatin1(row[1]));
        QWidget* constant = Control(QString::fromLatin1(row[2]));
        ASSERT_TRUE(label && slope && constant);
        const QFontMetrics metrics(label->font());
        const QString text = label->text();
        const int equals = text.indexOf(u'=');
        const int x = text.indexOf(u'x');
        ASSERT_EQ(x - equals - 1, 16) << "sixteen blanks between '=' and 'x'";
        // "t(AB) =" ends left of the slope's edit; the blanks run on under it; "x +" stands
        // between the two edits and the constant's edit right of the "+".
        const int left = label->x();
        EXPECT_LE(left + metrics.horizontalAdvance(text.left(equals + 1)), slope->x());
        EXPECT_GE(left + metrics.horizontalAdvance(text.left(x)), slope->x() + slope->width());
        EXPECT_LE(left + metrics.horizontalAdvance(text), constant->x());
        // The text's line sits within the edits' height, 4 pixels below their top.
        EXPECT_EQ(label->y() - slope->y(), 4);
        EXPECT_EQ(constant->y(), slope->y());
        // The edits are on top of the label: the panel finds them at their centres.
        for (QWidget* edit : {slope, constant}) {
            QWidget* found = p7->childAt(edit->geometry().center());
            EXPECT_TRUE(found == edit || edit->isAncestorOf(found));
        }
        if (previousTop >= 0) {
            EXPECT_EQ(label->y() - previousTop, row[0] == std::string("L23") ? 32 : 24);
        }
        previousTop = label->y();
    }
}

TEST_F(ShownWindow, PanelsFillEachOtherInTheirOwnColours) {
    ShowActive();
    struct PanelRow {
        const char* name;
        const char* parent;
        QRect geometry;  // relative to the parent
        std::optional<QColor> colour;
    };
    const QColor white(255, 255, 255);
    const PanelRow panels[] = {
        {"P8", "pformx11", {0, 0, 913, 613}, white},
        {"P15", "P8", {0, 0, 913, 613}, white},
        {"braess", "P15", {0, 0, 913, 613}, white},
        {"P7", "braess", {0, 0, 225, 613}, QColor(240, 240, 240)},
        {"P9", "braess", {225, 0, 688, 613}, white},
        {"PB4", "P9", {0, 0, 688, 613}, {}},
    };
    for (const PanelRow& row : panels) {
        SCOPED_TRACE(row.name);
        QWidget* panel = Control(QString::fromLatin1(row.name));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->parentWidget()->objectName(), QString::fromLatin1(row.parent));
        EXPECT_EQ(panel->geometry(), row.geometry);
        if (row.colour) {
            EXPECT_TRUE(panel->autoFillBackground());
            EXPECT_EQ(panel->palette().color(QPalette::Window), *row.colour);
        }
    }
    EXPECT_STREQ(Control(QStringLiteral("PB4"))->metaObject()->className(), "braess::PictureArea");
    // Hidden behind the panels, the window has the system's button face.
    EXPECT_EQ(window_->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));

    // On the screen: P7's colour where no control stands, the picture's white from x 225.
    const QImage shown = window_->screen()->grabWindow(window_->winId()).toImage();
    for (const QPoint at : {QPoint(2, 2), QPoint(8, 300), QPoint(220, 600), QPoint(224, 100)}) {
        SCOPED_TRACE(at.x());
        EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, 0xF0F0F0u);
    }
    EXPECT_EQ(shown.pixel(225, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ShownWindow, HasAFixedFrameWithTheCaptionAndNoMaximiseButton) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Braess-Paradoxon"));
    const Qt::WindowFlags flags = window_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window_->minimumSize(), QSize(913, 613));
    EXPECT_EQ(window_->maximumSize(), QSize(913, 613));
    ShowActive();
    EXPECT_EQ(window_->size(), QSize(913, 613));
    EXPECT_EQ(window_->font().families(), kWindowFamilies);
    EXPECT_EQ(window_->font().pixelSize(), 12);
    EXPECT_FALSE(window_->font().bold());
}

TEST_F(ShownWindow, EveryWidgetOfTheWindowHasTheClassicStyle) {
    ShowActive();
    QList<QWidget*> widgets = window_->findChildren<QWidget*>();
    widgets.prepend(window_.get());
    ASSERT_GT(widgets.size(), 30);
    for (QWidget* widget : widgets) {
        SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
        // The radio buttons' style is the classic one with a wider click area in front of it.
        const QStyle* style = widget->style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
            style = proxy->baseStyle();
        }
        EXPECT_EQ(style->name(), QStringLiteral("windows"));
    }
    // The spin field's own edit too, where the count is typed.
    auto* drivers = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(drivers->lineEdit()->style()->name(), QStringLiteral("windows"));
}

TEST_F(ShownWindow, TheInputsCarryGermanNamesForScreenReaders) {
    const std::pair<const char*, const char*> names[] = {
        {"ed1", "t(AB): Steigung"},           {"ed2", "t(AB): Konstante"},
        {"ed3", "t(AC): Steigung"},           {"ed4", "t(AC): Konstante"},
        {"ed5", "t(BD): Steigung"},           {"ed6", "t(BD): Konstante"},
        {"ed7", "t(CD): Steigung"},           {"ed8", "t(CD): Konstante"},
        {"ed9", "t(BC): Steigung"},           {"ed10", "t(BC): Konstante"},
        {"Rx5", "Gesamtzahl der Autofahrer"}, {"R1", "Straße BC benutzbar"},
        {"R2", "Straße BC gesperrt"},
    };
    for (const auto& [name, accessible] : names) {
        SCOPED_TRACE(name);
        QWidget* control = Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName(), QString::fromUtf8(accessible));
    }
    auto* drivers = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(drivers->lineEdit()->accessibleName(), QStringLiteral("Gesamtzahl der Autofahrer"));
}

TEST_F(ShownWindow, F1ShowsNothing) {
    ShowActive();
    const QImage before = Shown();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const int refreshes = Refreshes();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    QTest::keyClick(focus, Qt::Key_F1);
    ASSERT_TRUE(test::DeliverPendingEvents());
    EXPECT_EQ(Refreshes(), refreshes);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(QApplication::activeWindow(), window_.get());
    int visibleOthers = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        visibleOthers += widget != window_.get() && widget->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(visibleOthers, 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(Shown(), before);
}

// The layout of the picture area's picture follows the area's size: a maximised window has a
// larger (here, on the test screen, a smaller) picture area, and every refresh draws for it.
TEST_F(ShownWindow, AMaximisedWindowsPictureFollowsItsSizeAndTheNormalWindowIsFixedAgain) {
    ShowActive();
    auto* area = Control<PictureArea>(QStringLiteral("PB4"));
    QWidget* p7 = Control(QStringLiteral("P7"));
    ASSERT_TRUE(area && p7);

    window_->showMaximized();
    const QSize screen = window_->screen()->availableGeometry().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() != QSize(913, 613); }));
    EXPECT_TRUE(window_->windowState() & Qt::WindowMaximized);
    // The fixed size is released, so that the window system may give it the whole screen.
    EXPECT_LE(window_->minimumWidth(), 225);
    EXPECT_LE(window_->minimumHeight(), 1);
    EXPECT_EQ(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_LE(window_->width(), screen.width());
    EXPECT_GE(window_->width(), screen.width() - 10);  // the frame may take a few pixels
    EXPECT_EQ(p7->geometry(), QRect(0, 0, 225, window_->height()));
    EXPECT_EQ(area->mapTo(window_.get(), QPoint(0, 0)), QPoint(225, 0));
    EXPECT_EQ(area->size(), QSize(window_->width() - 225, window_->height()));

    const int before = Refreshes();
    QTest::mouseClick(Control<QRadioButton>(QStringLiteral("R1")), Qt::LeftButton);
    EXPECT_EQ(Refreshes(), before + 1);
    const QImage shown = Shown();
    EXPECT_EQ(shown.size(), area->size());
    // Drawn for the grown size: the towns at a fifth, two, three and four fifths of its width on
    // a third of its height, the kept picture's result lines hanging from its own anchor.
    const QImage kept = test::ReferenceImage(QStringLiteral("defaults_usable"));
    for (int town = 1; town <= 4; ++town) {
        SCOPED_TRACE(town);
        EXPECT_EQ(shown.pixelColor(town * (area->width() / 5), area->height() / 3),
                  QColor(255, 255, 0));
    }
    EXPECT_EQ(test::DifferingPixels(shown, test::MovedResultLines(kept, area->size()),
                                    test::ResultLinesRegion(area->size())),
              0);

    window_->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() == QSize(913, 613); }));
    EXPECT_EQ(window_->minimumSize(), QSize(913, 613));
    EXPECT_EQ(window_->maximumSize(), QSize(913, 613));
    EXPECT_EQ(area->size(), QSize(688, 613));
    QTest::mouseClick(Control<QPushButton>(QStringLiteral("D5")), Qt::LeftButton);
    EXPECT_EQ(test::DifferingPixels(Shown(), kept), 0);
}

// A window system may hand the normal window another size (a Wayland compositor's size for the
// state it leaves arrives after the state); the window takes its fixed size back.
TEST_F(ShownWindow, ANormalWindowGivenAnotherSizeTakesItsFixedSizeBack) {
    ShowActive();
    const struct {
        const char* name;
        QSize given;
    } cases[] = {
        {"larger, as a compositor's tile", QSize(1196, 771)},
        {"one pixel wider", QSize(914, 613)},
        {"one pixel lower", QSize(913, 612)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window system's own resize, as the platform reports it to the widget.
        window_->windowHandle()->resize(c.given);
        const auto fixedAgain = [&] {
            return window_->size() == QSize(913, 613) &&
                   window_->windowHandle()->size() == QSize(913, 613);
        };
        ASSERT_TRUE(QTest::qWaitFor(fixedAgain, 2000))
            << window_->width() << " x " << window_->height() << ", its window "
            << window_->windowHandle()->width() << " x " << window_->windowHandle()->height();
        EXPECT_EQ(window_->minimumSize(), QSize(913, 613));
        EXPECT_EQ(window_->maximumSize(), QSize(913, 613));
    }
}

// Qt's own title bar on Wayland maximises the window through its QWindow, not through the widget,
// and the compositor's answer brings the maximised size before the widget learns of the state:
// the size is free at once, so that the window can take what a compositor insists on.
TEST_F(ShownWindow, MaximisedThroughItsWindowHandleItFreesItsSizeAtOnce) {
    ShowActive();
    ASSERT_EQ(window_->maximumSize(), QSize(913, 613));
    window_->windowHandle()->setWindowStates(Qt::WindowMaximized);
    EXPECT_FALSE(window_->windowState() & Qt::WindowMaximized) << "the widget does not know yet";
    EXPECT_EQ(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_LE(window_->minimumWidth(), 225);
    EXPECT_LE(window_->minimumHeight(), 1);
}

}  // namespace
}  // namespace braess
