#pragma once
// The arrow keys' walk through the input panel's controls: Right and Down move the focus to the
// next control in tab order, Left and Up to the previous one, the unchecked radio button
// included, wrapping round.

#include <vector>

class QKeyEvent;
class QWidget;

namespace braess {

// Which way a key press walks the focus: Right and Down forward, Left and Up back, each without
// modifiers (the keypad's own included); any other key or combination does not walk.
//   Right -> Forward, Up -> Back, Shift+Right -> None, Tab -> None
enum class Walk { None, Forward, Back };
Walk WalkOf(const QKeyEvent& key);

// The next control to take the focus in a row of controls, walking forward or back from
// `current` (-1: from before the first or after the last) and wrapping round, skipping those
// that `skip` marks. -1 when every control is skipped.
//   4 controls, from 3 forward -> 0; from 0 back, 3 skipped -> 2
int NextInRow(int current, bool forward, const std::vector<bool>& skip);

// Moves the focus from the control that has it (or holds the widget that has it) to the next
// or previous one of `controls`, skipping those disabled or hidden in `window`, and gives it
// the focus as the Tab key would (the edits select their whole text). Returns the control
// reached, nullptr when none may take the focus.
//   R1 .. D5 with ed10 focused, forward -> Rx5
QWidget* WalkFocus(const std::vector<QWidget*>& controls, const QWidget* window, bool forward);

}  // namespace braess
