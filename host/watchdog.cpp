// The hang watchdog's thread.
#include "host/watchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace host {

// The thread starts inside this initializer, so run() relies on thread_ being declared last, after
// the members it reads.
Watchdog::Watchdog(double limitSeconds) : limit_(limitSeconds), thread_([this] { run(); }) {}

Watchdog::~Watchdog() {
    {
        // Setting stop_ under the mutex keeps the notification from falling between the thread's
        // check of stop_ and its sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::run() {
    using Clock = std::chrono::steady_clock;
    unsigned long seen = beats_.load(std::memory_order_relaxed);
    Clock::time_point lastProgress = Clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    // Times out as false every 100 ms to poll the beats; a true stop_ ends the loop.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; })) {
        const unsigned long now = beats_.load(std::memory_order_relaxed);
        if (now != seen) {
            seen = now;
            lastProgress = Clock::now();
            continue;
        }
        const double stalled = std::chrono::duration<double>(Clock::now() - lastProgress).count();
        if (stalled > limit_) {
            std::fprintf(stderr, "velmora: no frame for %.1f s: the game hangs\n", stalled);
            std::fflush(stderr);
            // Skips static destructors and atexit handlers, which could block on the hung thread.
            _exit(3);
        }
    }
}

}  // namespace host
