// The real window on the offscreen platform, driven by simulated clicks and keys: which events
// refresh, what the picture area shows, and the error boxes.

#include "window/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QExposeEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "tests/support/pending_events.h"
#include "tests/support/reference_pictures.h"
#include "window/classic_look.h"
#include "window/spin_field.h"
#include "window_fixture.h"

namespace braess {
namespace {

const QSize kPictureSize(688, 613);

const std::vector<QString> kClosedLines = {"auf ABD = 2750 (86 min)", "auf ACD = 3250 (86 min)"};
const std::vector<QString> kUsableLines = {"auf ABD = 1174 (100 min)", "auf ACD = 1916 (100 min)",
                                           "auf ABCD = 2910 (100 min)"};

// Closes every error box as soon as it is the active modal widget, noting what it showed.
class BoxCloser {
  public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QString shownText;  // what the box's label holds, and how it reads it
        Qt::TextFormat shownFormat;
        QFont shownFont;
    };

    // onOpen runs while the box is open, before it is closed.
    explicit BoxCloser(std::function<void()> onOpen = {}) : onOpen_(std::move(onOpen)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { CloseOpenBox(); });
        timer_.start(5);
    }

    std::vector<Box> boxes;

  private:
    void CloseOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                         label != nullptr ? label->text() : QString(),
                         label != nullptr ? label->textFormat() : Qt::AutoText,
                         label != nullptr ? label->font() : QFont()});
        if (onOpen_) {
            onOpen_();
        }
        box->button(QMessageBox::Ok)->click();
    }

    std::function<void()> onOpen_;
    QTimer timer_;
};

// The shown-window fixture with this file's own ways in: a window shown without being made the
// active one, its controls by plain names, the picture a refresh makes, and exposures.
class WindowTest : public test::ShownWindow {
  protected:
    void Show() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Refreshes() > 0; }));
    }

    template <typename T>
    T* Control(const char* name) {
        return ShownWindow::Control<T>(QString::fromLatin1(name));
    }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }
    // The driver count's edit, where its text is typed.
    QLineEdit* DriverEdit() {
        SpinField* field = Control<SpinField>("Rx5");
        return field != nullptr ? field->lineEdit() : nullptr;
    }
    QWidget* PictureArea() { return Control<QWidget>("PB4"); }

    // The kept picture of that name (tests/picture/reference), drawn in the fixture's German
    // locale.
    static QImage Kept(const char* name) { return test::ReferenceImage(QString::fromLatin1(name)); }

    // An exposure of part of the window (in its coordinates) as the window system reports one:
    // uncovered, restored from minimised, mapped again.
    void Expose(const QRect& part) {
        QExposeEvent exposure{QRegion(part)};
        QCoreApplication::sendEvent(window_->windowHandle(), &exposure);
        EXPECT_TRUE(test::DeliverPendingEvents());  // a report it posted has come and gone
    }
};

// Shows the result lines of the picture match the expected texts.
int ResultLinesDiffer(const QImage& shown, const std::vector<QString>& closed,
                      const std::vector<QString>& usable) {
    const QImage lines =
        test::ExpectedTexts(kPictureSize, test::ResultLineTexts(kPictureSize, closed, usable));
    return test::DifferingPixels(shown, lines, test::ResultLinesRegion(kPictureSize));
}

