// The foam bubbles the spa levels raise over their bubble spots and rinse away. Bubble n of a level is a
// child of its layer with tag 1000 + n; the level keeps the count.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace petal {
class Node;
class Sprite;
}  // namespace petal

namespace frame {

constexpr int kBubbleTagBase = 1000;

// The soap's bubbles over the spots (design points, spot n at spots[n - 1]): at every spot whose rectangle
// (10 × width factor wide, 0 high) the armed probe meets, "blue mask.mp3" plays at most once a second (the
// in-hand image's opacity as cooldown), the probe goes into its 0.2 s cooldown and raise(spot) runs. The
// probe's cooldown takes effect at the next action step, so one move can raise bubbles at several spots.
void raiseBubblesUnder(petal::Sprite& probe, petal::Sprite& hand, const petal::Vec2* spots, int spotCount,
                       const std::function<void(int spot)>& raise);
// Bubble n of `layer`, or null once it is rinsed or removed.
petal::Sprite* bubbleAt(const petal::Node& layer, int n);
// Bubble n: `image` at the design point `at`, z 100, popping in over 0.3 s, while `foam` (may be null)
// squashes and vanishes.
void raiseBubble(petal::Node& layer, int n, const std::string& image, petal::Vec2 at, petal::Sprite* foam);
// Bubbles 1 .. count still whole (opacity 255) that `touches` accepts shrink away and are removed.
void rinseBubbles(petal::Node& layer, int count, const std::function<bool(const petal::Node&)>& touches);
void removeBubbles(petal::Node& layer, int count);

// A spa's bubbles: the count, and the pieces above on its layer and its table of spots.
class SoapBubbles {
public:
    // `spots` (design points, spot n at spots[n - 1]) is a static table; `layer` holds the bubbles and
    // must outlive every call below.
    SoapBubbles(const petal::Vec2* spots, int spotCount) : spots_(spots), spotCount_(spotCount) {}
    void setLayer(petal::Node* layer) { layer_ = layer; }

    int count() const { return count_; }
    // Bubble n (1 .. count), null once it is rinsed or removed.
    petal::Sprite* bubble(int n) const;
    // raiseBubblesUnder over this table of spots.
    void raiseUnder(petal::Sprite& probe, petal::Sprite& hand, const std::function<void(int spot)>& raise);
    // Bubble count + 1 at spot `spot` (1 .. spotCount), as raiseBubble.
    void raise(int spot, const std::string& image, petal::Sprite* foam);
    void rinse(const std::function<bool(const petal::Node&)>& touches);
    // Every bubble goes; the count starts again from 0 when `restartCount` (else later bubbles go on
    // numbering).
    void removeAll(bool restartCount);

private:
    const petal::Vec2* spots_;
    int spotCount_;
    petal::Node* layer_ = nullptr;
    int count_ = 0;
};

}  // namespace frame
