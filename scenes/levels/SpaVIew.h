// Level 2, the face spa: soaps and bubbles, showers washing dust away, two face masks smeared on under the
// cover, cucumber slices from the side panel, a steamer for the eyes, tweezers for the brows and two brushes
// for the last dirt.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/Bubbles.h"
#include "scenes/frame/ContactSparkle.h"
#include "scenes/frame/SpaTools.h"

namespace petal {
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace petal

class SpaVIew : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr int kToolCount = 13;
    static constexpr int kLastPage = 5;
    // [0] the Next button, [n] the icon of tool n (pages of 640: 1-4, 5-6, 7-8, 9, 10-11, 12-13 and Next).
    static constexpr petal::Vec2 kToolPositions[kToolCount + 1] = {
        {3775, 175}, {59, 191},   {178, 190},  {296, 191},  {489, 180},  {795, 169},  {1116, 177},
        {1433, 164}, {1758, 173}, {2227, 145}, {2674, 222}, {3004, 185}, {3346, 159}, {3575, 193}};
    // The number in "SpaUseTool_%d.png" per tool; the cucumber choice (9) has no in-hand image.
    static constexpr int kInHandImage[kToolCount + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 10, 11, 12, 13};
    static constexpr int kThumbnailCount = 8;  // "SpaCacumber_%d.png" 1 to 8

    static constexpr int kBubbleSpotCount = 21;
    static constexpr petal::Vec2 kBubbleSpots[kBubbleSpotCount] = {
        {223, 469}, {193, 510}, {166, 563}, {156, 626}, {197, 666}, {242, 683}, {288, 689},
        {324, 684}, {353, 651}, {365, 605}, {362, 556}, {344, 520}, {321, 480}, {279, 452},
        {220, 645}, {263, 650}, {307, 646}, {264, 601}, {262, 544}, {224, 542}, {300, 545}};

    static constexpr petal::Vec2 kBodyAt{330, 382};  // body and both dirt layers
    static constexpr petal::Vec2 kLeftEyeDustAt{201, 580};
    static constexpr petal::Vec2 kRightEyeDustAt{329, 580};
    static constexpr petal::Vec2 kDustAt{265, 558};
    static constexpr petal::Vec2 kMaskAt{267, 560};
    static constexpr petal::Vec2 kEyebrowAt{265, 635};
    static constexpr int kBrowPieceCount = 6;  // "LeftEyeBrow_%d.png" 1-3, then "RigthEyeBrow_%d.png" 1-3
    static constexpr petal::Vec2 kBrowPieces[kBrowPieceCount] = {{198, 646}, {211, 645}, {231, 635},
                                                                 {338, 644}, {323, 646}, {298, 636}};
    static constexpr petal::Vec2 kLeftCucumberAt{202, 592};
    static constexpr petal::Vec2 kRightCucumberAt{328, 588};
    static constexpr petal::Vec2 kTowelAt{265, 701};

    // Children of the in-hand images and icons (in their own space).
    static constexpr petal::Vec2 kFoamAt{45, 171};
    static constexpr petal::Vec2 kMaskInsertAt{122, 161};
    static constexpr petal::Vec2 kBrushInsertAt[2] = {{118, 116}, {75, 124}};  // tools 12, 13
    static constexpr petal::Vec2 kSecondBrushSparkleAt{30, 88};

    static constexpr petal::Vec2 kSoapProbe{0, 70};  // the soaps keep whatever probe scale was last set
    // A brush's in-hand image carries its sparkle's latch: 10 while it plays, 0 when it does not.
    static constexpr frame::SparkleLatch kBrushLatch{0, graphics::kFinishedTag};
    static constexpr ToolWork kMaskWork{{-70, 70}, {-140, 140}, 0.4f};
    static constexpr ToolWork kSteamerWork{{-10, 40}, {-55, 140}, 0.2f};
    static constexpr ToolWork kTweezersWork{{-60, 70}, {-135, 160}, 0.2f};
    static constexpr float kFirstBrushProbeScale = 0.2f;  // its probe sits at the finger itself
    static constexpr ToolWork kSecondBrushWork{{-30, 40}, {-40, 70}, 0.2f};
    // The masks' stamps land this far from the finger.
    static constexpr petal::Vec2 kMaskStampOffset{-140, 140};

    enum Tool {
        kSoapFirst = 1,
        kSoapLast = 3,
        kShower = 4,
        kFirstMask = 5,
        kMaskShower = 6,
        kSecondMask = 7,
        kSecondMaskShower = 8,
        kCucumbers = 9,
        kSteamer = 10,
        kTweezers = 11,
        kFirstBrush = 12,
        kSecondBrush = 13,
    };

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* body = nullptr;
    petal::Sprite* dirt[2] = {nullptr, nullptr};  // "Spa_Last2Tool_Dirt_1/2.png"
    petal::Sprite* leftEyeDust = nullptr;
    petal::Sprite* rightEyeDust = nullptr;
    petal::Sprite* dust[5] = {};  // dust[0] is dust 1 (on top) ... dust[4] dust 5
    petal::Sprite* mask = nullptr;
    petal::Sprite* eyebrow = nullptr;
    petal::Sprite* browPieces[kBrowPieceCount] = {};
    petal::Sprite* leftCucumber = nullptr;
    petal::Sprite* rightCucumber = nullptr;
    petal::RenderTexture* coverTarget = nullptr;  // null when the driver refused the render target
    petal::Sprite* towel = nullptr;
    petal::ParticleSystem* ringSparkle = nullptr;
    petal::Sprite* brushStamp = nullptr;
    petal::Sprite* soapFoam[kToolCount + 1] = {};              // on the soaps' in-hand images
    petal::ParticleSystem* brushSparkle[kToolCount + 1] = {};  // on the brushes' in-hand images

    frame::SoapBubbles bubbles{kBubbleSpots, kBubbleSpotCount};
    bool coverReady = false;
    int cucumberTurn = 1;                            // 1: the left eye gets the next slice, 2: the right eye
    petal::Vec2 prevStampPoint = frame::kParkPoint;  // gameLayer space
    petal::Vec2 stampPoint = frame::kParkPoint;

    // Draws the face as it stands (body, dirt, dust, eye dust, brows) into the cover.
    void resetTexture();
    // Raises one bubble of the soap in hand at bubble spot `spot` (1 to 21).
    void CreateBubbl(int spot);
    void RemoveAllTool() override;

    bool init() override;

protected:
    void onToolTaken(int tool) override;
    void onToolMoved(int tool) override;
    void onToolPutBack(int tool) override;
    void onThumbChosen(int thumb) override;

private:
    void rinse(int tool);
    void applyMask();
    void steamEyes();
    void pluckBrows();
    void brushDirt(int tool);
};
