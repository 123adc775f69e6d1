// The window under desktop themes that hand the application another palette, set before the
// window is built: the texts the window writes on colours it fixes itself (the labels and the
// radio buttons' texts on the input panel's grey, the towns' letters on the picture's white)
// are readable there, in the desktop's window-text colour where that is readable and in black
// where it is not; the controls that paint their own faces keep the desktop's colours.
// The expected colours are worked out by hand from the contrast ratios of WCAG 2
// (picture/readable_colour_test.cpp lists them): on (240, 240, 240) grey 109 is readable
// (4.54 : 1) and grey 110 is not (4.47 : 1); on white grey 118 is (4.54 : 1) and 119 is not
// (4.48 : 1); white, (238, 238, 236) and (252, 252, 252) are readable on neither.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <string>

#include "picture/readable_colour.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/reference_pictures.h"
#include "window/spin_field.h"
#include "window_fixture.h"

namespace braess {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kInputPanel(240, 240, 240);
const QColor kNavy(0, 0, 128);

// A desktop palette: the roles the window and its controls paint with.
struct Desktop {
    QColor window;
    QColor windowText;
    QColor base;
    QColor text;
    QColor button;
    QColor buttonText;
};

struct ThemeCase {
    std::string name;
    std::optional<Desktop> desktop;  // none: the application's palette as the platform gives it
    QColor panelText;                // the labels' and radio buttons' texts on the input panel
    QColor letters;                  // the towns' letters on the picture's white
};

void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.name;
}

Rgb RgbOf(const QColor& colour) {
    return Rgb{colour.red(), colour.green(), colour.blue()};
}

// A light desktop whose window text is the given colour.
Desktop LightWith(const QColor& windowText) {
    return Desktop{QColor(239, 239, 239), windowText, kWhite, kBlack,
                   QColor(239, 239, 239), kBlack};
}

const ThemeCase kThemes[] = {
    {"Default", std::nullopt, kBlack, kBlack},
    // GNOME's Adwaita dark, as Qt's GTK platform theme hands it over.
    {"AdwaitaDark",
     Desktop{QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45), kWhite,
             QColor(53, 53, 53), QColor(238, 238, 236)},
     kBlack, kBlack},
    {"HighContrastDark", Desktop{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}, kBlack, kBlack},
    // KDE Plasma's Breeze Dark.
    {"BreezeDark",
     Desktop{QColor(49, 54, 59), QColor(252, 252, 252), QColor(35, 38, 41), QColor(252, 252, 252),
             QColor(49, 54, 59), QColor(252, 252, 252)},
     kBlack, kBlack},
    // A readable dark window text is followed, not replaced.
    {"LightWithDarkBlueText", LightWith(QColor(0, 0, 139)), QColor(0, 0, 139), QColor(0, 0, 139)},
    {"Grey109ReadableOnBoth", LightWith(QColor(109, 109, 109)), QColor(109, 109, 109),
     QColor(109, 109, 109)},
    {"Grey110OnlyReadableOnWhite", LightWith(QColor(110, 110, 110)), kBlack, QColor(110, 110, 110)},
    {"Grey118OnlyReadableOnWhite", LightWith(QColor(118, 118, 118)), kBlack, QColor(118, 118, 118)},
    {"Grey119ReadableOnNeither", LightWith(QColor(119, 119, 119)), kBlack, kBlack},
};

class DesktopThemeTest : public test::ShownWindow, public testing::WithParamInterface<ThemeCase> {
  protected:
    void SetUp() override {
        platformPalette_ = QApplication::palette();
        if (const std::optional<Desktop>& desktop = GetParam().desktop) {
            QPalette palette = platformPalette_;
            palette.setColor(QPalette::Window, desktop->window);
            palette.setColor(QPalette::WindowText, desktop->windowText);
            palette.setColor(QPalette::Base, desktop->base);
            palette.setColor(QPalette::Text, desktop->text);
            palette.setColor(QPalette::Button, desktop->button);
            palette.setColor(QPalette::ButtonText, desktop->buttonText);
            QApplication::setPalette(palette);
        }
        test::ShownWindow::SetUp();  // builds the window under that palette
    }
    void TearDown() override {
        test::ShownWindow::TearDown();
        QApplication::setPalette(platformPalette_);
    }

    QPalette platformPalette_;
};

