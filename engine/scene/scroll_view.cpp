/*
 * Scrolls by moving one child: a drag, an animation and a direct call all end in a position set on
 * container_, and the offset is read back from there. setTouchEnabled registers the callbacks that
 * lead to onTouchBegan and onTouchMoved, and only drags are limited to the content. A touch inside
 * the view or a new offset first cancels the running animation, so the two do not pull at the
 * container together.
 */
#include "engine/scene/scroll_view.h"

#include <algorithm>

#include "engine/base/timing.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/touch.h"

namespace petal {

namespace {
constexpr float kAnimatedOffsetSeconds = 0.15f;
const char* const kAnimationKey = "scroll_view.offset";
}  // namespace

// Once this returns a view, container_ stays non-null, because setContainer ignores null; the size
// and offset methods use it unchecked.
RefPtr<ScrollView> ScrollView::create(Size viewSize, RefPtr<Node> container) {
    RefPtr<ScrollView> view(new ScrollView);
    if (!view->init()) return nullptr;
    view->setViewSize(viewSize);
    view->setContainer(container ? std::move(container) : Node::create());
    return view;
}

ScrollView::~ScrollView() {
    // The listener's callbacks hold a bare this, so the dispatcher has to drop them before the
    // view is gone.
    if (listener_) engine().director().getEventDispatcher().removeEventListener(listener_.get());
}

void ScrollView::setViewSize(Size size) {
    // Node's version must be named: this class's own setContentSize goes to the container, which
    // create has not set yet when it calls this.
    Node::setContentSize(size);
}

void ScrollView::setContainer(RefPtr<Node> container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_.get());
    container_ = std::move(container);
    // With its anchor at the lower-left corner, the container's position is that corner in view
    // coordinates, whatever its scale; the offset limits rely on this.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

void ScrollView::setContentSize(Size size) {
    container_->setContentSize(size);
}

Size ScrollView::getContentSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// A view 300 high over content 1000 high at scale 1 gives y = -700. Content 200 high gives 0, not
// 100, so it cannot be dragged, and the lower limit stays at or below the upper one, as std::clamp
// requires.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = getViewSize(), content = getContentSize();
    const float sx = container_->getScaleX(), sy = container_->getScaleY();
    return {std::min(0.0f, view.width - content.width * sx),
            std::min(0.0f, view.height - content.height * sy)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    stopAnimation();
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    stopAnimation();
    if (seconds <= 0) {
        container_->setPosition(offset);
        return;
    }
    animationFrom_ = container_->getPosition();
    animationTo_ = offset;
    animationTime_ = 0;
    animationDuration_ = seconds;
    schedule(
        [this](float dt) {
            animationTime_ += dt;
            // The epsilon ends the run when the summed frame times fall a hair short. For 0.15 s
            // in steps of 0.05 s, t goes 1/3, 2/3, then 1.
            const bool done = animationTime_ >= animationDuration_ - kTimeEpsilon;
            const float t = done ? 1.0f : float(animationTime_ / animationDuration_);
            container_->setPosition(animationFrom_.lerp(animationTo_, t));
            if (done) stopAnimation();
        },
        0, kAnimationKey);
}

void ScrollView::stopAnimation() {
    if (isScheduled(kAnimationKey)) unschedule(kAnimationKey);
}

void ScrollView::setTouchEnabled(bool enabled) {
    // Remembered apart from listener_, so that onEnter turns touch on by default but not after an
    // explicit false.
    wantsTouch_ = enabled;
    EventDispatcher& dispatcher = engine().director().getEventDispatcher();
    if (!enabled) {
        if (listener_) dispatcher.removeEventListener(listener_.get());
        listener_.reset();
        dragging_ = false;
        return;
    }
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch->getLocation()); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        onTouchMoved(touch->getLocation(), touch->getPreviousLocation());
    };
    listener_->onTouchEnded = [this](Touch*, Event*) { dragging_ = false; };
    listener_->onTouchCancelled = [this](Touch*, Event*) { dragging_ = false; };
    dispatcher.addEventListenerWithSceneGraphPriority(listener_, this);
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (wantsTouch_ && !listener_) setTouchEnabled(true);
}

bool ScrollView::onTouchBegan(Vec2 world) {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Size view = getViewSize();
    const Vec2 local = convertToNodeSpace(world);
    if (!Rect(0, 0, view.width, view.height).containsPoint(local)) return false;
    stopAnimation();
    dragging_ = true;
    return true;
}

void ScrollView::onTouchMoved(Vec2 world, Vec2 previousWorld) {
    if (!dragging_) return;
    // Both points are converted to view space, so the content follows the finger when an ancestor
    // is scaled.
    const float dy = convertToNodeSpace(world).y - convertToNodeSpace(previousWorld).y;
    const Vec2 offset = getContentOffset();
    const float y = std::clamp(offset.y + dy, minContainerOffset().y, maxContainerOffset().y);
    container_->setPosition(offset.x, y);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    const bool dirty = updateWorldTransform(parentToWorld, parentDirty);
    // The stencil is the view rectangle.
    const Size view = getViewSize();
    const Color4B white{255, 255, 255, 255};
    const SpriteQuad quad{{{0, 0}, white, 0, 0},
                          {{view.width, 0}, white, 0, 0},
                          {{0, view.height}, white, 0, 0},
                          {{view.width, view.height}, white, 0, 0}};
    // The transform was updated above because this quad is placed by it; the children must come
    // between beginClipContent and endClip to be cut to the quad.
    renderer.beginClip(1, false);
    renderer.addQuad(nullptr, engine().programs().positionColorState().get(), BlendFunc::alphaPremultiplied(),
                     quad, getVisitedWorldTransform());
    renderer.beginClipContent();
    visitChildrenAndDraw(renderer, dirty);
    renderer.endClip();
}

}  // namespace petal
