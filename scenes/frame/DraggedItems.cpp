/*
 * Keeps a set of draggable sprites as tagged children of one parent, with no list of its own: an
 * item is found by its tag, and losing the tag takes it out of the set. A drag runs from pickAt
 * through hold and follow to drop. StickerTool wraps that path, adding a code offset and a keep
 * decision, and stops the drag hint when a sticker is taken.
 */
#include "scenes/frame/DraggedItems.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "graphics/CollisionDetection.h"
#include "scenes/frame/LevelParts.h"
#include "state/SoundNames.h"

using namespace petal;

namespace frame {

namespace {

constexpr Color3B kHeldGrey{150, 150, 150};
constexpr Color3B kWhite{255, 255, 255};

// The callback runs before RemoveSelf, so the sprite is still in its parent at that moment. An
// empty done is allowed, as removeRefused passes nullptr.
void fadeOutAndRemove(Sprite& item, std::function<void()> done) {
    item.setOpacity(254);
    item.setTag(0);  // gone from the set at once: neither picked, tested nor captured while it fades
    item.runAction(Sequence::create({FadeTo::create(0.3f, 0), CallFunc::create([done = std::move(done)] {
                                         if (done) done();
                                     }),
                                     RemoveSelf::create()}));
}

}  // namespace

DropTest touchesShape(Sprite& shape) {
    Sprite* target = &shape;
    return [target](Sprite& item) {
        return CollisionDetection::getInstance()->collidesWithSprite(&item, target);
    };
}

bool insideAny(Vec2 point, std::initializer_list<Rect> rects) {
    for (const Rect& r : rects)
        if (r.containsPoint(point)) return true;
    return false;
}

Sprite* DraggedItems::add(const std::string& image, Vec2 position, float scale, int z,
                          ParticleSystem* sparkle) {
    if (!parent_) return nullptr;
    ++count_;
    RefPtr<Sprite> item = Sprite::create(image);
    item->setPosition(position);
    item->setScale(scale);
    item->setOpacity(0);
    // The count is already raised here, so with tagBase_ 2000 the first item gets tag 2001, which
    // item(1) looks up.
    item->setTag(tagBase_ + count_);
    parent_->addChild(item, z);
    if (sparkle) {
        sparkle->setPosition(position);
        sparkle->resetSystem();
    }
    playEffect(sounds::Ring);
    item->runAction(FadeTo::create(0.5f, 255));
    return item.get();
}

Sprite* DraggedItems::item(int k) const {
    if (!parent_ || k < 1 || k > count_) return nullptr;
    return static_cast<Sprite*>(parent_->getChildByTag(tagBase_ + k));
}

int DraggedItems::pickAt(Vec2 point) const {
    // Where items overlap the lowest k wins; z order plays no part. Numbers of removed items give
    // null and are skipped.
    for (int k = 1; k <= count_; ++k) {
        const Sprite* s = item(k);
        if (s && s->getOpacity() == 255 && s->getBoundingBox().containsPoint(point)) return k;
    }
    return 0;
}

void DraggedItems::hold(int k, Vec2 point) {
    Sprite* s = item(k);
    if (!s) return;
    s->setPosition(point);
    s->setColor(kHeldGrey);
}

void DraggedItems::follow(int k, Vec2 point) {
    if (Sprite* s = item(k)) s->setPosition(point);
}

void DraggedItems::drop(int k, bool keep, std::function<void()> done) {
    Sprite* s = item(k);
    // An item that is gone still gets its done, at once, so a caller waiting for it is not left
    // hanging.
    if (!s) {
        if (done) done();
        return;
    }
    if (!keep) {
        fadeOutAndRemove(*s, std::move(done));
        return;
    }
    s->runAction(Sequence::create({TintTo::create(0.3f, kWhite), CallFunc::create([done = std::move(done)] {
                                       if (done) done();
                                   })}));
}

int DraggedItems::removeRefused(const DropTest& keep) {
    int removed = 0;
    for (int k = 1; k <= count_; ++k) {
        Sprite* s = item(k);
        // Items already fading out have lost their tag, so they are neither tested nor counted
        // again; items still fading in are tested.
        if (!s || keep(*s)) continue;
        fadeOutAndRemove(*s, nullptr);
        ++removed;
    }
    return removed;
}

int StickerTool::take(Vec2 point) {
    const int k = items_.pickAt(point);
    if (k == 0) return 0;
    if (hint_) stopDragHint(*hint_);
    items_.hold(k, point);
    // With codeBase_ 100, sticker 3 gives code 103; move and release subtract the base to get 3
    // back.
    return codeBase_ + k;
}

void StickerTool::move(int code, Vec2 point) {
    items_.follow(code - codeBase_, point);
}

void StickerTool::release(int code, Vec2 point, std::function<void()> done) {
    const int k = code - codeBase_;
    Sprite* sticker = items_.item(k);
    // The test sees the sticker where the last move left it, as point is applied only afterwards.
    // A missing sticker skips the test, and drop then just runs done.
    const bool keep = sticker && keep_(*sticker, point);
    if (keep && moveWhenKept_) items_.follow(k, point);
    items_.drop(k, keep, std::move(done));
}

Sprite* addDragHint(Node& sceneLayer) {
    RefPtr<Sprite> hint = Sprite::create("head_click1.png");
    hint->setName("handHint");
    hint->setVisible(false);
    hint->setPosition(100000, 100000);
    sceneLayer.addChild(hint, 100);
    return hint.get();
}

void startDragHint(Sprite& hint, Vec2 from, Vec2 to) {
    if (hint.getTag() == 10) return;
    hint.setTag(10);
    hint.setPosition(from);
    hint.runAction(RepeatForever::create(
        Sequence::create({Show::create(), MoveTo::create(1, to), MoveTo::create(0, from)})));
}

void stopDragHint(Sprite& hint) {
    // The repeated sequence contains Show, so without stopping it the hint would reappear on its
    // next round.
    hint.stopAllActions();
    hint.setVisible(false);
}

int randomSpot(int count) {
    return randomInt(1, count);
}

Vec2 randomPoint(Vec2 lo, Vec2 hi) {
    // Corners are rounded to the nearest integer first: 10.4 to 12.6 draws x from 10 to 13.
    const int x = randomInt(int(std::lround(lo.x)), int(std::lround(hi.x)));
    const int y = randomInt(int(std::lround(lo.y)), int(std::lround(hi.y)));
    return {float(x), float(y)};
}

}  // namespace frame
