// Pieces the four menu scenes share: placing a named sprite, the press bounce, the more-apps button with
// its endless picture, the dark strip under the design frame, endless frame loops and opening web pages.
#pragma once

#include <string>

#include "engine/action/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {
class Layer;
class Node;
class Scene;
class Sprite;
}  // namespace petal

namespace menu {

// A sprite from `file`, added to `parent` at `z` with the node name `name`. Owned by `parent`; the pointer
// stays valid while the parent holds it.
petal::Sprite* addSprite(petal::Node* parent, const std::string& file, petal::Vec2 position, float scale,
                         int z = 0, const std::string& name = "");

// Scale to 0.9 × `scale` over 0.2 s and back to `scale` over 0.2 s.
petal::RefPtr<petal::FiniteTimeAction> pressBounce(float scale);

// Runs on `sprite` an endless animation through `pattern` ("%d" formatted with first .. last), `delay`
// seconds per frame.
void runEndlessFrames(petal::Sprite* sprite, const std::string& pattern, int first, int last, float delay);

// "MoreAppBtn.png" at `start`; after 3 s it moves to `rest` over 0.5 s with an elastic-out ease (period
// 0.3). Behind it, centred at scale 1, "MOREAPP_1.png" animates through "MOREAPP_%d.png" 1 .. 7 without end.
petal::Sprite* addMoreAppsButton(petal::Node* parent, petal::Vec2 start, petal::Vec2 rest, float scale);

// "DDBlack_Part.png" at (x, 0), anchor (0.5, 1), scale 1, z 10: fills the screen below the design frame.
petal::Sprite* addDarkBar(petal::Node* parent, float x);

// Opens `url` in the browser; the result is ignored.
void openPage(const char* url);

// A new scene holding `layer` (nothing when `layer` is null, as when its creation failed), squeezed above
// the banner when one shows.
petal::RefPtr<petal::Scene> sceneWith(petal::RefPtr<petal::Layer> layer);

// True when `node` has a running action: the input lock of every menu.
bool isLocked(const petal::Node* node);

}  // namespace menu
