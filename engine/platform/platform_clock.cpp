/*
 * Gives recorders one time source: the installed clock if there is one, otherwise the steady
 * clock, which changes to the system time do not move.
 */
#include "engine/platform/platform_clock.h"

#include <chrono>
#include <utility>

namespace petal {

namespace {
PlatformClock& installed() {
    static PlatformClock clock;
    return clock;
}

double steadySeconds() {
    using Clock = std::chrono::steady_clock;
    // Set by the first call that falls back here.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

double platformTime() {
    return installed() ? installed()() : steadySeconds();
}

void setPlatformClock(PlatformClock clock) {
    installed() = std::move(clock);
}

}  // namespace petal
