// The hair colouring of level 4. The look is kept flattened in a baked target over the chosen colour as a
// full tinted hair shape; a stroke erases the baked look so the colour shows through, and stamps the same
// stroke in colour into paintTarget, which the hair shows (cut to the shape) after a hairstyle change.
//
// Bottom to top in gameLayer: background, character, hairTint, paintClip, the newest baked target,
// hairLines, hairRing, the sparkles. The decoration level (HairView) derives from this and calls it from
// its creation, lists, touch handlers and Next button.
#pragma once

#include <array>

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/Palette.h"
#include "state/DesignSpace.h"

namespace petal {
class ClippingNode;
class Node;
class ParticleSystem;
class RenderTexture;
class Sprite;
}  // namespace petal

class HairColouring : public ActivityLayer {
public:
    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr int kColourCount = frame::kPaletteSize;
    // By colour number from 1 (the thumbnails 1 to 10 of the brush and spray lists).
    static constexpr std::array<petal::Color3B, kColourCount + 1> hairColors = frame::palette({0, 0, 0});

    enum PaintTool { kBrush = 2, kSpray = 3 };

    // The centre of the hair images (hairTint, hairLines, the stencils) in gameLayer.
    static constexpr petal::Vec2 kHairAt{267, 525};
    static constexpr float kHairScale = 0.5f;
    static constexpr petal::Vec2 kWhitePartAt = design::kCentre;

    // Where a paint tool works: image at finger + hand (scene layer), probe at finger + probe (gameLayer).
    static constexpr petal::Vec2 kSprayHand{0, 80};
    static constexpr petal::Vec2 kSprayProbe{-50, 140};
    static constexpr petal::Vec2 kBrushHand{-10, 20};
    static constexpr petal::Vec2 kBrushProbe{-70, 40};
    // Stamp offsets from the finger (gameLayer): the erase pass and the colour pass. The brush's colour
    // pass lies 40 units left of what is seen, so strokes move left after a hairstyle change.
    static constexpr petal::Vec2 kSprayStamp{-50, 140};
    static constexpr petal::Vec2 kBrushEraseStamp{-70, 40};
    static constexpr petal::Vec2 kBrushColourStamp{-110, 40};
    // Sound cooldowns on the in-hand image.
    static constexpr float kSpraySoundPause = 1.7f;
    static constexpr float kBrushSoundPause = 3.0f;

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* character = nullptr;
    petal::Sprite* hairTint = nullptr;   // the chosen colour as a full hair shape (opacity 0 until chosen)
    petal::Sprite* hairLines = nullptr;  // the hair drawing, over all colour
    petal::Sprite* hairMask = nullptr;   // the hair's hit shape on the scene layer, never seen
    petal::RenderTexture* paintTarget = nullptr;  // black base plus every colour stroke of the visit
    petal::ClippingNode* paintClip = nullptr;     // paintTarget inside the current hair shape
    petal::RenderTexture* bakedTarget = nullptr;  // the newest baked look; the only one alive
    int bakeIndex = 0;                            // 0 = nothing baked since the last hairstyle change
    petal::Sprite* brushStamp = nullptr;          // texture, colour and scale of the erase pass
    petal::Sprite* colorStamp = nullptr;          // colour and scale of the colour pass
    petal::ParticleSystem* brushSparkle = nullptr;
    petal::Vec2 prevStampPoint = frame::kParkPoint;  // gameLayer space
    bool isDirty = false;                            // the look may have changed since the last bake
    bool isDone = false;                             // the Next button was pressed

    // Makes paintTarget and fills it with the black base.
    void FirstTimeRenderCreate();
    // Rebuilds paintClip around the hair shape `file` centred at the gameLayer design point, and drops the
    // baked look and the armed colour from view.
    void MaskSprite(const std::string& file, petal::Vec2 point);
    // The bake (nothing unless isDirty). While isDone the bake is saved as "HGS.png".
    void RenderCreate();
    // Bakes, then tints the hair and the colour stamp with colour j and gives both stamps tool n's tip.
    void chooseColour(int tool, int colour);
    // One move of the brush or spray in hand.
    void paintStroke(int tool);
    // Composes the finished hair from "HGS.png" inside the hair shape `file`, the hair drawing and the
    // stickers, and saves it as "HairPhoto.png".
    void MaskSprite1(const std::string& file, petal::Vec2 point);

protected:
    // Creation pieces, in the order the level calls them.
    void addHair();          // character and hairTint; then FirstTimeRenderCreate and MaskSprite
    void addHairDrawing();   // hairLines
    void addStamps();        // brushStamp and colorStamp
    void addBrushSparkle();  // brushSparkle on the scene layer

    // Stickers lying where they were left, drawn into "HairPhoto.png" (scene layer).
    virtual std::vector<petal::Node*> photoStickers() const { return {}; }

    // hairMask's box in gameLayer space, where the paint probe lies.
    petal::Rect hairBoxInGame() const;

private:
    void sprayStroke();
    void brushStroke();
    void stampBothPasses(petal::Vec2 eraseOffset, petal::Vec2 colourOffset);
};
