/*
 * Sits between the game and a backend that can be swapped, and keeps the music name, both volumes
 * and the effect id counter itself. Values are clamped here before they are passed on. The backend
 * pointer is never null: wherever one is dropped, another takes its place.
 */
#include "engine/platform/audio_engine.h"

#include <algorithm>
#include <utility>

#include "engine/platform/recording_audio_backend.h"

namespace petal {

namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioEngine::AudioEngine() : backend_(std::make_shared<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_shared<RecordingAudioBackend>();
    // Reinstalling the current backend must not shut it down.
    if (backend == backend_) return;
    backend_->shutdown();
    backend_ = std::move(backend);
    // Music is not carried over to the new backend, so no file counts as started.
    musicFile_.clear();
    backend_->setBackgroundMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

const RecordingAudioBackend* AudioEngine::recording() const {
    return dynamic_cast<const RecordingAudioBackend*>(backend_.get());
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    backend_->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    musicFile_.clear();
    backend_->stopBackgroundMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    volume = clamp01(volume);
    // An unchanged volume can be skipped because setBackend() hands both volumes to each backend
    // it installs.
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    backend_->setBackgroundMusicVolume(volume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextEffectId_++;
    // The unsigned counter wraps to 0 after its largest value, and 0 is not a valid id.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    // A pan of 1.5 becomes 1 and a gain of -0.2 becomes 0; pitch passes unchanged.
    backend_->playEffect(
        id, EffectRequest{file, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::max(gain, 0.0f)});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    volume = clamp01(volume);
    if (volume == effectsVolume_) return;
    effectsVolume_ = volume;
    backend_->setEffectsVolume(volume);
}

// The id counter keeps running, so an old id does not soon name a new effect.
void AudioEngine::end() {
    backend_->shutdown();
    backend_ = std::make_shared<RecordingAudioBackend>();
    musicFile_.clear();
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

}  // namespace petal
