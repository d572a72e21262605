// The analytics service as the game sees it: events with string parameters.
#pragma once

#include <map>
#include <string>

namespace velmora::plugins {

// The service's standard parameters naming the item an event is about.
constexpr const char* kParamItemId = "item_id";
constexpr const char* kParamItemName = "item_name";

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void init() = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

}  // namespace velmora::plugins
