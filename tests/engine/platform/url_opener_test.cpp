/*
 * Checks that URLs reach an opener unchanged, whether it records them or starts a program with
 * them. The recording test swaps process-wide state, the installed opener and the platform clock,
 * and resets both in its last lines. The desktop tests build an opener of their own and judge it
 * by its effects: a file on disk, or a line in the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/recording_url_opener.h"
#include "temp_dir.h"

namespace petal {
namespace {

TEST(UrlOpener, RecordingKeepsUrlsInOrderWithTimes) {
    auto recorder = std::make_shared<RecordingUrlOpener>();
    UrlOpener::install(recorder);
    double now = 3.0;
    setPlatformClock([&now] { return now; });

    EXPECT_TRUE(UrlOpener::current()->openUrl("https://example.org/a"));
    now = 4.5;
    EXPECT_TRUE(UrlOpener::current()->openUrl("https://example.org/b?x=1&y=2"));
    ASSERT_EQ(recorder->opened().size(), 2u);
    EXPECT_EQ(recorder->opened()[0].url, "https://example.org/a");
    EXPECT_EQ(recorder->opened()[0].time, 3.0);
    EXPECT_EQ(recorder->opened()[1].url, "https://example.org/b?x=1&y=2");
    EXPECT_EQ(recorder->opened()[1].time, 4.5);

    // The clock lambda refers to the local now, so it has to go before this function returns.
    setPlatformClock(nullptr);
    UrlOpener::install(nullptr);
    EXPECT_NE(UrlOpener::current(), recorder.get());
}

// The URL reaches the program as one argument, untouched by any shell: `touch` creates a file of that name.
TEST(UrlOpener, DesktopPassesTheUrlAsOneArgumentWithoutAShell) {
    testing::TempDir dir;
    const std::string url = dir.file("a b;touch ${HOME}x&$(id)");
    DesktopUrlOpener opener("touch");
    ASSERT_TRUE(opener.openUrl(url));
    // The file may appear only after openUrl() has returned, so poll for up to 200 x 10 ms, two
    // seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(url); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(url));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(opener.opened().size(), 1u);
}

TEST(UrlOpener, DesktopReportsAProgramThatCannotStart) {
    std::vector<std::string> logs;
    const LogSink previous = setLogSink([&logs](const std::string& line) { logs.push_back(line); });
    DesktopUrlOpener opener("/nonexistent/xdg-open");
    EXPECT_FALSE(opener.openUrl("https://example.org"));
    // The sink refers to the local logs, so the previous one goes back before that vector dies.
    setLogSink(previous);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].rfind("url: ", 0), 0u);
}

}  // namespace
}  // namespace petal
