// Level 3, nail art: nail shapes, polish painted through the nail mask, glitter and a hand pattern revealed
// under the brush, two ready-made designs, and the accessories: stickers, one ring per finger, a bracelet.
#pragma once

#include <array>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/blend_func.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/DraggedItems.h"
#include "scenes/frame/Palette.h"
#include "state/DesignSpace.h"

namespace petal {
class ClippingNode;
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace petal

class NailView : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr int kToolCount = 9;
    static constexpr int kLastPage = 5;
    // [0] the Next button, [n] the icon of tool n. The strip enters on page 5 and slides to page 0.
    static constexpr petal::Vec2 kToolPositions[kToolCount + 1] = {
        {3755, 175}, {273, 173},  {775, 161},  {1108, 169}, {1428, 173},
        {1739, 144}, {2053, 175}, {2378, 125}, {2875, 194}, {3495, 170}};
    // The number in "NailView_UseTool_%d.png" per tool, 0 = no in-hand image.
    static constexpr int kInHandImage[kToolCount + 1] = {0, 0, 2, 0, 4, 0, 6, 0, 0, 0};
    static constexpr int kInHandZ = 20;
    static constexpr int kInsertTools[3] = {2, 3, 6};  // "NailView_MainTool_%d_1.png" on the icon
    static constexpr int kArmedTools[3] = {2, 4, 6};   // taken only after a choice in their list

    enum Tool {
        kShape = 1,
        kPolish = 2,
        kDesignA = 3,
        kGlitter = 4,
        kDesignB = 5,
        kPattern = 6,
        kStickers = 7,
        kRings = 8,
        kBracelet = 9,
    };
    // The first and last entry of each tool's list ("NailView_Thumb_%d_%d.png" with tool and entry).
    static constexpr int kFirstChoice[kToolCount + 1] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
    static constexpr int kLastChoice[kToolCount + 1] = {0, 6, 10, 10, 10, 10, 10, 10, 10, 10};

    static constexpr std::array<petal::Color3B, frame::kPaletteSize + 1> kPolishColors =
        frame::palette(petal::Color3B::white());  // [0] unused

    static constexpr petal::Vec2 kBackgroundAt = design::kCentre;
    static constexpr petal::Vec2 kHandAt{325, 588};  // the hand, the nail images and the stencils
    static constexpr petal::Vec2 kPatternAt{299, 542};
    static constexpr petal::Vec2 kWristAt{559, -16};
    static constexpr petal::Vec2 kBraceletAt{375, 375};
    static constexpr petal::Vec2 kNailDots[5] = {{54, 675}, {215, 977}, {316, 1023}, {402, 988}, {545, 852}};
    static constexpr float kNailDotScale = 0.8f;

    // Where the three brushes work: in-hand image at the finger + hand, probe at the finger + probe; the
    // stamps land at the finger + the stamp offset (game layer).
    static constexpr ToolWork kPolishWork{{0, 90}, {0, 180}, 0.2f};
    static constexpr ToolWork kGlitterWork{{-20, 20}, {-90, 90}, 0.3f};
    static constexpr ToolWork kPatternWork{{-40, 90}, {-100, 240}, 0.2f};
    static constexpr petal::Vec2 kPolishStamp{0, 180};
    static constexpr petal::Vec2 kGlitterStamp{-90, 90};
    static constexpr petal::Vec2 kPatternStamp{-100, 240};
    static constexpr float kBrushSoundGap = 3;  // "BraslateSound.mp3" at most this often, in seconds

    static constexpr petal::Vec2 kRingHomes[5] = {{136, 558}, {245, 748}, {327, 754}, {403, 754}, {470, 685}};
    static constexpr float kRingRotations[5] = {-42, 0, 0, 12, 34};
    static constexpr float kRingMarkerScale = 0.6f;

    // Stickers land on a random point of this range (inclusive) and stay when dropped in either rectangle
    // (origin at the lower left).
    static constexpr int kStickerMinX = 250, kStickerMaxX = 440, kStickerMinY = 455, kStickerMaxY = 710;
    static constexpr petal::Rect kStickerKeep[2] = {{250, 420, 190, 290}, {160, 405, 272, 132}};
    static constexpr float kStickerScale = 0.6f;
    static constexpr int kStickerTagBase = 2000;

