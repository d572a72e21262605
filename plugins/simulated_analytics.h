// The analytics service simulated on the desktop: every event is kept in memory (for the state dump) and
// appended as one JSON line to "analytics.jsonl" in the writable directory.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "plugins/analytics.h"

namespace velmora::plugins {

class SimulatedAnalytics : public Analytics {
public:
    struct Event {
        double time = 0;  // petal::platformTime()
        std::string name;
        std::map<std::string, std::string> params;
        // Whether a real service would have kept it: initialised and collection enabled.
        bool collected = false;
    };

    void init() override { initialized_ = true; }
    void setCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void logEvent(const std::string& name, const std::map<std::string, std::string>& params) override;

    const std::vector<Event>& events() const { return events_; }
    bool isInitialized() const { return initialized_; }
    bool isCollectionEnabled() const { return collectionEnabled_; }

    static constexpr const char* kLogFileName = "analytics.jsonl";

private:
    std::vector<Event> events_;
    bool initialized_ = false;
    bool collectionEnabled_ = true;  // the service collects unless told not to
    bool writeFailed_ = false;       // logged once until a write succeeds again
};

}  // namespace velmora::plugins
