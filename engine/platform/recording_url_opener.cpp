/*
 * Appends each requested URL with its time and reports success, opening nothing.
 */
#include "engine/platform/recording_url_opener.h"

#include "engine/platform/platform_clock.h"

namespace petal {

bool RecordingUrlOpener::openUrl(const std::string& url) {
    opened_.push_back({url, platformTime()});
    return true;
}

}  // namespace petal
