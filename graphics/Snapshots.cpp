#include "graphics/Snapshots.h"

#include <map>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/render/pending_saves.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "graphics/Capture.h"

using namespace petal;

namespace snapshots {

std::string path(const char* name) {
    return FileSystem::getInstance()->getWritablePath() + "/" + name;
}

namespace {

// The target of each result saved in this run (by full path), kept until its file is known to hold it. A
// save that failed (a full disk) leaves the old file or none: what reads it next in this run is shown the
// target itself instead.
struct Unconfirmed {
    RefPtr<RenderTexture> target;
    bool queued = false;  // false: not even started (no renderer)
};
std::map<std::string, Unconfirmed>& unconfirmed() {
    static auto* saves = new std::map<std::string, Unconfirmed>;  // never destroyed: GL is gone by then
    return *saves;
}

// Drops the targets whose files were written; waits for none.
void forgetWritten() {
    auto& saves = unconfirmed();
    for (auto it = saves.begin(); it != saves.end();) {
        PendingSaves& pending = PendingSaves::getInstance();
        if (it->second.queued && !pending.isPending(it->first) && pending.waitFor(it->first))
            it = saves.erase(it);
        else
            ++it;
    }
}

void queueSave(RenderTexture& target, const char* name) {
    forgetWritten();
    unconfirmed()[path(name)] = {&target, target.saveToFile(name)};
}

// This run's image of `full` when its save failed: a sprite of the target (flipped: a target's texture
// holds its bottom row first). Null when the file holds what was saved last, or nothing was saved.
RefPtr<Sprite> unsavedImage(const std::string& full) {
    const bool written = PendingSaves::getInstance().waitFor(full);
    const auto kept = unconfirmed().find(full);
    if (kept == unconfirmed().end()) return nullptr;
    if (written && kept->second.queued) {
        unconfirmed().erase(kept);
        return nullptr;
    }
    RefPtr<Sprite> sprite = Sprite::createWithTexture(kept->second.target->getTexture());
    sprite->setFlippedY(true);
    return sprite;
}

}  // namespace

void save(RenderTexture& target, const char* name) {
    // Later loads of this name must read the new file, not a texture cached from an earlier load.
    TextureCache::getInstance().removeAllTextures();
    queueSave(target, name);
}

void saveCapture(const Node& layer, const char* name, std::initializer_list<Node*> nodes, bool depthStencil) {
    RefPtr<RenderTexture> target = graphics::makeLayerTarget(layer, depthStencil);
    if (!target) return;
    graphics::captureUnsqueezed([&] { graphics::drawInto(*target, nodes); });
    save(*target, name);
}

void saveShiftedCapture(const Node& layer, const char* name, std::initializer_list<Node*> nodes,
                        bool depthStencil) {
    RefPtr<RenderTexture> target = graphics::makeLayerTarget(layer, depthStencil);
    if (!target) return;
    graphics::captureUnsqueezed([&] { graphics::drawShifted(*target, nodes); });
    save(*target, name);
}

void savePhoto(Node& scene, const Node& sizeOf, Vec2 at, const char* name,
               std::initializer_list<Node*> hidden) {
    graphics::unsqueezeRunningScene();
    // Emptied before the capture, so the scene is drawn from what the files hold now.
    TextureCache::getInstance().removeAllTextures();
    RefPtr<RenderTexture> target = graphics::makeLayerTarget(sizeOf);
    if (!target) {
        graphics::resqueezeRunningSceneLater();
        return;
    }
    target->setPosition(at);
    std::vector<Node*> shown;
    for (Node* node : hidden) {
        if (node && node->isVisible()) {
            node->setVisible(false);
            shown.push_back(node);
        }
    }
    graphics::drawInto(*target, {&scene});
    for (Node* node : shown)
        node->setVisible(true);
    graphics::resqueezeRunningSceneLater();
    graphics::renderNow();
    queueSave(*target, name);
}

RefPtr<Sprite> loadWritten(const char* name) {
    const std::string full = path(name);
    if (RefPtr<Sprite> unsaved = unsavedImage(full)) return unsaved;
    return Sprite::create(full);
}

RefPtr<Sprite> load(const char* name) {
    const std::string full = path(name);
    // A save still being written counts as the file; one that failed is shown from its target.
    if (RefPtr<Sprite> unsaved = unsavedImage(full)) return unsaved;
    if (!FileSystem::getInstance()->isFileExist(full)) return nullptr;
    // A file that does not decode gives the placeholder texture; that counts as no file.
    RefPtr<Sprite> sprite = Sprite::create(full);
    if (!sprite->getTexture() || sprite->getTexture()->isPlaceholder()) return nullptr;
    return sprite;
}

}  // namespace snapshots
