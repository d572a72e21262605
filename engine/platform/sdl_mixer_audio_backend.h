// The windowed runs' audio: SDL2_mixer plays what the recording base keeps. When the audio device cannot be
// opened (no sound card, no server) it logs one line and goes on silently, recording only.
// A lower effects volume reaches loops and later effects at once; a one-shot effect already playing plays
// out at its volume, since cutting a sound mid-wave clicks (the mute button's own press sound).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/recording_audio_backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace petal {

class SdlMixerAudioBackend : public RecordingAudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    // False when the device could not be opened and nothing is heard.
    bool isOpen() const { return open_; }
    // True while an effect or the music is heard.
    bool isPlaying() const;
    // The volume (0 to 1) effect `id` is heard at; 0 when it is not playing.
    float effectVolume(unsigned id) const;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void playEffect(unsigned id, const EffectRequest& request) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

private:
    Mix_Chunk* chunkFor(const std::string& file);
    void applyChannelVolume(int channel);

    struct Channel {
        unsigned id = 0;  // effect on this channel, 0 when none
        float gain = 1.0f;
        bool loop = false;
    };

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // owned; nullptr remembers a file that failed to load
    std::vector<Channel> channels_;
    std::set<std::string> reported_;  // names already logged as missing or unplayable
};

}  // namespace petal
