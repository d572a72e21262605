// --play-sound: a sound of the generated pack decodes and plays through SDL2_mixer; without an audio device
// the run says so in one line (no driver noise) and fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/run_velmora.h"

namespace velmora::e2e {
namespace {

TEST(VelmoraPlaySound, PlaysAPackSoundOrSaysWhyNot) {
    struct Case {
        const char* driver;
        const char* device;  // AUDIODEV; a name no machine has makes the device fail to open
        const char* sound;
        int status;
        size_t audioLines;  // lines of the audio backend in the output
    };
    const Case kCases[] = {
        {"dummy", "", "bubble pop.mp3", 0, 0},
        {"dummy", "", "Well_Done.mp3", 0, 0},
        {"alsa", "velmora_no_such_device", "bubble pop.mp3", 1, 1},
        {"dummy", "", "no such sound.mp3", 2, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.driver) + " " + c.sound);
        petal::testing::TempDir dir;
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("AUDIODEV", c.device, 1);
        const RunResult r = runVelmora({"--play-sound", c.sound}, dir);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_EQ(occurrences(r.out + r.err, "audio:"), c.audioLines) << r.out << r.err;
        EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
}

}  // namespace
}  // namespace velmora::e2e
