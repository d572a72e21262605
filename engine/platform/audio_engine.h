// The audio facade the game calls: background music and sound effects with their volumes, over a
// replaceable backend (recording by default, SDL2_mixer in windowed runs).
#pragma once

#include <memory>
#include <string>

#include "engine/platform/audio_backend.h"

namespace petal {

class RecordingAudioBackend;

class AudioEngine {
public:
    // The engine's audio (petal::Engine::audio()), made with a RecordingAudioBackend. Game thread only.
    AudioEngine();

    // Installs a backend (shared so a test can keep it after the engine lets go of it) and hands it the
    // current volumes. The previous backend is shut down. A null backend installs a fresh recording one.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    // The backend as a recording one (the SDL backend is one too), or nullptr.
    const RecordingAudioBackend* recording() const;

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    // The file last started and not stopped since, "" when none.
    const std::string& backgroundMusicFile() const { return musicFile_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);  // clamped to [0, 1]

    // Returns the effect's id (never 0), also when the backend cannot play the file.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);  // clamped to [0, 1]

    // Shuts the backend down and starts over with a fresh recording backend, volumes 1 and no music, so
    // calls made after shutdown are harmless.
    void end();

private:
    std::shared_ptr<AudioBackend> backend_;
    std::string musicFile_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace petal
