// Drawing the character into off-screen targets: the banner squeeze is lifted for every capture, so a
// target always records full height, and the queued drawing is executed before the handler returns.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace petal {
class Node;
class RenderTexture;
}  // namespace petal

namespace graphics {

// The stored "AdScale" (1 = no squeeze).
float storedAdScale();
// Vertical scale of the running scene set to 1 / back to "AdScale" when that is below 1 (at 1 or above
// nothing is set). Both do nothing without a running scene.
void unsqueezeRunningScene();
void resqueezeRunningScene();
// The squeeze put back as an instant scale action on the running scene (x 1, y "AdScale"), effective from
// the next frame; nothing when "AdScale" is 1 or above.
void resqueezeRunningSceneLater();
// Executes everything queued for the renderer now.
void renderNow();

// (GameLayerPositionX, GameLayerPositionY): what a capture of gameLayer's children shifts them by, so the
// image is laid out in scene coordinates.
petal::Vec2 gameLayerOffset();
// Moves each node (null skipped) by `offset`, runs draw(), and puts each back where it was.
void withNodesShifted(std::initializer_list<petal::Node*> nodes, petal::Vec2 offset,
                      const std::function<void()>& draw);

// Unsqueeze, draw(), re-squeeze, render now: the wrapping of every capture and stamp sequence.
void captureUnsqueezed(const std::function<void()>& draw);

// A target the size of `layer`'s content (8-bit RGBA; with a 24-bit depth and 8-bit stencil buffer when a
// stencil clip is drawn into it), placed at the centre of that content. The caller adds it to its parent.
[[nodiscard]] petal::RefPtr<petal::RenderTexture> makeLayerTarget(const petal::Node& layer,
                                                                  bool depthStencil = false);

// Inside captureUnsqueezed: clear `target` to `clear`, visit `nodes` in order into it, end.
void drawInto(petal::RenderTexture& target, std::initializer_list<petal::Node*> nodes,
              petal::Color4F clear = {0, 0, 0, 0});
// The same without clearing: draws over what the target holds (null nodes are skipped).
void drawOver(petal::RenderTexture& target, std::initializer_list<petal::Node*> nodes);

// drawInto with every node shifted by gameLayerOffset() for the drawing and put back afterwards: the
// capture of gameLayer's children that records the same pixels on every screen shape.
void drawShifted(petal::RenderTexture& target, std::initializer_list<petal::Node*> nodes,
                 petal::Color4F clear = {0, 0, 0, 0});

// Bakes layers into one image: a new target of `layer`'s content size is added to `layer` at z, at its
// centre, and the nodes are drawn into it (unsqueezed, cleared to transparent, rendered at once), then
// `previous` (if any) last, so the new target holds everything baked so far; `previous` removes itself at
// the next action step. Returns the new target, owned by `layer` (null when it cannot be made).
[[nodiscard]] petal::RenderTexture* bake(petal::Node& layer, int z, std::initializer_list<petal::Node*> nodes,
                                         petal::RenderTexture* previous, bool depthStencil = false);

}  // namespace graphics
