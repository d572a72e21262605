#include "graphics/Snapshots.h"

#include <sys/stat.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/render/texture_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "graphics/Capture.h"

using namespace petal;

namespace snapshots {

std::string path(const char* name) {
    return petal::engine().files().getWritablePath() + "/" + name;
}

void save(RenderTexture& target, const char* name) {
    // Later loads of this name must read the new file, not a texture cached from an earlier load.
    petal::engine().textures().removeAllTextures();
    // A save that cannot be queued (no renderer) goes unnoticed, as a failed write does.
    static_cast<void>(target.saveToFile(name));
}

void savePhoto(Node& scene, const Node& sizeOf, Vec2 at, const char* name,
               std::initializer_list<Node*> hidden) {
    graphics::unsqueezeRunningScene();
    // Emptied before the capture, so the scene is drawn from what the files hold now.
    petal::engine().textures().removeAllTextures();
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
    static_cast<void>(target->saveToFile(name));
}

namespace {
// What this run saved under `full` when the file could not be written (waiting for a pending save of it):
// the old file, or none, is not what the player made. Null when the file holds the latest save.
RefPtr<Sprite> unsavedImage(const std::string& full) {
    const std::shared_ptr<const Image> unsaved = petal::engine().saves().unsavedImage(full);
    return unsaved ? Sprite::createWithTexture(Texture2D::createWithImage(*unsaved)) : nullptr;
}
}  // namespace

RefPtr<Sprite> loadWritten(const char* name) {
    const std::string full = path(name);
    if (RefPtr<Sprite> unsaved = unsavedImage(full)) return unsaved;
    return Sprite::create(full);
}

RefPtr<Sprite> load(const char* name, Size size) {
    const std::string full = path(name);
    // A save still being written counts as the file.
    if (RefPtr<Sprite> unsaved = unsavedImage(full)) return unsaved;
    if (!petal::engine().files().isFileExist(full)) {
        struct stat st;
        if (::lstat(full.c_str(), &st) == 0)
            log("snapshots: \"%s\" is not a regular file; treated as absent", full.c_str());
        return nullptr;
    }
    // Only the size the game saves fits where the look goes; the header says it before any decoding.
    const int width = int(size.width), height = int(size.height);
    int fileWidth = 0, fileHeight = 0;
    if (readPngSize(full, fileWidth, fileHeight) && (fileWidth != width || fileHeight != height)) {
        log("snapshots: \"%s\" is %d x %d pixels, not %d x %d; treated as absent", full.c_str(), fileWidth,
            fileHeight, width, height);
        return nullptr;
    }
    // A file that does not decode gives the placeholder texture; that counts as no file.
    RefPtr<Sprite> sprite = Sprite::create(full);
    if (!sprite->getTexture() || sprite->getTexture()->isPlaceholder()) return nullptr;
    return sprite;
}

}  // namespace snapshots
