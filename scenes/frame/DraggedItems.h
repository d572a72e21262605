// Items the player drags on the character (stickers, rings): made faded out, picked only once fully faded in,
// grey while held, and on release either kept (tinted back) or faded out and removed. Item k of a set is a
// child of the set's parent with tag tagBase + k; removed items leave gaps, the count never goes down.
// Also the drag hint that shows how to move the first item, and a random spot.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/geometry.h"
#include "scenes/frame/InputLock.h"

namespace petal {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace petal

namespace frame {

// `activeTool` codes while an item is dragged: above this are dragged items, not strip tools (levels add
// their own numbering on top: 100 + k, 150 + k, ...).
constexpr int kDraggedItemCodes = 100;
inline bool isDraggedItem(int activeTool) {
    return activeTool > kDraggedItemCodes;
}

// Decides whether a released item stays where it was dropped.
using DropTest = std::function<bool(petal::Sprite& item)>;
// Pixel-exact: the item touches `shape` (both sprites in parents without offset or scale of their own, as
// the pixel test needs). The shape must outlive the test.
DropTest touchesShape(petal::Sprite& shape);
// The point lies in one of the rectangles (same space as the point).
bool insideAny(petal::Vec2 point, std::initializer_list<petal::Rect> rects);

class DraggedItems {
public:
    explicit DraggedItems(int tagBase = 2000) : tagBase_(tagBase) {}

    // The node the items are added to; not owned, must outlive every call below.
    void setParent(petal::Node* parent) { parent_ = parent; }
    int count() const { return count_; }
    int tagBase() const { return tagBase_; }

    // Item count + 1: `image` at `position` (parent space), scale `scale` (already in the parent's units),
    // z `z`, opacity 0, fading in over 0.5 s; `sparkle` (may be null) moves there and restarts;
    // "RingSound.mp3".
    petal::Sprite* add(const std::string& image, petal::Vec2 position, float scale, int z,
                       petal::ParticleSystem* sparkle);
    // Item k (1..count), null once removed or fading out.
    petal::Sprite* item(int k) const;
    // The first item (k = 1..count) that holds `point` (parent space) and is fully faded in; 0 = none.
    int pickAt(petal::Vec2 point) const;
    // Takes item k: at `point`, grey (150, 150, 150) at once.
    void hold(int k, petal::Vec2 point);
    void follow(int k, petal::Vec2 point);
    // Releases item k: kept, it tints back to white over 0.3 s; else opacity 254, a 0.3 s fade to 0 and it
    // removes itself. `done` runs when that ends (the level clears `activeTool` there).
    void drop(int k, bool keep, std::function<void()> done);
    // Every item still there that `keep` refuses fades out and goes (opacity 254, 0.3 s, removed); returns
    // how many (the level locks input when any).
    int removeRefused(const DropTest& keep);

private:
    petal::Node* parent_ = nullptr;
    int tagBase_;
    int count_ = 0;
};

// Whether a sticker let go at `at` stays.
using StickerKeep = std::function<bool(petal::Sprite& sticker, petal::Vec2 at)>;

// A level's sticker tool on its dragged items: sticker k is dragged with the activeTool code codeBase + k,
// at the touch in whatever space the items' parent has.
class StickerTool {
public:
    // `items` must outlive the tool; `keep` decides a release, and a kept sticker moves to where it was let
    // go when `moveWhenKept`.
    StickerTool(DraggedItems& items, int codeBase, StickerKeep keep, bool moveWhenKept)
        : items_(items), codeBase_(codeBase), keep_(std::move(keep)), moveWhenKept_(moveWhenKept) {}
    // The drag hint to stop when a sticker is taken (not owned, outlives the tool; null = none).
    void setHint(petal::Sprite* hint) { hint_ = hint; }

    // The sticker under `point` is taken (the hint stops, the sticker is held there): its code, 0 = none.
    int take(petal::Vec2 point);
    void move(int code, petal::Vec2 point);
    // The sticker is let go at `point`: kept or faded away (DraggedItems::drop); `done` runs when that ends.
    void release(int code, petal::Vec2 point, std::function<void()> done);

private:
    DraggedItems& items_;
    int codeBase_;
    StickerKeep keep_;
    bool moveWhenKept_;
    petal::Sprite* hint_ = nullptr;
};

// The drag hint "head_click1.png": hidden, parked, scale 1 (no design factor), child of `sceneLayer` at z
// 100. Its tag 10 means it has run once.
petal::Sprite* addDragHint(petal::Node& sceneLayer);
// First call per visit only (tag not 10): tag 10, from `from` it repeats forever: show, move to `to` over 1
// s, back to `from` at once.
void startDragHint(petal::Sprite& hint, petal::Vec2 from, petal::Vec2 to);
// Stops and hides the hint for good (it never starts again once its tag is 10).
void stopDragHint(petal::Sprite& hint);

// A uniformly drawn spot 1..count from the engine's seeded generator.
int randomSpot(int count);
// A uniformly drawn integer point in [lo, hi] on both axes (both ends included).
petal::Vec2 randomPoint(petal::Vec2 lo, petal::Vec2 hi);

}  // namespace frame
