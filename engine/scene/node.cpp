/*
 * Implements the scene tree: ownership of children, transforms, cascading colour and opacity,
 * drawing, and the enter and exit life cycle. Setters only mark transforms as out of date; a visit
 * from the root recomputes them on the way down and tells each child whether its parent changed.
 * Colour and opacity are instead pushed down as soon as they change. Actions and timers are handed
 * to the managers of the engine the node belongs to, with the node as their target, and follow its
 * pause state.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/touch.h"
#include "engine/scene/scene.h"

namespace petal {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180;

}  // namespace

// A node under a Scene uses that scene's engine; a detached one falls back to the current engine.
// The walk to the root is repeated on each call.
Engine& Node::engine() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    if (const auto* scene = dynamic_cast<const Scene*>(root)) return scene->sceneEngine();
    return Engine::current();
}

Scheduler& Node::scheduler() const {
    return engine().director().getScheduler();
}
ActionManager& Node::actionManager() const {
    return engine().director().getActionManager();
}

RefPtr<Node> Node::create() {
    return createNode<Node>();
}

Node::~Node() {
    // Children can outlive this node through other references, so their raw parent pointers must
    // not be left dangling.
    for (const auto& child : children_)
        child->parent_ = nullptr;
    // A node released after its engine has nothing left to unregister from.
    Engine* const owner = Engine::currentOrNull();
    if (!owner) return;
    Director& director = owner->director();
    // The managers know this node by its raw address, so it has to be withdrawn from them before
    // the memory goes.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

// --- Tree
// ---------------------------------------------------------------------------------------------------

void Node::addChild(RefPtr<Node> child) {
    // Read before the move, which leaves child empty.
    const int z = child ? child->localZOrder_ : 0;
    insertChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) {
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    assert(child);
    child->tag_ = tag;
    insertChild(std::move(child), localZOrder);
}

// The order matters: the z order is set before placeChild() sorts by it, and onEnter() comes last
// so that overrides find the node linked, placed and with its inherited colour and opacity.
void Node::insertChild(RefPtr<Node> child, int localZOrder) {
    assert(child && "adding a null child");
    assert(!child->parent_ && "the child already has a parent");
    assert(child.get() != this);
    Node* node = child.get();
    node->parent_ = this;
    node->localZOrder_ = localZOrder;
    // The cached world transform may stem from another parent. Marking this node is enough, since
    // a visit passes the change on to its descendants.
    node->worldTransformStale_ = true;
    placeChild(std::move(child));
    node->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    node->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) node->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, and the child is still used after it is erased.
    const RefPtr<Node> hold(child);
    // Exit and cleanup run while the child is still linked, so overrides can reach the parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched for only now, because those calls may have changed the list or already removed the
    // child.
    const auto it = std::find(children_.begin(), children_.end(), hold);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is emptied first, so code run by onExit() or cleanup() can change children_ without
    // disturbing this loop.
    const std::vector<RefPtr<Node>> children = std::move(children_);
    children_.clear();
    for (const auto& child : children) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

// Looks at direct children only and returns the first match in z order, or null.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (!parent_) return;
    std::vector<RefPtr<Node>>& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const RefPtr<Node>& c) { return c.get() == this; });
    // Moved out before the erase, so that this node keeps a reference while it is off the list. It
    // rejoins behind siblings of equal z: with A at 0 and B, C at 1, setting A to 1 gives B, C, A.
    RefPtr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_->placeChild(std::move(self));
}

// After the children whose z is at most the child's: the order stays sorted by z, ties in order of arrival.
void Node::placeChild(RefPtr<Node> child) {
    const int z = child->localZOrder_;
    const auto at =
        std::upper_bound(children_.begin(), children_.end(), z,
                         [](int value, const RefPtr<Node>& c) { return value < c->localZOrder_; });
    children_.insert(at, std::move(child));
}

// --- Transform
// ----------------------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two caches depend on the setters: the matrix to the parent and the world matrix from the
    // last visit. The second can also go stale alone, as when the node is added to a parent.
    nodeToParentDirty_ = true;
    worldTransformStale_ = true;
}

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size moves the anchor point and with it the
    // matrix.
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (degrees == skewX_) return;
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (degrees == skewY_) return;
    skewY_ = degrees;
    markTransformDirty();
}

// Rebuilt only when a setter has marked it; the cached members are written from this const method.
const AffineTransform& Node::nodeToParentTransform() const {
    if (!nodeToParentDirty_) return nodeToParent_;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Moves the origin so that, without scale, rotation or skew, the lower-left corner lands on
    // position_ while the anchor stays the pivot.
    if (ignoreAnchorPointForPosition_) origin += anchor;

    // Linear part R · K · S: clockwise rotation (y up), skew, scale.
    float cr = 1, sr = 0;
    if (rotation_ != 0) {
        cr = std::cos(rotation_ * kRadiansPerDegree);
        sr = std::sin(rotation_ * kRadiansPerDegree);
    }
    const float kx = skewX_ != 0 ? std::tan(skewX_ * kRadiansPerDegree) : 0;
    const float ky = skewY_ != 0 ? std::tan(skewY_ * kRadiansPerDegree) : 0;
    AffineTransform& t = nodeToParent_;
    // A rotation of 90 with scale 1 and no skew gives a = 0, b = -1, c = 1, d = 0, which takes (1,
    // 0) to (0, -1): a clockwise quarter turn.
    t.a = (cr + sr * ky) * scaleX_;
    t.c = (cr * kx + sr) * scaleY_;
    t.b = (cr * ky - sr) * scaleX_;
    t.d = (cr - sr * kx) * scaleY_;
    // Chosen so that the anchor maps onto origin. With scale 2, anchor (50, 20) and origin (100,
    // 100), tx is 0 and ty is 60, and the anchor lands on (100, 100).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    nodeToParentDirty_ = false;
    return nodeToParent_;
}

// Multiplies up the parent chain instead of using worldTransform_, which is only as fresh as the
// last visit.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform().after(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.getLocation());
}

// In the parent's coordinates, covering this node's own content rectangle but not its children.
Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// --- Appearance
// ---------------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Hidden nodes are not visited, so their cached world transform may be behind.
    if (visible_) worldTransformStale_ = true;
}

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // 255 stands for fully opaque: 128 under a parent at 128 gives 16384 / 255, cut to 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    updateColor();
    // Without cascading, the children do not depend on this node's opacity, so the walk ends here.
    if (!cascadeOpacity_) return;
    for (const auto& child : children_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Turning cascading off hands the children 255, which returns them to their own opacity.
    const uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (const auto& child : children_)
        child->updateDisplayedOpacity(passed);
}

void Node::setColor(Color3B color) {
    if (color == color_) return;
    color_ = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

void Node::updateDisplayedColor(Color3B parentColor) {
    // Each channel is scaled like opacity, so a white parent leaves the colour unchanged: 200
    // under 128 gives 100.
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    updateColor();
    if (!cascadeColor_) return;
    for (const auto& child : children_)
        child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::white();
    for (const auto& child : children_)
        child->updateDisplayedColor(passed);
}

// --- Drawing
// ------------------------------------------------------------------------------------------------

bool Node::updateWorldTransform(const AffineTransform& parentToWorld, bool parentDirty) {
    // The result goes down to the children as their parentDirty, which is why a moved node need
    // not mark its descendants.
    const bool dirty = parentDirty || worldTransformStale_;
    if (dirty) worldTransform_ = parentToWorld.after(nodeToParentTransform());
    worldTransformStale_ = false;
    return dirty;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    const bool dirty = updateWorldTransform(parentToWorld, parentDirty);
    visitChildrenAndDraw(renderer, dirty);
}

void Node::visit(Renderer& renderer) {
    // The identity parent ignores the ancestors, and passing true forces the whole visible subtree
    // to be recomputed for it.
    visit(renderer, AffineTransform::identity(), true);
    // The cached world transforms are now relative to the parent; the next regular visit redoes them.
    worldTransformStale_ = true;
}

// Visiting must not change the tree (drawing queues commands and runs no game code).
void Node::visitChildrenAndDraw(Renderer& renderer, bool dirty) {
    size_t i = 0;
    // Relies on children_ being sorted by z: with -1, 0 and 2, the first is drawn behind this node
    // and the other two over it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, worldTransform_, dirty);
    }
    draw(renderer, worldTransform_);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, worldTransform_, dirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Refreshes the cached world transforms as a visit would, but draws nothing. Hidden subtrees are
// skipped; setVisible() marks them stale when they are shown again.
void Node::updateTransforms(const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    const bool dirty = updateWorldTransform(parentToWorld, parentDirty);
    for (const auto& child : children_)
        child->updateTransforms(worldTransform_, dirty);
}

// --- Actions
// ------------------------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
    assert(action);
    Action* raw = action.get();
    // Passing paused_ makes an action started on a paused node wait for resume(); schedule(),
    // scheduleOnce() and the update below do the same for callbacks.
    actionManager().addAction(std::move(action), this, paused_);
    return raw;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action, this);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling
// ---------------------------------------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, paused_, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    scheduler().scheduleOnce(std::move(callback), this, delay, paused_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // Captures a plain pointer, since a counted one would let the scheduler keep the node alive.
    // The destructor unschedules the callback before the pointer dies.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, paused_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    // This also drops the scheduler's pause mark, but paused_ stays set, so whatever is scheduled
    // next is paused again if the node is.
    scheduler().unscheduleAllForTarget(this);
}

// --- Life cycle
// ---------------------------------------------------------------------------------------------

void Node::pause() {
    // Remembered for actions and callbacks added later. Only this node is paused; children are
    // reached through onExit().
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// Enter and exit walk a copy of the children: overrides may change the tree.
void Node::onEnter() {
    // Set before the children are walked, so that a child added by an override during the walk is
    // entered by insertChild().
    running_ = true;
    resume();
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        // Skips children that were removed during the walk or have already entered, so none enters
        // twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the walk, so that a child added meanwhile is not entered under a node that is
    // leaving.
    running_ = false;
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Drops the actions and callbacks of the whole subtree but leaves the tree and the event listeners
// in place; listeners go with the destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<RefPtr<Node>> children = children_;
    for (const auto& child : children)
        child->cleanup();
}

}  // namespace petal
