/*
 * Counts the time since the last touch and shows a gliding hand at two set moments, then stays
 * quiet until another touch. Both touch calls reset the count through hide, and tick does not
 * count while a finger is down. The path is requested at each showing, so it can follow the
 * level's progress.
 */
#include "scenes/frame/HintHand.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "state/DesignSpace.h"

using namespace petal;

namespace frame {
namespace {

constexpr Vec2 kParked{100000, 100000};
constexpr float kFadeSeconds = 0.2f;
// The fingertip of "HintHand.png", as an anchor.
constexpr Vec2 kFingertip{0.5f, 0.95f};

}  // namespace

void HintHand::attach(Node& owner, int z, PathSource path) {
    path_ = std::move(path);
    RefPtr<Sprite> hand = Sprite::create("HintHand.png");
    hand->setName("hintHand");
    hand->setAnchorPoint(kFingertip);
    hand->setScale(design::scale(1));
    hand->setPosition(kParked);
    hand->setVisible(false);
    hand_ = hand.get();
    owner.addChild(hand, z);
    owner.schedule([this](float dt) { tick(dt); }, 0, "hintHand");
}

void HintHand::touchBegan() {
    fingerDown_ = true;
    hide();
}

void HintHand::touchEnded() {
    fingerDown_ = false;
    hide();
}

void HintHand::hide() {
    idle_ = 0;
    shown_ = 0;
    if (!hand_ || !hand_->isVisible()) return;
    hand_->stopAllActions();
    hand_->setVisible(false);
    hand_->setPosition(kParked);
}

void HintHand::tick(float dt) {
    if (fingerDown_ || shown_ >= 2) return;
    idle_ += dt;
    // The idle time is not reset between showings, so both moments count from the last touch: 5 s,
    // then 5 + 1.2 + 8 = 14.2 s.
    const float due = shown_ == 0 ? kFirstWait : kFirstWait + kGlideSeconds + kNextWait;
    if (idle_ < due) return;
    // Counted before the path is requested, so a nullopt uses up this showing instead of being
    // retried on the next tick.
    ++shown_;
    if (const std::optional<Path> path = path_ ? path_() : std::nullopt) show(*path);
}

void HintHand::show(const Path& path) {
    hand_->stopAllActions();
    hand_->setPosition(path.from);
    hand_->setOpacity(0);
    hand_->setVisible(true);
    // The two 0.2 s fades leave 0.8 s of the 1.2 s for the move.
    const float move = kGlideSeconds - 2 * kFadeSeconds;
    hand_->runAction(Sequence::create({FadeTo::create(kFadeSeconds, 255), MoveTo::create(move, path.to),
                                       FadeTo::create(kFadeSeconds, 0), Hide::create(),
                                       CallFunc::create([this] { hand_->setPosition(kParked); })}));
}

}  // namespace frame
