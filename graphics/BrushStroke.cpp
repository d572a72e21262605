/*
 * Turns finger moves into rows of sprite stamps in an off-screen target. stampStroke lifts the
 * scene's squeeze, lets stampSegment queue the stamps, renders them if there are some, and stores
 * the end point. The caller must hand the same prevStampPoint to the next move, since it is the
 * only link between segments.
 */
#include "graphics/BrushStroke.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "graphics/Capture.h"
#include "state/DesignSpace.h"

using namespace petal;

namespace graphics {

Brush Brush::from(const Sprite& stamp, BlendFunc blend) {
    return {RefPtr<Texture2D>(stamp.getTexture()), stamp.getColor(), stamp.getScale(), blend};
}

RefPtr<Sprite> makeBrushStamp(float scale) {
    RefPtr<Sprite> stamp = Sprite::create("DOT.png");
    stamp->setName("brushStamp");
    stamp->setScale(design::scale(scale));
    stamp->setPosition(design::point(100, 100000));
    return stamp;
}

int stampSegment(RenderTexture& target, const Brush& brush, Vec2 from, Vec2 to, Vec2 offset) {
    const float d = from.distance(to);
    // Also keeps the division by d below away from zero when the finger has not moved.
    if (d <= kStampSkip) return 0;
    Renderer* renderer = petal::engine().director().getRenderer();
    if (!renderer) return 0;
    // Truncated: d = 5.7 gives 5 stamps, at 0, 1, 2, 3 and 4 units from `from`.
    const int count = int(d);
    // One sprite reused for every stamp: each visit queues its quad in world space at once, and equal
    // texture, program and blend make the whole segment one draw.
    RefPtr<Sprite> stamp = Sprite::createWithTexture(brush.texture);
    stamp->setColor(brush.color);
    stamp->setScale(brush.scale);
    stamp->setBlendFunc(brush.blend);
    target.begin();
    for (int i = 0; i < count; ++i) {
        stamp->setPosition(from + (to - from) * (float(i) / d) + offset);
        stamp->visit(*renderer);
    }
    target.end();
    return count;
}

int stampStroke(RenderTexture& target, const Brush& brush, Vec2& prevStampPoint, Vec2 current, Vec2 offset) {
    unsqueezeRunningScene();
    const int count = stampSegment(target, brush, prevStampPoint, current, offset);
    if (count > 0) renderNow();
    resqueezeRunningScene();
    // Skipped moves do not add up: two moves of 1.5 units each leave no stamp.
    prevStampPoint = current;
    return count;
}

}  // namespace graphics
