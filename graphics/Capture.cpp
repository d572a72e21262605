/*
 * Records nodes into render textures while the running scene stands at vertical scale 1. drawInto
 * and drawOver only queue visits between a target's begin and end; the pixels appear when the
 * renderer executes the queue, which captureUnsqueezed forces as its last step. drawShifted wraps
 * drawInto in withNodesShifted, and bake joins target creation, capture and the retirement of the
 * previous image.
 */
#include "graphics/Capture.h"

#include <vector>

#include "bridge/NativeBridge.h"
#include "bridge/SqueezeAnchor.h"
#include "engine/action/instant_actions.h"
#include "engine/action/scale_actions.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "state/SettingsKeys.h"
#include "state/SharedState.h"
#include "state/StoredSettings.h"

using namespace petal;

namespace graphics {

float storedAdScale() {
    return stored::readFloat(keys::AdScale);
}

void unsqueezeRunningScene() {
    if (Scene* scene = petal::engine().director().getRunningScene()) scene->setScaleY(1);
}

void resqueezeRunningScene() {
    if (Scene* scene = petal::engine().director().getRunningScene()) NativeBridge::applyStoredSqueeze(*scene);
}

void resqueezeRunningSceneLater() {
    const float scale = storedAdScale();
    if (scale >= 1) return;
    if (Scene* scene = petal::engine().director().getRunningScene()) {
        // Scaling is done about the anchor point, so it is set before the scale action takes
        // effect.
        scene->setAnchorPoint(bridge::kSqueezeAnchor);
        scene->runAction(ScaleTo::create(0, 1, scale));
    }
}

void renderNow() {
    if (Renderer* renderer = petal::engine().director().getRenderer()) renderer->render();
}

void captureUnsqueezed(const std::function<void()>& draw) {
    unsqueezeRunningScene();
    draw();
    // The squeeze may return before the rendering because a sprite's visit has already queued its
    // quad in world space, at full height.
    resqueezeRunningScene();
    renderNow();
}

Vec2 gameLayerOffset() {
    return {GameLayerPositionX, GameLayerPositionY};
}

// List a node only once: a second entry would record the already shifted position and leave the
// node there.
void withNodesShifted(std::initializer_list<Node*> nodes, Vec2 offset, const std::function<void()>& draw) {
    std::vector<Vec2> kept;
    kept.reserve(nodes.size());
    for (Node* node : nodes) {
        // A null node still takes a slot, so the indexes stay aligned: for {a, null, b}, b is
        // restored from kept[2].
        kept.push_back(node ? node->getPosition() : Vec2{});
        if (node) node->setPosition(node->getPosition() + offset);
    }
    draw();
    size_t i = 0;
    for (Node* node : nodes) {
        if (node) node->setPosition(kept[i]);
        ++i;
    }
}

RefPtr<RenderTexture> makeLayerTarget(const Node& layer, bool depthStencil) {
    const Size size = layer.getContentSize();
    // The cast drops fractions: a content width of 100.5 gives a target 100 wide.
    RefPtr<RenderTexture> target = RenderTexture::create(int(size.width), int(size.height),
                                                         RenderTexture::PixelFormat::RGBA8888, depthStencil);
    if (target) target->setPosition(size.width / 2, size.height / 2);
    return target;
}

void drawInto(RenderTexture& target, std::initializer_list<Node*> nodes, Color4F clear) {
    target.beginWithClear(clear.r, clear.g, clear.b, clear.a);
    Renderer* renderer = petal::engine().director().getRenderer();
    for (Node* node : nodes) {
        if (node && renderer) node->visit(*renderer);
    }
    target.end();
}

void drawOver(RenderTexture& target, std::initializer_list<Node*> nodes) {
    target.begin();
    Renderer* renderer = petal::engine().director().getRenderer();
    for (Node* node : nodes) {
        if (node && renderer) node->visit(*renderer);
    }
    target.end();
}

void drawShifted(RenderTexture& target, std::initializer_list<Node*> nodes, Color4F clear) {
    withNodesShifted(nodes, gameLayerOffset(), [&] { drawInto(target, nodes, clear); });
}

RenderTexture* bake(Node& layer, int z, std::initializer_list<Node*> nodes, RenderTexture* previous,
                    bool depthStencil) {
    RefPtr<RenderTexture> target = makeLayerTarget(layer, depthStencil);
    // On failure `previous` stays in the layer untouched and nothing is drawn.
    if (!target) return nullptr;
    // The layer's reference keeps the target alive after the local one ends, which is what makes
    // the raw pointer returned below valid.
    layer.addChild(target, z);
    captureUnsqueezed([&] {
        target->beginWithClear(0, 0, 0, 0);
        Renderer* renderer = petal::engine().director().getRenderer();
        for (Node* node : nodes) {
            if (node && renderer) node->visit(*renderer);
        }
        // Visited last, so the earlier image lies over the newly drawn nodes.
        if (previous && renderer) previous->visit(*renderer);
        target->end();
    });
    if (previous) previous->runAction(RemoveSelf::create());
    return target.get();
}

}  // namespace graphics
