/*
 * Hangs a particle spray on an in-hand image, and creates and rubs away the cover laid over a
 * character. The pointer from addEraseCover can go straight into eraseCover even when it is null;
 * the stroke is then skipped.
 */
#include "scenes/frame/SpaTools.h"

#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "graphics/BrushStroke.h"
#include "graphics/Capture.h"
#include "scenes/frame/LevelParts.h"

namespace frame {

namespace {
constexpr petal::Vec2 kShowerSprayAt{44, 1036};  // in the in-hand image's own space
}

void addShowerSpray(petal::Sprite& inHand) {
    addParticles(inHand, "shower_view1_particle 2.plist", kShowerSprayAt, 0, true);
}

petal::RenderTexture* addEraseCover(const petal::Node& sizeOf, petal::Node& parent, int z,
                                    std::optional<petal::Vec2> at) {
    petal::RefPtr<petal::RenderTexture> cover = graphics::makeLayerTarget(sizeOf);
    if (!cover) return nullptr;
    if (at) cover->setPosition(*at);
    cover->setName("coverTarget");
    parent.addChild(cover, z);
    // The parent's reference keeps the cover alive once the local one is gone.
    return cover.get();
}

void eraseCover(petal::RenderTexture* cover, const petal::Sprite& brushStamp, petal::Vec2& from,
                petal::Vec2 to, petal::Vec2 offset) {
    // Without a cover `from` also stays where it was, since stampStroke is what advances it.
    if (cover)
        graphics::stampStroke(*cover, graphics::Brush::from(brushStamp, graphics::kEraseByBrush), from, to,
                              offset);
}

}  // namespace frame
