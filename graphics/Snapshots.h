// The result images handed from level to level as PNG files in the writable directory: their names,
// saving them (full height, texture cache emptied, written off the frame) and loading them back.
#pragma once

#include <initializer_list>
#include <string>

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

// The whole save of a result: a target of `layer`'s content size (with depth and stencil when a clip is
// drawn), the nodes drawn into it unsqueezed and rendered, then save(). The target lives until the save.
void saveCapture(const petal::Node& layer, const char* name, std::initializer_list<petal::Node*> nodes,
                 bool depthStencil = false);

// A sprite of the saved image, or null when the file is missing or unreadable; the caller then builds its
// default look. Reading waits for a pending save of the same file.
petal::RefPtr<petal::Sprite> load(const char* name);

}  // namespace snapshots
