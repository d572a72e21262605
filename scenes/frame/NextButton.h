// The Next button of an activity: pulsing in the tool strip (or on the scene layer), pressed through its box,
// bounced before the level moves on.
#pragma once

#include <functional>

#include "engine/action/composite_actions.h"
#include "engine/base/geometry.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

struct ActivitySetup;

namespace frame {

// A level that saves its look leaves this many seconds after the save.
constexpr float kLeaveAfterSave = 0.2f;

class NextButton {
public:
    // Adds "nextButton" at `at`, pulsing (scale 1.2 and 1.3, setup.nextPulseStep s each), hidden when
    // setup.nextHidden: a child of `sceneLayer` at z setup.nextZ when setup.nextOnSceneLayer, else of
    // `toolLayer`. The parent owns it: the pointer sprite() hands out is valid while that parent lives.
    void build(petal::Node& sceneLayer, petal::Node& toolLayer, const ActivitySetup& setup, petal::Vec2 at);

    petal::Sprite* sprite() const { return button_; }
    // Shown and under the touch, given in the scene layer's and the tool layer's space.
    bool holds(petal::Vec2 inScene, petal::Vec2 inTools) const;
    void show();
    // The press bounce (1.2 × w, 1.3 × h), (1.3, 1.2), (1.3, 1.3), 0.2 s each, then `then`.
    void bounce(std::function<void()> then);
    // The press that ends a part of a level: scale 1.2 and 1.3 (0.2 s each), hidden, then `then` in the same
    // sequence. The pulse is not stopped.
    void pressAndHide(petal::FiniteTimeActions then);

private:
    petal::Sprite* button_ = nullptr;
    bool onSceneLayer_ = false;
};

}  // namespace frame
