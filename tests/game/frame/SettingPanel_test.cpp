// The setting overlay: its locks, what can be hit, opening, the sound switch, home and the praise voice.
#include "scenes/frame/SettingPanel.h"

#include <memory>
#include <set>
#include <vector>

#include "engine/action/delay_time.h"
#include "engine/base/random.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "game/graphics/RenderFixture.h"

using petal::RefPtr;
using petal::Vec2;

namespace {

// Records the effects volume at the moment each effect starts: a press at volume 0 is silent.
class VolumeRecordingBackend : public petal::RecordingAudioBackend {
public:
    // The volume is read during the call and stored with the file name, so a later switch of the
    // sound cannot alter an entry already made.
    void playEffect(unsigned id, const petal::EffectRequest& request) override {
        RecordingAudioBackend::playEffect(id, request);
        heard.push_back({request.file, effectsVolume()});
    }
    struct Heard {
        std::string file;
        float volume;
    };
    std::vector<Heard> heard;
};

// Puts a SettingPanel on a running layer with a recording audio backend behind it. The base SetUp
// has to run first: it creates the engine that setBackend and the panel then use. The backend is
// held by a shared_ptr, so the tests can go on reading it after the engine has been given it.
class SettingPanelTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        audio_ = std::make_shared<VolumeRecordingBackend>();
        petal::engine().audio().setBackend(audio_);
        layer_ = petal::Layer::create();
        panel_ = SettingPanel::create();
        layer_->addChild(panel_, 20);
        run(layer_);
        frame();
    }

    // Correct only for direct children of the panel, since a node's position is given in its
    // parent's space.
    Vec2 worldOf(petal::Sprite* s) { return panel_->convertToWorldSpace(s->getPosition()); }
    // Callers step 1.5 s beforehand, or the gear would ignore the tap. The second afterwards lets
    // the opening movement end and outlasts the 0.6 s in which another gear tap is dropped.
    void openByGear() {
        tap(worldOf(panel_->gearButton()));
        step(1.0f);
    }

    std::shared_ptr<VolumeRecordingBackend> audio_;
    RefPtr<petal::Layer> layer_;
    RefPtr<SettingPanel> panel_;
};

// SetUp has run only one frame when the first tap comes. That tap must leave no trace at all,
// neither an open panel nor a press sound.
TEST_F(SettingPanelTest, TheGearIgnoresTapsForTheFirstSecondAndAHalf) {
    tap(worldOf(panel_->gearButton()));
    EXPECT_FALSE(panel_->isOpen());
    EXPECT_TRUE(audio_->heard.empty());
    step(1.5f);
    tap(worldOf(panel_->gearButton()));
    EXPECT_TRUE(panel_->isOpen());
}

TEST_F(SettingPanelTest, ClosedButtonsCannotBeHit) {
    step(1.5f);
    EXPECT_EQ(panel_->homeButton()->getScale(), 0);
    EXPECT_EQ(panel_->soundButton()->getScale(), 0);
    // Where home and sound stand once open.
    const petal::Rect gear = panel_->gearButton()->getBoundingBox();
    // The spots are measured from the gear's middle in gear widths. With a gear 100 wide centred
    // on x = 60 they would be x = 175 and x = 290.
    for (float x : {gear.midX() + 1.15f * gear.size.width, gear.midX() + 2.3f * gear.size.width}) {
        tap(panel_->convertToWorldSpace({x, gear.midY()}));
        // Longer than the 0.6 s gap between accepted gear taps, so the second probe is not turned
        // away merely for coming too soon.
        step(0.7f);
    }
    EXPECT_TRUE(audio_->heard.empty());
    EXPECT_TRUE(isMusicOn);
    EXPECT_FALSE(panel_->isOpen());
}

TEST_F(SettingPanelTest, ASecondGearTapWithinSixTenthsOfASecondIsDropped) {
    step(1.5f);
    tap(worldOf(panel_->gearButton()));
    // Half a second plus the frame inside tap() is about 0.52 s, still under the limit. The third
    // tap comes more than 0.7 s after the first but only about 0.2 s after the second, so it also
    // shows that a dropped tap does not restart the wait.
    step(0.5f);
    tap(worldOf(panel_->gearButton()));
    EXPECT_TRUE(panel_->isOpen());
    EXPECT_EQ(audio_->heard.size(), 1u);
    step(0.2f);
    tap(worldOf(panel_->gearButton()));
    EXPECT_FALSE(panel_->isOpen());
}

