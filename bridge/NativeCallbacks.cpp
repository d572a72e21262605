// The nine native callbacks the host calls on the game thread.
#include "bridge/NativeCallbacks.h"

#include <optional>
#include <string>

#include "app/SharedState.h"
#include "bridge/AdNetwork.h"
#include "bridge/NativeBridge.h"
#include "engine/platform/host_bridge.h"

#ifndef VELMORA_APPLOVIN_SDK_KEY
#error "VELMORA_APPLOVIN_SDK_KEY is a build setting (game/CMakeLists.txt)"
#endif

namespace {

using Result = std::optional<std::string>;

Result soundOn() {
    NativeBridge::getInstance();
    NativeBridge::SoundOn();
    return std::nullopt;
}

Result soundOff() {
    NativeBridge::getInstance();
    NativeBridge::SoundOff();
    return std::nullopt;
}

Result ViewScale() {
    NativeBridge::GameAdsScaleSet(0.92f, 1);
    return std::nullopt;
}

Result resetViewScale() {
    NativeBridge::GameAdsScaleSet(1.0f, 1);
    return std::nullopt;
}

Result fulladCloseAnroid() {
    AdNetwork::getInstance();
    AdNetwork::storeAdClosedTime();
    NativeBridge::SoundOn();
    return std::nullopt;
}

Result applovinIdSet() { return std::string(VELMORA_APPLOVIN_SDK_KEY); }

Result nothing() { return std::nullopt; }

}  // namespace

void registerNativeCallbacks() {
    petal::HostBridge::getInstance()->registerNatives(AppActivityPath1, {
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