TEST_F(WindowTest, HasItsControlsOnTheirPanelsWithTheirTextsAndDefaults) {
    EXPECT_EQ(window_->objectName(), QStringLiteral("pformx11"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Braess-Paradoxon"));
    EXPECT_EQ(window_->minimumSize(), QSize(913, 613));
    EXPECT_EQ(window_->maximumSize(), QSize(913, 613));

    const std::pair<const char*, const char*> panels[] = {
        {"P8", "pformx11"}, {"P15", "P8"},    {"braess", "P15"},
        {"P7", "braess"},   {"P9", "braess"}, {"PB4", "P9"},
    };
    for (const auto& [panel, parent] : panels) {
        SCOPED_TRACE(panel);
        QWidget* widget = Control<QWidget>(panel);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(parent));
    }

    const std::pair<const char*, const char*> edits[] = {
        {"ed1", "12"}, {"ed2", "0"},  {"ed3", "1"}, {"ed4", "50"}, {"ed5", "1"},
        {"ed6", "50"}, {"ed7", "10"}, {"ed8", "0"}, {"ed9", "1"},  {"ed10", "0"},
    };
    for (const auto& [name, text] : edits) {
        SCOPED_TRACE(name);
        QLineEdit* edit = Edit(name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromLatin1(text));
        EXPECT_EQ(edit->parentWidget()->objectName(), QStringLiteral("P7"));
    }
    SpinField* drivers = Control<SpinField>("Rx5");
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(drivers->text(), QStringLiteral("6000"));
    EXPECT_EQ(drivers->parentWidget()->objectName(), QStringLiteral("P7"));

    const QString blanks(16, u' ');
    const std::pair<const char*, QString> labels[] = {
        {"L17", "Straßennetz"},
        {"L18", "Zeitfunktionen in x Tausend"},
        {"L19", "t(AB) =" + blanks + "x +"},
        {"L20", "t(AC) =" + blanks + "x +"},
        {"L21", "t(BD) =" + blanks + "x +"},
        {"L22", "t(CD) =" + blanks + "x +"},
        {"L23", "t(BC) =" + blanks + "x +"},
        {"L24", "Gesamtzahl der Autofahrer"},
    };
    for (const auto& [name, text] : labels) {
        SCOPED_TRACE(name);
        QLabel* label = Control<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
    }
    QLabel* explanation = Control<QLabel>("L25");
    ASSERT_NE(explanation, nullptr);
    const QStringList lines = explanation->text().split(u'\n');
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], QStringLiteral("Vier Städte A, B, C und D sind "));
    EXPECT_EQ(lines[10], QStringLiteral(" "));
    EXPECT_EQ(lines[14], QStringLiteral("erhöhen."));

    QRadioButton* r1 = Control<QRadioButton>("R1");
    QRadioButton* r2 = Control<QRadioButton>("R2");
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->text(), QStringLiteral("Straße BC benutzbar"));
    EXPECT_EQ(r2->text(), QStringLiteral("Straße BC gesperrt "));
    EXPECT_FALSE(r1->isChecked());
    EXPECT_TRUE(r2->isChecked());
    QPushButton* d5 = Control<QPushButton>("D5");
    ASSERT_NE(d5, nullptr);
    EXPECT_EQ(d5->text(), QStringLiteral("Berechnung"));

    EXPECT_EQ(Refreshes(), 0) << "setting the defaults refreshes nothing";
    Show();
    EXPECT_EQ(PictureArea()->size(), kPictureSize);
    EXPECT_EQ(PictureArea()->mapTo(window_.get(), QPoint(0, 0)), QPoint(225, 0));
}

TEST_F(WindowTest, FirstPaintShowsTheClosedRoadPictureOfTheDefaults) {
    Show();
    const QImage shown = Shown();
    EXPECT_EQ(test::DifferingPixels(shown, Kept("defaults_closed")), 0);
    EXPECT_EQ(ResultLinesDiffer(shown, kClosedLines, {}), 0);
}

TEST_F(WindowTest, CheckingR1ShowsTheUsableRoadAndR2TheClosedRoadAgain) {
    Show();
    const int before = Refreshes();
    QTest::mouseClick(Control<QRadioButton>("R1"), Qt::LeftButton);
    EXPECT_EQ(Refreshes(), before + 1);
    QImage shown = Shown();
    EXPECT_EQ(test::DifferingPixels(shown, Kept("defaults_usable")), 0);
    EXPECT_EQ(ResultLinesDiffer(shown, kClosedLines, kUsableLines), 0);

    QTest::mouseClick(Control<QRadioButton>("R2"), Qt::LeftButton);
    EXPECT_EQ(Refreshes(), before + 2);
    shown = Shown();
    EXPECT_EQ(test::DifferingPixels(shown, Kept("defaults_closed")), 0);
    EXPECT_EQ(ResultLinesDiffer(shown, kClosedLines, {}), 0);
}

