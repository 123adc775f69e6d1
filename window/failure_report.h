#pragma once
// How a failed refresh is reported: a modal error box with a stop icon and an OK button,
// captioned with the application title.

#include <QString>
#include <optional>

class QWidget;

namespace braess {

// The box's text: the message, and a full stop after it when its last character sorts after
// "." (as a Unicode code point). "Gleitkommaüberlauf" -> "Gleitkommaüberlauf.",
// "Ende." -> "Ende.", "" -> "".
QString FailureBoxText(const QString& message);

// Shows the box and returns when it is closed; its text is plain text, shown character for
// character ("'<b>x</b>y' ist ..." keeps its tags). Never call it inside a paint event.
void ShowFailureBox(QWidget* parent, const QString& message);

// Which failures are reported. A failed click or change is always reported. A failed repaint
// is reported only when its message differs from the last failure reported since the last
// successful refresh: a box that uncovers the picture area makes the area repaint, fail in the
// same way and stay quiet, so one box can never set off the next.
class FailureReports {
  public:
    void RefreshSucceeded() { lastReported_.reset(); }
    // Call for every failed click or change; it is reported.
    void ClickOrChangeFailed(const QString& message) { lastReported_ = message; }
    // Call for every failed repaint; true when it is to be reported.
    bool RepaintFailed(const QString& message);

  private:
    std::optional<QString> lastReported_;
};

}  // namespace braess
