// An audio backend that plays nothing and keeps what was asked of it: the default in tests and headless
// runs, and the record the state dump reads (the SDL backend records through it as well).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/audio_backend.h"

namespace petal {

class RecordingAudioBackend : public AudioBackend {
public:
    struct PlayedEffect {
        unsigned id = 0;
        EffectRequest request;
        double time = 0;  // platformTime() when it was played
        bool stopped = false;
    };
    struct PlayedMusic {
        std::string file;
        bool loop = false;
        double time = 0;
    };

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    void playEffect(unsigned id, const EffectRequest& request) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void shutdown() override { shutDown_ = true; }

    // Every effect played, in order, with whether it has been stopped since.
    const std::vector<PlayedEffect>& effects() const { return effects_; }
    // Every background music started, in order.
    const std::vector<PlayedMusic>& musicHistory() const { return music_; }
    // The music file playing now, "" after a stop or before the first.
    const std::string& currentMusic() const { return currentMusic_; }
    bool isMusicLooping() const { return currentMusicLoops_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    bool isShutDown() const { return shutDown_; }

private:
    std::vector<PlayedEffect> effects_;
    std::vector<PlayedMusic> music_;
    std::string currentMusic_;
    bool currentMusicLoops_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool shutDown_ = false;
};

}  // namespace petal
