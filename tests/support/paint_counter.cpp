/*
 * Counts a widget's paint events through an event filter that passes each one on.
 */
#include "tests/support/paint_counter.h"

#include <QEvent>
#include <QWidget>

namespace braess::test {

PaintCounter::PaintCounter(QWidget* widget) : widget_(widget) {
    widget_->installEventFilter(this);
}

PaintCounter::~PaintCounter() {
    // Null once the widget has been destroyed before the counter.
    if (widget_ != nullptr) {
        widget_->removeEventFilter(this);
    }
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Paint) {
        ++count_;
    }
    return false;
}

}  // namespace braess::test
