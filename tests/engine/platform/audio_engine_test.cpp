/*
 * Drives the engine's audio front end and looks at what reaches the backend, first with a
 * recording backend and then with the SDL mixer one. The fixture installs a new recorder for each
 * test and ties the platform clock to a member, so recorded times are exact. The SDL tests choose
 * a driver through SDL_AUDIODRIVER before they install the backend, collect the log lines where
 * these matter, and put the environment back at the end.
 */
#include "engine/platform/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/platform/sdl_mixer_audio_backend.h"
#include "engine/runtime/engine.h"
#include "temp_dir.h"

namespace petal {
namespace {

// A mono 16-bit WAV of a quiet 440 Hz tone lasting `seconds`.
void writeTone(const std::string& path, double seconds) {
    // A mono 16-bit sample takes two bytes, so 5 seconds give 220500 frames and 441000 bytes of
    // data.
    const uint32_t rate = 44100, frames = uint32_t(seconds * rate), bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto text = [&](const char* four) { out.write(four, 4); };
    // Numbers go out in the machine's own byte order, which has to be little-endian to suit the
    // RIFF format.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, and the samples come on top.
    u32(36 + bytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, followed by the 2 bytes of one frame and the 16 bits of one sample; the
    // three have to agree with each other.
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(bytes);
    // The peak of 3000 is under a tenth of the 16-bit maximum, 32767. Samples pass through int16_t
    // first because converting a negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i)
        u16(uint16_t(int16_t(3000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

// The engine is reached through petal::engine() and is not a member, so volumes, backend and clock
// would carry over into the next test if they were not reset here.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // end() puts the effects volume back to 1, as the test of end() shows, so a test starts
        // from that level and not from what ran before it.
        audio()->end();
        audio()->setBackend(recorder_);
        setPlatformClock([this] { return now_; });
    }
    void TearDown() override {
        // The clock lambda captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        setPlatformClock(nullptr);
        audio()->end();
    }
    static AudioEngine* audio() { return &petal::engine().audio(); }

    std::shared_ptr<RecordingAudioBackend> recorder_ = std::make_shared<RecordingAudioBackend>();
    double now_ = 0;
};

TEST_F(AudioEngineTest, EffectsAreRecordedWithDistinctIdsAndStopState) {
    now_ = 1.5;
    const unsigned a = audio()->playEffect("click_btn.mp3");
    now_ = 2.0;
    const unsigned b = audio()->playEffect("foam.mp3", true, 1.2f, -0.5f, 0.7f);
    const unsigned c = audio()->playEffect("click_btn.mp3");
    // An id names one playback and not a file: click_btn.mp3 is played twice, yet stopping one id
    // must leave the other playbacks alone.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    ASSERT_EQ(recorder_->effects().size(), 3u);
    const auto& e = recorder_->effects()[1];
    EXPECT_EQ(e.id, b);
    EXPECT_EQ(e.request.file, "foam.mp3");
    EXPECT_TRUE(e.request.loop);
    EXPECT_FLOAT_EQ(e.request.pitch, 1.2f);
    EXPECT_FLOAT_EQ(e.request.pan, -0.5f);
    EXPECT_FLOAT_EQ(e.request.gain, 0.7f);
    EXPECT_EQ(e.time, 2.0);
    // An entry keeps the clock reading of its own play call, so the first still says 1.5 after the
    // clock has moved on to 2.
    EXPECT_EQ(recorder_->effects()[0].time, 1.5);

    audio()->stopEffect(b);
    audio()->stopEffect(12345);  // unknown: nothing
    EXPECT_FALSE(recorder_->effects()[0].stopped);
    EXPECT_TRUE(recorder_->effects()[1].stopped);
    audio()->stopAllEffects();
    EXPECT_TRUE(recorder_->effects()[0].stopped);
    EXPECT_TRUE(recorder_->effects()[2].stopped);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheBackend) {
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    // Volumes run from 0 to 1, so 1.5 becomes 1 and -2 becomes 0. Comparing exactly is right,
    // because a value is either passed on as it is or replaced by a bound.
    const struct { float set, expected; } cases[] = {{0.1f, 0.1f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-2.0f, 0.0f}};
    for (const auto& c : cases) {
        audio()->setBackgroundMusicVolume(c.set);
        audio()->setEffectsVolume(c.set);
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(recorder_->musicVolume(), c.expected);
        EXPECT_EQ(audio()->getEffectsVolume(), c.expected);
        EXPECT_EQ(recorder_->effectsVolume(), c.expected);
    }
    // A newly installed backend starts at the current volumes.
    audio()->setBackgroundMusicVolume(0.1f);
    auto next = std::make_shared<RecordingAudioBackend>();
    audio()->setBackend(next);
    // Installing a backend shuts the outgoing one down; the fixture's shared pointer keeps that
    // one alive so that it can still be asked.
    EXPECT_TRUE(recorder_->isShutDown());
    EXPECT_EQ(next->musicVolume(), 0.1f);
    // The effects are still at 0 from the last case, -2 clamped, so the new backend is checked
    // with two different levels, neither of them the default 1.
    EXPECT_EQ(next->effectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, MusicIsRecordedAndMutingByVolumeKeepsItPlaying) {
    audio()->playBackgroundMusic("bg_music.mp3", true);
    audio()->setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(audio()->backgroundMusicFile(), "bg_music.mp3");
    EXPECT_EQ(recorder_->currentMusic(), "bg_music.mp3");
    EXPECT_TRUE(recorder_->isMusicLooping());
    audio()->stopBackgroundMusic();
    EXPECT_EQ(audio()->backgroundMusicFile(), "");
    EXPECT_EQ(recorder_->currentMusic(), "");
    // Stopping clears the current track but leaves the history, which still holds the one play.
    EXPECT_EQ(recorder_->musicHistory().size(), 1u);
}

TEST_F(AudioEngineTest, EndShutsTheBackendDownAndLaterCallsAreHarmless) {
    audio()->setEffectsVolume(0.0f);
    audio()->end();
    EXPECT_TRUE(recorder_->isShutDown());
    // After end() another recording backend is in place, so the late effect lands there and the
    // old recorder stays empty.
    ASSERT_NE(audio()->recording(), nullptr);
    EXPECT_NE(audio()->recording(), recorder_.get());
    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    audio()->playEffect("late.mp3");
    EXPECT_TRUE(recorder_->effects().empty());
    EXPECT_EQ(audio()->recording()->effects().size(), 1u);
}

// No sound card is needed: an unknown driver makes opening fail, which must fall back to recording.
TEST_F(AudioEngineTest, SdlBackendWithoutADeviceRecordsOnlyAndLogsOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer itself is just a flag that tells whether the variable was set at all.
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> logs;
    const LogSink previous = setLogSink([&logs](const std::string& line) { logs.push_back(line); });

    auto sdl = std::make_shared<SdlMixerAudioBackend>();
    audio()->setBackend(sdl);
    audio()->playBackgroundMusic("missing.mp3", true);
    audio()->playEffect("missing.mp3");
    audio()->setEffectsVolume(0.5f);
    EXPECT_FALSE(sdl->isOpen());
    // The one line is for the device that would not open; the music, effect and volume calls add
    // none.
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.at(0).rfind("audio: ", 0), 0u);
    // The SDL backend is itself the recording one, so requests and volumes can be read from it
    // even when nothing is played.
    EXPECT_EQ(audio()->recording(), sdl.get());
    EXPECT_EQ(sdl->effects().size(), 1u);
    EXPECT_EQ(sdl->effectsVolume(), 0.5f);

    // The sink lambda refers to the local list of lines, so it must be replaced before the test
    // returns.
    setLogSink(previous);
    old ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
}

// With SDL's silent driver the device opens; files that do not exist are skipped with one line each.
TEST_F(AudioEngineTest, SdlBackendSkipsMissingFiles) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> logs;
    const LogSink previous = setLogSink([&logs](const std::string& line) { logs.push_back(line); });

    auto sdl = std::make_shared<SdlMixerAudioBackend>();
    audio()->setBackend(sdl);
    // Where the silent driver does not open, the checks on missing files are left out, while the
    // shutdown check after the block still runs.
    if (sdl->isOpen()) {
        audio()->playBackgroundMusic("no_music.mp3", true);
        const unsigned id = audio()->playEffect("no_effect.mp3");
        audio()->playEffect("no_effect.mp3");
        // This id has no sound behind it, so stopping it, alone or with the rest, must pass
        // without another log line.
        audio()->stopEffect(id);
        audio()->stopAllEffects();
        // Three plays but two names: the second request for no_effect.mp3 logs nothing.
        EXPECT_EQ(logs.size(), 2u);  // one per missing name
    }
    audio()->end();
    EXPECT_FALSE(sdl->isOpen());

    setLogSink(previous);
    old ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
}

// A mute (the main screen's sound button plays its press sound and then mutes the effects) lets a one-shot
// that is already playing play out, since cutting it clicks; loops and later effects go silent at once.
TEST_F(AudioEngineTest, SdlBackendLetsAPlayingOneShotPlayOutWhenTheEffectsAreMuted) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::TempDir dir;
    const std::string tone = dir.file("tone.wav");
    writeTone(tone, 5.0);  // long enough to be playing throughout

    auto sdl = std::make_shared<SdlMixerAudioBackend>();
    audio()->setBackend(sdl);
    ASSERT_TRUE(sdl->isOpen());
    const unsigned pop = audio()->playEffect(tone);
    const unsigned loop = audio()->playEffect(tone, true);
    audio()->setEffectsVolume(0);
    const unsigned later = audio()->playEffect(tone);
    const struct {
        const char* what;
        unsigned id;
        float muted, unmuted;
    } cases[] = {
        {"the one-shot playing at the mute", pop, 1, 1},
        {"a loop", loop, 0, 1},
        {"an effect started after the mute", later, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(sdl->effectVolume(c.id), c.muted) << c.what;
    // Raising the volume has to bring back the loop and the later effect, so a mute must hold them
    // silent and not drop them.
    audio()->setEffectsVolume(1);
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(sdl->effectVolume(c.id), c.unmuted) << c.what;
    audio()->end();

    old ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace petal