TEST_F(WindowTest, TypingInTheEditsOrClickingTheCheckedButtonRunsNothing) {
    Show();
    const int before = Refreshes();
    QTest::mouseClick(Control<QRadioButton>("R2"), Qt::LeftButton);
    QTest::keyClick(Edit("ed1"), Qt::Key_End);
    QTest::keyClicks(Edit("ed1"), "5");               // "125"
    QTest::keyClick(Edit("ed1"), Qt::Key_Backspace);  // "12" again
    QTest::keyClick(Edit("ed2"), Qt::Key_Home);
    QTest::keyClicks(Edit("ed2"), "-1,5E2");  // "-1,5E20"
    ASSERT_TRUE(test::DeliverPendingEvents());
    EXPECT_EQ(Refreshes(), before);
    EXPECT_EQ(test::DifferingPixels(Shown(), Kept("defaults_closed")), 0);

    // The typed values count at the next refresh.
    QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
    EXPECT_EQ(Refreshes(), before + 1);
    EXPECT_EQ(Edit("ed2")->text(), QStringLiteral("-1,5E20"));
    EXPECT_EQ(test::DifferingPixels(Shown(), Kept("bab_minus_1_5E20_closed")), 0);
    EXPECT_GT(test::DifferingPixels(Shown(), Kept("defaults_closed")), 0);
}

TEST_F(WindowTest, EveryChangeOfTheDriverCountRefreshesWithTheTextThen) {
    Show();
    QLineEdit* drivers = DriverEdit();
    std::vector<QString> texts;
    std::vector<QImage> pictures;
    // One input at a time; every refresh it shows is noted with the count's text and the
    // picture on the screen after it.
    const auto input = [&](const std::function<void()>& act) {
        const int before = Refreshes();
        act();
        for (int refresh = before; refresh < Refreshes(); ++refresh) {
            texts.push_back(drivers->text());
            pictures.push_back(Shown());
        }
    };
    const auto backspace = [&] { QTest::keyClick(drivers, Qt::Key_Backspace); };
    drivers->setFocus();
    drivers->selectAll();
    for (const char digit : {'7', '0', '0', '0'}) {
        input([&] { QTest::keyClick(drivers, digit); });
    }
    input(backspace);
    input(backspace);
    input([&] { drivers->setText("70"); });  // unchanged text: no refresh
    input(backspace);
    input(backspace);  // empty: reads as 50

    const std::vector<QString> expected = {"7", "70", "700", "7000", "700", "70", "7", ""};
    ASSERT_EQ(texts, expected);
    // With BC closed n thousand drivers split so that 13·s + 50 = 11·(n - s) + 50: s = 11·n / 24
    // on ABD, the rest on ACD, both in 13·s + 50 minutes.
    //   n = 0.007: 3.21 and 3.79 cars, 50.04 min; 0.07: 32.08 and 37.92, 50.42 min;
    //   0.7: 320.83 and 379.17, 54.17 min; 7: 3208.33 and 3791.67, 91.71 min;
    //   "" reads as 50: n = 0.05: 22.92 and 27.08, 50.30 min.
    const std::map<QString, std::vector<QString>> lines = {
        {"7", {"auf ABD = 3 (50 min)", "auf ACD = 4 (50 min)"}},
        {"70", {"auf ABD = 32 (50 min)", "auf ACD = 38 (50 min)"}},
        {"700", {"auf ABD = 321 (54 min)", "auf ACD = 379 (54 min)"}},
        {"7000", {"auf ABD = 3208 (92 min)", "auf ACD = 3792 (92 min)"}},
        {"", {"auf ABD = 23 (50 min)", "auf ACD = 27 (50 min)"}},
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(ResultLinesDiffer(pictures[i], lines.at(texts[i]), {}), 0);
    }
}

struct BoxCase {
    const char* name;
    QLocale locale;
    std::vector<std::pair<const char*, const char*>> edits;
    const char* text;
};

