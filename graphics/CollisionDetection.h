// Pixel-exact test of two sprites: both are drawn in flat colours (one red, one blue, added) into a
// window-sized target, the region where their world boxes overlap is read back, and a pixel holding both
// colours means they touch. A process-wide singleton, created on first use and never destroyed.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace petal {
class CustomCommand;
class GLProgram;
class RenderTexture;
class Sprite;
}  // namespace petal

class CollisionDetection {
public:
    // Queues a read-back of a rectangle of the framebuffer bound when the renderer reaches it.
    class PixelReaderNode : public petal::Node {
    public:
        static petal::RefPtr<PixelReaderNode> create(petal::Vec2 position);
        ~PixelReaderNode() override;

        // Pixels of the current framebuffer, lower-left corner first.
        void setReadPosition(petal::Vec2 position) { readPosition_ = position; }
        // Grows the buffer when the new area is larger than the current one; it never shrinks.
        void setReadSize(petal::Size size);
        petal::Size readSize() const { return readSize_; }
        // RGBA bytes, rows bottom-up, as the last read left them.
        const uint8_t* buffer() const { return buffer_; }

        void draw(petal::Renderer& renderer, const petal::AffineTransform& transform) override;
        void onDraw();

    private:
        PixelReaderNode();

        petal::RefPtr<petal::CustomCommand> command_;
        petal::Vec2 readPosition_;
        petal::Size readSize_{1, 1};
        uint8_t* buffer_ = nullptr;  // owned; at least width * height * 4 bytes
    };

    static CollisionDetection* getInstance();
    virtual ~CollisionDetection();

    // True when an opaque pixel of `first` lies on an opaque pixel of `second`. Both sprites end with the
    // standard sprite program, the premultiplied-alpha blend and their own positions.
    bool collidesWithSprite(petal::Sprite* first, petal::Sprite* second);
    // A rectangle containing the overlap of two intersecting boxes, times the content scale factor.
    petal::Rect getIntersection(const petal::Rect& r1, const petal::Rect& r2) const;

    // Number of pixel read-backs so far (the tests see that boxes apart render nothing).
    int readCount() const { return readCount_; }

    static CollisionDetection* s_instance;

private:
    CollisionDetection();
    petal::Vec2 renderSprite(petal::Sprite* sprite, petal::CustomCommand& command, bool red);
    void resetSprite(petal::Sprite* sprite, petal::Vec2 position);

    petal::RefPtr<petal::GLProgram> program_;
    petal::RefPtr<petal::RenderTexture> target_;
    petal::RefPtr<PixelReaderNode> reader_;
    petal::RefPtr<petal::CustomCommand> commandA_;
    petal::RefPtr<petal::CustomCommand> commandB_;
    int readCount_ = 0;
};
