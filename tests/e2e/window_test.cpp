#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "e2e/run_velmora.h"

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

TEST(VelmoraWindow, PlaysAScriptInAnSdlWindow) {
    XServer x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    petal::testing::TempDir dir;
    writeFile(dir.file("script.txt"), "wait 0.3\nexpect-scene SplashScreen\nshot window.png\nquit\n");
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The X and GL driver stack keeps a few allocations to the end (D-Bus, a driver it unloads); they are not
    // the game's, whose leaks the headless runs check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string previousAsan = asan ? asan : "";
    setenv("ASAN_OPTIONS", (previousAsan + ":detect_leaks=0").c_str(), 1);
    const RunResult r = runVelmora({"--zoom", "0.25", "--seed", "1", "--script", dir.file("script.txt"),
                                    "--shots", dir.file("shots"), "--data", dir.file("data")},
                                   dir);
    unsetenv("DISPLAY");
    if (asan) {
        setenv("ASAN_OPTIONS", previousAsan.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(slurp(dir.file("shots/window.png")).size(), 0u);
}

}  // namespace
}  // namespace velmora::e2e
