#include "window/size_keeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "window/window_watcher.h"

namespace braess {

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

SizeKeeper::SizeKeeper(QWidget* window, QSize fixed, int narrowest)
    : QObject(window), window_(window), fixed_(fixed), narrowest_(narrowest) {
    window_->setFixedSize(fixed_);
    window_->installEventFilter(this);
}

bool SizeKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Show:
            // The window's QWindow exists from its first showing on.
            if (!watching_ && window_->windowHandle() != nullptr) {
                watching_ = true;
                connect(window_->windowHandle(), &QWindow::windowStateChanged, this,
                        &SizeKeeper::WindowSystemStateChanged);
                connect(WindowWatcher::Of(window_), &WindowWatcher::framingEvent, this,
                        &SizeKeeper::FramingEvent);
            }
            break;
        case QEvent::WindowStateChange:
            StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState(),
                         event->spontaneous());
            break;
        case QEvent::Resize:
            Resized();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void SizeKeeper::FitSizeToState() {
    if (window_->windowState() & kLarge) {
        FreeSize();
    } else {
        window_->setFixedSize(fixed_);
    }
}

void SizeKeeper::FreeSize() {
    // The input panel keeps its width; the picture area takes what is left of the screen.
    window_->setMinimumSize(narrowest_, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void SizeKeeper::StateChanged(Qt::WindowStates old, bool spontaneous) {
    const Qt::WindowStates now = window_->windowState();
    if (remaximising_ && !(now & Qt::WindowMaximized)) {
        return;
    }
    // A window that stood on screen at its fixed size keeps it when the window system makes it
    // fullscreen (a compositor's request): it is then shown centred on the screen. A maximised
    // window takes the size the window system gives it, which a Wayland compositor may insist on
    // (see WindowSystemStateChanged); back to normal, every window takes its fixed size again.
    if ((now & Qt::WindowFullScreen) && spontaneous && shownAtFixedSize_) {
        return;
    }
    FitSizeToState();
    if (now & Qt::WindowMaximized) {
        // After the events the window system sent with the state: the size it gives comes
        // with them.
        QTimer::singleShot(0, this, &SizeKeeper::FillScreen);
    } else if ((old & kLarge) && !(now & (kLarge | Qt::WindowMinimized))) {
        emit normalAgain();
    }
}

void SizeKeeper::FillScreen() {
    // A window manager on X works out a maximised window's geometry under the size hints the
    // window has at that moment. One that maximises the window when it first maps it (openbox's
    // <maximized> rule for the program) does so while the size is still fixed, and does not work
    // it out again when the hints are freed: the window stays at its fixed size, marked
    // maximised. Asking for a geometry would not help: Qt on X makes a window that is given one
    // normal again. The window asks to be normal and maximised again instead, and the window
    // manager works the geometry out anew under the freed hints. A Wayland compositor sends the
    // size with the state: the window asks only on X.
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") ||
        (window_->windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)) ||
        !(window_->windowState() & Qt::WindowMaximized) || window_->size() != fixed_ ||
        askedForScreen_) {
        return;
    }
    // Once until the window stands on screen normal again: a window manager that leaves the
    // size as it is then is not asked over and over.
    askedForScreen_ = true;
    // The size stays free until the window is maximised again. The normal state on the way,
    // the widget's own at once and the window manager's echo of it later, does not fix it: a
    // fixed size would reach the window manager while it maximises the window again, and
    // openbox refuses to maximise a window of a fixed size and un-maximises one that takes a
    // fixed size while maximised.
    remaximising_ = true;
    handle->setWindowStates(Qt::WindowNoState);
    handle->setWindowStates(Qt::WindowMaximized);
}

void SizeKeeper::WindowSystemStateChanged(Qt::WindowState state) {
    // Qt's own title bar on Wayland (where the compositor draws none) has a maximise button, and
    // it asks the compositor to maximise the window without asking the window first: the state
    // changes here before the widget's. A compositor may insist that a maximised window take the
    // size it gives (weston ends the program's connection otherwise), and the answer comes before
    // the widget learns of the state: the size is freed now. Maximised by the program, the widget
    // is maximised already and has freed it itself.
    if (state == Qt::WindowMaximized && !(window_->windowState() & Qt::WindowMaximized)) {
        FreeSize();
    }
}

void SizeKeeper::Resized() {
    if (remaximising_ && (window_->windowState() & Qt::WindowMaximized) &&
        window_->size() != fixed_) {
        remaximising_ = false;  // maximised again, at the size the window manager gives it
    }
    // A window system may hand a normal window another size: a Wayland compositor's size for the
    // state the window leaves arrives after the window is normal again, and Qt takes it without
    // asking the window's fixed size. The window takes its own size back.
    if (!(window_->windowState() & (kLarge | Qt::WindowMinimized)) && window_->size() != fixed_) {
        window_->resize(fixed_);
    }
}

void SizeKeeper::FramingEvent(bool exposure) {
    if (exposure && !(window_->windowState() & (kLarge | Qt::WindowMinimized))) {
        shownAtFixedSize_ = true;
        askedForScreen_ = false;
    }
}

}  // namespace braess
