#pragma once
// A guard against a test that hangs: it ends the process, naming the step under way, when a step
// makes no progress for far longer than any step takes, so that a hang is reported where it
// happened rather than as the suite's time-out. It measures no speed.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace braess::test {

// Watches from a thread of its own from construction to destruction.
//   Watchdog guard(std::chrono::seconds(60)); guard.Step("typing 7"); ... a step that hangs for
//   60 s prints "hung: no progress for 60 s in step \"typing 7\"" and ends the process (status 3)
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Step(const std::string& name);  // a new step begins now

  private:
    void Watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string step_;
    std::chrono::steady_clock::time_point deadline_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace braess::test
