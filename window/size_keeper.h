#pragma once
// The main window's size through its states: fixed while it is normal; while it is maximised,
// free and as large as the screen's available area, whoever maximised it (the program, a window
// manager's rule when the window is first mapped, a compositor, Qt's own title bar on Wayland).

#include <QObject>
#include <QSize>

class QWidget;

namespace braess {

class SizeKeeper : public QObject {
    Q_OBJECT

  public:
    // Gives the top-level window the fixed size and keeps it there while the window is normal;
    // maximised, the window is at least `narrowest` wide and otherwise free. The keeper goes with
    // the window.
    //   SizeKeeper(window, {913, 613}, 225): normal 913 x 613, whatever size the window system
    //   hands it; maximised under openbox on a 1280 x 1024 screen, 1280 x 1005 below a title bar
    //   of 19 pixels
    SizeKeeper(QWidget* window, QSize fixed, int narrowest);

  signals:
    // The window is normal again after it was maximised or fullscreen, and has its fixed size.
    void normalAgain();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Fixed while normal, free while maximised or fullscreen.
    void FitSizeToState();
    void FreeSize();
    // The window's state as the window system changes it, before the widget learns of it.
    void WindowSystemStateChanged(Qt::WindowState state);
    // The window was exposed, moved or focused (WindowWatcher).
    void FramingEvent(bool exposure);
    // A maximised window that the window system left at its fixed size asks for the screen.
    void FillScreen();
    void StateChanged(Qt::WindowStates old, bool spontaneous);
    void Resized();

    QWidget* window_;
    QSize fixed_;
    int narrowest_;
    bool watching_ = false;
    // Set once the window has been on screen in its normal state, at its fixed size.
    bool shownAtFixedSize_ = false;
    // Set when the maximised window has asked for the screen (FillScreen), until it is on
    // screen normal again.
    bool askedForScreen_ = false;
    // Set from FillScreen's request until the window is maximised again at another size than
    // its fixed one.
    bool remaximising_ = false;
};

}  // namespace braess
