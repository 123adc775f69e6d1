// The window as Qt's accessibility hands it to a screen reader, read in the process: the driver
// count as a spin button (its value, its steps, its characters on the screen) met once by its
// name, the edits' texts read whole and every question about them answered, the picture
// area's description and text following the picture shown, and new results announced.

#include "window/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "picture/round_half_even.h"
#include "tests/support/reference_pictures.h"
#include "tests/support/watchdog.h"
#include "window/refresh.h"
#include "window/result_announcer.h"
#include "window/spin_field.h"
#include "window/text_pieces.h"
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
    // The result lines, then the link counts by link (BC usable: AB carries ABD and ABCD,
    // CD carries ACD and ABCD).
    const QString closed = QStringLiteral(
        "Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)\n"
        "Autos je Straße\nauf AB = 2750\nauf AC = 3250\nauf BD = 2750\nauf CD = 3250");
    EXPECT_EQ(picture->text(QAccessible::Description), closed);

    Control<QRadioButton>(QStringLiteral("R1"))->click();
    EXPECT_EQ(picture->text(QAccessible::Description),
              QStringLiteral("Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\n"
                             "auf ACD = 3250 (86 min)\nAutos mit Benutzung BC\n"
                             "auf ABD = 1174 (100 min)\nauf ACD = 1916 (100 min)\n"
                             "auf ABCD = 2910 (100 min)\nAutos je Straße\nauf AB = 4084\n"
                             "auf AC = 1916\nauf BD = 1174\nauf CD = 4826\nauf BC = 2910"));
    Control<QRadioButton>(QStringLiteral("R2"))->click();
    EXPECT_EQ(picture->text(QAccessible::Description), closed);
}

const QString kClosedLines =
    QStringLiteral("Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)");
const QString kUsableLines =
    kClosedLines + QStringLiteral(
                       "\nAutos mit Benutzung BC\nauf ABD = 1174 (100 min)\n"
                       "auf ACD = 1916 (100 min)\nauf ABCD = 2910 (100 min)");

