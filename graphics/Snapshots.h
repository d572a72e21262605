// The result images handed from level to level as PNG files in the writable directory: their names,
// saving them (full height, texture cache emptied, written off the frame) and loading them back.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {
class Node;
class RenderTexture;
class Sprite;
}  // namespace petal

namespace snapshots {

constexpr const char* HGS = "HGS.png";                // flattened hair colour (hair decoration)
constexpr const char* HairPhoto = "HairPhoto.png";    // the finished hair
constexpr const char* BGS = "BGS.png";                // flattened wing colour (wings decoration)
constexpr const char* FairyPhoto = "FairyPhoto.png";  // the finished wings
constexpr const char* Velmora_PS = "Velmora_PS.png";  // the photo of the photo shoot

// Writable directory + "/" + name.
std::string path(const char* name);

// The tail of every save, after the target has been drawn (unsqueezed) and rendered: empties the whole
// texture cache, then saves the target under `name` as PNG with alpha. The save completes at the next
// renderer pass and off the frame; the target is kept alive until then (the caller may drop it at once).
void save(petal::RenderTexture& target, const char* name);

// The photo: unsqueeze, empty the texture cache, a target of `sizeOf`'s content size at `at` (scene layer
// space) cleared to transparent, the `hidden` nodes hidden, `scene` drawn, the hidden nodes shown again
// (those that were visible), the squeeze put back as an action (resqueezeRunningSceneLater), render now,
// save under `name`. The target lives until the save.
void savePhoto(petal::Node& scene, const petal::Node& sizeOf, petal::Vec2 at, const char* name,
               std::initializer_list<petal::Node*> hidden);

// Both loads below wait for a pending save of the file. When the latest save of it in this run failed (a
// full disk), they give a sprite of what was saved (the pixels read back) instead of the old file.

// A sprite of a result this level wrote earlier in the same visit, without the existence test (the writer
// guarantees it). A file that is missing after all gives the engine's placeholder image, never a crash.
petal::RefPtr<petal::Sprite> loadWritten(const char* name);

// A sprite of the saved image, or null when the file is missing, unreadable or not of `size` (the size of
// the layer it was saved from, in pixels); the caller then builds its default look. Something other than a
// file under the name, or a file of another size, is logged.
petal::RefPtr<petal::Sprite> load(const char* name, petal::Size size);

}  // namespace snapshots