TEST_F(WindowTest, AFailedClickShowsItsErrorBoxAndKeepsThePreviousPicture) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const BoxCase cases[] = {
        {"not a number", german, {{"ed1", "abc"}}, "'abc' ist kein gültiger Gleitkommawert."},
        {"slopes first: ed9 empty before ed2 'x'",
         german,
         {{"ed2", "x"}, {"ed9", ""}},
         "'' ist kein gültiger Gleitkommawert."},
        {"beyond the double range", german, {{"ed1", "1E400"}}, "Gleitkommaüberlauf."},
        {"zero slopes",
         german,
         {{"ed1", "0"}, {"ed3", "0"}, {"ed5", "0"}, {"ed7", "0"}},
         "Ungültige Gleitkommaoperation."},
        {"zero slopes, ed4 60",
         german,
         {{"ed1", "0"}, {"ed3", "0"}, {"ed5", "0"}, {"ed7", "0"}, {"ed4", "60"}},
         "Gleitkommadivision durch Null."},
        {"minutes overflow while drawing",
         german,
         {{"ed2", "1,7E308"}, {"ed4", "1,7E308"}, {"ed6", "1,7E308"}, {"ed8", "1,7E308"}},
         "Gleitkommaüberlauf."},
        {"comma in the C locale",
         QLocale::c(),
         {{"ed2", "0,5"}},
         "'0,5' ist kein gültiger Gleitkommawert."},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        NewWindow();
        Show();
        const QImage before = Shown();
        const int refreshesBefore = Refreshes();
        for (const auto& [name, text] : c.edits) {
            Edit(name)->setText(QString::fromUtf8(text));
        }
        EXPECT_EQ(Refreshes(), refreshesBefore);

        BoxCloser closer;
        QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
        EXPECT_EQ(Refreshes(), refreshesBefore) << "a failed click paints nothing";
        ASSERT_EQ(closer.boxes.size(), 1u);
        EXPECT_EQ(closer.boxes[0].text.toStdString(), c.text);
        EXPECT_EQ(closer.boxes[0].title, QApplication::applicationName());
        EXPECT_EQ(closer.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(closer.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(test::DifferingPixels(Shown(), before), 0);
    }
}

// The window has its own font, but Qt's boxes (and menus) are in the desktop's, as in any
// other program: making the window leaves the application's font as the desktop gave it.
TEST_F(WindowTest, ABoxIsInTheDesktopsFontNotTheWindows) {
    const auto described = [](const QFont& font) { return font.toString().toStdString(); };
    const std::string desktopFont =
        described(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    ASSERT_NE(desktopFont, described(WindowFont()));
    EXPECT_EQ(described(QGuiApplication::font()), desktopFont);
    Show();
    Edit("ed1")->setText(QStringLiteral("abc"));

    BoxCloser closer;
    QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
    ASSERT_EQ(closer.boxes.size(), 1u);
    EXPECT_EQ(described(closer.boxes[0].shownFont), desktopFont);
    EXPECT_EQ(described(QGuiApplication::font()), desktopFont);
}

TEST_F(WindowTest, AThemeChangeBringsTheBoxesTheDesktopsFontAgain) {
    const auto described = [](const QFont& font) { return font.toString().toStdString(); };
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    Show();
    // Stands for the font the desktop had before it changed.
    QGuiApplication::setFont(WindowFont());
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(window_->windowHandle(), &themeChange);
    const std::string applicationFont = described(QGuiApplication::font());
    QGuiApplication::setFont(desktopFont);
    EXPECT_EQ(applicationFont, described(desktopFont));
}

TEST_F(WindowTest, ABoxShowsTheTypedTextCharacterForCharacter) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string typed;
        std::string text;
    };
    const Case cases[] = {
        {"letters", "abc", "'abc' ist kein gültiger Gleitkommawert."},
        {"tags", "<b>x</b>y", "'<b>x</b>y' ist kein gültiger Gleitkommawert."},
        {"entity", "a&amp;b", "'a&amp;b' ist kein gültiger Gleitkommawert."},
        {"less than", "1<2", "'1<2' ist kein gültiger Gleitkommawert."},
        {"empty", "", "'' ist kein gültiger Gleitkommawert."},
        // A pasted NUL character does not end the text the box quotes.
        {"NUL between digits", "1"s + '\0' + "5",
         "'1"s + '\0' + "5' ist kein gültiger Gleitkommawert."},
        {"NUL first", '\0' + "abc"s, "'"s + '\0' + "abc' ist kein gültiger Gleitkommawert."},
        {"lone NUL", "\0"s, "'\0' ist kein gültiger Gleitkommawert."s},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit("ed1")->setText(QString::fromStdString(c.typed));
        ASSERT_EQ(Edit("ed1")->text().toStdString(), c.typed);
        BoxCloser closer;
        QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
        ASSERT_EQ(closer.boxes.size(), 1u);
        EXPECT_EQ(closer.boxes[0].text.toStdString(), c.text);
        EXPECT_EQ(closer.boxes[0].shownText.toStdString(), c.text);
        EXPECT_EQ(closer.boxes[0].shownFormat, Qt::PlainText);
    }
}

