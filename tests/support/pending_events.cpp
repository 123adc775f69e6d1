#include "tests/support/pending_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>

namespace braess::test {

namespace {

constexpr int kMostRounds = 100;
// Against a hang only: a round takes microseconds, one with a box in it milliseconds.
constexpr int kRoundTimeoutMs = 30000;

// Counts the events delivered anywhere in the application, other than timer events and those
// for the object that marks a round's end.
class DeliveredEvents : public QObject {
  public:
    explicit DeliveredEvents(const QObject* marker) : marker_(marker) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != marker_ && event->type() != QEvent::Timer) {
            ++count_;
        }
        return false;
    }

  private:
    const QObject* marker_;
    int count_ = 0;
};

}  // namespace

bool DeliverPendingEvents() {
    for (int round = 0; round < kMostRounds; ++round) {
        QObject marker;
        DeliveredEvents delivered(&marker);
        bool reached = false;
        QTimer::singleShot(0, &marker, [&reached] { reached = true; });
        if (!QTest::qWaitFor([&reached] { return reached; }, kRoundTimeoutMs)) {
            return false;
        }
        if (delivered.Count() == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace braess::test