// Every question of the text interface on an edit, for every kind of piece, at the cursor (-2),
// at the end (-1) and at every offset from 0 to one past the end, is answered, and each answer is
// a piece of the text that fits the piece at the offset. (Qt's own interface for a line edit
// never answers the word at the end of its text: it walks on past the last boundary. A question
// that does not come back is caught by the watchdog, which names it.)
TEST_F(ShownWindow, EveryTextQuestionOnTheEditsIsAnswered) {
    ShowActive();
    auto* field = Control<SpinField>(QStringLiteral("Rx5"));
    auto* ed1 = Control<QLineEdit>(QStringLiteral("ed1"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(ed1, nullptr);
    struct EditCase {
        const char* name;
        QLineEdit* edit;
        std::function<void(const QString&)> write;
        std::vector<QString> texts;
    };
    const EditCase edits[] = {
        {"ed1",
         ed1,
         [&](const QString& text) { ed1->setText(text); },
         {"12", "", "0", "1,5", "12 x", "abc def.", "e\u0301 1"}},
        // Every text here is a driver count that refreshes without a failure.
        {"Rx5",
         field->lineEdit(),
         [&](const QString& text) { field->setText(text); },
         {"6000", "50", "12345"}},
    };
    const QAccessible::TextBoundaryType kinds[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    // Far longer than any answer takes, even in a sanitized build on a busy machine.
    test::Watchdog watchdog(std::chrono::seconds(60));
    for (const EditCase& e : edits) {
        QAccessibleTextInterface* text = Accessible(e.edit)->textInterface();
        ASSERT_NE(text, nullptr) << e.name;
        for (const QString& content : e.texts) {
            e.write(content);
            e.edit->setCursorPosition(1);
            const int length = static_cast<int>(content.size());
            ASSERT_EQ(text->characterCount(), length);
            for (const QAccessible::TextBoundaryType kind : kinds) {
                for (int offset = -2; offset <= length + 1; ++offset) {
                    const std::string question =
                        QStringLiteral("%1 holding \"%2\", kind %3, offset %4")
                            .arg(QString::fromLatin1(e.name), content)
                            .arg(static_cast<int>(kind))
                            .arg(offset)
                            .toStdString();
                    SCOPED_TRACE(question);
                    watchdog.Step(question);
                    const int at = offset == -2   ? e.edit->cursorPosition()
                                   : offset == -1 ? length
                                                  : offset;
                    int starts[3];
                    int ends[3];
                    QString answers[3];
                    answers[0] = text->textBeforeOffset(offset, kind, &starts[0], &ends[0]);
                    answers[1] = text->textAtOffset(offset, kind, &starts[1], &ends[1]);
                    answers[2] = text->textAfterOffset(offset, kind, &starts[2], &ends[2]);
                    if (at > length) {  // one past the end: no piece
                        for (int i = 0; i < 3; ++i) {
                            EXPECT_EQ(starts[i], -1);
                            EXPECT_EQ(ends[i], -1);
                            EXPECT_TRUE(answers[i].isEmpty());
                        }
                        continue;
                    }
                    for (int i = 0; i < 3; ++i) {
                        ASSERT_LE(0, starts[i]);
                        ASSERT_LE(starts[i], ends[i]);
                        ASSERT_LE(ends[i], length);
                        EXPECT_EQ(answers[i], content.mid(starts[i], ends[i] - starts[i]));
                    }
                    // The piece at the offset holds it; at the end the character is empty and
                    // any other piece reaches the end.
                    if (at < length) {
                        EXPECT_LE(starts[1], at);
                        EXPECT_LT(at, ends[1]);
                    } else if (kind == QAccessible::CharBoundary) {
                        EXPECT_EQ(starts[1], length);
                        EXPECT_EQ(ends[1], length);
                    } else {
                        EXPECT_EQ(ends[1], length);
                    }
                    // The pieces before and after touch it.
                    EXPECT_EQ(ends[0], starts[1] == 0 ? 0 : starts[1]);
                    EXPECT_EQ(starts[2], ends[1]);
                }
            }
        }
        // Its first text is its default, which the next refresh reads.
        e.write(e.texts.front());
    }
    // The question that never came back from Qt's own interface.
    ed1->setText(QStringLiteral("12"));
    int start = 0;
    int end = 0;
    EXPECT_EQ(
        Accessible(ed1)->textInterface()->textAtOffset(2, QAccessible::WordBoundary, &start, &end),
        QStringLiteral("12"));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
}

// A screen reader reads a value in the runs of text that share their attributes: an edit's
// whole text is one run, from any offset, so that "12" is read as "12" and not cut.
TEST_F(ShownWindow, AnEditsWholeTextIsOneRunOfAttributes) {
    ShowActive();
    auto* field = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_NE(field, nullptr);
    struct RunCase {
        const char* name;
        QLineEdit* edit;
        int length;
    };
    const RunCase cases[] = {
        {"ed1 holding 12", Control<QLineEdit>(QStringLiteral("ed1")), 2},
        {"ed4 holding 50", Control<QLineEdit>(QStringLiteral("ed4")), 2},
        {"ed2 holding 0", Control<QLineEdit>(QStringLiteral("ed2")), 1},
        {"Rx5 holding 6000", field->lineEdit(), 4},
    };
    for (const RunCase& c : cases) {
        QAccessibleTextInterface* text = Accessible(c.edit)->textInterface();
        ASSERT_NE(text, nullptr) << c.name;
        ASSERT_EQ(text->characterCount(), c.length) << c.name;
        for (int offset = 0; offset <= c.length; ++offset) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(offset));
            int start = -1;
            int end = -1;
            EXPECT_EQ(text->attributes(offset, &start, &end), QString());
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, c.length);
        }
    }
    // The edits of the coefficients are editable texts, their value their text.
    QAccessibleInterface* ed1 = Accessible(Control<QLineEdit>(QStringLiteral("ed1")));
    EXPECT_EQ(ed1->role(), QAccessible::EditableText);
    EXPECT_EQ(ed1->text(QAccessible::Value), QStringLiteral("12"));
    EXPECT_TRUE(ed1->state().editable);
    ASSERT_NE(ed1->editableTextInterface(), nullptr);
    ed1->editableTextInterface()->replaceText(0, 2, QStringLiteral("7"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("ed1"))->text(), QStringLiteral("7"));
}

