/*
 * Carries out each effect whole in one update, whatever the progress passed in.
 */
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace petal {

void Show::update(float) {
    target_->setVisible(true);
}

void Hide::update(float) {
    target_->setVisible(false);
}

void RemoveSelf::update(float) {
    target_->removeFromParent(true);
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (function_) function_();
}

}  // namespace petal
