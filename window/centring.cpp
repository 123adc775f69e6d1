#include "window/centring.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace braess {

QPoint CentredPosition(const QRect& screen, const QSize& window) {
    const int left = std::max(0, (screen.width() - window.width()) / 2);
    const int top = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

void CentreOnScreen(QWidget* window) {
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window->move(CentredPosition(screen->geometry(), window->frameGeometry().size()));
    }
}

bool CentreWithFrame(QWidget* window) {
    // A window manager on X puts its frame round the window only when the window is mapped, so
    // on first showing the window was centred by its own size. The frame becomes known a moment
    // later: at the first exposure, or when the window manager moves or focuses the window. Then
    // the window, frame included, is centred once more. Without a window manager there is no
    // frame, and the first centring stands.
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || !handle->isExposed()) {
        return false;
    }
    // Read from the window system each time: a frame measured while the window manager was
    // still building it (a frame of 1 x 1 pixels round the window) gives negative margins.
    const QMargins margins = handle->frameMargins();
    if (margins.isNull() || margins.left() < 0 || margins.top() < 0 || margins.right() < 0 ||
        margins.bottom() < 0) {
        return false;  // no frame, or not yet a whole one
    }
    if (window->windowState() &
        (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        return false;  // its place is the window system's; centred when it is normal again
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = window->size();
        const QPoint frame = CentredPosition(screen->geometry(), size.grownBy(margins));
        const QPoint inside = frame + QPoint(margins.left(), margins.top());
        if (window->geometry().topLeft() != inside) {
            window->setGeometry(QRect(inside, size));  // the window's own area, without the frame
        }
    }
    return true;
}

void KeepCentredWithFrame(QWidget* window, FrameCentring& centring) {
    const QWindow* handle = window->windowHandle();
    if (centring.done && (handle == nullptr || window->geometry() != centring.placedAt ||
                          handle->frameMargins() == centring.frame)) {
        return;
    }
    if (CentreWithFrame(window)) {
        centring = FrameCentring{true, window->geometry(), handle->frameMargins()};
    }
}

}  // namespace braess
