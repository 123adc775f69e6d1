#pragma once
// The radio buttons' click area: the whole rectangle of the button, not only its circle and its
// text. Qt takes a radio button's clicks (QRadioButton::hitButton) and tells screen readers its
// extent (its accessible rect) both from one rectangle of the button's style, the click
// rectangle; the button is given a style of its own kind in which that rectangle is the whole
// button. Drawing, focus and keys stay as they are.

class QRadioButton;

namespace braess {

// Makes the button's click area and accessible extent its whole rectangle. Call once the button
// has its style and stands in its window: the new style goes with the window.
//   R1, 185 x 17 with its text ending 39 pixels short of its right edge: a click at (184, 16)
//   checks it, one at (185, 8) does not; a screen reader is told 185 x 17
void ClickableAllOver(QRadioButton* button);

}  // namespace braess
