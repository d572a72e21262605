#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "e2e/run_velmora.h"
#include "engine/render/image.h"

namespace velmora::e2e {
namespace {

// An X server of our own for one test, on a display number no other run is likely to hold; stopped (by its
// pid) afterwards. The server is ready once its socket exists; one that exits at once (the number was taken)
// is replaced by one on the next number.
class XServer {
public:
    XServer() {
        for (int attempt = 0; attempt < 8 && display_.empty(); ++attempt) {
            const int number = 100 + int(getpid() % 800) + attempt;
            const std::string name = ":" + std::to_string(number);
            pid_ = fork();
            if (pid_ == 0) {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid_ < 0) return;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            for (int wait = 0; wait < 500; ++wait) {  // up to 5 s
                if (access(socket.c_str(), F_OK) == 0) {
                    display_ = name;
                    break;
                }
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                usleep(10000);
            }
            if (display_.empty() && pid_ > 0) {
                kill(pid_, SIGTERM);
                waitpid(pid_, nullptr, 0);
                pid_ = -1;
            }
        }
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A run in a window of its own X server; the X and GL driver stack keeps a few allocations to the end
// (D-Bus, a driver it unloads), which are not the game's, whose leaks the headless runs check.
RunResult runInWindow(const XServer& x, const std::vector<std::string>& args,
                      const petal::testing::TempDir& dir) {
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string previousAsan = asan ? asan : "";
    setenv("ASAN_OPTIONS", (previousAsan + ":detect_leaks=0").c_str(), 1);
    const RunResult r = runVelmora(args, dir);
    unsetenv("DISPLAY");
    if (asan) {
        setenv("ASAN_OPTIONS", previousAsan.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    return r;
}

nlohmann::json readJson(const std::string& path) {
    return nlohmann::json::parse(slurp(path), nullptr, false);
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The window fits the display (nine tenths of its 1024-pixel height, the device's shape) and the frame is
// drawn at the window's own size; hidden, it draws nothing and the game hears it went to the background.
TEST(VelmoraWindow, FitsTheDisplayDrawsAtItsOwnSizeAndSleepsWhileHidden) {
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    petal::testing::TempDir dir;
    writeFile(dir.file("script.txt"), "wait 0.3\nexpect-scene SplashScreen\nshot window.png\ndump " +
                                          dir.file("shown.json") + "\nwindow hide\nwait 1\ndump " +
                                          dir.file("hidden.json") + "\nwindow show\nwait 0.2\ndump " +
                                          dir.file("back.json") + "\nquit\n");
    const RunResult r = runInWindow(x,
                                    {"--seed", "1", "--script", dir.file("script.txt"), "--shots",
                                     dir.file("shots"), "--data", dir.file("data")},
                                    dir);
    ASSERT_EQ(r.status, 0) << r.err;
    petal::Image shot;
    ASSERT_TRUE(shot.initWithPngFile(dir.file("shots/window.png")));
    EXPECT_EQ(shot.width(), 425);
    EXPECT_EQ(shot.height(), 921);

    const auto shown = readJson(dir.file("shown.json")), hidden = readJson(dir.file("hidden.json")),
               back = readJson(dir.file("back.json"));
    EXPECT_EQ(hidden["frames"]["drawn"], shown["frames"]["drawn"]) << "nothing is drawn while hidden";
    EXPECT_EQ(hidden["time"], shown["time"]) << "the game stands still in the background";
    EXPECT_EQ(hidden["audio"]["musicVolume"], 0.0);
    EXPECT_EQ(hidden["audio"]["effectsVolume"], 0.0);
    EXPECT_GT(back["frames"]["drawn"], hidden["frames"]["drawn"]);
    EXPECT_EQ(back["audio"]["effectsVolume"], 1.0) << "the foreground hook restored the sound";
}

TEST(VelmoraWindow, AMissingIconIsOneLogLine) {
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    petal::testing::TempDir dir;
    // An art pack of one image (the splash the start checks look for) and no icon.
    std::filesystem::create_directories(dir.file("no-art"));
    petal::Image splash;
    splash.initWithPixels(1, 1, {255, 255, 255, 255}, false);
    ASSERT_TRUE(splash.saveToPng(dir.file("no-art/SplashScreen.png")));
    writeFile(dir.file("script.txt"), "wait 0.1\nquit\n");
    const RunResult r = runInWindow(x,
                                    {"--zoom", "0.2", "--window", "640x1136", "--assets", dir.file("no-art"),
                                     "--assets", std::string(VELMORA_SOURCE_DIR) + "/assets", "--script",
                                     dir.file("script.txt"), "--data", dir.file("data")},
                                    dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.err + r.out, "no icon"), 1u) << r.err;
}

// Privacy opens the page shipped with the game, as a file the browser can show.
TEST(VelmoraWindow, PrivacyOpensTheShippedPageInTheBrowser) {
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    petal::testing::TempDir dir;
    std::filesystem::create_directories(dir.file("bin"));
    writeFile(dir.file("bin/xdg-open"), "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n");
    std::filesystem::permissions(dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    // The page leaves once a grown-up has passed the host's gate.
    writeFile(dir.file("script.txt"), "wait 4.7\ntap 90 75\nwait 0.6\ngate pass\nwait 0.1\nquit\n");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (dir.file("bin") + ":" + path).c_str(), 1);
    const RunResult r = runInWindow(
        x, {"--start-scene", "MainScreen", "--script", dir.file("script.txt"), "--data", dir.file("data")},
        dir);
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string opened = slurp(dir.file("bin/opened.txt"));
    const std::string scheme = "file:///", page = "/privacy.html\n";
    ASSERT_EQ(opened.rfind(scheme, 0), 0u) << opened;
    ASSERT_GT(opened.size(), page.size());
    EXPECT_EQ(opened.substr(opened.size() - page.size()), page) << opened;
    const std::string file = opened.substr(scheme.size() - 1, opened.size() - scheme.size());
    EXPECT_NE(slurp(file).find("sends nothing"), std::string::npos) << file;
}

}  // namespace
}  // namespace velmora::e2e
