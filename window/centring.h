#pragma once
// Centring the main window on the primary screen: by its own size when it is first shown, and
// once more with the window manager's frame when that frame becomes known.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace braess {

// Where a window of the given outer size (frame included) stands centred on a screen:
// (screen - window) div 2 on each axis, a negative offset taken as 0.
//   screen 1280 x 1024 at (0, 0), window 913 x 613 -> (183, 205)
QPoint CentredPosition(const QRect& screen, const QSize& window);

// Moves a top-level window, as it is about to be shown, to the centre of the primary screen by
// its outer size as far as it is known now (on X: without the frame, which does not exist yet).
// A maximised or fullscreen window stays where it is.
void CentreOnScreen(QWidget* window);

// Centres an exposed top-level window in its normal state once more, frame included, when its
// window manager's frame is known whole (a few pixels' move). Returns true once it has done so;
// false while the window is not exposed, not normal (maximised, fullscreen or minimised: it is
// centred when it is normal again), or its frame is missing or not yet whole: a window without
// a window manager keeps its first centring.
//   normal, frame margins (1, 24, 1, 1) -> true; none -> false; (-1, -1, 0, 0) -> false;
//   maximised -> false
bool CentreWithFrame(QWidget* window);

// Where CentreWithFrame put the window, and with which frame.
struct FrameCentring {
    bool done = false;
    QRect placedAt;  // the window's own area, without the frame
    QMargins frame;
};

// CentreWithFrame until it has succeeded once; after that, once more whenever the window still
// stands where the last centring put it but its frame has changed since: a window manager may
// change the frame right after the window was centred with it (openbox, restoring a maximised
// window, first frames it as resizable, and takes the resize handle away only when the window's
// size is fixed again). A window moved since stays where it is.
//   centred with (1, 20, 1, 5) at 183,213, frame now (1, 20, 1, 1) -> moved to 183,215
void KeepCentredWithFrame(QWidget* window, FrameCentring& centring);

}  // namespace braess
