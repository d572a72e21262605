// Shared set-up for the plug-in simulation tests: fresh simulations, a writable directory of the test's own,
// a clock that follows the ticks, and listeners that write down what they hear.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/platform_clock.h"
#include "engine/runtime/engine.h"
#include "plugins/desktop_plugins.h"
#include "plugins/plugins.h"

namespace velmora::plugins::testing {

// Turns each callback into a line of text, so a test can compare the whole sequence, order
// included, with one list.
struct HeardBanner : BannerAdsListener {
    std::vector<std::string> heard;
    std::function<void(const std::string&)> whenReceived;
    void onAdReceived(const std::string& p) override {
        heard.push_back("received " + p);
        // Runs after the line is written and may call back into the simulation from inside the
        // report. The check is needed because calling an empty std::function throws.
        if (whenReceived) whenReceived(p);
    }
    void onAdFailed(const std::string& p, const std::string& e) override {
        heard.push_back("failed " + p + ": " + e);
    }
    void onAdShown(const std::string& p) override { heard.push_back("shown " + p); }
    void onAdDismissed(const std::string& p) override { heard.push_back("dismissed " + p); }
    void onAdRewarded(const std::string& p) override { heard.push_back("rewarded " + p); }
};

// Works like the banner listener, with the finish state added to its line, so a completed, failed
// or skipped video can be told apart.
struct HeardVideo : VideoAdsListener {
    std::vector<std::string> heard;
    void onVideoAdReady(const std::string& p) override { heard.push_back("ready " + p); }
    void onVideoAdStart(const std::string& p) override { heard.push_back("start " + p); }
    void onVideoAdFinish(const std::string& p, FinishState s) override {
        heard.push_back("finish " + p + " " + toString(s));
    }
    void onVideoAdError(const std::string& m) override { heard.push_back("error " + m); }
};

// The engine and the simulations are shared by the whole process, so both ends of a test reset or
// restore what it touches. The fixture object itself is new for each test, which puts the clock
// back to 0.
class PluginsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a string of its own
        // that can be written to.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-plugins-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        savedWritable_ = petal::engine().files().getWritablePath();
        ASSERT_TRUE(petal::engine().files().setWritablePath(dir_));
        plugins()->reset();
        // The clock reads now_ through this object, so TearDown has to take it away before the
        // fixture is destroyed.
        petal::setPlatformClock([this] { return now_; });
    }
    void TearDown() override {
        petal::setPlatformClock(nullptr);
        plugins()->reset();
        (void)petal::engine().files().setWritablePath(savedWritable_);
        std::error_code ec;
        // With the error code a failed removal is ignored instead of throwing out of TearDown.
        std::filesystem::remove_all(dir_, ec);
    }

    static DesktopPlugins* plugins() { return DesktopPlugins::getInstance(); }
    // A refused setting fails the test, but the assertion returns from this helper only and the
    // test body carries on.
    void set(const std::string& key, const std::string& value) {
        ASSERT_TRUE(plugins()->set(key, value)) << key;
    }
    // Advances n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the tick, so whatever is stamped during the first tick
            // carries 1/60 s, and during the 60th 1.0 s.
            now_ += kFrame;
            plugins()->tick(kFrame);
        }
    }

    std::string dir_;
    std::string savedWritable_;
    // A test may also set this directly to stamp a call with a chosen time without ticking the
    // simulations.
    double now_ = 0;
};

}  // namespace velmora::plugins::testing
