// The small overlay in the top-left corner of every activity: a gear that unfolds a home button (leave the
// level through the loading screen) and a sound button (music and effects together), plus the praise voice.
// Its touch listener does not swallow, so the scene under it still receives every touch.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

namespace petal {
class Sprite;
}

class SettingPanel : public petal::Layer {
public:
    static petal::RefPtr<SettingPanel> create();
    bool init() override;

    // Opens the panel; nothing happens when it is open already.
    void OpenSettingPanel();
    void CloseSettingPanel();
    // The home button pulses forever (used when the activity is finished).
    void HighLightButton();
    // Make the three buttons invisible / visible again (the photo shoot hides them for its picture).
    void HideSettingPanel();
    void ShowSettingPanel();
    // Stops the previous praise voice and plays one of five at random.
    void play_vocal();

    // The praise voice for a run of random draws, taken one after another as the rule needs them:
    // an even first draw "amzing.mp3", else a second divisible by 3 "GOOD_JOB.mp3", else a third divisible
    // by 4 "owsome.mp3", else a fourth not divisible by 5 "Well_Done.mp3", or "perfect.mp3".
    static const char* praiseVoice(const std::function<int()>& draw);
    // play_vocal draws from the game's random generator in this closed range.
    static constexpr int kVocalDrawMin = 0, kVocalDrawMax = 999;

    // Open means the gear's opacity is 254 (255 closed); the panel keeps no other flag.
    bool isOpen() const;

    // Members by role; owned by this layer's node tree, valid while the panel lives.
    petal::Sprite* gearButton() const { return gear_; }
    petal::Sprite* homeButton() const { return home_; }
    petal::Sprite* soundButton() const { return sound_; }
    petal::Sprite* busyMarker() const { return busy_; }

private:
    bool onTouchBegan(petal::Vec2 world);
    void press(petal::Sprite* button);
    void goHome();
    void switchSound();
    petal::Vec2 restPosition() const;

    petal::Sprite* gear_ = nullptr;
    petal::Sprite* home_ = nullptr;
    petal::Sprite* sound_ = nullptr;
    petal::Sprite* busy_ = nullptr;
    float restRow_ = 1050;
    unsigned lastVocal_ = 0;  // effect id of the last praise voice; 0 none yet
};
