// Launch, screen adaptation, first-launch seeding and the background/foreground hooks.
#include "app/GameApplication.h"

#include <cstdint>
#include <ctime>

#include "app/Levels.h"
#include "app/ScreenAdaptation.h"
#include "bridge/AudioSwitches.h"
#include "bridge/NativeBridge.h"
#include "bridge/NativeCallbacks.h"
#include "engine/base/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "scenes/menu/SplashScreen.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"
#include "state/StoredSettings.h"

namespace {

// Seconds since the epoch, truncated to the 32 bits the store keeps.
int nowSeconds() {
    return static_cast<int32_t>(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace

GameApplication::GameApplication() {
    registerNativeCallbacks();
    levels::connect();
}

void GameApplication::initGLContextAttrs() {
    petal::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    petal::Director& director = petal::engine().director();
    adaptScreen(director);

    // A run killed in the middle of a save leaves its temporary file behind; the complete file is kept.
    if (const int stale = petal::removeStaleTemporaries(petal::engine().files().getWritablePath()))
        petal::log("launch: removed %d stale temporary files", stale);

    // Every launch clears a banner squeeze left over from the last run.
    NativeBridge::SetUserDefaultFloat(keys::AdScale, 1.0f);

    if (!NativeBridge::GetUserDefaultBool(keys::isGameLaunchFirstTime)) {
        NativeBridge::SetUserDefaultBool(keys::isMusicOn, true);
        NativeBridge::SetUserDefaultBool(keys::isSoundOn, true);
        NativeBridge::SetUserDefaultInt(keys::LevelComplate, 1);
        NativeBridge::SetUserDefaultInt(keys::FairySelect, 1);
        // The guard goes last: a launch killed halfway through seeding seeds again next time.
        NativeBridge::SetUserDefaultBool(keys::isGameLaunchFirstTime, true);
    }

    // Absent, below 1 or not a whole number: 60, and stored.
    SECOND_AFTER_AD = NativeBridge::GetUserDefaultInt(keys::SECOND_AFTER_AD);
    if (!stored::isValid(keys::SECOND_AFTER_AD))
        NativeBridge::SetUserDefaultInt(keys::SECOND_AFTER_AD, SECOND_AFTER_AD);
    NativeBridge::SetUserDefaultInt(keys::AdCounter,
                                    static_cast<int32_t>(uint32_t(nowSeconds()) - uint32_t(SECOND_AFTER_AD)));

    isMusicOn = NativeBridge::GetUserDefaultBool(keys::isMusicOn);
    audio::setMusicStatus(isMusicOn ? 1 : 0);
    isSoundOn = NativeBridge::GetUserDefaultBool(keys::isSoundOn);
    audio::setSoundStatus(isSoundOn ? 1 : 0);

    FairySelect = NativeBridge::GetUserDefaultInt(keys::FairySelect);

    director.runWithScene(SplashScreen::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    petal::engine().director().stopAnimation();
    auto* audio = &petal::engine().audio();
    audio->setBackgroundMusicVolume(0);
    audio->setEffectsVolume(0);
}

void GameApplication::applicationWillEnterForeground() {
    petal::engine().director().startAnimation();
    NativeBridge::SoundOn();
}
