// The wordless hint of every activity: after 5 s without a touch a hand glides along the way the level
// shows next (from a tool to where it works, or a tap on a button), once, and again 8 s later; any touch
// takes it away and starts the wait again. It runs no action on the level's nodes and takes no input, so
// nothing the level times moves.
#pragma once

#include <functional>
#include <optional>

#include "engine/base/geometry.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

namespace frame {

class HintHand {
public:
    // In the owner's space: the fingertip goes from `from` to `to`.
    struct Path {
        petal::Vec2 from, to;
    };
    using PathSource = std::function<std::optional<Path>()>;

    static constexpr float kFirstWait = 5;  // seconds without a touch before the first showing
    static constexpr float kNextWait = 8;   // and from the end of the first to the second
    static constexpr float kGlideSeconds = 1.2f;

    // Adds the (parked) hand to `owner` at z `z` and starts waiting; `path` is asked each time the hand is
    // due, nullopt showing nothing that time. The owner keeps this object alive while it lives.
    void attach(petal::Node& owner, int z, PathSource path);
    // A touch began or ended: the hand goes, and the wait starts again when no finger is down.
    void touchBegan();
    void touchEnded();

    petal::Sprite* sprite() const { return hand_; }

private:
    void tick(float dt);
    void show(const Path& path);
    void hide();

    petal::Sprite* hand_ = nullptr;  // owned by the owner's node tree
    PathSource path_;
    float idle_ = 0;
    int shown_ = 0;  // showings since the last touch
    bool fingerDown_ = false;
};

}  // namespace frame