// However long a number's text, it is read whole: 12 behind tens of thousands of zeros is the
// default slope, where a text cut at Qt's usual 32767 characters would read 1 or 0.
TEST_F(WindowTest, ANumberIsReadWholeHoweverLongItsText) {
    Show();
    for (const int length : {32767, 32768, 32769, 100000}) {
        SCOPED_TRACE(length);
        const QString text = QString(length - 2, QLatin1Char('0')) + QStringLiteral("12");
        Edit("ed1")->setText(text);
        ASSERT_EQ(Edit("ed1")->text().size(), length);
        Edit("ed1")->setText(QStringLiteral("1"));
        Edit("ed1")->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(Edit("ed1"), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Edit("ed1")->text(), text);

        BoxCloser closer;
        QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
        EXPECT_TRUE(closer.boxes.empty());
        EXPECT_EQ(test::DifferingPixels(Shown(), Kept("defaults_closed")), 0);
    }
}

TEST_F(WindowTest, ReadsNumbersInTheLocaleNotation) {
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        NewWindow();
        Show();
        const QString half = QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("5");
        Edit("ed10")->setText(half);
        BoxCloser closer;
        QTest::mouseClick(Control<QRadioButton>("R1"), Qt::LeftButton);
        EXPECT_TRUE(closer.boxes.empty());
        // t(BC) = x + 0.5: the three routes in equal time T with p1 on ABD, p2 on ACD, p3 on
        // ABCD, p1 + p2 + p3 = 6: p1 = 1.2126, p2 = 1.9491, p3 = 2.8383 thousand, T = 99.82
        // (with t(BC) = x they are 1174, 1916 and 2910 cars in 100.18 min, with x + 5 1563,
        // 2246 and 2192 cars in 96.62 min).
        EXPECT_EQ(ResultLinesDiffer(Shown(), kClosedLines,
                                    {"auf ABD = 1213 (100 min)", "auf ACD = 1949 (100 min)",
                                     "auf ABCD = 2838 (100 min)"}),
                  0);
    }
}

TEST_F(WindowTest, EachFailedChangeShowsItsOwnBox) {
    Show();
    const QImage before = Shown();
    Edit("ed1")->setText("abc");
    BoxCloser closer;
    QLineEdit* drivers = DriverEdit();
    drivers->setFocus();
    drivers->selectAll();
    const int refreshesBefore = Refreshes();
    QTest::keyClicks(drivers, "70");
    EXPECT_EQ(Refreshes(), refreshesBefore) << "a failed change paints nothing";
    ASSERT_EQ(closer.boxes.size(), 2u);
    for (const BoxCloser::Box& box : closer.boxes) {
        EXPECT_EQ(box.text.toStdString(), "'abc' ist kein gültiger Gleitkommawert.");
    }
    EXPECT_EQ(test::DifferingPixels(Shown(), before), 0);
}

TEST_F(WindowTest, AFailedRepaintPaintsWhiteAndReportsAfterwardsWithoutSettingOffMore) {
    Show();
    std::vector<QImage> shownWhileOpen;
    BoxCloser closer([&] { shownWhileOpen.push_back(Shown()); });
    const auto repaint = [&](const QRect& rect) {
        const int before = Refreshes();
        PictureArea()->update(rect);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Refreshes() > before; }));
        EXPECT_TRUE(test::DeliverPendingEvents());  // a report it posted has come and gone
    };
    const QRect whole(QPoint(0, 0), kPictureSize);
    const QRect part(10, 20, 100, 50);
    QImage white(kPictureSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QImage defaults = Kept("defaults_closed");

    Edit("ed1")->setText("abc");
    repaint(part);
    ASSERT_EQ(closer.boxes.size(), 1u);
    EXPECT_EQ(closer.boxes[0].text.toStdString(), "'abc' ist kein gültiger Gleitkommawert.");
    // The box came after the paint: the part was already white, the rest kept the picture.
    ASSERT_EQ(shownWhileOpen.size(), 1u);
    EXPECT_EQ(test::DifferingPixels(shownWhileOpen[0], white, part), 0);
    EXPECT_EQ(test::DifferingPixels(shownWhileOpen[0], defaults, QRect(0, 100, 688, 513)), 0);

    repaint(whole);
    EXPECT_EQ(closer.boxes.size(), 1u) << "the same failure again is not reported";
    EXPECT_EQ(test::DifferingPixels(Shown(), white), 0);

    Edit("ed1")->setText("abd");
    repaint(whole);
    ASSERT_EQ(closer.boxes.size(), 2u) << "a new message is";
    EXPECT_EQ(closer.boxes[1].text.toStdString(), "'abd' ist kein gültiger Gleitkommawert.");

    QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
    EXPECT_EQ(closer.boxes.size(), 3u) << "a click is always reported";
    repaint(whole);
    EXPECT_EQ(closer.boxes.size(), 3u) << "and its failure is not repeated by a repaint";

    Edit("ed1")->setText("12");
    repaint(whole);
    EXPECT_EQ(closer.boxes.size(), 3u);
    EXPECT_EQ(test::DifferingPixels(Shown(), defaults), 0)
        << "a successful repaint shows the picture";

    Edit("ed1")->setText("abd");
    repaint(whole);
    EXPECT_EQ(closer.boxes.size(), 4u) << "after a success the same failure is news again";
}

