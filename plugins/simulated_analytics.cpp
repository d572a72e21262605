#include "plugins/simulated_analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/platform_clock.h"

namespace velmora::plugins {

void SimulatedAnalytics::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    events_.push_back({petal::platformTime(), name, params, initialized_ && collectionEnabled_});
    const Event& e = events_.back();

    const nlohmann::json line = {
        {"time", e.time}, {"event", e.name}, {"params", e.params}, {"collected", e.collected}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The log is re-opened per event so that it follows the writable directory when a test re-points it.
    const std::string path = petal::FileSystem::getInstance()->getWritablePath() + "/" + kLogFileName;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok && !writeFailed_) petal::log("analytics: cannot append to \"%s\"", path.c_str());
    writeFailed_ = !ok;
}

}  // namespace velmora::plugins
