/*
 * Shows a short star and confetti celebration over the running scene and records finished levels
 * as bits of one stored integer. Starting one stores the badge, ends any earlier celebration,
 * builds the node and schedules a timer that animates the star from elapsed time until it removes
 * both node and timer. The node's name and the timer's key are shared by all celebrations, so only
 * one can run at a time.
 */
#include "scenes/frame/Celebration.h"

#include <algorithm>
#include <random>

#include "bridge/NativeBridge.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/LevelParts.h"
#include "scenes/frame/SettingPanel.h"
#include "state/DesignSpace.h"
#include "state/SettingsKeys.h"

using namespace petal;

namespace frame {
namespace {

constexpr const char* kNodeName = "levelCelebration";
constexpr const char* kTimerKey = "levelCelebration";
constexpr int kZ = 1000;  // over everything a scene shows
constexpr float kPopSeconds = 0.3f, kFadeSeconds = 0.4f;

// The celebration's timer lives on this target, not on its node: leaving a scene cleans the node up.
Ref& timerTarget() {
    static const RefPtr<Ref> target(new Ref);  // the scheduler holds its targets while it calls them
    return *target;
}

// Its own draws, so the game's random sequence (which the levels' layouts use) stays as it was.
const char* nextPraiseVoice() {
    // The fixed seed makes the voices come in the same order after each launch.
    static std::minstd_rand generator(27);
    return SettingPanel::praiseVoice([] {
        return std::uniform_int_distribution<int>(SettingPanel::kVocalDrawMin,
                                                  SettingPanel::kVocalDrawMax)(generator);
    });
}

void endRunningCelebration() {
    Director& director = engine().director();
    // The timer goes first, as its closure holds the node and would put it back into the scene on
    // the next tick.
    director.getScheduler().unschedule(kTimerKey, &timerTarget());
    if (Scene* scene = director.getRunningScene())
        if (Node* old = scene->getChildByName(kNodeName)) old->removeFromParent();
}

void keepBadge(int level) {
    if (level < 1 || level > 8 || hasLevelBadge(level)) return;
    // Level n owns bit n, so level 3 adds 8 and the other levels' bits stay set; bit 0 is unused.
    NativeBridge::SetUserDefaultInt(keys::LevelBadges,
                                    NativeBridge::GetUserDefaultInt(keys::LevelBadges) | (1 << level));
}

// The star pops in, stays and fades out; the celebration moves with the game into a new scene.
void tick(Node& celebration, Sprite& star, float elapsed) {
    Scene* scene = engine().director().getRunningScene();
    if (scene && celebration.getParent() != scene) {
        // The timer's closure still holds a reference, so the node survives between leaving one
        // parent and joining the next.
        celebration.removeFromParent(false);
        scene->addChild(&celebration, kZ);
    }
    const float pop = std::min(1.0f, elapsed / kPopSeconds);
    // The factor pop * (2 - pop) rises fast and settles gently: at 0.15 s pop is 0.5, giving 1.4 *
    // 0.75 = 1.05, and the full 1.4 is reached at 0.3 s.
    star.setScale(design::scale(1.4f * pop * (2 - pop)));
    // Clamping holds this at 1 until 1.1 s; at 1.3 s it is 0.5, so the opacity is 127.
    const float fade = std::clamp((kCelebrationSeconds - elapsed) / kFadeSeconds, 0.0f, 1.0f);
    star.setOpacity(uint8_t(255 * fade));
}

}  // namespace

bool hasLevelBadge(int level) {
    if (level < 1 || level > 8) return false;
    return (NativeBridge::GetUserDefaultInt(keys::LevelBadges) >> level) & 1;
}

void celebrateLevel(int level) {
    // Done before the scene check, so the badge is kept even when there is no scene to celebrate
    // in.
    keepBadge(level);
    endRunningCelebration();
    Scene* scene = engine().director().getRunningScene();
    if (!scene) return;

    RefPtr<Node> celebration = Node::create();
    celebration->setName(kNodeName);
    const Size visible = engine().director().getVisibleSize();
    const Vec2 middle(visible.width / 2, visible.height * 0.55f);
    RefPtr<Sprite> star = Sprite::create("CelebrationStar.png");
    star->setName("celebrationStar");
    star->setPosition(middle);
    star->setScale(0);
    celebration->addChild(star, 1);
    addParticles(*celebration, "LevelConfetti.plist", middle, 2, true)->setScale(design::scale(1));
    scene->addChild(celebration, kZ);

    playEffect(nextPraiseVoice());
    playEffect("LevelCheer.mp3");

    float elapsed = 0;
    Sprite* starNode = star.get();
    // The closure owns the celebration, which owns the star as its child, so the raw star pointer
    // stays valid while the timer lives. Its own copy of elapsed carries the time from call to
    // call.
    engine().director().getScheduler().schedule(
        [celebration, starNode, elapsed](float dt) mutable {
            elapsed += dt;
            if (elapsed >= kCelebrationSeconds) {
                celebration->removeFromParent();
                engine().director().getScheduler().unschedule(kTimerKey, &timerTarget());
                return;
            }
            tick(*celebration, *starNode, elapsed);
        },
        &timerTarget(), 0, false, kTimerKey);
}

}  // namespace frame