TEST_F(SettingPanelTest, OpeningAnOpenPanelChangesNothingButItCanStillHighlight) {
    panel_->OpenSettingPanel();
    step(1.0f);
    const Vec2 home = panel_->homeButton()->getPosition(), sound = panel_->soundButton()->getPosition();
    panel_->OpenSettingPanel();
    // Counted straight after the second call with no frame between, so even a very short action
    // started by it would show up here.
    EXPECT_EQ(panel_->homeButton()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(panel_->soundButton()->getNumberOfRunningActions(), 0u);
    step(1.0f);
    EXPECT_EQ(panel_->homeButton()->getPosition(), home);
    EXPECT_EQ(panel_->soundButton()->getPosition(), sound);
    panel_->HighLightButton();
    EXPECT_EQ(panel_->homeButton()->getNumberOfRunningActions(), 1u);
}

TEST_F(SettingPanelTest, SoundSwitchesMusicAndEffectsTogether) {
    step(1.5f);
    openByGear();
    tap(worldOf(panel_->soundButton()));
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_EQ(petal::engine().audio().getEffectsVolume(), 0);
    EXPECT_EQ(panel_->soundButton()->getTextureFile(), "SettingItem4.png");
    step(0.7f);

    // Emptied so that entries 0 and 1 below both belong to the tap that switches the sound back
    // on.
    audio_->heard.clear();
    tap(worldOf(panel_->soundButton()));
    EXPECT_TRUE(isMusicOn);
    ASSERT_EQ(audio_->heard.size(), 2u);
    EXPECT_EQ(audio_->heard[0].file, "bubble pop.mp3");
    // The order matters: the press effect starts while the volume is still 0, then the volume is
    // raised and the same effect starts again at 1.
    EXPECT_EQ(audio_->heard[0].volume, 0) << "the press itself is silent with sound off";
    EXPECT_EQ(audio_->heard[1].file, "bubble pop.mp3");
    EXPECT_EQ(audio_->heard[1].volume, 1) << "switching on is heard";
    EXPECT_EQ(panel_->soundButton()->getTextureFile(), "SettingItem3.png");
}

TEST_F(SettingPanelTest, HomeStopsInputAndLeavesThroughTheLoadingScreen) {
    step(1.5f);
    openByGear();
    // An action that would run for ten seconds, so a count of 0 after the tap means it was stopped
    // and did not simply end.
    layer_->runAction(petal::DelayTime::create(10));
    petal::Scene* scene = petal::engine().director().getRunningScene();
    tap(worldOf(panel_->homeButton()));
    EXPECT_FALSE(petal::engine().director().getEventDispatcher().isEnabled());
    EXPECT_EQ(layer_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(petal::engine().textures().size(), 0u);
    step(0.5f);
    EXPECT_NE(petal::engine().director().getRunningScene(), scene);
}

// Feeds praiseVoice a fixed list of draws in place of random ones. In {1, 9} the first draw passes
// over "amzing.mp3" and the second settles on "GOOD_JOB.mp3". After three draws of 1 the fourth
// decides between the last two voices: 7 gives "Well_Done.mp3" and 10 gives "perfect.mp3".
TEST(SettingPanelVoice, FiveOutcomesFromTheDraws) {
    struct Case {
        std::vector<int> draws;
        const char* voice;
    };
    const Case cases[] = {
        {{4}, "amzing.mp3"},
        {{1, 9}, "GOOD_JOB.mp3"},
        {{1, 1, 8}, "owsome.mp3"},
        {{1, 1, 1, 7}, "Well_Done.mp3"},
        {{1, 1, 1, 10}, "perfect.mp3"},
    };
    for (const Case& c : cases) {
        size_t used = 0;
        // at() throws if the rule asks for more draws than the case lists, and the count checked
        // below catches it asking for fewer.
        EXPECT_STREQ(SettingPanel::praiseVoice([&] { return c.draws.at(used++); }), c.voice);
        EXPECT_EQ(used, c.draws.size()) << c.voice << ": no more draws than the rule needs";
    }
}

TEST_F(SettingPanelTest, EachPraiseCutsOffTheOneBeforeAndFollowsTheSeededDraws) {
    auto recorded = std::static_pointer_cast<petal::RecordingAudioBackend>(audio_);
    // The same seed is set twice: first to work out the 200 expected names, then to let play_vocal
    // repeat them. One extra random draw inside play_vocal would shift the sequence and break the
    // match.
    petal::seedRandom(7);
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        expected.push_back(SettingPanel::praiseVoice(
            [] { return petal::randomInt(SettingPanel::kVocalDrawMin, SettingPanel::kVocalDrawMax); }));
    }
    petal::seedRandom(7);
    for (int i = 0; i < 200; ++i)
        panel_->play_vocal();

    const auto& effects = recorded->effects();
    ASSERT_EQ(effects.size(), 200u);
    std::set<std::string> outcomes;
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].request.file, expected[i]);
        // Voices 0 to 198 must have been stopped by the one after them, while voice 199 has no
        // successor and is still playing.
        EXPECT_EQ(effects[i].stopped, i + 1 < effects.size()) << "voice " << i;
        outcomes.insert(effects[i].request.file);
    }
    // Makes sure the seeded run really reached all five voices, so the comparison above is not
    // limited to a few of them.
    EXPECT_EQ(outcomes.size(), 5u);
}

}  // namespace