// The driver count's name is met once: on its spin button, not on the field around it, which
// takes no focus either.
TEST_F(ShownWindow, TheDriverCountsNameIsMetOnce) {
    ShowActive();
    auto* field = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* frame = Accessible(field);
    EXPECT_EQ(frame->role(), QAccessible::Client);
    EXPECT_EQ(frame->text(QAccessible::Name), QString());
    EXPECT_FALSE(frame->state().focusable);
    ASSERT_NE(frame->actionInterface(), nullptr);
    EXPECT_EQ(frame->actionInterface()->actionNames(), QStringList()) << "no focus to set";

    const QString name = QStringLiteral("Gesamtzahl der Autofahrer");
    std::vector<QAccessible::Role> named;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node->text(QAccessible::Name) == name) {
            named.push_back(node->role());
        }
        for (int i = 0; i < node->childCount(); ++i) {
            walk(node->child(i));
        }
    };
    walk(Accessible(window_.get()));
    // The spin button, and the label L24 above it that shows the same words.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named,
              (std::vector<QAccessible::Role>{QAccessible::StaticText, QAccessible::SpinBox}));
}

// Everything the default picture shows, in reading order, rows from the top and each row from
// the left (688 x 613: column 137, row 204, arc rise 137): the AC count above its arc (top 43);
// the AB count, B, the CD count and D (tops 180, 177, 180, 177); A and C (215); the BD count
// (317); the caption and the first route line (408); the second route line (433).
const QString kClosedText = QStringLiteral(
    "3250\n2750 B 3250 D\nA C\n2750\nAutos ohne Benutzung BC auf ABD = 2750 (86 min)\n"
    "auf ACD = 3250 (86 min)");
// With BC usable the BC count stands between B and the CD count, and three rows follow.
const QString kUsableText = QStringLiteral(
    "1916\n4084 B 2910 4826 D\nA C\n1174\nAutos ohne Benutzung BC auf ABD = 2750 (86 min)\n"
    "auf ACD = 3250 (86 min)\nAutos mit Benutzung BC auf ABD = 1174 (100 min)\n"
    "auf ACD = 1916 (100 min)\nauf ABCD = 2910 (100 min)");

// The picture's font as the picture writes with it.
QFontMetrics PictureMetrics() {
    return QFontMetrics(PictureFont(96));
}

// Where a text is written by the layout rules: a count centred on its x, a caption ending 40
// pixels left of the lines' column 344, everything else from its left edge.
int CentredLeft(const QString& text, long double centre) {
    return static_cast<int>(
        RoundHalfEven(centre - PictureMetrics().horizontalAdvance(text) / 2.0L));
}

struct CharacterCase {
    const char* name;
    int textStart;     // the offset of the written text in kClosedText
    const char* text;  // the written text
    int left;          // its left edge and top in the picture area, by the layout rules
    int top;
    int index;  // the character of it asked for
};

