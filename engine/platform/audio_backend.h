// The seam between the audio facade (AudioEngine) and whatever makes the sound.
//
// Contract for a backend:
// - Every call comes from the game thread, through AudioEngine; none may block on the device or on disk
//   for long, throw, or crash, whatever the file (missing, unreadable, unsupported) or the device state.
// - File names arrive as the game gave them (relative asset names, or absolute paths); resolving them
//   through FileSystem is the backend's job. A file that cannot be played is skipped (logged at most once
//   per name).
// - Effect ids are chosen by AudioEngine (unique, never 0) and handed in; stopEffect() of an id that has
//   finished or was never played does nothing.
// - Volumes arrive clamped to [0, 1]. The effects volume applies to effects already playing and to later
//   ones, except that a lower one may let a one-shot already playing play out (a cut mid-wave clicks); an
//   effect's own gain multiplies it. Pitch 1 is unchanged, pan -1 is left, 0 centre, 1 right.
//   A backend that cannot honour pitch or pan ignores them.
// - After shutdown() the backend releases the device and is never called again.
#pragma once

#include <string>

namespace petal {

struct EffectRequest {
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void playEffect(unsigned id, const EffectRequest& request) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void shutdown() = 0;
};

}  // namespace petal
