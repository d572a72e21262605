// The wings workshop of level 6, pushed on top of the dress-up: two brushes recolour the two parts of the
// chosen wings (the new colour shows where a brush passes over the baked old look), stickers are dropped on
// the wings, and Next saves the decorated wings as "FairyPhoto.png", raises FairyReturn and pops the scene.
#pragma once

#include <array>

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/DraggedItems.h"
#include "scenes/frame/Palette.h"
#include "state/DesignSpace.h"

namespace petal {
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace petal

class FairyDacoration : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr int kToolCount = 3;
    static constexpr int kLastPage = 1;
    static constexpr int kStripStartPage = 2;  // the strip slides in from two page widths to the left
    // [0] the Next button, [n] the icon of tool n.
    static constexpr petal::Vec2 kToolPositions[kToolCount + 1] = {
        {1200, 175}, {150, 175}, {460, 168}, {825, 160}};
    // The number in "Fairy_Decoration_UseTool_%d.png" per tool; the sticker tool has no in-hand image.
    static constexpr int kInHandImage[kToolCount + 1] = {0, 1, 2, 0};
    static constexpr float kInHandRotation = 40;
    static constexpr int kChoiceCount = 10;  // entries 1 to 10 of every list

    enum Tool { kFirstBrush = 1, kSecondBrush = 2, kStickers = 3 };

    // Colour n of the brushes' lists (entry 0 is never chosen).
    static_assert(kChoiceCount == frame::kPaletteSize);
    static constexpr std::array<petal::Color3B, kChoiceCount + 1> kWingColors = frame::palette({255, 0, 0});

    // Sticker spots 1 to 5 and where the drag hint runs from and to for each (design points; the scene adds
    // the frame's offset, they lie on the scene layer). The spots lie on the parts of the wings the girl
    // leaves in sight when the dress-up and the photo show her in front of them; the hint starts just under
    // its spot and ends on another of those parts.
    static constexpr int kSpotCount = 5;
    static constexpr petal::Vec2 kStickerSpots[kSpotCount] = {
        {185, 695}, {430, 700}, {465, 470}, {465, 650}, {190, 665}};
    static constexpr petal::Vec2 kHintStarts[kSpotCount] = {
        {189, 646}, {436, 671}, {469, 439}, {469, 615}, {198, 628}};
    static constexpr petal::Vec2 kHintEnds[kSpotCount] = {
        {445, 690}, {190, 690}, {440, 660}, {190, 680}, {460, 700}};

    static constexpr petal::Vec2 kCentre = design::kCentre;  // the baked image and the targets
    static constexpr petal::Vec2 kStandAt{320, 458};
    static constexpr petal::Vec2 kWingsAt{326, 597};
    static constexpr float kSilhouetteScale = 0.6f;
    static constexpr float kStampScale = 0.5f;
    static constexpr petal::Vec2 kStampParkedAt{100, 100000};
    // The brush image hangs above the finger; its tip, where the stamps land, higher still.
    static constexpr petal::Vec2 kBrushInHand{0, 50};
    static constexpr float kBrushTipAbove = 120;
    static constexpr float kBrushSoundEvery = 1.05f;
    static constexpr float kRebakeDelay = 0.3f;  // from a bake to reloading its image
    static constexpr int kStickerTagBase = 2000;
    static constexpr int kStickerZ = 15;

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* stand = nullptr;
    petal::Sprite* wingSilhouette = nullptr;  // below the background: only the stickers' drop test sees it
    petal::Sprite* wingParts[3] = {nullptr, nullptr, nullptr};  // recoloured by tools 1 and 2; part 3 on top
    petal::Sprite* brushStamp = nullptr;
    petal::Sprite* soundTimer = nullptr;  // only its running delay counts
    petal::Sprite* handHint = nullptr;
    petal::ParticleSystem* stickerSparkle = nullptr;
    petal::Sprite* bakedImage = nullptr;         // "BGS.png" as last reloaded, null before the first bake
    petal::RenderTexture* liveTarget = nullptr;  // the newest bake, brushed away over the recoloured part
    frame::DraggedItems stickers{kStickerTagBase};
    // A sticker stays where it touches the wings; elsewhere it fades away (it still counts as made).
    frame::StickerTool stickerTool{
        stickers, frame::kDraggedItemCodes,
        [this](petal::Sprite& sticker, petal::Vec2) { return touchesWings(sticker); }, true};
    bool touchesWings(petal::Sprite& sticker) const;

    int bakeIndex = 0;
    petal::Vec2 prevStampPoint, stampPoint;  // gameLayer space

    // Bakes what shows into a new target, saves it as "BGS.png" and reloads it after 0.3 s.
    void RenderCreate();
    // Shows the last bake as `bakedImage` under the part being recoloured and the live target over it.
    void TextureSpriteGet();
    // Sticker n of the list at a random spot.
    void StikerCreate(int n);
    // Saves "FairyPhoto.png": the baked wings cut to the shape of `stencilImage` at `stencilPos` (design),
    // with every sticker on top.
    void MaskSprite(const std::string& stencilImage, petal::Vec2 stencilPos);

    // Both brushes used, a sticker made: Next appears.
    bool canFinish() const;

    bool init() override;

protected:
    void onToolTaken(int tool) override;
    void onToolMoved(int tool) override;
    void onToolPutBack(int tool) override;
    ChoiceFeedback choiceFeedback(int tool, int entry) const override;
    void onChoiceChosen(int tool, int entry) override;
    void onTouchBeganAfterTools() override;
    void onItemMoved(int code) override;
    void onItemReleased(int code) override;
    void onNextPressed() override;

private:
    void brush();
    void recolour(int tool, int colour);
    void showNextWhenDone();
};
