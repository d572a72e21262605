#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "e2e/run_velmora.h"
#include "engine/render/image.h"
#include "engine/render/sdl_window_context.h"

// Xlib (for the window's own size) comes last: its macros (None, Bool) would shadow names of gtest's.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace velmora::e2e {
namespace {

// An X server of our own for one test, stopped (by its pid) afterwards. Xvfb picks a free display number
// itself and writes it to our pipe once it accepts connections (-displayfd), so tests running at once never
// take each other's server for their own.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // Up to 5 s for the number, ended by a newline.
        while (pid_ > 0 && poll(&ready, 1, 5000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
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

// An environment variable set for one scope and put back as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

std::string withOption(const char* name, const std::string& option) {
    const char* now = std::getenv(name);
    return (now && *now ? std::string(now) + ":" : std::string()) + option;
}

// The software GL driver a window run loads is unloaded before the leak check at exit, so what it still
// holds is reported as leaked from an unknown module; loaded from the start, it stays mapped and its
// memory stays reachable. Empty when there is no such driver here (or no leak check).
std::string glDriverToKeep() {
#ifdef __SANITIZE_ADDRESS__
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (access(driver, R_OK) == 0) return driver;
#endif
    return "";
}

// A run in a window of its own X server, under the leak check when the build has one: the system
// libraries' own leaks are suppressed (window_lsan.supp, the software GL driver kept loaded), the game's
// still fail the run.
RunResult runInWindow(const XServer& x, const std::vector<std::string>& args,
                      const petal::testing::TempDir& dir) {
    ScopedEnv display("DISPLAY", x.display());
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    ScopedEnv suppressions("LSAN_OPTIONS", withOption("LSAN_OPTIONS", "suppressions=" VELMORA_SOURCE_DIR
                                                                      "/tests/e2e/window_lsan.supp"));
    const std::string driver = glDriverToKeep();
    std::unique_ptr<ScopedEnv> preload, linkOrder;
    if (!driver.empty()) {
        preload = std::make_unique<ScopedEnv>("LD_PRELOAD", withOption("LD_PRELOAD", driver));
        linkOrder = std::make_unique<ScopedEnv>("ASAN_OPTIONS",
                                                withOption("ASAN_OPTIONS", "verify_asan_link_order=0"));
    }
    return runVelmora(args, dir);
}

nlohmann::json readJson(const std::string& path) {
    return nlohmann::json::parse(slurp(path), nullptr, false);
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
    EXPECT_EQ(occurrences(r.err + r.out, "no icon"), 1u) << r.err;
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

// The size of the window as the X server has it, and as SDL (and so the picture) takes it.
struct WindowSizes {
    int x11Width = 0, x11Height = 0, sdlWidth = 0, sdlHeight = 0;
};
WindowSizes sizesAfterEvents(petal::SdlWindowContext& context) {
    for (int i = 0; i < 50; ++i) {  // a second for the server's answers
        SDL_PumpEvents();
        SDL_Delay(20);
    }
    WindowSizes sizes;
    SDL_GetWindowSize(context.window(), &sizes.sdlWidth, &sizes.sdlHeight);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(context.window(), &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
        sizes.x11Width = attributes.width;
        sizes.x11Height = attributes.height;
    }
    return sizes;
}

// With no window manager to grant full screen (a bare X server), F11 still fills the desktop, and the
// picture is drawn for the size the window really has; F11 again gives the window back its size. The
// window lives in a child process that ends without the exit-time leak check: what the X, D-Bus and GL
// libraries keep is theirs (the window runs above check the game's leaks with their suppressions).
TEST(VelmoraWindow, FullScreenWithoutAWindowManagerFillsTheDesktopAndComesBack) {
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", x.display());
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        WindowSizes sizes[3];
        petal::SdlWindowContext::WindowSetup setup;
        setup.title = "Velmora";
        setup.device = {1080, 2340};
        setup.window = {270, 585};
        if (auto context = petal::SdlWindowContext::create(setup)) {
            sizes[0] = sizesAfterEvents(*context);
            context->toggleFullscreen();
            sizes[1] = sizesAfterEvents(*context);
            context->toggleFullscreen();
            sizes[2] = sizesAfterEvents(*context);
        }
        const bool sent = write(channel[1], sizes, sizeof sizes) == ssize_t(sizeof sizes);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    WindowSizes sizes[3];
    const bool received = read(channel[0], sizes, sizeof sizes) == ssize_t(sizeof sizes);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const WindowSizes &windowed = sizes[0], &full = sizes[1], &back = sizes[2];
    EXPECT_EQ(windowed.x11Width, 270) << "no window";
    EXPECT_EQ(windowed.x11Height, 585);
    EXPECT_EQ(full.x11Width, 1024);
    EXPECT_EQ(full.x11Height, 1024);
    EXPECT_EQ(full.sdlWidth, full.x11Width);
    EXPECT_EQ(full.sdlHeight, full.x11Height);
    EXPECT_EQ(back.x11Width, 270);
    EXPECT_EQ(back.x11Height, 585);
    EXPECT_EQ(back.sdlWidth, 270);
    EXPECT_EQ(back.sdlHeight, 585);
}

}  // namespace
}  // namespace velmora::e2e
