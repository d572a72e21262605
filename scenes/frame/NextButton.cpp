/*
 * Builds a pulsing button on one of two layers, tests touches against it and plays its presses.
 * Calling build comes first: it sets the button and notes the chosen layer, from which holds later
 * picks the touch point in the matching space. A missing button is accepted by holds and show,
 * while bounce and pressAndHide use it directly.
 */
#include "scenes/frame/NextButton.h"

#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/ActivitySetup.h"
#include "state/DesignSpace.h"

using namespace petal;

namespace frame {

namespace {
constexpr float kPulseLow = 1.2f, kPulseHigh = 1.3f;  // design scales of the pulse and the presses
constexpr float kPressStep = 0.2f;                    // s, each step of a press
}  // namespace

void NextButton::build(Node& sceneLayer, Node& toolLayer, const ActivitySetup& setup, Vec2 at) {
    RefPtr<Sprite> next = Sprite::create("ViewNextBtn.png");
    next->setName("nextButton");
    next->setPosition(at);
    // Starting at the upper scale makes the first pulse step a visible shrink.
    next->setScale(design::scale(kPulseHigh));
    const float pulse = setup.nextPulseStep;
    next->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(pulse, design::scale(kPulseLow)),
                                                ScaleTo::create(pulse, design::scale(kPulseHigh))})));
    next->setVisible(!setup.nextHidden);
    button_ = next.get();
    onSceneLayer_ = setup.nextOnSceneLayer;
    // The position is read in the space of whichever layer is chosen; nextZ counts only on the
    // scene layer.
    if (onSceneLayer_)
        sceneLayer.addChild(next, setup.nextZ);
    else
        toolLayer.addChild(next);
}

bool NextButton::holds(Vec2 inScene, Vec2 inTools) const {
    // A hidden button takes no press, so after pressAndHide it stays out of reach until show.
    // While the press animates it is still visible and can still be hit.
    if (!button_ || !button_->isVisible()) return false;
    return button_->getBoundingBox().containsPoint(onSceneLayer_ ? inScene : inTools);
}

void NextButton::show() {
    if (button_) button_->setVisible(true);
}

void NextButton::bounce(std::function<void()> then) {
    const float w = design::widthFactor(), h = design::heightFactor();
    button_->runAction(Sequence::create({ScaleTo::create(kPressStep, kPulseLow * w, kPulseHigh * h),
                                         ScaleTo::create(kPressStep, kPulseHigh * w, kPulseLow * h),
                                         ScaleTo::create(kPressStep, kPulseHigh * w, kPulseHigh * h),
                                         CallFunc::create([then = std::move(then)] {
                                             if (then) then();
                                         })}));
}

void NextButton::pressAndHide(FiniteTimeActions then) {
    FiniteTimeActions press{ScaleTo::create(kPressStep, design::scale(kPulseLow)),
                            ScaleTo::create(kPressStep, design::scale(kPulseHigh)), Hide::create()};
    // Appended after Hide, so the caller's actions begin once the two 0.2 s steps are over and the
    // button is hidden.
    press.insert(press.end(), then.begin(), then.end());
    button_->runAction(Sequence::create(std::move(press)));
}

}  // namespace frame
