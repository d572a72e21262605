// Ends the process when the frame loop stops making progress: a hang shows up as a failed run instead of a
// run that never ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {

class Watchdog {
public:
    // After `limitSeconds` without a beat, prints a line to stderr and exits with status 3.
    explicit Watchdog(double limitSeconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Called once a frame from the game thread.
    void beat() { beats_.fetch_add(1, std::memory_order_relaxed); }

private:
    void run();

    double limit_;
    std::atomic<unsigned long> beats_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace host
