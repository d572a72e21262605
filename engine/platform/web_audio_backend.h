// The page's audio: Web Audio plays what the recording base keeps. The browser decodes the MP3s (read from
// the page's file system); music loops through a looping source, effects through one source each, under a
// gain for the music and one for the effects. Browsers start audio only after a gesture, so the context
// resumes on the first touch, click or key; effects asked for before then are skipped (not piled up),
// music starts when the context does.
#pragma once

#include <set>
#include <string>

#include "engine/platform/recording_audio_backend.h"

namespace petal {

class WebAudioBackend : public RecordingAudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void playEffect(unsigned id, const EffectRequest& request) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    // The page is hidden or shown again: the context sleeps meanwhile.
    void suspend(bool hidden);

private:
    bool open_ = false;
    std::set<std::string> reported_;
};

}  // namespace petal