// Where a screen reader's review and a magnifier find the picture's characters: each one's
// rectangle is where the layout rules place it, as wide as its advance in the picture's font
// and as high as the font, on the screen; it holds ink of the kept default picture; and the
// point in its middle is that character again.
TEST_F(ShownWindow, ThePicturesCharactersAreWhereThePictureDrawsThem) {
    ShowActive();
    QWidget* area = Control(QStringLiteral("PB4"));
    QAccessibleTextInterface* text = Accessible(area)->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->text(0, text->characterCount()), kClosedText);
    const QImage kept = test::ReferenceImage(QStringLiteral("defaults_closed"));
    const QString caption = QStringLiteral("Autos ohne Benutzung BC");
    const int captionLeft = 344 - 40 - PictureMetrics().horizontalAdvance(caption);
    const CharacterCase cases[] = {
        {"AC count, first digit", 0, "3250", CentredLeft("3250", 274), 43, 0},
        {"AC count, last digit", 0, "3250", CentredLeft("3250", 274), 43, 3},
        {"AB count, first digit", 5, "2750", CentredLeft("2750", 205.5L), 180, 0},
        {"AB count, second digit", 5, "2750", CentredLeft("2750", 205.5L), 180, 1},
        {"B above its disc", 10, "B", 267, 177, 0},
        {"CD count, last digit", 12, "3250", CentredLeft("3250", 479.5L), 180, 3},
        {"D above its disc", 17, "D", 541, 177, 0},
        {"A under its disc", 19, "A", 130, 215, 0},
        {"C under its disc", 21, "C", 404, 215, 0},
        {"BD count, first digit", 23, "2750", CentredLeft("2750", 411), 317, 0},
        {"caption, first letter", 28, "Autos ohne Benutzung BC", captionLeft, 408, 0},
        {"caption, last letter", 28, "Autos ohne Benutzung BC", captionLeft, 408, 22},
        {"first line, first letter", 52, "auf ABD = 2750 (86 min)", 344, 408, 0},
        {"first line, its cars", 52, "auf ABD = 2750 (86 min)", 344, 408, 10},
        {"first line, last letter", 52, "auf ABD = 2750 (86 min)", 344, 408, 22},
        {"second line, its minutes", 76, "auf ACD = 3250 (86 min)", 344, 433, 16},
    };
    const QFontMetrics metrics = PictureMetrics();
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString written = QString::fromLatin1(c.text);
        ASSERT_EQ(kClosedText.mid(c.textStart, written.size()), written);
        const int x = c.left + metrics.horizontalAdvance(written.left(c.index));
        const QRect expected(x, c.top,
                             c.left + metrics.horizontalAdvance(written.left(c.index + 1)) - x,
                             metrics.height());
        const int offset = c.textStart + c.index;
        const QRect onScreen = text->characterRect(offset);
        EXPECT_EQ(onScreen, QRect(area->mapToGlobal(expected.topLeft()), expected.size()));
        EXPECT_EQ(text->offsetAtPoint(onScreen.center()), offset);
        int ink = 0;
        for (int y = expected.top(); y <= expected.bottom(); ++y) {
            for (int px = expected.left(); px <= expected.right(); ++px) {
                ink += qGray(kept.pixel(px, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 0) << "no ink of the kept picture in its rectangle";
    }

    // Between two texts of a row is their blank; far from any text, nothing.
    const QRect b = text->characterRect(10);
    const QRect count = text->characterRect(8);  // the AB count's last digit
    ASSERT_LT(count.right() + 1, b.left());
    EXPECT_EQ(text->offsetAtPoint(QPoint(b.left() - 1, b.center().y())), 9);
    EXPECT_EQ(text->offsetAtPoint(area->mapToGlobal(QPoint(5, 600))), -1);
    EXPECT_EQ(text->characterRect(kClosedText.size()), QRect());
}

struct LineCase {
    const char* name;
    int offset;
    const char* line;
};

// The picture's rows of text are its lines: a town's letter and the counts beside it, the
// caption and the first route line.
TEST_F(ShownWindow, ThePicturesLinesAreItsRowsOfText) {
    ShowActive();
    QAccessibleTextInterface* text = Accessible(Control(QStringLiteral("PB4")))->textInterface();
    ASSERT_NE(text, nullptr);
    const LineCase cases[] = {
        {"the AC count", 0, "3250\n"},
        {"the row's line break", 4, "3250\n"},
        {"the AB count", 5, "2750 B 3250 D\n"},
        {"D", 17, "2750 B 3250 D\n"},
        {"C", 21, "A C\n"},
        {"the BD count", 24, "2750\n"},
        {"the caption", 30, "Autos ohne Benutzung BC auf ABD = 2750 (86 min)\n"},
        {"the first route line", 60, "Autos ohne Benutzung BC auf ABD = 2750 (86 min)\n"},
        {"the last character", 98, "auf ACD = 3250 (86 min)"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->textAtOffset(c.offset, QAccessible::LineBoundary, &start, &end),
                  QString::fromLatin1(c.line));
        EXPECT_EQ(text->text(start, end), QString::fromLatin1(c.line));
    }
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("2750 B 3250 D\n"));
    EXPECT_EQ(text->textBeforeOffset(80, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Autos ohne Benutzung BC auf ABD = 2750 (86 min)\n"));
}

struct RunCase {
    const char* name;
    int offset;
    int start;
    int end;
    const char* link;  // "" for none
};

// A link count read on its own says which link it counts: its run of attributes names it. The
// other texts name none; the blanks between texts are runs of their own without attributes.
TEST_F(ShownWindow, ALinkCountsRunNamesItsLink) {
    ShowActive();
    QAccessibleTextInterface* text = Accessible(Control(QStringLiteral("PB4")))->textInterface();
    ASSERT_NE(text, nullptr);
    const auto check = [&](const std::vector<RunCase>& cases) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.name);
            int start = -1;
            int end = -1;
            const QString attributes = text->attributes(c.offset, &start, &end);
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
            const QString link = QString::fromLatin1(c.link);
            if (link.isEmpty()) {
                EXPECT_FALSE(attributes.contains(QStringLiteral("link:")))
                    << attributes.toStdString();
            } else {
                EXPECT_TRUE(attributes.contains(QStringLiteral("link:") + link + u';'))
                    << attributes.toStdString();
            }
        }
    };
    check({
        {"AC, first digit", 0, 0, 4, "AC"},
        {"AB, last digit", 8, 5, 9, "AB"},
        {"the blank after it", 9, 9, 10, ""},
        {"B", 10, 10, 11, ""},
        {"CD", 13, 12, 16, "CD"},
        {"BD", 23, 23, 27, "BD"},
        {"a route line", 60, 52, 75, ""},
    });
    Control<QRadioButton>(QStringLiteral("R1"))->click();
    ASSERT_EQ(text->text(0, text->characterCount()), kUsableText);
    check({
        {"AC", 0, 0, 4, "AC"},
        {"AB", 5, 5, 9, "AB"},
        {"BC", 12, 12, 16, "BC"},
        {"CD", 17, 17, 21, "CD"},
        {"BD", 28, 28, 32, "BD"},
    });
}

