// Launch, screen adaptation, first-launch seeding and the background/foreground hooks.
#include "app/GameApplication.h"

#include <cmath>
#include <cstdint>
#include <ctime>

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

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
constexpr float kEdgeMargin = 35;

// Seconds since the epoch, truncated to the 32 bits the store keeps.
int nowSeconds() {
    return static_cast<int32_t>(static_cast<int64_t>(std::time(nullptr)));
}

// Steps 1-7 of launch: measure the window and leave the design arithmetic in the shared globals.
void adaptScreen(petal::Director& director) {
    CurscreenSize = director.getFrameSize();
    deviceResolutionSize = CurscreenSize;
    const float sw = CurscreenSize.width;
    const float sh = CurscreenSize.height;

    designResolutionScale = kDesignWidth / kDesignHeight;
    deviceResolutionScale = sw / sh;
    const bool tall = designResolutionScale >= deviceResolutionScale;
    if (tall) {
        ViewResolutionSize.height = sh * kDesignWidth / sw;
    } else {
        ViewResolutionSize.width = sw * kDesignHeight / sh;
    }

    // The host made the view (and its context) from initGLContextAttrs before launching; the director
    // holds its size.
    director.setAnimationInterval(1.0f / 60);

    if (sw < sh) {
        screenSize = petal::Size(kDesignWidth, kDesignHeight);
        if (tall) {
            GameLayerPositionY = (ViewResolutionSize.height - kDesignHeight) / 2;
            director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                             petal::ResolutionPolicy::FixedWidth);
            ViewResolutionSize.width = kDesignWidth;
            if (ViewResolutionSize.height > kDesignHeight + kEdgeMargin) LongdeviceScaleYDiff = kEdgeMargin;
        } else {
            GameLayerPositionX = (ViewResolutionSize.width - kDesignWidth) / 2;
            director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                             petal::ResolutionPolicy::FixedHeight);
            ViewResolutionSize.height = kDesignHeight;
            LongdeviceScaleXDiff = kEdgeMargin;
        }
    } else {
        // A landscape ratio is at least 1, always above 640:1136, so only the wide rule applies.
        screenSize = petal::Size(kDesignHeight, kDesignWidth);
        GameLayerPositionX = (ViewResolutionSize.width - kDesignWidth) / 2;
        director.setDesignResolutionSize(kDesignWidth, kDesignHeight, petal::ResolutionPolicy::FixedHeight);
        ViewResolutionSize.height = kDesignHeight;
        if (ViewResolutionSize.width > kDesignWidth + kEdgeMargin) LongdeviceScaleXDiff = kEdgeMargin;
    }
    director.setContentScaleFactor(1);
}

}  // namespace

GameApplication::GameApplication() {
    registerNativeCallbacks();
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
    setMusicStatus(isMusicOn ? 1 : 0);
    isSoundOn = NativeBridge::GetUserDefaultBool(keys::isSoundOn);
    setSoundStatus(isSoundOn ? 1 : 0);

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

void GameApplication::setMusicStatus(float on) {
    isMusicOn = on != 0;
    NativeBridge::SetUserDefaultBool(keys::isMusicOn, isMusicOn);
    petal::engine().audio().setBackgroundMusicVolume(isMusicOn ? 0.1f : 0.0f);
}

void GameApplication::setSoundStatus(float on) {
    isSoundOn = on != 0;
    NativeBridge::SetUserDefaultBool(keys::isSoundOn, isSoundOn);
    petal::engine().audio().setEffectsVolume(isSoundOn ? 1.0f : 0.0f);
}
