/*
 * Raises foam bubbles where a soap probe meets a table of spots, and shrinks them away when
 * rinsed. The free functions find bubbles by tag on the layer, so no list of sprites is kept and a
 * missing child simply means that bubble is gone. SoapBubbles adds the running count, which
 * numbers the next bubble and bounds the rinse and remove loops. Its layer must be set before any
 * call that looks up, raises, rinses or removes bubbles.
 */
#include "scenes/frame/Bubbles.h"

#include "engine/action/actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "graphics/Progress.h"
#include "scenes/frame/LevelParts.h"
#include "state/DesignSpace.h"
#include "state/SoundNames.h"

using namespace petal;

namespace frame {

void raiseBubblesUnder(Sprite& probe, Sprite& hand, const Vec2* spots, int spotCount,
                       const std::function<void(int spot)>& raise) {
    const float spotWidth = 10 * design::widthFactor();
    for (int spot = 1; spot <= spotCount; ++spot) {
        const Vec2 at = design::point(spots[spot - 1]);
        if (!probe.getBoundingBox().intersectsRect(Rect(at.x, at.y, spotWidth, 0))) continue;
        if (!graphics::isArmed(probe)) continue;
        // The hand's cooldown gates only the sound; the bubble rises whether or not it is running.
        if (graphics::isArmed(hand)) {
            graphics::startCooldown(hand, graphics::kShownCooldownOpacity, 1);
            engine().audio().playEffect(sounds::Foam);
        }
        graphics::startDeferredCooldown(probe, graphics::kShownCooldownOpacity, 0.2f);
        raise(spot);
    }
}

Sprite* bubbleAt(const Node& layer, int n) {
    return static_cast<Sprite*>(layer.getChildByTag(kBubbleTagBase + n));
}

void raiseBubble(Node& layer, int n, const std::string& image, Vec2 at, Sprite* foam) {
    const float w = design::widthFactor(), h = design::heightFactor();
    RefPtr<Sprite> bubble = Sprite::create(image);
    bubble->setPosition(design::point(at));
    bubble->setScale(0);
    bubble->setTag(kBubbleTagBase + n);
    layer.addChild(bubble, 100);
    bubble->runAction(squashBounce(0.1f));
    if (foam)
        foam->runAction(Sequence::create(ScaleTo::create(0.1f, 0.9f * w, h),
                                         ScaleTo::create(0.1f, w, 0.9f * h), ScaleTo::create(0.1f, 0)));
}

void rinseBubbles(Node& layer, int count, const std::function<bool(const Node&)>& touches) {
    for (int n = 1; n <= count; ++n) {
        Sprite* b = bubbleAt(layer, n);
        if (!b || b->getOpacity() != 255 || !touches(*b)) continue;
        // Opacity 254 looks the same but marks the bubble as already rinsed, so calls during the
        // 0.2 s shrink don't start a second one.
        b->setOpacity(254);
        b->runAction(Sequence::create(ScaleTo::create(0.2f, 0), RemoveSelf::create()));
    }
}

void removeBubbles(Node& layer, int count) {
    for (int n = 1; n <= count; ++n)
        if (Sprite* b = bubbleAt(layer, n)) b->removeFromParent();
}

Sprite* SoapBubbles::bubble(int n) const {
    return bubbleAt(*layer_, n);
}

void SoapBubbles::raiseUnder(Sprite& probe, Sprite& hand, const std::function<void(int spot)>& raise) {
    raiseBubblesUnder(probe, hand, spots_, spotCount_, raise);
}

void SoapBubbles::raise(int spot, const std::string& image, Sprite* foam) {
    // Counting first makes the first bubble number 1, with tag 1001.
    ++count_;
    raiseBubble(*layer_, count_, image, spots_[spot - 1], foam);
}

void SoapBubbles::rinse(const std::function<bool(const Node&)>& touches) {
    rinseBubbles(*layer_, count_, touches);
}

void SoapBubbles::removeAll(bool restartCount) {
    removeBubbles(*layer_, count_);
    // Numbers can be reused here because every bubble up to the old count has just left the layer,
    // so no tag is doubled.
    if (restartCount) count_ = 0;
}

}  // namespace frame