// What a screen reader is told of a widget's appearances: each time the widget is shown (Qt
// tells a screen reader of it as it sends the widget its show event), what the widget then is to
// the screen reader. A screen reader reads a notification out as it appears.
class Appearances : public QObject {
  public:
    struct Appearance {
        QAccessible::Role role;
        bool invisible;
        QString description;
    };

    explicit Appearances(QWidget* watched) : watched_(watched) {
        watched_->installEventFilter(this);
    }
    ~Appearances() override {
        if (watched_ != nullptr) {
            watched_->removeEventFilter(this);
        }
    }
    Appearances(const Appearances&) = delete;
    Appearances& operator=(const Appearances&) = delete;

    // The appearances since the last call.
    std::vector<Appearance> Take() { return std::exchange(appearances_, {}); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == QEvent::Show) {
            QAccessibleInterface* told = Accessible(watched);
            appearances_.push_back(
                {told->role(), told->state().invisible != 0, told->text(QAccessible::Description)});
        }
        return false;
    }

  private:
    QPointer<QWidget> watched_;
    std::vector<Appearance> appearances_;
};

// The announcements of the window's result announcer, in the order made.
class Announcements : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        auto* announcer = window_->findChild<ResultAnnouncer*>(QStringLiteral("announcer"));
        ASSERT_NE(announcer, nullptr);
        appearances_ = std::make_unique<Appearances>(announcer);
    }
    void TearDown() override {
        appearances_.reset();
        ShownWindow::TearDown();
    }

    // The lines announced since the last call: the descriptions the announcer appeared with,
    // each time a notification and not invisible.
    std::vector<QString> Announced() {
        std::vector<QString> lines;
        for (const Appearances::Appearance& appearance : appearances_->Take()) {
            EXPECT_EQ(appearance.role, QAccessible::Notification);
            EXPECT_FALSE(appearance.invisible);
            lines.push_back(appearance.description);
        }
        return lines;
    }

    std::unique_ptr<Appearances> appearances_;
};

