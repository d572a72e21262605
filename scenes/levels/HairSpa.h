// Level 1, the hair spa: a candle and a bath colour chosen by tapping, three soaps raising bubbles, a shower
// rinsing them, shampoo rubbed in under the cover and washed off, a dryer and a towel.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/Bubbles.h"
#include "scenes/frame/SpaTools.h"
#include "state/DesignSpace.h"

namespace petal {
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace petal

class HairSpa : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr int kToolCount = 15;
    static constexpr int kLastPage = 4;
    // [0] the Next button, [n] the icon of tool n (pages of 640: 1-4, 5-7, 8-11, 12-13, 14-15 and Next).
    static constexpr petal::Vec2 kToolPositions[kToolCount + 1] = {
        {3127, 175}, {102, 175},  {260, 168},  {386, 181},  {533, 185},  {747, 144},
        {953, 141},  {1155, 140}, {1356, 209}, {1473, 209}, {1593, 205}, {1778, 180},
        {2090, 214}, {2345, 172}, {2705, 79},  {2927, 143}};
    // The number in "HairSpaUseTool_%d.png" per tool, 0 = no in-hand image (the tap tools); the second
    // shower shares the first one's image.
    static constexpr int kInHandImage[kToolCount + 1] = {0, 0, 0,  0,  0,  0,  0,  0,
                                                         8, 9, 10, 11, 12, 11, 14, 15};

    static constexpr int kBubbleSpotCount = 73;
    static constexpr petal::Vec2 kBubbleSpots[kBubbleSpotCount] = {
        {204, 276}, {156, 276}, {111, 278}, {65, 272},  {62, 305},  {104, 334}, {147, 329}, {197, 328},
        {236, 313}, {243, 355}, {202, 389}, {157, 382}, {113, 385}, {60, 379},  {88, 428},  {135, 438},
        {188, 445}, {236, 418}, {220, 476}, {255, 462}, {198, 521}, {162, 496}, {113, 485}, {127, 533},
        {165, 556}, {152, 609}, {182, 659}, {189, 722}, {216, 696}, {229, 754}, {261, 725}, {268, 780},
        {301, 736}, {312, 788}, {339, 723}, {349, 762}, {364, 788}, {399, 756}, {377, 707}, {412, 688},
        {433, 718}, {467, 669}, {435, 638}, {479, 609}, {440, 573}, {415, 519}, {383, 481}, {359, 452},
        {369, 394}, {345, 332}, {343, 282}, {392, 281}, {385, 333}, {414, 379}, {407, 429}, {437, 467},
        {460, 509}, {490, 546}, {516, 496}, {543, 444}, {490, 467}, {461, 418}, {505, 422}, {463, 372},
        {430, 332}, {437, 271}, {484, 280}, {479, 323}, {511, 375}, {550, 388}, {521, 327}, {531, 282},
        {563, 289}};

    static constexpr float kLightDelay = 0.4f;  // s, from a candle's tap to its light and sparkles
    static constexpr petal::Vec2 kSmallCandleAt{340, 545};
    static constexpr petal::Vec2 kSparkleAt[2] = {{64, 567}, {607, 538}};
    static constexpr petal::Vec2 kWaterBloomAt{267, 527};
    static constexpr petal::Vec2 kBathAt{337, 220};
    static constexpr petal::Vec2 kHairAt{306, 452};  // body, both hairs and the shampoo layer
    static constexpr petal::Vec2 kBigCandleAt{287, 360};
    static constexpr petal::Vec2 kTowelAt{308, 730};
    static constexpr petal::Vec2 kCoverAt = design::kCentre;  // × view ratio, on the scene layer
    static constexpr petal::Vec2 kSpaParticlesAt{320, 140};   // × view ratio, on the scene layer

    // Children of the in-hand images (in the image's own space).
    static constexpr petal::Vec2 kFoamAt{89, 187};
    static constexpr petal::Vec2 kDryerAirAt{13, 193};

    static constexpr ToolWork kSoapWork{{0, 0}, {40, 80}, 0.5f};
    static constexpr ToolWork kShampooWork{{0, 0}, {55, 65}, 0.5f};
    static constexpr ToolWork kDryerWork{{-50, 50}, {-130, 70}, 0.5f};
    static constexpr ToolWork kTowelWork{{0, 0}, {0, 0}, 0.5f};
    // The shampoo's stamps land this far from the finger.
    static constexpr petal::Vec2 kShampooStampOffset{55, 65};

    // Tool numbers by role.
    enum Tool {
        kCandleFirst = 1,
        kCandleLast = 3,
        kBigCandle = 4,
        kBathFirst = 5,
        kBathLast = 7,
        kSoapFirst = 8,
        kSoapLast = 10,
        kShower = 11,
        kShampoo = 12,
        kSecondShower = 13,
        kDryer = 14,
        kTowel = 15,
    };

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* smallCandle = nullptr;
    petal::ParticleSystem* brushSparkles[2] = {nullptr, nullptr};
    petal::ParticleSystem* waterBloom = nullptr;
    petal::Sprite* bathWaterTop = nullptr;
    petal::Sprite* body = nullptr;
    petal::Sprite* emptyBath = nullptr;
    petal::Sprite* bathWater = nullptr;
    petal::Sprite* bigCandle = nullptr;
    petal::Sprite* towel = nullptr;
    petal::Sprite* wetHair = nullptr;
    petal::Sprite* dryHair = nullptr;
    petal::Sprite* shampooLayer = nullptr;
    petal::RenderTexture* coverTarget = nullptr;  // null when the driver refused the render target
    petal::Sprite* brushStamp = nullptr;
    petal::Sprite* soapFoam[kToolCount + 1] = {};  // on the soaps' in-hand images, by tool number

    frame::SoapBubbles bubbles{kBubbleSpots, kBubbleSpotCount};
    bool coverReady = false;
    petal::Vec2 prevStampPoint = frame::kParkPoint;  // scene-layer space
    petal::Vec2 stampPoint = frame::kParkPoint;

    // Draws the body and the wet hair, as they stand, into the cover.
    void resetTexture();
    // Raises one bubble of the soap in hand at bubble spot `spot` (1 to 73).
    void CreateBubbl(int spot);
    void RemoveAllTool() override;

    bool init() override;

protected:
    void onToolIconTouched(int tool) override;
    void onToolTaken(int tool) override;
    void onToolMoved(int tool) override;
    void onToolPutBack(int tool) override;
    void onTouchFinished() override;

private:
    void chooseCandle(int tool);
    void chooseBigCandle();
    void chooseBath(int tool);
    void applyShampoo();
    void washOffShampoo();
    void dryHairStep();
    void wrapTowel();
};
