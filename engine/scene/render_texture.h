// An off-screen render target that is also a node: drawn like a sprite of its texture, centred on its
// content. Nodes visited between begin() and end() are drawn into it, relative to their parent; the
// renderer executes that when it next renders (a handler can make it render at once).
#pragma once

#include <memory>
#include <string>

#include "engine/render/frame_buffer.h"
#include "engine/scene/sprite.h"

namespace petal {

class RenderTexture : public Node {
public:
    enum class PixelFormat { RGBA8888 };

    // Size in design units (one pixel each). depthStencil adds depth 24 + stencil 8, needed for clipping
    // nodes drawn into it. Null (with a log line) when the GL target cannot be made.
    [[nodiscard]] static RefPtr<RenderTexture> create(int width, int height,
                                                      PixelFormat format = PixelFormat::RGBA8888,
                                                      bool depthStencil = false);
    ~RenderTexture() override;

    // The drawing group, queued on the director's renderer (or the one given).
    void begin();
    void begin(Renderer& renderer);
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(Renderer& renderer, float r, float g, float b, float a);
    void end();
    void end(Renderer& renderer);
    // Queues begin, clear (colour, and depth and stencil when present), end.
    void clear(float r, float g, float b, float a);
    void clear(Renderer& renderer, float r, float g, float b, float a);

    // Saves the content as PNG with straight alpha, to the writable directory + "/" + name. Carried out
    // at the next render pass: the pixels are read back then, and encoded and written on a worker thread
    // (temporary file, then rename). The queue keeps this target alive until the read-back. A write that
    // fails keeps the pixels read back (PendingSaves::unsavedImage). False when there is no renderer to
    // queue on.
    [[nodiscard]] bool saveToFile(const std::string& name);
    [[nodiscard]] bool saveToFile(Renderer& renderer, const std::string& name);

    // The sprite that shows the texture (flipped, so that it is upright).
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    const FrameBuffer& getFrameBuffer() const { return *frameBuffer_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;

private:
    RenderTexture() = default;
    static Renderer* directorRenderer();

    RefPtr<Texture2D> texture_;
    std::unique_ptr<FrameBuffer> frameBuffer_;
    RefPtr<Sprite> sprite_;
};

}  // namespace petal
