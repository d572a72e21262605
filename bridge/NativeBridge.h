// The game's one doorway to the settings store and to the host activity: flushed store wrappers, the
// sound switches used around full-screen ads, the banner squeeze of the running scene, and the host's
// static methods called by class path, name and signature.
#pragma once

#include <string>

#include "engine/scene/layer.h"

class NativeBridge : public petal::Layer {
public:
    // The process-wide bridge, made on first use and never destroyed (a static pointer keeps it reachable).
    static NativeBridge* getInstance();
    bool init() override { return true; }

    // Every write is flushed at once. A key of the stored-key table reads within its range (state/StoredSettings.h);
    // any other missing key reads as 0 / false.
    static void SetUserDefaultInt(std::string key, int value);
    static void SetUserDefaultBool(std::string key, bool value);
    static void SetUserDefaultFloat(std::string key, float value);
    static int GetUserDefaultInt(std::string key);
    static bool GetUserDefaultBool(std::string key);
    static float GetUserDefaultFloat(std::string key);

    // Mutes music and effects (while a full-screen ad plays).
    static void SoundOff();
    // Restores music 0.1 and effects 1.0, but only when the music switch is on.
    static void SoundOn();

    // Stores the vertical squeeze that leaves room for a banner and animates the running scene to it;
    // a value equal to the stored one changes nothing.
    static void GameAdsScaleSet(float scale, int tag);
    // The running scene scales to (1, stored "AdScale") over 1 s.
    static void resetGameAdsScale();
    // `scene` takes the stored squeeze at once (vertical scale "AdScale", its top edge kept) when that is
    // below 1; at 1 or above nothing is set. Every new scene starts so, and a capture puts it back.
    static void applyStoredSqueeze(petal::Node& scene);

    // Host calls; a host method that cannot be found is skipped.
    static void ExitGame();   // "AlertDialougeBox" (I)V with 0: the host's exit confirmation
    static void callShare();  // "callShare" ()V: the host's share sheet
    // Our own addition: "keepPhoto" ()V, the host keeps the photo where the device keeps pictures.
    static void keepPhoto();

private:
    NativeBridge() = default;
};
