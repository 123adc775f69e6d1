#pragma once
// The one watcher of a top-level window's QWindow. The window system's events there concern
// two parts of the main window: a window manager's frame can first be known when the window is
// exposed, moved or focused (the centring), and an exposure tells which part of the window to
// show again (the picture area). The watcher hands each event on to both, in this fixed order:
// framing first, then the exposure.

#include <QObject>
#include <QRegion>

class QWidget;

namespace braess {

class WindowWatcher : public QObject {
    Q_OBJECT

  public:
    // The watcher of the widget's top-level window, made and installed on its QWindow at the
    // first call and the same one at every later call; nullptr while the window has none (it
    // has not been shown yet). It goes with the QWindow.
    static WindowWatcher* Of(QWidget* widget);

  signals:
    // The window was exposed (`exposure`: it stands on screen now), moved or focused.
    void framingEvent(bool exposure);
    // The window stands on screen after an exposure of the given region, in the window's
    // coordinates (all of it at the first showing, the part uncovered on X).
    void exposed(const QRegion& region);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WindowWatcher(QObject* window);
};

}  // namespace braess
