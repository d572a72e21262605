/*
 * Drives the game one frame at a time: a step brings the running scene in line with the back of
 * the stack, advances time, then draws the window, compares it with the last frame or leaves it
 * stale. Most scene calls edit only the stack, and the next step acts on the difference. The
 * window's commands share a queue with render-target work, so a mark taken before the scene is
 * queued tells the two apart. A resolution change recomputes the visible size at once and raises a
 * flag that the next visit of the trees passes down.
 */
#include "engine/runtime/director.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/action/action_manager.h"
#include "engine/base/affine_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/scheduler.h"
#include "engine/scene/scene.h"

namespace petal {

namespace {

constexpr Size kDefaultSize{640, 1136};

// Rounds up, but a quotient that is whole in exact arithmetic stays whole.
float ceilVisible(double value) {
    // Rounding in the division can leave 1136.0000001 where 1136 is meant; the subtraction keeps
    // that from becoming 1137.
    return static_cast<float>(std::ceil(value - 1e-6));
}

}  // namespace

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(makeRef<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    restoreDefaults();
}

Director::~Director() {
    reset();
}

void Director::restoreDefaults() {
    // reset() clears the scheduler just before coming here, so the action manager's update has to
    // be registered anew or actions would stand still.
    scheduler_->scheduleUpdate([this](float dt) { actionManager_->update(dt); }, actionManager_.get(),
                               Scheduler::kSystemPriority, false);
    renderer_ = nullptr;
    drawEveryFrame_ = true;
    drawRequested_ = false;
    drawWhenChanged_ = false;
    lastDigest_.reset();
    windowStale_ = false;
    drawnFrames_ = 0;
    animationInterval_ = 1.0f / 60;
    paused_ = false;
    animating_ = true;
    totalTime_ = 0;
    frameCount_ = 0;
    frameSize_ = kDefaultSize;
    designSize_ = kDefaultSize;
    policy_ = ResolutionPolicy::FixedWidth;
    contentScaleFactor_ = 1;
    updateViewport();
}

void Director::reset() {
    // The stack and the running scene are moved into locals before onExit and cleanup run, so code
    // called from them finds a director with no scenes.
    std::vector<RefPtr<Scene>> stack = std::move(stack_);
    stack_.clear();
    if (RefPtr<Scene> running = std::move(running_)) {
        running->onExit();
        running->cleanup();
    }
    for (const auto& scene : stack)
        scene->cleanup();
    setOverlayNode(nullptr);
    stack.clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    restoreDefaults();
}

// --- Scenes
// -------------------------------------------------------------------------------------------------

void Director::runWithScene(RefPtr<Scene> scene) {
    assert(scene);
    // A scene that is stacked but has not entered yet also counts as the first, so a second call
    // before any step goes through replaceScene.
    if (running_ || !stack_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    stack_.push_back(scene);
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::replaceScene(RefPtr<Scene> scene) {
    assert(scene);
    if (stack_.empty()) {
        stack_.push_back(std::move(scene));
    } else {
        // Only the back slot changes. Push B over A and replace B with C before a step, and the
        // step goes from A straight to C; B never enters.
        stack_.back() = std::move(scene);
    }
}

void Director::pushScene(RefPtr<Scene> scene) {
    assert(scene);
    stack_.push_back(std::move(scene));
}

void Director::popScene() {
    if (!stack_.empty()) stack_.pop_back();
}

void Director::replaceAllScenes(RefPtr<Scene> scene) {
    assert(scene);
    while (stack_.size() > 1) {
        RefPtr<Scene> below = std::move(stack_.front());
        stack_.erase(stack_.begin());
        // The running scene is passed over because it has yet to exit; applySceneChange does that,
        // then cleans it up once it is no longer on the stack.
        if (below != running_) below->cleanup();
    }
    replaceScene(std::move(scene));
}

void Director::applySceneChange() {
    // An owning copy, so the incoming scene stays alive even if the old one's onExit changes the
    // stack.
    const RefPtr<Scene> next = stack_.empty() ? nullptr : stack_.back();
    if (next == running_) return;
    if (RefPtr<Scene> old = std::move(running_)) {
        old->onExit();
        // With A running and B pushed, A is still found here and keeps its state; when B is
        // popped, it is not found and is cleaned up.
        const bool stillStacked = std::find(stack_.begin(), stack_.end(), old) != stack_.end();
        if (!stillStacked) old->cleanup();
        // A scene that left the stack is released here, with its tree.
    }
    // What neither the new scene nor a scene under it holds goes: the next load reads the file again.
    engine().textures().removeUnusedTextures();
    running_ = next;
    if (running_) running_->onEnter();
}

void Director::setOverlayNode(RefPtr<Node> node) {
    if (node == overlay_) return;
    if (RefPtr<Node> old = std::move(overlay_)) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    overlay_ = std::move(node);
    if (overlay_ && !overlay_->isRunning()) overlay_->onEnter();
}

// --- Frames
// -------------------------------------------------------------------------------------------------

void Director::step(float dt) {
    if (!animating_) return;
    // Comes before the pause check, so scenes can change while time stands still.
    applySceneChange();
    if (!paused_) {
        totalTime_ += dt;
        scheduler_->update(dt);
    }
    ++frameCount_;
    if (!renderer_) return;
    // A request serves one draw. Without a renderer the step has already returned, so the request
    // waits until there is one.
    if (drawEveryFrame_ || drawRequested_) {
        drawRequested_ = false;
        drawScene();
    } else if (drawWhenChanged_) {
        drawSceneIfChanged();
    } else {
        windowStale_ = true;
        if (renderer_->queuedCommandCount() > 0) renderer_->render();  // the targets' work only
    }
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    lastDigest_.reset();  // a new window holds no frame yet
    if (!renderer) return;
    renderer->setBeforeWindowRead([this, renderer] {
        // The comparison silences a callback left behind in a renderer that has since been
        // replaced.
        if (renderer_ == renderer && windowStale_) drawScene();
    });
}

void Director::queueScene() {
    renderer_->setVisibleSize(visibleSize_);
    renderer_->beginFrame();
    const AffineTransform identity = AffineTransform::identity();
    if (running_) running_->visit(*renderer_, identity, viewDirty_);
    if (overlay_) overlay_->visit(*renderer_, identity, viewDirty_);
    // Cleared only after both trees have received it, or the overlay would miss a change of
    // mapping.
    viewDirty_ = false;
}

void Director::drawScene() {
    ++drawnFrames_;
    // Cleared before rendering, so a window read during the render does not start another draw
    // through the callback set in setRenderer.
    windowStale_ = false;
    const Renderer::QueueMark mark = renderer_->queueMark();
    queueScene();
    lastDigest_ = renderer_->digestSince(mark);
    renderer_->render();
}

void Director::drawSceneIfChanged() {
    const Renderer::QueueMark mark = renderer_->queueMark();
    // Work queued ahead of the scene may repaint a texture the scene shows while the scene's own
    // commands stay the same, so matching digests are not enough to skip the draw.
    const bool targetWork = mark.commands > 0;
    queueScene();
    const std::optional<uint64_t> digest = renderer_->digestSince(mark);
    // Two empty optionals compare equal; the separate test of the digest makes a frame that could
    // not be digested count as changed.
    if (!targetWork && !windowStale_ && digest && digest == lastDigest_) {
        renderer_->dropSince(mark);
        return;
    }
    ++drawnFrames_;
    windowStale_ = false;
    lastDigest_ = digest;
    renderer_->render();
}

// --- Resolution
// ---------------------------------------------------------------------------------------------

void Director::setFrameSize(Size pixels) {
    if (pixels == frameSize_) return;
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    updateViewport();
}

void Director::updateViewport() {
    const double fw = frameSize_.width, fh = frameSize_.height;
    // No ratio can be formed from an empty size, so the design size is shown at scale 1 and the
    // divisions below are avoided.
    if (fw <= 0 || fh <= 0 || designSize_.width <= 0 || designSize_.height <= 0) {
        visibleSize_ = designSize_;
        viewScale_ = 1;
    } else if (policy_ == ResolutionPolicy::FixedWidth) {
        viewScale_ = static_cast<float>(fw / designSize_.width);
        // A 640 x 1136 design in a 750 x 1334 window gives a scale of 1.171875 and a height of
        // 1138.35, rounded up to 1139.
        visibleSize_ = {designSize_.width, ceilVisible(fh * designSize_.width / fw)};
    } else {
        viewScale_ = static_cast<float>(fh / designSize_.height);
        visibleSize_ = {ceilVisible(fw * designSize_.height / fh), designSize_.height};
    }
    viewDirty_ = true;
}

// The window shows exactly the visible size (the renderer projects it so), so each axis maps the visible
// extent onto the window; the rounded-up side differs from the policy's scale by under one unit.
Vec2 Director::convertToGL(Vec2 windowPixels) const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return windowPixels;
    // The y axis is flipped: window y 0 maps to the full visible height, and y equal to the window
    // height maps to 0.
    return {windowPixels.x * visibleSize_.width / frameSize_.width,
            (frameSize_.height - windowPixels.y) * visibleSize_.height / frameSize_.height};
}

}  // namespace petal
