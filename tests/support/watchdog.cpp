/*
 * A thread sleeps until the deadline and ends the process if no later one has replaced it by then.
 * Step moves the deadline without waking the thread, which finds the new time when it next wakes
 * and sleeps on. The destructor wakes it to stop and joins it.
 */
#include "tests/support/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace braess::test {

// thread_ is declared last, so the mutex, deadline and flag are initialised before Watch uses
// them.
Watchdog::Watchdog(std::chrono::seconds limit)
    : limit_(limit),
      deadline_(std::chrono::steady_clock::now() + limit),
      thread_([this] { Watch(); }) {}

Watchdog::~Watchdog() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::Step(const std::string& name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    step_ = name;
    deadline_ = std::chrono::steady_clock::now() + limit_;
}

void Watchdog::Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (std::chrono::steady_clock::now() >= deadline_) {
            std::fprintf(stderr, "hung: no progress for %lld s in step \"%s\"\n",
                         static_cast<long long>(limit_.count()), step_.c_str());
            std::fflush(stderr);
            // _Exit runs no destructors or atexit handlers, so the end does not wait for the hung
            // thread.
            std::_Exit(3);
        }
        wake_.wait_until(lock, deadline_);
    }
}

}  // namespace braess::test
