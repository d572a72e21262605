// The doorway between the game library and its host, in the manner of JNI: the host registers its static
// methods, which the game calls by class path, method name and JNI signature ("(I)V", "()Z"), and the game
// registers its native callbacks by name (as RegisterNatives does), which the host calls.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace petal {

// An argument or a result crossing the bridge.
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;
using HostMethod = std::function<HostValue(const std::vector<HostValue>& args)>;
// A native callback; none takes an argument. Only a few return something (a string), the rest nullopt.
using NativeMethod = std::function<std::optional<std::string>()>;

struct NativeMethodEntry {
    // `fn` returns std::optional<std::string>, or nothing at all (then the callback's result is nullopt).
    template <typename Fn>
    NativeMethodEntry(std::string methodName, Fn fn) : name(std::move(methodName)), fn(wrap(std::move(fn))) {}

    std::string name;
    NativeMethod fn;

private:
    template <typename Fn>
    static NativeMethod wrap(Fn fn) {
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&>>) {
            return [fn = std::move(fn)]() mutable -> std::optional<std::string> {
                fn();
                return std::nullopt;
            };
        } else {
            return NativeMethod(std::move(fn));
        }
    }
};

class HostBridge {
public:
    struct HostCall {
        std::string classPath;
        std::string name;
        std::string signature;
        std::vector<HostValue> args;
        double time = 0;     // platformTime()
        bool found = false;  // a method was registered under that class path, name and signature
    };

    // The engine's bridge (petal::Engine::hostBridge()). Game thread only: the host delivers its calls on
    // that thread.
    HostBridge() = default;

    // --- host side: static methods the game calls ---
    // Replaces any method under the same class path, name and signature.
    void registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, HostMethod fn);
    bool hasStaticMethod(const std::string& classPath, const std::string& name,
                         const std::string& signature) const;

    // Calls the method found by class path, name and exact signature, and records the call. When none is
    // registered (wrong signature, unknown class) nothing happens and the default (false, 0, "") comes back;
    // so does a result of another type than the call expects.
    template <typename... Args>
    void callStaticVoidMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Args&&... args) {
        call(classPath, name, signature, {toValue(std::forward<Args>(args))...});
    }
    template <typename... Args>
    bool callStaticBooleanMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature, Args&&... args) {
        return resultAs<bool>(call(classPath, name, signature, {toValue(std::forward<Args>(args))...}));
    }
    template <typename... Args>
    int callStaticIntMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature, Args&&... args) {
        return resultAs<int>(call(classPath, name, signature, {toValue(std::forward<Args>(args))...}));
    }
    template <typename... Args>
    float callStaticFloatMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, Args&&... args) {
        return resultAs<float>(call(classPath, name, signature, {toValue(std::forward<Args>(args))...}));
    }
    template <typename... Args>
    std::string callStaticStringMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, Args&&... args) {
        return resultAs<std::string>(
            call(classPath, name, signature, {toValue(std::forward<Args>(args))...}));
    }
    // The general form behind the typed calls; returns monostate when nothing was found.
    HostValue call(const std::string& classPath, const std::string& name, const std::string& signature,
                   std::vector<HostValue> args);

    // Every call the game made, found or not, in order.
    const std::vector<HostCall>& hostCalls() const { return hostCalls_; }

    // --- library side: native callbacks the host calls ---
    // Adds (or replaces by name) callbacks of `classPath`.
    void registerNatives(const std::string& classPath, std::vector<NativeMethodEntry> methods);
    // Calls the callback; false when none is registered under that name. Its result goes to `result`.
    bool callNative(const std::string& classPath, const std::string& name,
                    std::optional<std::string>* result = nullptr);
    // Registered callback names of `classPath`, sorted (the host lists them in --help and picks them at
    // random).
    std::vector<std::string> nativeNames(const std::string& classPath) const;

    // Forgets every method, callback and recorded call (tests).
    void reset();

private:
    // Arguments as JNI would pass them: a string literal is a string (not a bool), a double a float.
    static HostValue toValue(bool v) { return v; }
    static HostValue toValue(int v) { return v; }
    static HostValue toValue(float v) { return v; }
    static HostValue toValue(double v) { return static_cast<float>(v); }
    static HostValue toValue(const char* v) { return std::string(v); }
    static HostValue toValue(std::string v) { return v; }
    static HostValue toValue(HostValue v) { return v; }

    template <typename T>
    static T resultAs(const HostValue& v) {
        const T* p = std::get_if<T>(&v);
        return p ? *p : T{};
    }

    using MethodKey = std::tuple<std::string, std::string, std::string>;
    std::map<MethodKey, HostMethod> methods_;
    std::map<std::string, std::map<std::string, NativeMethod>> natives_;  // by class path, then name
    std::vector<HostCall> hostCalls_;
};

}  // namespace petal
