/*
 * Keeps a time-stamped history of what was asked for, beside the current music state. Stopping an
 * effect only marks its entry and stopping music only clears the current state, so neither
 * shortens the history.
 */
#include "engine/platform/recording_audio_backend.h"

#include "engine/platform/platform_clock.h"

namespace petal {

void RecordingAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    music_.push_back({file, loop, platformTime()});
    currentMusic_ = file;
    currentMusicLoops_ = loop;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    currentMusic_.clear();
    currentMusicLoops_ = false;
}

void RecordingAudioBackend::playEffect(unsigned id, const EffectRequest& request) {
    effects_.push_back({id, request, platformTime(), false});
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    // Goes through the whole history, so each entry with this id is marked.
    for (PlayedEffect& e : effects_) {
        if (e.id == id) e.stopped = true;
    }
}

void RecordingAudioBackend::stopAllEffects() {
    for (PlayedEffect& e : effects_)
        e.stopped = true;
}

}  // namespace petal
