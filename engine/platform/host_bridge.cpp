/*
 * Holds two tables of callables, one for each direction across the bridge, and a log of the game's
 * calls. Game calls are matched on class path, name and signature together; host calls on class
 * path and name alone. The log grows with each game call until reset().
 */
#include "engine/platform/host_bridge.h"

#include "engine/platform/platform_clock.h"

namespace petal {

void HostBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, HostMethod fn) {
    methods_[MethodKey{classPath, name, signature}] = std::move(fn);
}

bool HostBridge::hasStaticMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature) const {
    return methods_.count(MethodKey{classPath, name, signature}) != 0;
}

HostValue HostBridge::call(const std::string& classPath, const std::string& name,
                           const std::string& signature, std::vector<HostValue> args) {
    const auto it = methods_.find(MethodKey{classPath, name, signature});
    // An empty function can be registered, and then counts as not found here, although
    // hasStaticMethod() reports it.
    const bool found = it != methods_.end() && it->second;
    // Logged before the method runs, so calls it makes in turn come later in the log.
    hostCalls_.push_back({classPath, name, signature, args, platformTime(), found});
    if (!found) return {};
    // A copy: the method may register or replace methods while it runs.
    const HostMethod fn = it->second;
    return fn(args);
}

void HostBridge::registerNatives(const std::string& classPath, std::vector<NativeMethodEntry> methods) {
    // Creates the class on first use; its callbacks under other names stay.
    auto& table = natives_[classPath];
    for (NativeMethodEntry& m : methods)
        table[m.name] = std::move(m.fn);
}

bool HostBridge::callNative(const std::string& classPath, const std::string& name,
                            std::optional<std::string>* result) {
    // Looked up with find, so an unknown class leaves no empty entry behind.
    const auto cls = natives_.find(classPath);
    if (cls == natives_.end()) return false;
    const auto it = cls->second.find(name);
    if (it == cls->second.end() || !it->second) return false;
    // Copied so that the callback may replace its own entry while running.
    const NativeMethod fn = it->second;
    std::optional<std::string> r = fn();
    // Written only after a callback ran; on a false return the caller's value is untouched.
    if (result) *result = std::move(r);
    return true;
}

std::vector<std::string> HostBridge::nativeNames(const std::string& classPath) const {
    std::vector<std::string> out;
    if (const auto cls = natives_.find(classPath); cls != natives_.end()) {
        // The map iterates in key order, which gives the sorted names.
        for (const auto& kv : cls->second)
            out.push_back(kv.first);
    }
    return out;
}

void HostBridge::reset() {
    methods_.clear();
    natives_.clear();
    hostCalls_.clear();
}

}  // namespace petal
