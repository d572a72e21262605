// Store wrappers, sound switches, banner squeeze and host calls of the native bridge.
#include "bridge/NativeBridge.h"

#include "bridge/AudioSwitches.h"
#include "bridge/SqueezeAnchor.h"

#include "engine/action/scale_actions.h"
#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/settings_store.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"
#include "state/StoredSettings.h"

namespace {

constexpr float kSqueezeSeconds = 1.0f;

// Each setter calls this right after its write, so a process killed later does not take the value
// with it if the flush succeeded.
void flushStore() {
    // The store logs a failed write itself; the game goes on with the value in memory.
    (void)petal::engine().settings().flush();
}

}  // namespace

// The pointer is a function static, so the bridge is made by the first call. The extra retain
// means that a later release by some holder cannot bring the count to zero and leave the pointer
// dangling.
NativeBridge* NativeBridge::getInstance() {
    static NativeBridge* instance = nullptr;
    if (!instance) {
        instance = new NativeBridge();
        instance->retain();  // held for the whole process
    }
    return instance;
}

void NativeBridge::SetUserDefaultInt(std::string key, int value) {
    petal::engine().settings().setInt(key, value);
    flushStore();
}

void NativeBridge::SetUserDefaultBool(std::string key, bool value) {
    petal::engine().settings().setBool(key, value);
    flushStore();
}

void NativeBridge::SetUserDefaultFloat(std::string key, float value) {
    petal::engine().settings().setFloat(key, value);
    flushStore();
}

int NativeBridge::GetUserDefaultInt(std::string key) {
    return stored::readInt(key);
}

bool NativeBridge::GetUserDefaultBool(std::string key) {
    return stored::readBool(key);
}

float NativeBridge::GetUserDefaultFloat(std::string key) {
    return stored::readFloat(key);
}

// Leaves the switch variables and their stored keys alone, which is what lets SoundOn read
// isMusicOn afterwards.
void NativeBridge::SoundOff() {
    auto* audio = &petal::engine().audio();
    audio->setBackgroundMusicVolume(0);
    audio->setEffectsVolume(0);
}

void NativeBridge::SoundOn() {
    if (!isMusicOn) return;
    auto* audio = &petal::engine().audio();
    audio->setBackgroundMusicVolume(audio::kMusicVolume);
    audio->setEffectsVolume(audio::kEffectsVolume);
}

void NativeBridge::GameAdsScaleSet(float scale, int tag) {
    const float stored = GetUserDefaultFloat(keys::AdScale);
    petal::log("Cur View Scale %f", stored);
    // Exact comparison: it catches the host asking again for the value it set last, and then
    // neither a flush nor a second animation happens.
    if (stored == scale) return;
    // Must come before resetGameAdsScale, which takes no argument and reads its goal back from the
    // store.
    SetUserDefaultFloat(keys::AdScale, scale);
    petal::log("set View Scale %f = %d", scale, tag);
    resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
    petal::Node* scene = petal::engine().director().getRunningScene();
    // With no running scene the value is stored already, and a later scene can pick it up through
    // applyStoredSqueeze.
    if (!scene) return;
    // Set before the scaling starts, because a node scales about its anchor and the top edge has
    // to stay in place.
    scene->setAnchorPoint(bridge::kSqueezeAnchor);
    scene->runAction(petal::ScaleTo::create(kSqueezeSeconds, 1.0f, GetUserDefaultFloat(keys::AdScale)));
}

void NativeBridge::applyStoredSqueeze(petal::Node& scene) {
    const float scale = GetUserDefaultFloat(keys::AdScale);
    // A full-size scene returns here with its own anchor untouched. With 0.92 stored, the scene
    // shrinks to 92% of its height and the lowest 8% is freed.
    if (scale >= 1) return;
    scene.setAnchorPoint(bridge::kSqueezeAnchor);
    scene.setScaleY(scale);
}

void NativeBridge::ExitGame() {
    // The signature string has to agree with the arguments passed: (I)V is one int and no result,
    // so exactly one int follows it.
    petal::engine().hostBridge().callStaticVoidMethod(AppActivityPath1, "AlertDialougeBox", "(I)V", 0);
}

void NativeBridge::callShare() {
    petal::engine().hostBridge().callStaticVoidMethod(AppActivityPath1, "callShare", "()V");
}

void NativeBridge::keepPhoto() {
    petal::engine().hostBridge().callStaticVoidMethod(AppActivityPath1, "keepPhoto", "()V");
}
