/*
 * Turns an arrow key press into a focus move: WalkOf gives the direction, then WalkFocus marks the
 * controls that cannot take the focus and NextInRow picks an index from those marks.
 */
#include "window/focus_walk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "window/key_kinds.h"

namespace braess {

Walk WalkOf(const QKeyEvent& key) {
    if (!IsPlainKey(key)) {
        return Walk::None;
    }
    switch (key.key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return Walk::Forward;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return Walk::Back;
        default:
            return Walk::None;
    }
}

int NextInRow(int current, bool forward, const std::vector<bool>& skip) {
    const int count = static_cast<int>(skip.size());
    // With no current control the walk starts just outside the row: of 4 controls, forward steps
    // from -1 to 0, back from 4 to 3.
    int index = current < 0 ? (forward ? -1 : count) : current;
    // One full round ends on the current control itself, so a lone usable one is returned again;
    // an empty row never reaches the modulo.
    for (int step = 0; step < count; ++step) {
        index = forward ? (index + 1) % count : (index - 1 + count) % count;
        if (!skip[index]) {
            return index;
        }
    }
    return -1;
}

QWidget* WalkFocus(const std::vector<QWidget*>& controls, const QWidget* window, bool forward) {
    const QWidget* focus = QApplication::focusWidget();
    int current = -1;
    std::vector<bool> skip(controls.size(), false);
    for (size_t i = 0; i < controls.size(); ++i) {
        // Without the ancestor test, focus in a control's child would count as no current control.
        if (focus != nullptr && (controls[i] == focus || controls[i]->isAncestorOf(focus))) {
            current = static_cast<int>(i);
        }
        skip[i] = !controls[i]->isEnabled() || !controls[i]->isVisibleTo(window);
    }
    const int next = NextInRow(current, forward, skip);
    if (next < 0) {
        return nullptr;
    }
    // Entered by the keyboard: the edits and the driver count select their whole text.
    controls[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return controls[next];
}

}  // namespace braess
