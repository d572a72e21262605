/*
 * Appends ad calls to an in-memory list in the order they arrive, stamping them with the platform
 * time at recording.
 */
#include "plugins/ad_call_log.h"

#include "engine/platform/platform_clock.h"

namespace velmora::plugins {

void AdCallLog::record(const std::string& network, const std::string& call, const std::string& placement,
                       bool childDirected, const std::string& detail) {
    calls_.push_back({petal::platformTime(), network, call, placement, childDirected, detail});
}

}  // namespace velmora::plugins
