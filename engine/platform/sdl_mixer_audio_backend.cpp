/*
 * Plays requests through SDL_mixer on top of the recording base. Overrides update the base whether
 * or not a device is open and touch the mixer only while open_ is set, so a silent run keeps the
 * same record. channels_ remembers the effect last put on each mixer channel; a slot is not
 * cleared when its sound ends, so lookups by id also ask Mix_Playing. Effect chunks stay cached
 * until shutdown, while music is loaded anew for each start.
 */
#include "engine/platform/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "engine/base/log.h"
#include "engine/platform/audio_file.h"

namespace petal {

namespace {
constexpr int kChannels = 16;

// Rounds to the nearest mixer step: with a maximum of 128, 0.7 gives 89.6, plus 0.5 is 90.1, cut
// to 90.
int mixVolume(float v) {
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

// libasound reports every step of a failed device search on stderr; the one line below says it all.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    snd_lib_error_set_handler(quietAlsa);  // SDL loads the same libasound, so this reaches its search
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); the game plays silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s); the game plays silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by what the mixer really allocated, so a channel number can be used as an index.
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
    // open_ is already true here, so these two calls pass the base's stored volumes on to the
    // mixer.
    setBackgroundMusicVolume(musicVolume());
    setEffectsVolume(effectsVolume());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    shutdown();
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    RecordingAudioBackend::playBackgroundMusic(file, loop);
    if (!open_) return;
    // The old track goes before the new one is looked up, so a missing file leaves silence and not
    // the previous music.
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    const std::string full = findAudioFile(file, reported_);
    if (full.empty()) return;
    music_ = Mix_LoadMUS(full.c_str());
    if (!music_) {
        // insert reports whether the name is new, which limits the log to one line per file.
        if (reported_.insert(file).second)
            log("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
        return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 0);
}

bool SdlMixerAudioBackend::isPlaying() const {
    return open_ && (Mix_Playing(-1) > 0 || Mix_PlayingMusic());
}

void SdlMixerAudioBackend::stopBackgroundMusic() {
    RecordingAudioBackend::stopBackgroundMusic();
    if (open_) Mix_HaltMusic();
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    RecordingAudioBackend::setBackgroundMusicVolume(volume);
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& file) {
    if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const std::string full = findAudioFile(file, reported_); !full.empty()) {
        chunk = Mix_LoadWAV(full.c_str());
        if (!chunk && reported_.insert(file).second) {
            log("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
        }
    }
    // Failures are stored too, so a bad file is searched for and loaded once, not at each effect.
    chunks_[file] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
    // A gain above 1 can lift the product past full volume: 0.8 times 1.5 is 1.2, which is cut to
    // 1.
    const float v = effectsVolume() * channels_[static_cast<std::size_t>(channel)].gain;
    Mix_Volume(channel, mixVolume(v > 1.0f ? 1.0f : v));
}

void SdlMixerAudioBackend::playEffect(unsigned id, const EffectRequest& request) {
    RecordingAudioBackend::playEffect(id, request);
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(request.file);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;  // every channel busy
    // Overwrites what a finished effect left in the slot. This must come before
    // applyChannelVolume, which reads the gain from it.
    channels_[static_cast<std::size_t>(channel)] = {id, request.gain, request.loop};
    applyChannelVolume(channel);
    // SDL_mixer has no pitch; pan is a left/right attenuation.
    const float right = (request.pan + 1.0f) / 2.0f;
    // Pan runs from -1 (left) to 1 (right). At 0 both sides get 128; at 1 the left gets 0 and the
    // right 255.
    Mix_SetPanning(channel, static_cast<Uint8>(255 * (1.0f - right) + 0.5f),
                   static_cast<Uint8>(255 * right + 0.5f));
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    RecordingAudioBackend::stopEffect(id);
    if (!open_) return;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c].id == id && Mix_Playing(static_cast<int>(c))) Mix_HaltChannel(static_cast<int>(c));
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    RecordingAudioBackend::stopAllEffects();
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Compared before the base stores the new volume, since afterwards the two would be equal.
    const bool lower = volume < effectsVolume();
    RecordingAudioBackend::setEffectsVolume(volume);
    if (!open_) return;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        const int channel = static_cast<int>(c);
        if (lower && !channels_[c].loop && Mix_Playing(channel)) continue;  // plays out
        applyChannelVolume(channel);
    }
}

float SdlMixerAudioBackend::effectVolume(unsigned id) const {
    // An id of 0 marks a slot that holds no effect, so it is never looked up.
    if (!open_ || id == 0) return 0;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        const int channel = static_cast<int>(c);
        if (channels_[c].id == id && Mix_Playing(channel))
            return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
    }
    return 0;
}

void SdlMixerAudioBackend::shutdown() {
    RecordingAudioBackend::shutdown();
    if (!open_) return;
    // Cleared first, so a second call, such as the destructor's after an explicit shutdown, stops
    // at the check above.
    open_ = false;
    // Playback halts before the music and chunks are freed, as the mixer may still be reading
    // them, and they are freed before the device is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& kv : chunks_) {
        if (kv.second) Mix_FreeChunk(kv.second);
    }
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace petal
