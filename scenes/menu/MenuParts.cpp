// Pieces the four menu scenes share.
#include "scenes/menu/MenuParts.h"

#include <cstdio>
#include <vector>

#include "bridge/NativeBridge.h"
#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace petal;

namespace menu {

// The local reference ends when this returns, so the returned pointer relies on the hold that
// addChild gives the parent; removing the sprite from its parent can leave the pointer dangling.
Sprite* addSprite(Node* parent, const std::string& file, Vec2 position, float scale, int z,
                  const std::string& name) {
    RefPtr<Sprite> sprite = Sprite::create(file);
    sprite->setPosition(position);
    sprite->setScale(scale);
    if (!name.empty()) sprite->setName(name);
    parent->addChild(sprite, z);
    return sprite.get();
}

// Both targets are absolute: for a scale of 0.5 the node goes to 0.45 and back to 0.5, so it ends
// at `scale` even if an earlier press was cut short.
RefPtr<FiniteTimeAction> pressBounce(float scale) {
    return Sequence::create({ScaleTo::create(0.2f, 0.9f * scale), ScaleTo::create(0.2f, scale)});
}

void runEndlessFrames(Sprite* sprite, const std::string& pattern, int first, int last, float delay) {
    std::vector<std::string> files;
    for (int i = first; i <= last; ++i) {
        char name[128];
        // The pattern is itself the format string, so it must hold exactly one int conversion; a
        // name longer than 127 characters would be cut.
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        files.emplace_back(name);
    }
    sprite->runAction(RepeatForever::create(Animate::create(std::move(files), delay)));
}

Sprite* addMoreAppsButton(Node* parent, Vec2 start, Vec2 rest, float scale) {
    Sprite* button = addSprite(parent, "MoreAppBtn.png", start, scale, 0, "moreAppsButton");
    button->runAction(Sequence::create(
        {DelayTime::create(3.0f), EaseElasticOut::create(MoveTo::create(0.5f, rest), 0.3f)}));
    const Size size = button->getContentSize();
    // The picture is a child of the button, so its position is in the button's own space and it
    // travels along with the slide.
    Sprite* picture =
        addSprite(button, "MOREAPP_1.png", {size.width / 2, size.height / 2}, 1.0f, -1, "moreAppsPicture");
    runEndlessFrames(picture, "MOREAPP_%d.png", 1, 7, 1.2f);
    return button;
}

Sprite* addDarkBar(Node* parent, float x) {
    Sprite* bar = addSprite(parent, "DDBlack_Part.png", {x, 0}, 1.0f, 10, "darkBar");
    // With the anchor at the top middle, y = 0 puts the bar's upper edge on the frame's bottom and
    // the art hangs below it.
    bar->setAnchorPoint({0.5f, 1.0f});
    return bar;
}

void openPage(const char* url) {
    (void)UrlOpener::current()->openUrl(url);
}

RefPtr<Scene> sceneWith(RefPtr<Layer> layer) {
    RefPtr<Scene> scene = Scene::create();
    NativeBridge::applyStoredSqueeze(*scene);
    if (layer) scene->addChild(layer);
    return scene;
}

// Every running action counts, so a node used as a lock must not carry an endless one, or input
// would never open again.
bool isLocked(const Node* node) {
    return node->getNumberOfRunningActions() > 0;
}

}  // namespace menu
