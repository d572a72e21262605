// The reward of a finished level: the celebration over the running scene (and into the next one), its
// sounds, and the badge on the level map kept in the store.
#include "scenes/frame/Celebration.h"

#include "engine/platform/settings_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "menu_fixture.h"
#include "scenes/menu/LevelScreen.h"
#include "scenes/menu/Loding_Screen.h"
#include "state/SettingsKeys.h"

namespace menu_test {
namespace {

class CelebrationTest : public MenuTest {
protected:
    static petal::Node* celebration() {
        return director().getRunningScene()->getChildByName("levelCelebration");
    }
};

TEST_F(CelebrationTest, PlaysOverTheSceneFollowsIntoTheNextAndEndsAfterItsTime) {
    run(Loding_Screen::createScene());
    frames(1);
    frame::celebrateLevel(3);
    ASSERT_NE(celebration(), nullptr);
    const std::vector<std::string> played = effects();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played.back(), "LevelCheer.mp3");

    // The level leaves at once: the celebration goes on over the next scene.
    director().replaceScene(LevelScreen::createScene());
    advance(0.5);
    ASSERT_NE(celebration(), nullptr);
    EXPECT_GT(celebration()->getChildByName("celebrationStar")->getScale(), 1.0f);
    advance(frame::kCelebrationSeconds - 0.5 + 0.05);
    EXPECT_EQ(celebration(), nullptr);
}

TEST_F(CelebrationTest, BadgesAreKeptPerLevelAndShownOnTheMap) {
    frame::celebrateLevel(2);
    frame::celebrateLevel(8);
    frame::celebrateLevel(2);
    frame::celebrateLevel(0);  // no map level: no badge, nothing else stored
    EXPECT_EQ(petal::engine().settings().getInt(keys::LevelBadges), (1 << 2) | (1 << 8));
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level)
        EXPECT_EQ(frame::hasLevelBadge(level), level == 2 || level == 8) << level;

    run(LevelScreen::createScene());
    auto* map = layer<LevelScreen>();
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        auto* badge = map->icons[level]->getChildByName("badge" + std::to_string(level));
        EXPECT_EQ(badge != nullptr, level == 2 || level == 8);
    }
}

}  // namespace
}  // namespace menu_test
