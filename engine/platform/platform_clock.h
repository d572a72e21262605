// The time stamp that the platform's recorders (audio, URLs, host calls, ads, analytics) put on what they
// record. The host points it at the director's running time so recorded times match script time.
#pragma once

#include <functional>

namespace petal {

using PlatformClock = std::function<double()>;

// Seconds, from the installed clock; the default counts from the first call in this process.
double platformTime();
// Replaces the clock; an empty function restores the default. Game thread only.
void setPlatformClock(PlatformClock clock);

}  // namespace petal
