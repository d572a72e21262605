// Level 4, the hair decoration: ten hairstyles, the hair coloured with a brush and a spray can, a hair band
// and stickers dragged onto the hair. Next saves the hair colour ("HGS.png") and the finished hair
// ("HairPhoto.png") that the make-up, dress-up and photo shoot levels show.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/DraggedItems.h"
#include "scenes/levels/HairColouring.h"

namespace petal {
class Node;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace petal

class HairView : public HairColouring {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr int kToolCount = 5;
    static constexpr int kLastPage = 2;
    // [0] the Next button, [n] the icon of tool n (pages of 640: 1, 2-3, 4-5 and Next).
    static constexpr petal::Vec2 kToolPositions[kToolCount + 1] = {{1845, 175}, {293, 172},  {790, 170},
                                                                   {1093, 137}, {1404, 187}, {1647, 175}};
    enum Tool { kHairstyle = 1, kBand = 4, kStickers = 5 };  // kBrush 2 and kSpray 3: HairColouring
    static constexpr int kChoiceCount = 10;                  // entries 1..10 of every list

    static constexpr petal::Vec2 kHairMaskAt{317, 586};  // on the scene layer, shifted like the stickers
    static constexpr petal::Vec2 kHairRingAt{305, 906};
    static constexpr petal::Vec2 kSprayMistAt{33, 147};  // in the spray's in-hand image
    static constexpr petal::Vec2 kTakenPaintToolHand{0, 90};
    static constexpr float kProbeScale = 0.5f;

    // Sticker spots and the drag hint's path per spot: design points on the scene layer (x width and
    // height factors, plus the design frame's offset).
    static constexpr int kSpotCount = 3;
    static constexpr petal::Vec2 stickerSpots[kSpotCount] = {{244, 834}, {366, 810}, {302, 857}};
    static constexpr petal::Vec2 hintStarts[kSpotCount] = {{246, 790}, {367, 764}, {303, 814}};
    static constexpr petal::Vec2 hintEnds[kSpotCount] = {{288, 809}, {343, 811}, {348, 808}};
    static constexpr int kStickerTagBase = 2000;  // sticker k has tag 2000 + k
    static constexpr int kStickerCode = 100;      // activeTool while sticker k is dragged: 100 + k

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* hairRing = nullptr;
    petal::ParticleSystem* sprayParticle = nullptr;
    petal::ParticleSystem* ringSparkle = nullptr;
    petal::ParticleSystem* stickerSparkle = nullptr;
    petal::Sprite* handHint = nullptr;
    frame::DraggedItems stickers{kStickerTagBase};
    // A sticker stays where it touches the hair.
    frame::StickerTool stickerTool{
        stickers, kStickerCode, [this](petal::Sprite& sticker, petal::Vec2) { return touchesHair(sticker); },
        false};
    bool touchesHair(petal::Sprite& sticker) const;

    int stickerCount() const { return stickers.count(); }
    // Sticker k (1..stickerCount), null once removed.
    petal::Sprite* sticker(int k) const { return stickers.item(k); }

    // Makes one sticker of kind 1..10 at a random spot.
    void StikerCreate(int kind);
    // Fades out the stickers that no longer touch the hair (after a hairstyle change).
    void ChackStikerCollition();

    bool init() override;

protected:
    void onToolIconTouched(int tool) override;
    ChoiceFeedback choiceFeedback(int tool, int entry) const override;
    void onChoiceChosen(int tool, int entry) override;
    void onChoiceBounced(int tool, int entry) override;
    void onToolTaken(int tool) override;
    void onToolMoved(int tool) override;
    void onToolPutBack(int tool) override;
    void onTouchBeganAfterTools() override;
    void onItemMoved(int code) override;
    void onItemReleased(int code) override;
    void onNextPressed() override;
    std::vector<petal::Node*> photoStickers() const override;

private:
    void chooseHairstyle(int style);
    void chooseBand(int band);
};