    // `activeTool` while an accessory is dragged: 100 + finger, 150 + sticker number.
    static constexpr int kRingDragBase = 100;
    static constexpr int kStickerDragBase = 150;

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* hand = nullptr;
    petal::Sprite* nailBase = nullptr;
    petal::RenderTexture* colorTarget = nullptr;
    petal::Sprite* brushStamp = nullptr;
    petal::Sprite* nailOverlay3 = nullptr;
    petal::Sprite* glitterLayer = nullptr;
    petal::Sprite* nailOverlay5 = nullptr;
    petal::ClippingNode* nailMask = nullptr;
    petal::Sprite* upperHand = nullptr;
    petal::Sprite* patternLayer = nullptr;
    petal::Sprite* ringSlots[5] = {};  // finger 1 (thumb) to 5; tag = the ring worn, 0 = none
    petal::Sprite* ringMarkers[5] = {};
    petal::Sprite* nailDots[5] = {};
    petal::Sprite* braceletLayer = nullptr;
    petal::ParticleSystem* nailSparkles[5] = {};
    petal::ParticleSystem* ringSparkle = nullptr;
    petal::ParticleSystem* braceletSparkle = nullptr;
    petal::ParticleSystem* brushSparkle = nullptr;  // on the scene layer; tag 10 = stopped
    // The live covers (null = none). Each new cover captures the one before and replaces it.
    petal::RenderTexture* glitterCover = nullptr;
    petal::RenderTexture* patternCover = nullptr;

    int glitterCoverCount = 0;  // 0 = no live glitter cover
    int patternCoverCount = 0;
    int designAChoice = 0;  // tool 3, 0 = none
    int designBChoice = 0;  // tool 5
    int braceletChoice = 0;
    int ringCursor = 1;                              // 1 .. 6
    petal::Vec2 prevStampPoint = frame::kParkPoint;  // gameLayer space
    petal::Vec2 stampPoint = frame::kParkPoint;

    // Rebuilds `nailMask`: the content image, the hand's shadow and the hand drawn again everywhere except
    // inside the stencil's opaque texels.
    void MaskSprite(const std::string& stencilImage, petal::Vec2 stencilPos, const std::string& contentImage,
                    petal::Vec2 contentPos);
    // A new glitter or pattern cover showing the hand as it looks now.
    void GilterRTCreate();
    void StikerRTCreate();
    // Bakes the brushed glitter into the polish and ends the glitter cover.
    void ColorTextureCange();
    // Adds sticker n (1 to 10) at a random point of the hand.
    void StikerCreate(int n);
    // Puts ring n (1 to 10) on a finger: an empty one first, else the first from the cursor wearing another.
    void RingSetChack(int n);

    // The last sticker number used (never decreases), and sticker k (tag 2000 + k), null once removed.
    int stickerCount() const { return stickers_.count(); }
    petal::Sprite* sticker(int k) const { return stickers_.item(k); }

    bool init() override;

protected:
    void onToolTaken(int tool) override;
    void onToolMoved(int tool) override;
    void stopToolSounds(int tool) override;
    void onToolPutBack(int tool) override;
    ChoiceFeedback choiceFeedback(int tool, int entry) const override;
    void onChoiceChosen(int tool, int entry) override;
    void onChoiceBounced(int tool, int entry) override;
    void onTouchBeganAfterTools() override;
    void onItemMoved(int code) override;
    void onItemReleased(int code) override;

private:
    void buildHand();
    void buildAccessories();
    void addToolInserts();

    void brushFeedback(petal::Sprite& inHand, bool touching, petal::Vec2 sparkleAt);
    petal::RenderTexture* paintTarget(int tool) const;

    void choosePolish(int n);
    void chooseDesign(int tool, int n);
    void chooseGlitter(int n);
    void choosePattern(int n);
    void showBracelet(int n);
    void armWithPulse(int tool, int entry);

    bool pickUpRing();
    void dropRing(int finger);
    int dropFinger(const petal::Sprite& dragged, int source) const;

    static std::string itemImage(int tool, int n);

    frame::DraggedItems stickers_{kStickerTagBase};
    // A sticker stays inside the two keep areas (the hand and the wrist).
    frame::StickerTool stickerTool_{stickers_, kStickerDragBase,
                                    [](petal::Sprite&, petal::Vec2 at) { return insideKeepAreas(at); }, true};
    static bool insideKeepAreas(petal::Vec2 at);
};
