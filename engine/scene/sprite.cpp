#include "engine/scene/sprite.h"

#include "engine/render/image.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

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
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite::Sprite() : programState_(ProgramCache::getInstance().standardState()) {
    setAnchorPoint({0.5f, 0.5f});
    updateQuad();
}

void Sprite::setTexture(const std::string& fileName) {
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(fileName);
    setTexture(texture);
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
    if (program == ProgramCache::getInstance().standardProgram())
        setProgramState(ProgramCache::getInstance().standardState());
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

void Sprite::updateQuad() {
    const float w = rect_.size.width, h = rect_.size.height;
    quad_.bl.position = {0, 0};
    quad_.br.position = {w, 0};
    quad_.tl.position = {0, h};
    quad_.tr.position = {w, h};
    float left = 0, right = 1, top = 0, bottom = 1;
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
        left = rect_.origin.x / tw;
        right = (rect_.origin.x + w) / tw;
        top = rect_.origin.y / th;
        bottom = (rect_.origin.y + h) / th;
    }
    if (flippedX_) std::swap(left, right);
    if (flippedY_) std::swap(top, bottom);
    quad_.bl.u = quad_.tl.u = left;
    quad_.br.u = quad_.tr.u = right;
    quad_.tl.v = quad_.tr.v = top;
    quad_.bl.v = quad_.br.v = bottom;
    updateColor();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    renderer.addQuad(texture_.get(), programState_.get(), blend_, quad_, nodeToWorld);
}

}  // namespace petal
