#pragma once
// The kinds of key presses the window's controls treat alike.

#include <QKeyEvent>

namespace braess {

// Return, or Enter on the keypad.
//   Key_Return -> true, Key_Enter -> true, Key_Space -> false
inline bool IsEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// A key pressed without Shift, Ctrl, Alt or Meta; the keypad's own flag does not count.
//   Right -> true, Right on the keypad -> true, Shift+Right -> false
inline bool IsPlainKey(const QKeyEvent& key) {
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace braess
