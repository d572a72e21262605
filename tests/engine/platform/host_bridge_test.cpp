/*
 * Checks the table of calls between engine and host, which follows the conventions of JNI. Static
 * methods are registered by class, name and signature and called from the engine's side, with hits
 * and misses alike entered in a log; native callbacks are registered by class and name and called
 * from the host's side. The fixture resets the shared bridge before and after a test, because the
 * handlers refer to local variables of the test body.
 */
#include "engine/platform/host_bridge.h"

#include <gtest/gtest.h>

#include "engine/platform/platform_clock.h"
#include "engine/runtime/engine.h"

namespace petal {
namespace {

constexpr const char* kHost = "org/velmora/app/HostActivity";

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { bridge()->reset(); }
    void TearDown() override {
        bridge()->reset();
        // A test may have replaced the clock that stamps the log, so the default one comes back
        // here.
        setPlatformClock(nullptr);
    }
    static HostBridge* bridge() { return &petal::engine().hostBridge(); }
};

TEST_F(HostBridgeTest, StaticMethodsAreFoundByClassNameAndExactSignature) {
    std::vector<HostValue> received;
    int calls = 0;
    // In JNI notation (I)V is a method taking one int and returning nothing; ()Z below takes
    // nothing and returns a boolean.
    bridge()->registerStaticMethod(kHost, "AlertDialougeBox", "(I)V",
                                   [&](const std::vector<HostValue>& args) {
                                       ++calls;
                                       received = args;
                                       return HostValue{};
                                   });
    bridge()->registerStaticMethod(kHost, "displayAppLovinFullAd", "()Z", [&](const std::vector<HostValue>&) {
        ++calls;
        return HostValue{true};
    });
    setPlatformClock([] { return 7.0; });

    bridge()->callStaticVoidMethod(kHost, "AlertDialougeBox", "(I)V", 0);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(received.size(), 1u);
    // std::get throws when the variant holds another type, so this also shows that 0 arrived as an
    // int and not as a bool.
    EXPECT_EQ(std::get<int>(received[0]), 0);
    EXPECT_TRUE(bridge()->callStaticBooleanMethod(kHost, "displayAppLovinFullAd", "()Z"));

    // Lookups that fail do nothing and answer the default.
    const struct {
        const char* cls;
        const char* name;
        const char* sig;
    } misses[] = {
        {kHost, "AlertDialougeBox", "()V"},       // signature mismatch
        {kHost, "displayAppLovinFullAd", "()V"},  // return type differs
        {"org/other/Activity", "AlertDialougeBox", "(I)V"},
        {kHost, "callShare", "()V"},
    };
    // A miss is tried through three typed calls, whose defaults are false, 0 and empty text.
    for (const auto& m : misses) {
        EXPECT_FALSE(bridge()->callStaticBooleanMethod(m.cls, m.name, m.sig)) << m.name << m.sig;
        EXPECT_EQ(bridge()->callStaticIntMethod(m.cls, m.name, m.sig), 0);
        EXPECT_EQ(bridge()->callStaticStringMethod(m.cls, m.name, m.sig), "");
    }
    // The count is still that of the two successful calls, so no miss has run a handler.
    EXPECT_EQ(calls, 2);
    // A result of another type than asked for is the default too.
    EXPECT_EQ(bridge()->callStaticIntMethod(kHost, "displayAppLovinFullAd", "()Z"), 0);

    const auto& log = bridge()->hostCalls();
    // Two hits, three typed calls for each of the four misses and the one with the wrong result
    // type make 15 entries.
    ASSERT_EQ(log.size(), 2u + 3u * 4u + 1u);
    EXPECT_EQ(log[0].name, "AlertDialougeBox");
    EXPECT_EQ(log[0].signature, "(I)V");
    EXPECT_TRUE(log[0].found);
    EXPECT_EQ(log[0].time, 7.0);
    EXPECT_EQ(std::get<int>(log[0].args.at(0)), 0);
    // Index 2 is the first miss, straight after the two hits.
    EXPECT_FALSE(log[2].found);
}

TEST_F(HostBridgeTest, ArgumentsKeepTheirTypes) {
    std::vector<HostValue> got;
    // The signature lists boolean, int, float and String in that order, the order in which the
    // arguments are passed and received.
    bridge()->registerStaticMethod(kHost, "m", "(ZIFLjava/lang/String;)V",
                                   [&](const std::vector<HostValue>& a) {
                                       got = a;
                                       return HostValue{};
                                   });
    // The literal 0.5 is a double and has to arrive as a float. The text is a character pointer,
    // which C++ by itself converts to bool sooner than to std::string, so the bridge has to pick
    // the type with care.
    bridge()->callStaticVoidMethod(kHost, "m", "(ZIFLjava/lang/String;)V", true, 3, 0.5, "text");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(std::get<bool>(got[0]), true);
    EXPECT_EQ(std::get<int>(got[1]), 3);
    EXPECT_EQ(std::get<float>(got[2]), 0.5f);
    EXPECT_EQ(std::get<std::string>(got[3]), "text");  // a literal is a string, not a bool
}

TEST_F(HostBridgeTest, NativeCallbacksAreRegisteredByNameAndCalledByTheHost) {
    int soundOn = 0;
    // One callback returns nothing and the other an optional string, so registration has to take
    // both forms.
    bridge()->registerNatives(kHost, {
                                         {"soundOn", [&] { ++soundOn; }},
                                         {"applovinIdSet", [] { return std::optional<std::string>{"key"}; }},
                                     });
    std::optional<std::string> result;
    EXPECT_TRUE(bridge()->callNative(kHost, "soundOn", &result));
    EXPECT_EQ(soundOn, 1);
    // The call succeeded, so an empty result here means a callback without a value; the return
    // value alone tells whether it was found.
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(bridge()->callNative(kHost, "applovinIdSet", &result));
    EXPECT_EQ(result, "key");

    // The result pointer may be left out when the caller does not want the answer.
    EXPECT_FALSE(bridge()->callNative(kHost, "noSuchCallback"));
    EXPECT_FALSE(bridge()->callNative("org/other/Activity", "soundOn"));
    EXPECT_EQ(soundOn, 1);
    // The names come back sorted: soundOn was registered first but is listed last.
    EXPECT_EQ(bridge()->nativeNames(kHost), (std::vector<std::string>{"applovinIdSet", "soundOn"}));
}

}  // namespace
}  // namespace petal
