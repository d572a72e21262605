/*
 * Walks the node trees of the running scene and of the overlay and turns what can be seen there
 * into screen boxes and points for random input. One sweep over both trees gathers sprites; if a
 * direct child of the scene is an ActivityLayer, its controls are then added to the same result.
 * Boxes pass through one clipping step, where an empty box means off screen.
 */
#include "host/monkey_aims.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/ActivityLayer.h"

namespace host {
namespace {

// The node's box on screen, clipped to it; empty when off screen.
petal::Rect screenBox(const petal::Node& node, petal::Size visible) {
    const petal::Size s = node.getContentSize();
    const petal::Rect box = node.nodeToWorldTransform().apply(petal::Rect{0, 0, s.width, s.height});
    const float x0 = std::max(box.minX(), 0.f), y0 = std::max(box.minY(), 0.f);
    const float x1 = std::min(box.maxX(), visible.width), y1 = std::min(box.maxY(), visible.height);
    // A box that only touches an edge counts as off screen: on a screen 100 wide, a box from 100
    // to 140 gives x0 = x1 = 100 and so an empty result.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// A hidden ancestor hides the node too, so the whole parent chain is checked. Null gives false.
bool shows(const petal::Node* node) {
    for (const petal::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return node && node->getDisplayedOpacity() > 0;
}

void collectSprites(const petal::Node& node, petal::Size visible, std::vector<petal::Rect>& out) {
    // A hidden node ends the walk for its whole subtree, whereas one with zero opacity is only
    // left out itself.
    if (!node.isVisible()) return;
    if (dynamic_cast<const petal::Sprite*>(&node) && node.getDisplayedOpacity() > 0) {
        const petal::Rect box = screenBox(node, visible);
        if (box.size.width > 0 && box.size.width * box.size.height < visible.width * visible.height / 2)
            out.push_back(box);
    }
    for (const auto& child : node.getChildren())
        collectSprites(*child, visible, out);
}

const ActivityLayer* activityOf(const petal::Node* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (const auto* level = dynamic_cast<const ActivityLayer*>(child.get())) return level;
    }
    return nullptr;
}

void addActivityAims(const ActivityLayer& level, petal::Size visible, MonkeyAims& aims) {
    aims.activity = true;
    aims.gameArea = level.gameLayer() ? screenBox(*level.gameLayer(), visible) : petal::Rect{};
    if (aims.gameArea.size.width <= 0) aims.gameArea = {0, 0, visible.width, visible.height};
    aims.stand = level.strip().stand() ? screenBox(*level.strip().stand(), visible) : petal::Rect{};
    for (int tool = 1; tool <= level.toolCount(); ++tool) {
        const petal::Sprite* icon = level.toolIcon(tool);
        if (!shows(icon)) continue;
        const petal::Rect box = screenBox(*icon, visible);
        if (box.size.width <= 0) continue;
        petal::Vec2 p{box.midX(), box.midY()};
        // The stand takes a touch before the icons: aim above it where an icon reaches down onto it.
        if (aims.stand.containsPoint(p)) p.y = (aims.stand.maxY() + box.maxY()) / 2;
        // With the stand's top at 100, an icon from 40 to 120 is aimed at y = 110. If the icon's
        // top is at 90, the point would be 95, above the icon, so the icon is dropped.
        if (p.y < box.maxY()) aims.toolIcons.push_back(p);
    }
    if (shows(level.nextButton())) {
        const petal::Rect box = screenBox(*level.nextButton(), visible);
        if (box.size.width > 0) aims.next.push_back(box);
    }
    for (const petal::Sprite* entry : level.sidePanel().thumbnails()) {
        if (!shows(entry)) continue;
        const petal::Rect box = screenBox(*entry, visible);
        if (box.size.width > 0) aims.listEntries.push_back(box);
    }
}

}  // namespace

MonkeyAims findMonkeyAims(const petal::Node* scene, const petal::Node* overlay, petal::Size visible) {
    MonkeyAims aims;
    if (scene) collectSprites(*scene, visible, aims.sprites);
    if (overlay) collectSprites(*overlay, visible, aims.sprites);
    if (const ActivityLayer* level = activityOf(scene)) addActivityAims(*level, visible, aims);
    return aims;
}

}  // namespace host
