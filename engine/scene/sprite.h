// A textured quad node: anchored at its centre, sized like its texture (or texture rectangle), tinted by
// its colour and opacity (premultiplied into the vertex colours), with its own blend and program state.
// A trimmed image keeps its whole size (content size, anchor, bounding box) but draws only the part its
// texture stores; the transparent rest is queued only where transparent texels would change something.
// A render target's texture shows only where drawing into it can have reached, in the same way.
#pragma once

#include <array>
#include <string>

#include "engine/render/blend_func.h"
#include "engine/render/program_state.h"
#include "engine/render/sprite_vertex.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace petal {

class Sprite : public Node {
public:
    // A file name found on the asset search path, or a full path. A missing or broken image gives a
    // sprite showing the placeholder texture (and the texture cache's log line), never null.
    static RefPtr<Sprite> create(const std::string& fileName);
    // Texture-less until setTexture.
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture);
    // rect in image pixels (of the whole image, when trimmed), origin at the image's top-left corner.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture, const Rect& rect);

    Sprite();

    // Both reset the texture rectangle to the whole new texture.
    void setTexture(const std::string& fileName);
    void setTexture(RefPtr<Texture2D> texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The name the texture was set by (a file name or full path), or the texture's own path.
    const std::string& getTextureFile() const;

    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // The standard program uses the state shared by all sprites (so they batch); any other program gets
    // a state of its own.
    void setProgram(RefPtr<ShaderProgram> program);
    void setProgramState(RefPtr<ProgramState> state);
    ProgramState* getProgramState() const { return programState_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void updateColor() override;

private:
    void updateQuad();

    RefPtr<Texture2D> texture_;
    std::string textureFile_;
    Rect rect_;
    bool flippedX_ = false, flippedY_ = false;
    uint64_t drawnSerial_ = 0;  // the texture's drawn bounds the quad was made for
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    RefPtr<ProgramState> programState_;
    SpriteQuad quad_;
    std::array<SpriteQuad, 4> margins_{};  // the transparent rest of a trimmed image's rectangle
    size_t marginCount_ = 0;
};

}  // namespace petal