TEST_P(DesktopThemeTest, InputPanelTextsAreReadableOnItsGrey) {
    const ThemeCase& c = GetParam();
    ShowActive();
    const QImage shot = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const char* name : {"L25", "R1", "R2", "L18", "L19", "L20", "L21", "L22", "L23", "L24"}) {
        SCOPED_TRACE(name);
        QWidget* control = Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        const QColor text = control->palette().color(QPalette::WindowText);
        EXPECT_EQ(text.rgb(), c.panelText.rgb());
        EXPECT_GE(ContrastRatio(RgbOf(text), RgbOf(kInputPanel)), 4.5);
        if (qobject_cast<QLabel*>(control) != nullptr) {
            // Written on the screen in that colour: its stems are whole pixels of it.
            const QRect place(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
            int inTextColour = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    inTextColour += (shot.pixel(x, y) & 0xFFFFFF) == (text.rgb() & 0xFFFFFF);
                }
            }
            EXPECT_GT(inTextColour, 4);
        }
    }
    // The heading keeps its navy.
    EXPECT_EQ(Control(QStringLiteral("L17"))->palette().color(QPalette::WindowText), kNavy);
}

TEST_P(DesktopThemeTest, ControlsWithTheirOwnFacesKeepTheDesktopsColours) {
    ShowActive();
    const QPalette desktop = QApplication::palette();
    for (const char* name : {"ed1", "ed10", "Rx5"}) {
        SCOPED_TRACE(name);
        QWidget* control = Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->palette().color(QPalette::Base), desktop.color(QPalette::Base));
        EXPECT_EQ(control->palette().color(QPalette::Text), desktop.color(QPalette::Text));
    }
    for (const char* name : {"D5", "Rx5"}) {
        SCOPED_TRACE(name);
        QWidget* control = Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->palette().color(QPalette::Button), desktop.color(QPalette::Button));
        EXPECT_EQ(control->palette().color(QPalette::ButtonText),
                  desktop.color(QPalette::ButtonText));
    }
}

// The towns' letters of the default picture, 688 x 613: column 137, row 204; A and C written
// at (x - 7, 215) under their discs, B and D at (x - 7, 177) above them. Each box holds the
// letter's glyph and nothing else of the figure.
struct LetterBox {
    const char* letter;
    QRect box;
};
const LetterBox kLetters[] = {
    {"A", QRect(130, 215, 13, 17)},
    {"B", QRect(267, 177, 13, 17)},
    {"C", QRect(404, 215, 13, 17)},
    {"D", QRect(541, 177, 13, 17)},
};

TEST_P(DesktopThemeTest, TownLettersAreReadableOnThePicturesWhite) {
    const ThemeCase& c = GetParam();
    ShowActive();
    const QImage picture = Shown();
    ASSERT_EQ(picture.size(), QSize(688, 613));
    EXPECT_GE(ContrastRatio(RgbOf(c.letters), RgbOf(kWhite)), 4.5);
    EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, kWhite.rgb() & 0xFFFFFF) << "the picture is white";
    for (const LetterBox& letter : kLetters) {
        SCOPED_TRACE(letter.letter);
        int inLetterColour = 0;
        int other = 0;
        for (int y = letter.box.top(); y <= letter.box.bottom(); ++y) {
            for (int x = letter.box.left(); x <= letter.box.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
                if (pixel == (c.letters.rgb() & 0xFFFFFF)) {
                    ++inLetterColour;
                } else if (pixel != (kWhite.rgb() & 0xFFFFFF)) {
                    ++other;
                }
            }
        }
        // A letter of 16 pixels, without smoothing: dozens of pixels, all in the one colour.
        EXPECT_GT(inLetterColour, 20);
        EXPECT_EQ(other, 0);
    }
    // Everything else is the default picture as the light desktop draws it: the kept picture
    // with its black letters in the letters' colour.
    QImage expected = test::ReferenceImage(QStringLiteral("defaults_closed"));
    for (const LetterBox& letter : kLetters) {
        for (int y = letter.box.top(); y <= letter.box.bottom(); ++y) {
            for (int x = letter.box.left(); x <= letter.box.right(); ++x) {
                if ((expected.pixel(x, y) & 0xFFFFFF) == (kBlack.rgb() & 0xFFFFFF)) {
                    expected.setPixel(x, y, c.letters.rgb());
                }
            }
        }
    }
    EXPECT_EQ(test::DifferingPixels(picture, expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, DesktopThemeTest, testing::ValuesIn(kThemes),
                         [](const testing::TestParamInfo<ThemeCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace braess
