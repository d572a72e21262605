// The record of what the game asked of the ad plug-ins, and what they reported back, in order: read by
// tests and by the state dump ("adCalls").
#pragma once

#include <string>
#include <vector>

namespace velmora::plugins {

struct AdCall {
    double time = 0;            // petal::platformTime()
    std::string network;        // "banner" or "video"
    std::string call;           // "init", "cache", "isAvailable", "show", ...; reports start with "on"
    std::string placement;      // "" where the call names none
    bool childDirected = true;  // the request configuration in force when the call was made
    std::string detail;         // a query's answer, a report's error or finish state; else ""
};

class AdCallLog {
public:
    void record(const std::string& network, const std::string& call, const std::string& placement,
                bool childDirected, const std::string& detail = "");
    const std::vector<AdCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<AdCall> calls_;
};

}  // namespace velmora::plugins
