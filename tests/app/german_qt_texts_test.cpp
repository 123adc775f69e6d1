// Qt's own texts in the window: a right click into an edit or into the driver count opens the
// toolkit's standard menu, and with the translation installed as the program installs it, that
// menu reads German whatever the user's locale. The suite runs once under the C locale and once
// under de_DE.UTF-8 (set by the test's environment).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <clocale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/german_qt_texts.h"
#include "window/main_window.h"
#include "window/spin_field.h"

// Failures show the texts, not their UTF-16 units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace braess {
namespace {

// The entries of an edit's menu without their accelerator marks, each with its shortcut after a
// tab, as the installed qtbase_de.qm words them (contexts QLineEdit and QShortcut: "&Rückgängig",
// "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Löschen", "Alles auswählen";
// "Ctrl" -> "Strg"). The shortcuts are those of the offscreen platform, where Redo is Ctrl+Y; on
// X11 it is Ctrl+Shift+Z, "Strg+Umschalt+Z".
const std::vector<QString> kGermanEntries = {
    QStringLiteral("Rückgängig\tStrg+Z"),      QStringLiteral("Wiederherstellen\tStrg+Y"),
    QStringLiteral("Ausschneiden\tStrg+X"),    QStringLiteral("Kopieren\tStrg+C"),
    QStringLiteral("Einfügen\tStrg+V"),        QStringLiteral("Löschen"),
    QStringLiteral("Alles auswählen\tStrg+A"),
};

const std::vector<QString> kEnglishEntries = {
    QStringLiteral("Undo\tCtrl+Z"),       QStringLiteral("Redo\tCtrl+Y"),
    QStringLiteral("Cut\tCtrl+X"),        QStringLiteral("Copy\tCtrl+C"),
    QStringLiteral("Paste\tCtrl+V"),      QStringLiteral("Delete"),
    QStringLiteral("Select All\tCtrl+A"),
};

// The locale the run asked for is the one in force, in Qt and in the C library: otherwise the
// German run would quietly test the C locale twice.
TEST(GermanQtTexts, RunUnderTheLocaleOfTheEnvironment) {
    const QByteArray asked = qgetenv("LC_ALL");
    ASSERT_FALSE(asked.isEmpty()) << "the test's environment sets LC_ALL";
    const char* inForce = std::setlocale(LC_MESSAGES, nullptr);
    ASSERT_NE(inForce, nullptr);
    EXPECT_EQ(std::string(inForce), asked.toStdString());
    const QString language = QLocale::system().name();
    EXPECT_EQ(language, asked == "C" ? QStringLiteral("C") : QStringLiteral("de_DE"));
}

class GermanQtTextsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        translator_ = InstallGermanQtTexts();
        ASSERT_NE(translator_, nullptr) << "qtbase_de.qm not found in Qt's translations folder";
        window_ = std::make_unique<Tpformx11>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        delete translator_;
    }

    QLineEdit* Edit(const QString& name) {
        QWidget* control = window_->findChild<QWidget*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        if (auto* field = qobject_cast<SpinField*>(control)) {
            return field->lineEdit();
        }
        return qobject_cast<QLineEdit*>(control);
    }

    // Right-clicks into the edit and reads the menu that opens, its entries without their
    // accelerator marks and separators, then closes it again.
    static std::vector<QString> MenuEntries(QLineEdit* edit) {
        // Through the window, as the window system delivers a click: the toolkit turns the right
        // button's press into the context menu event.
        QWidget* window = edit->window();
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          edit->mapTo(window, edit->rect().center()));
        QMenu* menu = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr && menu->isVisible();
        });
        std::vector<QString> entries;
        if (!opened) {
            ADD_FAILURE() << "no menu opened";
            return entries;
        }
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                entries.push_back(QString(action->text()).remove(u'&'));
            }
        }
        menu->close();
        return entries;
    }

    QTranslator* translator_ = nullptr;
    std::unique_ptr<Tpformx11> window_;
};

TEST_F(GermanQtTextsWindow, EditMenusReadGerman) {
    // A slope's edit, a constant's edit and the edit of the driver count.
    for (const char* name : {"ed1", "ed10", "Rx5"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = Edit(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(MenuEntries(edit), kGermanEntries);
    }
}

// Without the file the program runs on silently, with Qt's English texts.
TEST_F(GermanQtTextsWindow, MissingTranslationLeavesEnglishAndSaysNothing) {
    delete translator_;
    translator_ = nullptr;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());

    static std::vector<QString> messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            messages.push_back(text);
        });
    QTranslator* missing = InstallGermanQtTexts(empty.path());
    qInstallMessageHandler(previous);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();

    for (const char* name : {"ed1", "Rx5"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = Edit(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(MenuEntries(edit), kEnglishEntries);
    }
}

}  // namespace
}  // namespace braess
