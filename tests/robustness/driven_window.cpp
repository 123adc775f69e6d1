/*
 * Sends real Qt mouse and key events to the main window and checks after every such step that the
 * error boxes it opened are covered by refreshes. TypeInto and Click first activate the window,
 * then wrap each event between BeginStep, which snapshots the paint and box counters and names the
 * step for the watchdog, and EndStep, which compares them. Meanwhile a timer closes boxes and
 * records their texts. The steps share one set of fields, so a step must end before the next
 * begins. The remaining code reads the picture area back and compares its result lines as black
 * and white images.
 */
#include "driven_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <vector>

#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "window/refresh.h"

namespace braess::test {

QString NotAFloatBox(const QString& text) {
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text);
}
const QString kOverflowBox = QStringLiteral("Gleitkommaüberlauf.");
const QString kDivisionByZeroBox = QStringLiteral("Gleitkommadivision durch Null.");
const QString kInvalidOperationBox = QStringLiteral("Ungültige Gleitkommaoperation.");

long ResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            bool ok = false;
            // A line such as "VmRSS:   12345 kB" loses its six-character label and its padding,
            // and the part before the next space, 12345, is the number.
            const long kib = line.mid(6).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? kib : -1;
        }
    }
    return -1;
}

void DrivenWindow::SetUp() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // One step (a key, a click, with the box it may open) is far below a second; 60 s leave room
    // for a sanitized build on a busy machine.
    watchdog_ = std::make_unique<Watchdog>(std::chrono::seconds(60));
    watchdog_->Step("showing the window");

    window_ = std::make_unique<Tpformx11>();
    QWidget* area = Control(QStringLiteral("PB4"));
    // A failed assertion here ends SetUp, but GoogleTest still runs TearDown, which therefore has
    // to cope with members that were not yet created.
    ASSERT_NE(area, nullptr);
    // Attached before the window is shown, so that the first paint is counted; the last wait of
    // SetUp depends on that count.
    paints_ = std::make_unique<PaintCounter>(area);
    // The record of thousands of boxes is made room for at once, so that keeping it does not show
    // in the memory the program is watched for while they open.
    boxTexts_.reserve(kBoxesKept);
    boxCloser_.setTimerType(Qt::PreciseTimer);
    // A modal box running its own event loop holds up the input that opened it, so code after the
    // input could not close it. Timers still fire inside that loop.
    QObject::connect(&boxCloser_, &QTimer::timeout, [this] { CloseOpenBox(); });
    boxCloser_.start(1);

    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Refreshes() > 0; }));
}

void DrivenWindow::TearDown() {
    // The order matters: the paint counter goes before the window that owns the area it was given,
    // and the watchdog goes last, so a hang while the window is destroyed is still guarded.
    boxCloser_.stop();
    paints_.reset();
    window_.reset();
    watchdog_.reset();
    QLocale::setDefault(QLocale::c());
}

void DrivenWindow::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    // A text that one of the last boxes showed too is kept once (shared), not once a box:
    // boxes repeat the same few texts.
    const QString text = box->text();
    QString kept = text;
    // With 100 texts recorded this looks at indexes 99 down to 84. The index is signed, so an
    // empty record starts at -1 and the loop is skipped.
    for (qsizetype i = boxTexts_.size() - 1; i >= 0 && i >= boxTexts_.size() - 16; --i) {
        if (boxTexts_[i] == text) {
            kept = boxTexts_[i];
            break;
        }
    }
    // Recorded before the click, because the click can end the box.
    boxTexts_ << kept;
    box->button(QMessageBox::Ok)->click();
}

void DrivenWindow::BeginStep(const QString& name, int ownRefreshes) {
    step_ = name;
    ownRefreshesOfStep_ = ownRefreshes;
    refreshesAtStep_ = Refreshes();
    boxesAtStep_ = Boxes();
    watchdog_->Step(name.toStdString());
}

void DrivenWindow::EndStep() {
    // An upper bound only: a step with one refresh of its own and one paint may show two boxes,
    // and showing none also passes.
    EXPECT_LE(Boxes() - boxesAtStep_, ownRefreshesOfStep_ + Refreshes() - refreshesAtStep_)
        << "step \"" << step_.toStdString() << "\" showed "
        << BoxTexts().mid(boxesAtStep_).join(" | ").toStdString();
}

// Has to be asked before the click moves the focus; callers do so by passing the result to
// BeginStep.
int DrivenWindow::LeavesDriverCount(const QWidget* target) {
    QLineEdit* count = DriverEdit();
    return count != nullptr && target != count && QApplication::focusWidget() == count ? 1 : 0;
}

