// The music and sound switches: the launch restores them, the main screen and the setting panel flip them.
// Muting is by volume only; playback is never stopped.
#pragma once

namespace audio {

// The volumes of a switch that is on (off is 0).
constexpr float kMusicVolume = 0.1f;
constexpr float kEffectsVolume = 1.0f;

// A non-zero argument means on. Each sets its switch (`isMusicOn`, `isSoundOn`), stores it (flushed) and
// sets the volume.
void setMusicStatus(float on);
void setSoundStatus(float on);

}  // namespace audio
