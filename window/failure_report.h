#pragma once
// How a failed refresh is reported: a modal error box with a stop icon and an OK button,
// captioned with the application title.

#include <QFont>
#include <QSize>
#include <QString>
#include <optional>

#include "model/failure.h"

class QWidget;

namespace braess {

// The box's text: the message, and a full stop after it when its last character sorts after
// "." (as a Unicode code point). "Gleitkommaüberlauf" -> "Gleitkommaüberlauf.",
// "Ende." -> "Ende.", "" -> "".
QString FailureBoxText(const QString& message);

// A failure's whole message as text, NUL characters included.
QString FailureText(const Failure& failure);

// The box's text for a failure on a screen whose available area has the given size, written in
// the given font: FailureBoxText of its message when no word of it is wider than the box can
// become and, wrapped at the box's narrowest text width, it takes at most half the screen's
// height; otherwise the text the message quotes is shortened in its middle around a "…"
// (QFontMetrics::elidedText), to a quarter of the lines the box may show, or to one line where
// that does not fit either. "'abc' ist kein gültiger Gleitkommawert." stays; 10000 digits on a
// 1280 x 1024 screen give one line of them: "'0123…6789' ist kein gültiger Gleitkommawert."
QString FittedFailureBoxText(const Failure& failure, const QFont& font, QSize available);

// Shows the box and returns when it is closed; its text is plain text, shown character for
// character ("'<b>x</b>y' ist ..." keeps its tags). The box fits the parent's screen: a message
// too long for it is shortened (FittedFailureBoxText), and the whole one is the box's detailed
// text. Never call it inside a paint event.
void ShowFailureBox(QWidget* parent, const Failure& failure);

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
