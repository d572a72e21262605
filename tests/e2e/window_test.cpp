#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/run_velmora.h"
#include "engine/render/sdl_window_context.h"

// Xlib (for the window's own size) comes last: its macros (None, Bool) would shadow names of gtest's.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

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

TEST(VelmoraWindow, PlaysAScriptInAnSdlWindow) {
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    petal::testing::TempDir dir;
    writeFile(dir.file("script.txt"), "wait 0.3\nexpect-scene SplashScreen\nshot window.png\nquit\n");
    ScopedEnv display("DISPLAY", x.display());
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // Under the leak check: the system libraries' own leaks are suppressed, the game's still fail the run.
    ScopedEnv suppressions("LSAN_OPTIONS", withOption("LSAN_OPTIONS", "suppressions=" VELMORA_SOURCE_DIR
                                                                      "/tests/e2e/window_lsan.supp"));
    const std::string driver = glDriverToKeep();
    std::unique_ptr<ScopedEnv> preload, linkOrder;
    if (!driver.empty()) {
        preload = std::make_unique<ScopedEnv>("LD_PRELOAD", withOption("LD_PRELOAD", driver));
        linkOrder = std::make_unique<ScopedEnv>("ASAN_OPTIONS",
                                                withOption("ASAN_OPTIONS", "verify_asan_link_order=0"));
    }
    const RunResult r = runVelmora({"--zoom", "0.25", "--seed", "1", "--script", dir.file("script.txt"),
                                    "--shots", dir.file("shots"), "--data", dir.file("data")},
                                   dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("LeakSanitizer: detected memory leaks"), std::string::npos) << r.err;
    EXPECT_GT(slurp(dir.file("shots/window.png")).size(), 0u);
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
        if (auto context = petal::SdlWindowContext::create("Velmora", 1080, 2340, 270, 585)) {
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