// While a failed repaint leaves the picture area white, a screen reader hears that it shows no
// result; the next good picture brings its result lines back. A failed click keeps the picture
// shown, and with it its description.
TEST_F(WindowTest, AFailedRepaintIsDescribedAsNoResultUntilTheNextGoodPicture) {
    Show();
    BoxCloser closer;
    const QString noResult =
        QStringLiteral("Kein Ergebnis: die Eingaben ließen sich nicht berechnen.");
    const QString closed =
        QStringLiteral("Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)\n"
                       "Autos je Straße\nauf AB = 2750\nauf AC = 3250\nauf BD = 2750\nauf CD = 3250");
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(PictureArea());
    ASSERT_NE(picture, nullptr);
    const auto repaint = [&] {
        const int before = Refreshes();
        PictureArea()->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Refreshes() > before; }));
        EXPECT_TRUE(test::DeliverPendingEvents());  // a report it posted has come and gone
    };
    const auto click = [&] { QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton); };
    struct Step {
        const char* name;
        const char* ed1;
        std::function<void()> refresh;
        QString description;
    };
    const Step steps[] = {
        {"a good repaint", "12", repaint, closed},
        {"a failed repaint", "abc", repaint, noResult},
        {"a failed click after it", "abd", click, noResult},
        {"a good click", "12", click, closed},
        {"a failed click keeps the picture", "abc", click, closed},
        {"a failed repaint again", "abc", repaint, noResult},
        {"a good repaint after it", "12", repaint, closed},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Edit("ed1")->setText(QString::fromLatin1(step.ed1));
        step.refresh();
        EXPECT_EQ(PictureArea()->accessibleDescription(), step.description);
        EXPECT_EQ(picture->text(QAccessible::Description), step.description);
    }
    // The failed repaint, both failed clicks; the second failed repaint repeats the click's.
    EXPECT_EQ(closer.boxes.size(), 3u);
}

// What the picture area reads as text is what it shows: a failed click or change leaves the
// picture and its text; a failed repaint whitens the part it was to paint, whose texts are then
// read no more, and the texts elsewhere still are until none is left.
TEST_F(WindowTest, ThePictureAreasTextIsWhatItShowsAfterFailures) {
    Show();
    BoxCloser closer;
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(PictureArea());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->textInterface(), nullptr);
    const auto text = [&] {
        QAccessibleTextInterface* reading = picture->textInterface();
        return reading->text(0, reading->characterCount());
    };
    // The picture's rows from the top: the counts and towns, then the caption beside the first
    // route line (cells from y 408), then the second route line (cells from y 433).
    const QString upToFirstLine = QStringLiteral(
        "3250\n2750 B 3250 D\nA C\n2750\nAutos ohne Benutzung BC auf ABD = 2750 (86 min)");
    const QString whole = upToFirstLine + QStringLiteral("\nauf ACD = 3250 (86 min)");
    const QString noResult =
        QStringLiteral("Kein Ergebnis: die Eingaben ließen sich nicht berechnen.");
    const auto repaint = [&](const QRect& part) {
        const int before = Refreshes();
        PictureArea()->update(part);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Refreshes() > before; }));
        EXPECT_TRUE(test::DeliverPendingEvents());  // a report it posted has come and gone
    };
    const auto click = [&] { QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton); };
    const QRect everything(QPoint(0, 0), kPictureSize);
    struct Step {
        const char* name;
        const char* ed1;
        std::function<void()> refresh;
        QString text;
    };
    const Step steps[] = {
        {"a good click", "12", click, whole},
        {"a failed click keeps the picture and its text", "abc", click, whole},
        {"a failed repaint below the first route line", "abc",
         [&] { repaint(QRect(0, 430, 688, 183)); }, upToFirstLine},
        {"a failed click after it", "abc", click, upToFirstLine},
        {"a failed repaint of the rest", "abc", [&] { repaint(QRect(0, 0, 688, 430)); }, noResult},
        {"a good repaint", "12", [&] { repaint(everything); }, whole},
        {"a failed repaint of everything", "abc", [&] { repaint(everything); }, noResult},
        {"a good click after it", "12", click, whole},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Edit("ed1")->setText(QString::fromLatin1(step.ed1));
        step.refresh();
        EXPECT_EQ(text(), step.text);
    }
}