QWidget* DrivenWindow::Control(const QString& name) {
    // A missing control is recorded as a failure without stopping the test, so callers have to
    // expect null.
    QWidget* control = window_->findChild<QWidget*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

QLineEdit* DrivenWindow::Edit(const QString& name) {
    auto* edit = qobject_cast<QLineEdit*>(Control(name));
    EXPECT_NE(edit, nullptr) << name.toStdString() << " is no line edit";
    return edit;
}

QLineEdit* DrivenWindow::DriverEdit() {
    QWidget* field = Control(QStringLiteral("Rx5"));
    if (field == nullptr) {
        return nullptr;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        return edit;
    }
    auto* edit = field->findChild<QLineEdit*>();
    EXPECT_NE(edit, nullptr) << "Rx5 holds no line edit";
    return edit;
}

void DrivenWindow::ActivateWindow() {
    if (QApplication::activeWindow() == window_.get()) {
        return;
    }
    BeginStep(QStringLiteral("activating the window"), 0);
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EndStep();
}

void DrivenWindow::TypeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    // Comes before the first BeginStep because activation may be a step itself and would overwrite
    // the fields of one already open.
    ActivateWindow();
    const QString target =
        edit->objectName().isEmpty() ? QStringLiteral("Rx5") : edit->objectName();
    const int ownKeyRefreshes = edit == DriverEdit() ? 1 : 0;
    BeginStep(QStringLiteral("click into %1").arg(target), LeavesDriverCount(edit));
    QTest::mouseClick(edit, Qt::LeftButton);
    EndStep();
    BeginStep(QStringLiteral("select all in %1").arg(target), 0);
    // The selection makes the first key typed replace the old text. Typing "50" thus takes four
    // steps: click, select all, 5 and 0.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EndStep();
    if (text.isEmpty()) {
        BeginStep(QStringLiteral("delete in %1").arg(target), ownKeyRefreshes);
        QTest::keyClick(edit, Qt::Key_Delete);
        EndStep();
    }
    for (const QChar character : text) {
        BeginStep(
            QStringLiteral("type '%1' into %2 (towards \"%3\")").arg(character).arg(target, text),
            ownKeyRefreshes);
        // toLatin1 gives 0 for a character outside Latin-1, so the texts typed must stay within
        // it.
        QTest::keyClick(edit, character.toLatin1());
        EndStep();
    }
    // Catches an edit that refused or altered a key.
    EXPECT_EQ(edit->text(), text) << "typing into " << target.toStdString();
}

void DrivenWindow::Click(const QString& name) {
    QWidget* control = Control(name);
    ASSERT_NE(control, nullptr);
    ActivateWindow();
    BeginStep(QStringLiteral("click on %1").arg(name), 1 + LeavesDriverCount(control));
    QTest::mouseClick(control, Qt::LeftButton);
    EndStep();
}

void DrivenWindow::TypeDefaultCoefficients() {
    const PictureInputs defaults = DefaultPictureInputs();
    for (int index = 0; index < 10; ++index) {
        QLineEdit* edit = Edit(QStringLiteral("ed%1").arg(index + 1));
        // Index 0 belongs to ed1 and index 9 to ed10. Edits already holding their default are left
        // alone, which saves their steps.
        if (edit != nullptr && edit->text() != defaults.coefficientTexts[index]) {
            TypeInto(edit, defaults.coefficientTexts[index]);
        }
    }
}

QImage DrivenWindow::Shown() {
    QWidget* area = Control(QStringLiteral("PB4"));
    const QPoint origin = area->mapTo(window_.get(), QPoint(0, 0));
    const QImage whole = window_->screen()->grabWindow(window_->winId()).toImage();
    return whole.copy(QRect(origin, area->size())).convertToFormat(QImage::Format_RGB32);
}

namespace {

// The image's black pixels on white: every other colour turns white.
QImage BlackOnly(const QImage& image) {
    QImage black = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < black.height(); ++y) {
        // The non-const scanLine detaches the copy, so the caller's image keeps its pixels.
        auto* row = reinterpret_cast<QRgb*>(black.scanLine(y));
        for (int x = 0; x < black.width(); ++x) {
            // The mask ignores the top byte, which holds no colour: 0xFF000000 counts as black,
            // while 0xFF010101 turns white. Blended glyph edges, which depend on the ground, drop
            // out this way.
            row[x] = (row[x] & 0xFFFFFFu) == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return black;
}

}  // namespace

long long DrivenWindow::ResultLinesDiffer(const std::array<QString, 5>& lines) {
    const QSize size = Control(QStringLiteral("PB4"))->size();
    const auto* r1 = qobject_cast<QAbstractButton*>(Control(QStringLiteral("R1")));
    const bool usable = r1 != nullptr && r1->isChecked();
    std::vector<QString> usableLines;
    // While R1 is unchecked the last three lines are ignored, whatever they hold.
    if (usable) {
        usableLines = {lines[2], lines[3], lines[4]};
    }
    const QImage expected =
        ExpectedTexts(size, ResultLineTexts(size, {lines[0], lines[1]}, usableLines));
    // Links of millions of cars are wider than the picture and lie under the lines; the black
    // of the lines' glyphs is the same on any ground, and nothing else there is black.
    return DifferingPixels(BlackOnly(Shown()), BlackOnly(expected), ResultLinesRegion(size));
}

}  // namespace braess::test
