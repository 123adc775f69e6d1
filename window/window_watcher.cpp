#include "window/window_watcher.h"

#include <QEvent>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

namespace braess {

WindowWatcher::WindowWatcher(QObject* window) : QObject(window) {
    window->installEventFilter(this);
}

WindowWatcher* WindowWatcher::Of(QWidget* widget) {
    QWindow* handle = widget->window()->windowHandle();
    if (handle == nullptr) {
        return nullptr;
    }
    if (auto* watcher = handle->findChild<WindowWatcher*>(QString(), Qt::FindDirectChildrenOnly)) {
        return watcher;
    }
    return new WindowWatcher(handle);
}

bool WindowWatcher::eventFilter(QObject* watched, QEvent* event) {
    auto* window = static_cast<QWindow*>(parent());
    if (watched != window) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Expose:
            // An exposure that takes the window off the screen (hidden, minimised) shows
            // nothing and tells nothing of the frame.
            if (window->isExposed()) {
                emit framingEvent(true);
                // The exposed region is the only way to learn which part the window system
                // lost; no paint event carries it.
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                const QRegion region = static_cast<QExposeEvent*>(event)->region();
                QT_WARNING_POP
                emit exposed(region);
            }
            break;
        case QEvent::Move:
        case QEvent::FocusIn:
            emit framingEvent(false);
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace braess
