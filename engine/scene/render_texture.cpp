/*
 * Provides an off-screen drawing target that is also a node showing its own contents. create()
 * ties a texture to a frame buffer and wraps the same texture in a sprite; whatever is queued
 * between begin() and end() goes into that texture, and draw() shows it through the sprite. The
 * overloads without a renderer fetch the director's and forward to the others. Since begin()
 * pushes a target and end() pops it, the calls must be paired. saveToFile() uses the same pair
 * around a queued read-back.
 */
#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/render/pending_saves.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

namespace petal {

RefPtr<RenderTexture> RenderTexture::create(int width, int height, PixelFormat, bool depthStencil) {
    if (width <= 0 || height <= 0) {
        log("render: render target of %d x %d refused", width, height);
        return nullptr;
    }
    // A reported limit of 0 or less switches this check off.
    if (const int limit = Texture2D::maxSize(); limit > 0 && (width > limit || height > limit)) {
        log("render: render target of %d x %d refused (the driver takes at most %d)", width, height, limit);
        return nullptr;
    }
    RefPtr<RenderTexture> rt(new RenderTexture);
    rt->texture_ = Texture2D::createWithPixels(width, height, nullptr);
    rt->frameBuffer_ = std::make_unique<FrameBuffer>();
    // The texture has to exist first, because the frame buffer is set up with its GL name. On
    // failure the half-built object is released as rt goes out of scope.
    if (!rt->frameBuffer_->init(width, height, depthStencil, rt->texture_->name())) return nullptr;
    rt->frameBuffer_->tellDrawnBounds(rt->texture_);
    rt->setContentSize({float(width), float(height)});
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->sprite_ = Sprite::createWithTexture(rt->texture_);
    // GL stores the bottom row of a rendered picture first, so the sprite is flipped to show it
    // upright.
    rt->sprite_->setFlippedY(true);
    rt->sprite_->setPosition(float(width) / 2, float(height) / 2);
    return rt;
}

// The frame buffer goes before the texture it draws into.
RenderTexture::~RenderTexture() {
    frameBuffer_.reset();
}

// The assertion stops debug builds when there is no renderer. With NDEBUG defined the null is
// returned, and the callers then do nothing.
Renderer* RenderTexture::directorRenderer() {
    Renderer* renderer = petal::engine().director().getRenderer();
    assert(renderer && "drawing into a render target needs the director's renderer");
    return renderer;
}

void RenderTexture::begin() {
    if (Renderer* r = directorRenderer()) begin(*r);
}
void RenderTexture::begin(Renderer& renderer) {
    renderer.pushRenderTarget(*frameBuffer_, this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (Renderer* renderer = directorRenderer()) beginWithClear(*renderer, r, g, b, a);
}
void RenderTexture::beginWithClear(Renderer& renderer, float r, float g, float b, float a) {
    begin(renderer);
    // Queued after the push, so the clear applies to this target and not to the one that was
    // current before.
    renderer.addClear({r, g, b, a}, true);
}

void RenderTexture::end() {
    if (Renderer* r = directorRenderer()) end(*r);
}
void RenderTexture::end(Renderer& renderer) {
    renderer.popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (Renderer* renderer = directorRenderer()) clear(*renderer, r, g, b, a);
}
void RenderTexture::clear(Renderer& renderer, float r, float g, float b, float a) {
    beginWithClear(renderer, r, g, b, a);
    end(renderer);
}

bool RenderTexture::saveToFile(const std::string& name) {
    Renderer* renderer = engine().director().getRenderer();
    return renderer && saveToFile(*renderer, name);
}

// Queues the save and returns at once: true means it was queued, not that the file was written,
// and a failed write is only logged later. An empty name or one starting with a slash is used as
// it stands; others go under the writable path.
bool RenderTexture::saveToFile(Renderer& renderer, const std::string& name) {
    const std::string path =
        name.empty() || name[0] == '/' ? name : engine().files().getWritablePath() + "/" + name;
    const int w = frameBuffer_->width(), h = frameBuffer_->height();
    // The queued command runs later, so it captures plain values and this pointer instead of the
    // render texture itself.
    PendingSaves* saves = &engine().saves();
    begin(renderer);
    renderer.addCustomCommand(
        [path, w, h, saves] {
            // Only the read-back blocks the frame (into memory not zeroed first); encoding and writing run
            // on a worker.
            std::shared_ptr<uint8_t[]> pixels(new uint8_t[size_t(w) * size_t(h) * 4]);
            Renderer::readPixels(0, 0, w, h, pixels.get());
            const size_t stride = size_t(w) * 4;
            saves->start(
                path,
                [path, w, h, stride, pixels] {
                    // The pixels arrive bottom row first, so writing starts at the last row and
                    // steps backwards. At 2 x 3 pixels the stride is 8 and the rows are taken from
                    // bytes 16, 8 and 0.
                    const bool ok = writePng(path, w, h, pixels.get() + stride * (h - 1), -ptrdiff_t(stride),
                                             true, PngOptions{1, true});
                    if (!ok) log("render: cannot save \"%s\"", path.c_str());
                    return ok;
                },
                [w, h, stride, pixels] {  // what was saved, rows top-down, for this run to show instead
                    // Shares the pixel buffer with the writer above, so the flip goes into a new
                    // block and leaves the buffer untouched.
                    std::vector<uint8_t> rgba(stride * size_t(h));
                    for (int y = 0; y < h; ++y)
                        std::copy_n(pixels.get() + stride * size_t(h - 1 - y), stride,
                                    rgba.data() + stride * size_t(y));
                    Image image;
                    image.initWithPixels(w, h, std::move(rgba), true);
                    return image;
                });
        },
        Renderer::CustomWork::ReadsOnly);
    end(renderer);
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The sprite is not in the child list, so it is visited here with this node's transform as its
    // parent's. Passing true makes it refresh its world transform every time, as nothing else
    // tells it that this node moved.
    sprite_->visit(renderer, nodeToWorld, true);
}

void RenderTexture::onEnter() {
    Node::onEnter();
    // The base class passes life-cycle calls to children only, so the sprite gets its own here;
    // onExit() undoes the two steps in reverse order.
    sprite_->onEnter();
}

void RenderTexture::onExit() {
    sprite_->onExit();
    Node::onExit();
}

}  // namespace petal
