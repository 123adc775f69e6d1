#pragma once
// The main window shown on the offscreen platform and driven as a user drives it: keys typed
// into its fields, clicks on its buttons, found by their object names. Every error box is closed
// as soon as it is the active modal widget, and counted with its text; the refreshes its picture
// area shows are counted by the area's paints. Every key and click is a step that a watchdog
// guards against a hang.

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>

#include "tests/support/paint_counter.h"
#include "tests/support/watchdog.h"
#include "window/main_window.h"

class QLineEdit;

// The loops run fewer times under AddressSanitizer, whose allocator also keeps freed memory in
// quarantine, so that the resident size says nothing about leaks there (LeakSanitizer does).
#if defined(__SANITIZE_ADDRESS__)
#define BRAESS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAESS_UNDER_ASAN 1
#endif
#endif
#ifndef BRAESS_UNDER_ASAN
#define BRAESS_UNDER_ASAN 0
#endif

namespace braess::test {

// The texts of the error boxes, as a box shows them: the message and a full stop.
//   NotAFloatBox("abc") -> "'abc' ist kein gültiger Gleitkommawert."
QString NotAFloatBox(const QString& text);
extern const QString kOverflowBox;          // "Gleitkommaüberlauf."
extern const QString kDivisionByZeroBox;    // "Gleitkommadivision durch Null."
extern const QString kInvalidOperationBox;  // "Ungültige Gleitkommaoperation."

// The resident memory of this process in KiB (VmRSS of /proc/self/status); -1 when unknown.
long ResidentKib();

class DrivenWindow : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Controls by object name; the driver count's edit inside Rx5 (or Rx5 itself if it is one).
    QWidget* Control(const QString& name);
    QLineEdit* Edit(const QString& name);
    QLineEdit* DriverEdit();

    // Replaces the whole text of an edit as a user does: a click into it, Ctrl+A, then the text
    // typed key by key (Delete when it is empty). Every key is a step of its own.
    void TypeInto(QLineEdit* edit, const QString& text);
    // A left click on the named control.
    void Click(const QString& name);

    // The defaults of the ten edits, typed back in after a test has changed them.
    void TypeDefaultCoefficients();

    // What the picture area shows on the screen now, read back without painting anything.
    QImage Shown();
    // The pixels in which the picture area's result lines differ from these, written in black
    // with Qt directly where a picture of the area's size has them: the closed road's ABD and ACD
    // lines, and while R1 is checked the usable road's ABD, ACD and ABCD lines below them. Only
    // black counts (a pixel black in the one and not in the other), whatever the ground.
    //   defaults: {"auf ABD = 2750 (86 min)", "auf ACD = 3250 (86 min)",
    //              "auf ABD = 1174 (100 min)", "auf ACD = 1916 (100 min)",
    //              "auf ABCD = 2910 (100 min)"} -> 0
    long long ResultLinesDiffer(const std::array<QString, 5>& lines);

    // The refreshes the picture area has shown: its paints. A click or change that succeeds
    // paints its picture once, a repaint refreshes as it paints; a failed click or change paints
    // nothing, and its box shows it instead.
    int Refreshes() const { return paints_->Count(); }
    int Boxes() const { return boxTexts_.size(); }
    const QStringList& BoxTexts() const { return boxTexts_; }

    std::unique_ptr<Tpformx11> window_;

  private:
    // Every input is one step: it names the step for the watchdog. An input runs at most
    // `ownRefreshes` refreshes of its own: a click on a button one, a key into the driver count
    // one, and taking the focus from the count one more, as it rewrites the count into range.
    // Any repaint it sets off is one of the area's paints. After it, no more boxes may have
    // opened than its own refreshes and the paints together (one box per failed refresh at most,
    // never a box without a refresh).
    void BeginStep(const QString& name, int ownRefreshes);
    void EndStep();
    // 1 when giving the focus to the target takes it from the driver count, else 0.
    int LeavesDriverCount(const QWidget* target);
    // Input goes to the active window. A window manager gives the window its activation back
    // when an error box closes; the offscreen platform does not, so this does before each input.
    void ActivateWindow();
    void CloseOpenBox();

    static constexpr int kBoxesKept = 1 << 14;  // the boxes' texts, before the record grows
    std::unique_ptr<PaintCounter> paints_;
    QStringList boxTexts_;
    QTimer boxCloser_;
    QString step_;
    int ownRefreshesOfStep_ = 0;
    int refreshesAtStep_ = 0;
    int boxesAtStep_ = 0;
    std::unique_ptr<Watchdog> watchdog_;
};

}  // namespace braess::test
