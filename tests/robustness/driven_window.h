#pragma once
// The main window shown on the offscreen platform and driven as a user drives it: keys typed
// into its fields, clicks on its buttons, found by their object names. Every error box is closed
// as soon as it is the active modal widget, and counted with its text. Every refresh is timed
// from the key or click that led to it (or from the closing of the box before it).

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// Ends the process with the name of the step under way when a step takes longer than its limit,
// so that a hang is reported where it happened rather than as the suite's timeout.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    void Step(const std::string& name);  // a new step begins now

  private:
    void Watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string step_;
    std::chrono::steady_clock::time_point deadline_;
    bool stopping_ = false;
    std::thread thread_;
};

// The refresh times in milliseconds, summed up for the test's output.
struct RefreshTimes {
    std::vector<double> ms;
    double Max() const;
    double Median() const;
    std::string Summary() const;  // "412 refreshes, median 0.61 ms, max 3.20 ms"
};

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

    int Refreshes() const { return static_cast<int>(refreshes_->count()); }
    int Boxes() const { return boxTexts_.size(); }
    const QStringList& BoxTexts() const { return boxTexts_; }
    const RefreshTimes& Times() const { return times_; }

    std::unique_ptr<Tpformx11> window_;

    // Every refresh so far took less than the bound; prints their count, median and maximum.
    void ExpectFastRefreshes(double boundMs = 250.0);

  private:
    // Every input is one step: it names the step for the watchdog and starts its clock. After
    // it, no more boxes may have opened than refreshes have run (one box per failed refresh at
    // most, never a box without a refresh).
    void BeginStep(const QString& name);
    void EndStep();
    // Input goes to the active window. A window manager gives the window its activation back
    // when an error box closes; the offscreen platform does not, so this does before each input.
    void ActivateWindow();
    void CloseOpenBox();

    static constexpr int kRecordsKept = 1 << 14;  // refreshes and boxes, before a record grows
    std::unique_ptr<QSignalSpy> refreshes_;
    QStringList boxTexts_;
    QTimer boxCloser_;
    QElapsedTimer clock_;
    QString step_;
    int refreshesAtStep_ = 0;
    int boxesAtStep_ = 0;
    RefreshTimes times_;
    std::unique_ptr<Watchdog> watchdog_;
};

}  // namespace braess::test
