// The window as Qt's accessibility hands it to a screen reader, read in the process: the driver
// count as a spin button (its value, its steps, its characters on the screen) and the picture
// area's description following the picture shown.

#include "window/accessibility.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <vector>

#include "window/spin_field.h"
#include "window_fixture.h"

namespace braess {
namespace {

using test::ShownWindow;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

struct SpinCase {
    const char* name;
    const char* before;
    std::function<void(QAccessibleInterface*)> act;
    const char* after;
};

// The driver count's edit is the spin button: it holds the focus a screen reader is told of.
TEST_F(ShownWindow, TheDriverCountStepsAndTakesValuesAsTheFieldDoes) {
    ShowActive();
    auto* field = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* spin = Accessible(field->lineEdit());
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->role(), QAccessible::SpinBox);
    ASSERT_NE(spin->valueInterface(), nullptr);
    ASSERT_NE(spin->actionInterface(), nullptr);
    EXPECT_EQ(spin->text(QAccessible::Name), QStringLiteral("Gesamtzahl der Autofahrer"));
    EXPECT_EQ(spin->valueInterface()->minimumStepSize(), QVariant(50));

    const auto step = [](const QString& action) {
        return [action](QAccessibleInterface* i) { i->actionInterface()->doAction(action); };
    };
    const auto set = [](int value) {
        return [value](QAccessibleInterface* i) { i->valueInterface()->setCurrentValue(value); };
    };
    const QString up = QAccessibleActionInterface::increaseAction();
    const QString down = QAccessibleActionInterface::decreaseAction();
    const SpinCase cases[] = {
        {"up from 6000", "6000", step(up), "6050"},
        {"down from 6000", "6000", step(down), "5950"},
        {"up from 7 as typed", "7", step(up), "57"},
        {"down at the minimum stays", "50", step(down), "50"},
        {"up at the maximum stays", "20000", step(up), "20000"},
        {"value 7000", "6000", set(7000), "7000"},
        {"value 25000 is brought down to 20000", "6000", set(25000), "20000"},
        {"value 49 is brought up to 50", "6000", set(49), "50"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(QString::fromLatin1(c.before));
        const int before = Refreshes();
        c.act(spin);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(spin->valueInterface()->currentValue(), QVariant(field->value()));
        // A change of the text refreshes once, as typing does; no change, no refresh.
        EXPECT_EQ(Refreshes() - before, c.after == QString::fromLatin1(c.before) ? 0 : 1);
    }
}

// Where a screen reader's magnifier or a pointer finds each character of the count: every pixel
// of ink the edit draws for its text lies in the rectangle of one character, and each
// character's rectangle holds some of it.
TEST_F(ShownWindow, TheDriverCountsCharactersAreWhereTheEditDrawsThem) {
    ShowActive();
    QLineEdit* edit = Control<SpinField>(QStringLiteral("Rx5"))->lineEdit();
    QAccessibleTextInterface* text = Accessible(edit)->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), 4);
    EXPECT_EQ(text->text(0, 4), QStringLiteral("6000"));
    EXPECT_EQ(text->characterRect(4), QRect());
    const QImage drawn = edit->grab().toImage();  // without the focus: no cursor, no selection
    for (const int cursorAt : {0, 2, 4}) {        // measured from wherever the cursor stands
        SCOPED_TRACE(cursorAt);
        edit->setCursorPosition(cursorAt);
        std::vector<QRect> characters;  // in the edit's own pixels
        for (int offset = 0; offset < 4; ++offset) {
            const QRect onScreen = text->characterRect(offset);
            characters.emplace_back(edit->mapFromGlobal(onScreen.topLeft()), onScreen.size());
            EXPECT_EQ(text->offsetAtPoint(onScreen.center()), offset);
        }
        std::vector<int> ink(4, 0);
        int strayInk = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qGray(drawn.pixel(x, y)) >= 128) {
                    continue;
                }
                const auto in = std::find_if(characters.begin(), characters.end(),
                                             [&](const QRect& r) { return r.contains(x, y); });
                (in == characters.end() ? strayInk : ink[in - characters.begin()]) += 1;
            }
        }
        EXPECT_EQ(strayInk, 0);
        for (int offset = 0; offset < 4; ++offset) {
            EXPECT_GT(ink[offset], 0) << "character " << offset;
        }
    }
}

TEST_F(ShownWindow, ThePictureAreaIsAnImageDescribedByThePictureItShows) {
    ShowActive();
    EXPECT_EQ(Accessible(window_.get())->role(), QAccessible::Window);
    QWidget* area = Control(QStringLiteral("PB4"));
    QAccessibleInterface* picture = Accessible(area);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Straßennetz mit Ergebnis"));
    const QString closed =
        QStringLiteral("Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)");
    EXPECT_EQ(picture->text(QAccessible::Description), closed);

    Control<QRadioButton>(QStringLiteral("R1"))->click();
    EXPECT_EQ(picture->text(QAccessible::Description),
              closed + QStringLiteral("\nAutos mit Benutzung BC\nauf ABD = 1174 (100 min)\n"
                                      "auf ACD = 1916 (100 min)\nauf ABCD = 2910 (100 min)"));
    Control<QRadioButton>(QStringLiteral("R2"))->click();
    EXPECT_EQ(picture->text(QAccessible::Description), closed);
}

}  // namespace
}  // namespace braess
