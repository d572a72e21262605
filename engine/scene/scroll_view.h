// A vertical scroll list: a view of fixed size onto a taller container, dragged by touch (clamped to the
// content) or moved by setContentOffset, and clipped to the view by the stencil.
//
// The container's position is the content offset: (0, 0) shows the content's bottom at the bottom of the
// view, (0, view height - content height) its top. The touch listener does not swallow, so the scene's
// own listener still sees the touches (the game tells taps from drags itself).
#pragma once

#include "engine/runtime/event_listener_touch_one_by_one.h"
#include "engine/scene/node.h"

namespace petal {

class ScrollView : public Node {
public:
    static RefPtr<ScrollView> create(Size viewSize, RefPtr<Node> container = nullptr);
    ~ScrollView() override;

    // The view is this node's own content rectangle.
    void setViewSize(Size size);
    Size getViewSize() const { return Node::getContentSize(); }
    // A new container replaces the old one (a plain node when null).
    void setContainer(RefPtr<Node> container);
    Node* getContainer() const { return container_.get(); }
    // The size of what scrolls (the container's content size), unlike Node's which is the view.
    void setContentSize(Size size);
    Size getContentSize() const;

    // Set at once (not clamped), or animated over 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Moves linearly to offset over `seconds` of updates.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The offsets a drag may reach: the content's top in view, and its bottom.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return listener_ != nullptr; }
    bool isDragging() const { return dragging_; }

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void onEnter() override;

private:
    ScrollView() = default;
    bool onTouchBegan(Vec2 world);
    void onTouchMoved(Vec2 world, Vec2 previousWorld);
    void stopAnimation();

    RefPtr<Node> container_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool wantsTouch_ = true;
    bool dragging_ = false;
    Vec2 animationFrom_, animationTo_;
    double animationTime_ = 0;  // summed in double, as the actions do
    float animationDuration_ = 0;
};

}  // namespace petal