// The window system exposes parts of the window without asking for a paint; every exposure
// that reaches the picture area refreshes it with the values typed since, and a failing one
// paints white and reports under the same rule as any repaint.
TEST_F(WindowTest, EveryExposureOfThePictureAreaRefreshesIt) {
    Show();
    QTest::mouseClick(Control<QRadioButton>("R1"), Qt::LeftButton);
    ASSERT_TRUE(test::DeliverPendingEvents());
    const QRect inputPanel(0, 0, 225, 613);
    const QRect wholeWindow(0, 0, 913, 613);
    // Across the top of the arc AC and its label, which differ between the two pictures.
    const QRect partInWindow(325, 20, 150, 60);  // (100, 20, 150 x 60) of the picture area
    const QRect part(100, 20, 150, 60);
    const QRect whole(QPoint(0, 0), kPictureSize);
    QImage white(kPictureSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QImage defaults = Kept("defaults_usable");
    const QImage huge = Kept("bab_1E20_usable");  // ed2 "1E20"
    ASSERT_GT(test::DifferingPixels(defaults, huge, part), 0);
    // What a partly exposed picture shows: the exposed part from one picture, the rest from the
    // one before.
    const auto within = [](const QImage& inside, const QRect& rect, const QImage& outside) {
        QImage combined = outside.convertToFormat(QImage::Format_RGB32);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                combined.setPixel(x, y, inside.pixel(x, y));
            }
        }
        return combined;
    };

    struct Step {
        const char* name;
        const char* ed2;
        QRect exposed;
        int refreshes;
        size_t boxes;
        QImage shown;
    };
    const Step steps[] = {
        {"typing alone changes nothing", "1E20", QRect(), 0, 0, defaults},
        {"the input panel alone exposed", "1E20", inputPanel, 0, 0, defaults},
        {"the whole window exposed", "1E20", wholeWindow, 1, 0, huge},
        {"a part of the picture exposed", "0", partInWindow, 1, 0, within(defaults, part, huge)},
        {"failing: the exposed part white", "x", wholeWindow, 1, 1, white},
        {"failing again: no second box", "x", wholeWindow, 1, 1, white},
        {"failing again, partly: no box", "x", partInWindow, 1, 1, white},
        {"readable again", "0", wholeWindow, 1, 1, defaults},
    };
    BoxCloser closer;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Edit("ed2")->setText(QString::fromLatin1(step.ed2));
        const int before = Refreshes();
        if (!step.exposed.isNull()) {
            Expose(step.exposed);
        }
        EXPECT_EQ(Refreshes(), before + step.refreshes);
        EXPECT_EQ(closer.boxes.size(), step.boxes);
        EXPECT_EQ(test::DifferingPixels(Shown(), step.shown, whole), 0);
    }
    ASSERT_FALSE(closer.boxes.empty());
    EXPECT_EQ(closer.boxes[0].text.toStdString(), "'x' ist kein gültiger Gleitkommawert.");
}

TEST_F(WindowTest, AClickRefreshesOnceAndItsPaintRunsNoSecondRefresh) {
    Show();
    ASSERT_TRUE(test::DeliverPendingEvents());
    const int before = Refreshes();
    Edit("ed2")->setText("-1,5E20");
    QTest::mouseClick(Control<QPushButton>("D5"), Qt::LeftButton);
    ASSERT_TRUE(test::DeliverPendingEvents());
    EXPECT_EQ(Refreshes(), before + 1);
    EXPECT_EQ(test::DifferingPixels(Shown(), Kept("bab_minus_1_5E20_closed")), 0);
}

TEST_F(WindowTest, IsCentredOnThePrimaryScreenWhenFirstShown) {
    window_->move(50, 70);
    Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window_->frameGeometry().topLeft(),
              CentredPosition(screen, window_->frameGeometry().size()));
}

}  // namespace
}  // namespace braess
