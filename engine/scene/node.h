// The scene-graph node: a tree ordered by local z, a 2D transform, opacity and colour, and the entry points
// to the node's actions, scheduled callbacks and life cycle. Drawing is left to subclasses through draw().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {

class ActionManager;
class Engine;
class Scheduler;
class Renderer;
class Action;
class Touch;

// Nodes live on the heap, held by RefPtr (make them with the factories): the action manager, the scheduler
// and the event dispatcher retain a node while calling into it.
class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node() = default;
    ~Node() override;

    // Hook for subclasses' set-up after construction; a factory drops the node when it returns false.
    virtual bool init() { return true; }

    // --- Tree -------------------------------------------------------------------------------------------
    // Children are held by reference and kept ordered by local z; equal z keeps the order of arrival.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    // With cleanup, the child's actions and scheduled callbacks (and those of its subtree) are dropped.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);

    Node* getParent() const { return parent_; }
    // The engine of the scene this node is in; outside a scene (a layer's init() before it is added), the
    // current engine.
    Engine& engine() const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; the first match in child order.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Moves the node among its siblings at once: it goes after the siblings that already have this z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // A plain property the renderer may use to order drawing across the tree.
    void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }

    // --- Transform --------------------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    // When set, the position places the lower-left corner of the content; scale and rotation still
    // happen about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale; meaningful as "the" scale when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Degrees: skew x slants vertical edges, skew y horizontal ones.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // translate(position) · rotate · skew · scale · translate(−anchor in points).
    const AffineTransform& nodeToParentTransform() const;
    // Computed from the ancestors on demand, so it is right even before the first visit.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;
    // The content rectangle under the node-to-parent transform, in the parent's space.
    Rect getBoundingBox() const;

    // --- Appearance ----------------------------------------------------------------------------------------
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's displayed opacity when the parent cascades, else the own opacity.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Drawing -------------------------------------------------------------------------------------------
    // Skips invisible nodes; refreshes the world transform where it changed; visits the children with
    // local z < 0, draws this node, then visits the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    // Visits with the identity as parent transform: the node is drawn relative to its parent, not its
    // ancestors (drawing into a render target).
    void visit(Renderer& renderer);
    // Queues this node's own drawing; the base node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Refreshes the cached world transforms of the visible subtree as a visit would, without drawing.
    void updateTransforms(const AffineTransform& parentToWorld, bool parentDirty);
    // The world transform as of the last visit (or transform update).
    const AffineTransform& getVisitedWorldTransform() const { return worldTransform_; }

    // --- Actions -------------------------------------------------------------------------------------------
    // Nothing runs synchronously: the action takes its first step in the next update. Returns the action,
    // which the action manager owns while it runs.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    // Safe with a pointer to an action that has ended (it is only compared).
    void stopAction(Action* action);
    // The first action with the tag / every action with it.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions added and not yet finished or stopped (including those that have not taken a step yet).
    size_t getNumberOfRunningActions() const;

    // --- Scheduling ----------------------------------------------------------------------------------------
    using ScheduleCallback = std::function<void(float dt)>;
    // Calls back every `interval` seconds (0 = every frame) until unscheduled; the argument is the time
    // since the last call. Scheduling a key again replaces it.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    // Calls back once, `delay` seconds from now (0 = the next update).
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every callback of this node, the per-frame update included.
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }

    // --- Life cycle ----------------------------------------------------------------------------------------
    // Holds or releases this node's actions, scheduled callbacks and touch/key listeners.
    void pause();
    void resume();
    bool isRunning() const { return running_; }
    // Whether actions, callbacks and listeners are held (by pause() or because the node left the scene).
    bool isPaused() const { return paused_; }
    // Called when the node (or an ancestor) enters / leaves a running scene. Overrides call the base.
    virtual void onEnter();
    virtual void onExit();
    // Drops the actions and scheduled callbacks of this node and its subtree.
    virtual void cleanup();

protected:
    // Hooks for subclasses whose drawing depends on the displayed opacity or colour; the base versions
    // recompute the displayed values and pass them on to cascading children.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    // Called after the displayed opacity or colour changed.
    virtual void updateColor() {}

    // Refreshes the world transform from the parent's; returns whether it changed (so must the children's).
    bool updateWorldTransform(const AffineTransform& parentToWorld, bool parentDirty);
    // Visits the children with local z < 0, draws this node, then visits the rest.
    void visitChildrenAndDraw(Renderer& renderer, bool dirty);

private:
    Scheduler& scheduler() const;
    ActionManager& actionManager() const;
    void markTransformDirty();
    void updateCascadeOpacity();
    void updateCascadeColor();
    void insertChild(RefPtr<Node> child, int localZOrder);
    void placeChild(RefPtr<Node> child);

    Node* parent_ = nullptr;              // not owned: the parent owns this node
    std::vector<RefPtr<Node>> children_;  // always ordered by local z, ties in order of arrival
    int localZOrder_ = 0;
    float globalZOrder_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    mutable AffineTransform nodeToParent_;
    mutable bool nodeToParentDirty_ = true;
    AffineTransform worldTransform_;
    bool worldTransformStale_ = true;  // the local transform or the parent changed since the last visit

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = true;
};

// Constructs T and runs its init(); null when init() fails.
template <typename T, typename... Args>
RefPtr<T> createNode(Args&&... args) {
    RefPtr<T> node(new T(std::forward<Args>(args)...));
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace petal