// Each change of the results is announced once, with the new lines, and the focus stays where
// the user is; the first picture and the same results again are not announced.
TEST_F(Announcements, NewResultsAreAnnouncedOnceWithoutMovingTheFocus) {
    ShowActive();
    EXPECT_EQ(Announced(), std::vector<QString>()) << "the first picture comes with the window";
    auto* button = Control<QPushButton>(QStringLiteral("D5"));
    auto* field = Control<SpinField>(QStringLiteral("Rx5"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(field, nullptr);
    button->setFocus(Qt::OtherFocusReason);
    const QString closed18 =
        QStringLiteral("Autos ohne Benutzung BC\nauf ABD = 2000 (94 min)\nauf ACD = 4000 (94 min)");
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<QString> announced;
    };
    const Step steps[] = {
        {"R1 checked",
         [&] { Control<QRadioButton>(QStringLiteral("R1"))->click(); },
         {kUsableLines}},
        {"D5 with nothing changed", [&] { button->click(); }, {}},
        {"a repaint", [&] { Control(QStringLiteral("PB4"))->repaint(); }, {}},
        {"R2 checked",
         [&] { Control<QRadioButton>(QStringLiteral("R2"))->click(); },
         {kClosedLines}},
        // t(AB) = 12x + 18, BC closed, s thousand cars on ABD: equal times
        // 13s + 68 = 11(6 - s) + 50 give s = 2, 94 minutes on both routes.
        {"ed2 written, nothing yet",
         [&] { Control<QLineEdit>(QStringLiteral("ed2"))->setText(QStringLiteral("18")); },
         {}},
        {"D5 with ed2 = 18", [&] { button->click(); }, {closed18}},
        {"back to the defaults",
         [&] {
             Control<QLineEdit>(QStringLiteral("ed2"))->setText(QStringLiteral("0"));
             button->click();
         },
         {kClosedLines}},
        {"the same driver count written again",
         [&] { field->setText(QStringLiteral("6000")); },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Announced(), step.announced);
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
    EXPECT_EQ(Control(QStringLiteral("announcer"))->size(), QSize(0, 0)) << "it has no pixels";
}
// The announcer on its own: news are lines that differ from those shown before and are not
// empty; the first lines shown are not news.
TEST(ResultAnnouncer, SpeaksOnlyOfChangedResults) {
    QWidget window;
    window.resize(100, 100);
    auto* announcer = new ResultAnnouncer(&window);
    Appearances appearances(announcer);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(announcer->isHidden()) << "nothing to say yet";
    struct ShownCase {
        const char* name;
        const char* lines;
        bool news;
    };
    const ShownCase cases[] = {
        {"the first lines", "a", false},    {"the same lines", "a", false},
        {"other lines", "b", true},         {"the same again", "b", false},
        {"no result", "", false},           {"no result again", "", false},
        {"the same after none", "b", true}, {"others after them", "a\nc", true},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        announcer->ResultsShown(QString::fromLatin1(c.lines));
        const std::vector<Appearances::Appearance> appeared = appearances.Take();
        ASSERT_EQ(appeared.size(), c.news ? 1u : 0u);
        if (c.news) {
            EXPECT_FALSE(appeared[0].invisible);
            EXPECT_EQ(appeared[0].description, QString::fromLatin1(c.lines));
            EXPECT_EQ(Accessible(announcer)->text(QAccessible::Description),
                      QString::fromLatin1(c.lines));
            EXPECT_TRUE(announcer->isVisible());
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
              QStringLiteral("Neues Ergebnis"));
}

}  // namespace
}  // namespace braess
