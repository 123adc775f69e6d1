#pragma once
// The paints of a widget as they reach it, seen from outside: for the picture area each one is a
// refresh shown (a click or change paints its new picture at once; a repaint the window system
// or Qt asks for refreshes as it paints). A failed click or change paints nothing: its box is
// what shows it.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace braess::test {

// Counts the paint events the widget receives from construction on.
//   PaintCounter paints(area); area->repaint(); -> paints.Count() == 1
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget);
    ~PaintCounter() override;
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int Count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> widget_;
    int count_ = 0;
};

}  // namespace braess::test
