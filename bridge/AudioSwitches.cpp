// The music and sound switches: shared variable, stored key and volume.
#include "bridge/AudioSwitches.h"

#include "bridge/NativeBridge.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/engine.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"

namespace audio {

void setMusicStatus(float on) {
    // Any value other than 0 counts as on, a negative one included. The shared variable is set
    // first because the next two lines store it and pick the volume from it.
    isMusicOn = on != 0;
    NativeBridge::SetUserDefaultBool(keys::isMusicOn, isMusicOn);
    petal::engine().audio().setBackgroundMusicVolume(isMusicOn ? kMusicVolume : 0.0f);
}

void setSoundStatus(float on) {
    isSoundOn = on != 0;
    NativeBridge::SetUserDefaultBool(keys::isSoundOn, isSoundOn);
    petal::engine().audio().setEffectsVolume(isSoundOn ? kEffectsVolume : 0.0f);
}

}  // namespace audio
