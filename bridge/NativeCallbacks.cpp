// The nine native callbacks the host calls on the game thread.
#include "bridge/NativeCallbacks.h"

#include <optional>
#include <string>

#include "bridge/AdNetwork.h"
#include "bridge/NativeBridge.h"
#include "engine/platform/host_bridge.h"
#include "engine/runtime/engine.h"
#include "state/SharedState.h"

#ifndef VELMORA_APPLOVIN_SDK_KEY
#error "VELMORA_APPLOVIN_SDK_KEY is a build setting (game/CMakeLists.txt)"
#endif

namespace {

// The sound functions are static and need no object; the getInstance call just makes sure that the
// bridge exists from here on.
void soundOn() {
    NativeBridge::getInstance();
    NativeBridge::SoundOn();
}

void soundOff() {
    NativeBridge::getInstance();
    NativeBridge::SoundOff();
}

// Squeezes the scene to 92% of its height, which frees 8% at the bottom. The second argument is a
// tag that ends up in the log and has no effect on the scale.
void ViewScale() {
    NativeBridge::GameAdsScaleSet(0.92f, 1);
}

void resetViewScale() {
    NativeBridge::GameAdsScaleSet(1.0f, 1);
}

void fulladCloseAnroid() {
    AdNetwork::getInstance();
    AdNetwork::storeAdClosedTime();
    // Brings back the volumes that soundOff set to 0, under the same music switch condition as the
    // soundOn callback.
    NativeBridge::SoundOn();
}

std::optional<std::string> applovinIdSet() {
    return std::string(VELMORA_APPLOVIN_SDK_KEY);
}

// Stands in the table for host calls that need no work here, so that those names still resolve to
// a function.
void nothing() {}

}  // namespace

void registerNativeCallbacks() {
    // The names are matched as text with the host's native methods, so their spelling has to stay
    // as it is, "fulladCloseAnroid" included.
    petal::engine().hostBridge().registerNatives(AppActivityPath1,
                                                 {
                                                     {"soundOn", soundOn},
                                                     {"soundOff", soundOff},
                                                     {"ViewScale", ViewScale},
                                                     {"resetViewScale", resetViewScale},
                                                     {"fulladCloseAnroid", fulladCloseAnroid},
                                                     {"applovinIdSet", applovinIdSet},
                                                     {"bannerAdNotShow", nothing},
                                                     {"rewardAdShowDone", nothing},
                                                     {"rewardAdShowFailed", nothing},
                                                 });
}
