// Pixel-exact test of two sprites: both are drawn in flat colours (one red, one blue, added) into a
// window-sized target, the region where their world boxes overlap is read back, and a pixel holding both
// colours means they touch. A process-wide singleton, created on first use and never destroyed.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace petal {
class ProgramState;
class ShaderProgram;
class RenderTexture;
class Sprite;
}  // namespace petal

class CollisionDetection {
public:
    // Queues a read-back (a custom render command) of a rectangle of the framebuffer bound when the
    // renderer reaches it.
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

        petal::Vec2 readPosition_;
        petal::Size readSize_{1, 1};
        uint8_t* buffer_ = nullptr;  // owned; at least width * height * 4 bytes
    };

    // The engine's one (kept by petal::Engine, so its GL objects go before the context).
    static CollisionDetection* getInstance();
    CollisionDetection();
    virtual ~CollisionDetection();

    // True when an opaque pixel of `first` lies on an opaque pixel of `second`. Both sprites end with the
    // standard sprite program, the premultiplied-alpha blend and their own positions.
    bool collidesWithSprite(petal::Sprite* first, petal::Sprite* second);
    // A rectangle containing the overlap of two intersecting boxes, times the content scale factor.
    petal::Rect getIntersection(const petal::Rect& r1, const petal::Rect& r2) const;

    // Number of pixel read-backs so far (the tests see that boxes apart render nothing).
    int readCount() const { return readCount_; }

private:
    // Queues the uniform switch for `red` or blue and the sprite drawn flat at its world position; returns
    // the position it had.
    petal::Vec2 renderSprite(petal::Sprite* sprite, petal::Renderer& renderer, bool red);
    void resetSprite(petal::Sprite* sprite, petal::Vec2 position);

    petal::RefPtr<petal::ShaderProgram> program_;
    petal::RefPtr<petal::ProgramState> redState_, blueState_;  // one state per colour, so they never batch
    petal::RefPtr<petal::RenderTexture> target_;
    petal::RefPtr<PixelReaderNode> reader_;
    int readCount_ = 0;
};
