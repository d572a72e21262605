/*
 * Keeps a ready-made quad that draw only has to queue. Changes of texture, rectangle or flip run
 * through updateQuad, which works out the visible part, its texture coordinates and the
 * transparent margins, then calls updateColor to tint the result. A change of colour alone needs
 * only updateColor. For a render target the quad can go stale without any setter being called, so
 * draw compares the texture's serial with the one the quad was built for.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/render/image.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/engine.h"

namespace petal {

RefPtr<Sprite> Sprite::create() {
    return createNode<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(fileName);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture2D> texture, const Rect& rect) {
    RefPtr<Sprite> sprite = createWithTexture(std::move(texture));
    // Has to follow the texture, since setting a texture resets the rectangle to the whole image.
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite::Sprite() : programState_(engine().programs().standardState()) {
    setAnchorPoint({0.5f, 0.5f});
    updateQuad();
}

void Sprite::setTexture(const std::string& fileName) {
    RefPtr<Texture2D> texture = engine().textures().addImage(fileName);
    setTexture(texture);
    // Stored last because the overload called above clears the name when the texture changes. When
    // the cache returns the texture already shown, the overload does nothing and only the name is
    // replaced.
    textureFile_ = fileName;
}

void Sprite::setTexture(RefPtr<Texture2D> texture) {
    if (texture == texture_) return;
    textureFile_.clear();
    texture_ = std::move(texture);
    setTextureRect(texture_ ? Rect{{0, 0}, texture_->contentSize()} : Rect{});
}

const std::string& Sprite::getTextureFile() const {
    if (!textureFile_.empty() || !texture_) return textureFile_;
    return texture_->path();
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
    updateQuad();
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped == flippedX_) return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY_) return;
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::setProgram(RefPtr<ShaderProgram> program) {
    if (!program) return;
    // Going back to the standard program restores the shared state instead of making another one,
    // and with it batching with other sprites.
    if (program == engine().programs().standardProgram())
        setProgramState(engine().programs().standardState());
    else
        setProgramState(ProgramState::create(std::move(program)));
}

void Sprite::setProgramState(RefPtr<ProgramState> state) {
    if (state) programState_ = std::move(state);
}

void Sprite::updateColor() {
    const uint8_t a = getDisplayedOpacity();
    const Color3B c = getDisplayedColor();
    const Color4B premultiplied{premultiplyChannel(c.r, a), premultiplyChannel(c.g, a),
                                premultiplyChannel(c.b, a), a};
    quad_.bl.color = quad_.br.color = quad_.tl.color = quad_.tr.color = premultiplied;
}

namespace {
// Sets positions only; texture coordinates and colours are left to the caller.
SpriteQuad boxQuad(float x0, float y0, float x1, float y1) {
    SpriteQuad q;
    q.bl.position = {x0, y0};
    q.br.position = {x1, y0};
    q.tl.position = {x0, y1};
    q.tr.position = {x1, y1};
    return q;
}
}  // namespace

// Example: a 100 x 80 image stores only the 60 x 40 part at (10, 20). The shown part then spans x
// 10 to 70 and, with y turned upwards, 80 - 60 = 20 to 80 - 20 = 60. Flipped in x it spans 100 -
// 70 = 30 to 100 - 10 = 90.
void Sprite::updateQuad() {
    const float w = rect_.size.width, h = rect_.size.height;
    // The part of the rectangle that can show (all of it unless the image was trimmed or is a render
    // target's), in image pixels, and the stored pixels' own rectangle.
    Rect shown = rect_, stored{{0, 0}, rect_.size};
    float left = 0, right = 1, top = 0, bottom = 1;
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        stored = texture_->storedRect();
        const auto cut = [&shown](const Rect& to) {
            const float x0 = std::max(shown.minX(), to.minX()), x1 = std::min(shown.maxX(), to.maxX());
            const float y0 = std::max(shown.minY(), to.minY()), y1 = std::min(shown.maxY(), to.maxY());
            // Rectangles that do not meet give a size of zero here, never a negative one.
            shown = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        };
        if (texture_->isTrimmed()) cut(stored);
        // A render target's texture: only where drawing can have reached.
        drawnSerial_ = texture_->drawnSerial();
        if (const auto& drawn = texture_->drawnBounds()) cut(*drawn);
        const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
        // Measured from the stored part's corner, because the texture holds only those pixels: in
        // the example, left is (10 - 10) / 60 = 0 and right (70 - 10) / 60 = 1.
        left = (shown.minX() - stored.minX()) / tw;
        right = (shown.maxX() - stored.minX()) / tw;
        top = (shown.minY() - stored.minY()) / th;
        bottom = (shown.maxY() - stored.minY()) / th;
    }
    // Node space runs up, image rows down; a flip mirrors the shown part within the rectangle.
    float x0 = shown.minX() - rect_.minX(), x1 = shown.maxX() - rect_.minX();
    float y0 = h - (shown.maxY() - rect_.minY()), y1 = h - (shown.minY() - rect_.minY());
    if (flippedX_) {
        std::swap(left, right);
        // make_pair works out both new edges from the old ones before tie assigns them; two plain
        // assignments would use an edge already changed.
        std::tie(x0, x1) = std::make_pair(w - x1, w - x0);
    }
    if (flippedY_) {
        std::swap(top, bottom);
        std::tie(y0, y1) = std::make_pair(h - y1, h - y0);
    }
    quad_ = boxQuad(x0, y0, x1, y1);  // colours follow below
    quad_.bl.u = quad_.tl.u = left;
    quad_.br.u = quad_.tr.u = right;
    quad_.tl.v = quad_.tr.v = top;
    quad_.bl.v = quad_.br.v = bottom;

    marginCount_ = 0;
    // The left and right strips take the full height, the lower and upper ones only the width
    // between them, so they do not overlap and four slots are enough. Unflipped, the example gives
    // strips 10 and 30 wide, and two 20 high.
    if (shown != rect_) {
        const auto add = [this](float a, float b, float c, float d) {
            if (c > a && d > b) margins_[marginCount_++] = boxQuad(a, b, c, d);
        };
        add(0, 0, x0, h);
        add(x1, 0, w, h);
        add(x0, 0, x1, y0);
        add(x0, y1, x1, h);
    }
    updateColor();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    if (texture_->drawnSerial() != drawnSerial_) updateQuad();  // drawing into the target reached further
    renderer.addQuad(texture_.get(), programState_.get(), blend_, quad_, nodeToWorld);
    for (size_t i = 0; i < marginCount_; ++i)
        renderer.addTransparentQuad(blend_, margins_[i], nodeToWorld);
}

}  // namespace petal
