// The process-wide director: the scene stack, the frame step, the design resolution, and the owner of the
// scheduler, the action manager and the event dispatcher.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    // The design width fills the window; the visible height follows the window's aspect.
    FixedWidth,
    // The design height fills the window; the visible width follows the window's aspect.
    FixedHeight,
};

class Director {
public:
    // The engine's director (petal::Engine::director()).
    Director();
    // Ends the scenes first, while the scheduler, actions and listeners they unregister from still exist.
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // For tests: ends every scene, drops the overlay, all actions, callbacks and listeners, and restores
    // the defaults (640 x 1136 window and design size, 1/60 s frame interval, clock at zero, no renderer).
    void reset();

    // --- Scenes --------------------------------------------------------------------------------------------
    // The first scene starts at once; otherwise this is replaceScene.
    void runWithScene(RefPtr<Scene> scene);
    // These take effect at the start of the next step. The scene that leaves the stack exits and is
    // cleaned up (its tree is released with it); a scene pushed under exits without cleanup, which holds
    // its actions, callbacks and listeners, and enters again when it is back on top.
    void replaceScene(RefPtr<Scene> scene);
    void pushScene(RefPtr<Scene> scene);
    // With one scene on the stack, the next step ends it and nothing runs.
    void popScene();
    // replaceScene for the whole stack: the scenes paused under the running one leave too, cleaned up now
    // (they run nothing while paused), so leaving from a pushed scene strands nothing below it.
    void replaceAllScenes(RefPtr<Scene> scene);
    // The scene that receives updates and touches now (a requested change is not applied yet).
    Scene* getRunningScene() const { return running_.get(); }
    size_t getSceneStackSize() const { return stack_.size(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }

    // A node drawn above the running scene and asked first for touches (the host's simulated full-screen
    // ad). It enters at once; null removes it.
    void setOverlayNode(RefPtr<Node> node);
    Node* getOverlayNode() const { return overlay_.get(); }

    // --- Frames --------------------------------------------------------------------------------------------
    // One frame: applies a requested scene change, runs the scheduler (actions first, then the scheduled
    // callbacks) unless paused, then renders when a renderer is attached. Does nothing while the animation
    // is stopped.
    void step(float dt);
    // Whether every step draws the window (the default, and what a visible window needs). Without it a step
    // draws the window only when asked with requestDraw(), and a read-back of the window draws the current
    // frame first; render-target work queued by the game still runs at every step, so off-screen results
    // do not depend on the choice.
    void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    // Without drawing every frame: a step also draws the window when what it shows changed (the frame's
    // drawing differs from the last one drawn, or render-target work ran), so a window that shows nothing
    // new costs no drawing. What a step drew is told by getDrawnFrameCount().
    void setDrawWhenChanged(bool whenChanged) { drawWhenChanged_ = whenChanged; }
    // The next step draws the window (for a read-back of it).
    void requestDraw() { drawRequested_ = true; }
    // Windows drawn so far; compare two readings.
    unsigned long getDrawnFrameCount() const { return drawnFrames_; }
    // Not owned; must outlive its use here (set null before destroying it).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // Paused: frames still draw but time stands still for actions and callbacks.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    // Background / foreground: while stopped, step() does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Seconds of updates run so far (paused frames do not count) and steps taken.
    double getTotalTime() const { return totalTime_; }
    unsigned long getFrameCount() const { return frameCount_; }

    // --- Resolution ----------------------------------------------------------------------------------------
    // The window size in pixels.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The whole window in design (world) units: with a fixed width, the design width and
    // ceil(window height · design width / window width) high; with a fixed height likewise.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visibleSize_; }
    // Window pixels per world unit (the same on both axes).
    float getViewScale() const { return viewScale_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // Window pixels with a top-left origin to world units, y up, origin at the lower-left of the window;
    // the window shows the visible size exactly.
    Vec2 convertToGL(Vec2 windowPixels) const;

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

private:
    void applySceneChange();
    void drawScene();
    // Draws the window unless the frame would be the one drawn last.
    void drawSceneIfChanged();
    void queueScene();
    void updateViewport();
    void restoreDefaults();

    std::unique_ptr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;

    std::vector<RefPtr<Scene>> stack_;  // the scenes as requested; the back is the next to run
    RefPtr<Scene> running_;
    RefPtr<Node> overlay_;
    Renderer* renderer_ = nullptr;
    bool viewDirty_ = true;  // the world-to-window mapping changed since the last draw
    bool drawEveryFrame_ = true;
    bool drawRequested_ = false;
    bool drawWhenChanged_ = false;
    std::optional<uint64_t> lastDigest_;  // of the frame drawn last, when it could be digested
    bool windowStale_ = false;            // a step since the last draw did not draw the window
    unsigned long drawnFrames_ = 0;

    float animationInterval_ = 1.0f / 60;
    bool paused_ = false;
    bool animating_ = true;
    double totalTime_ = 0;
    unsigned long frameCount_ = 0;

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size visibleSize_;
    float viewScale_ = 1;
    float contentScaleFactor_ = 1;
};

}  // namespace petal
