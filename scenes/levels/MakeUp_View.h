// Level 5, the make-up: a wipe takes the dirt off the face, then seven make-up categories are chosen from
// side-panel lists, two tools to a page on a strip that only the Next button moves. The chosen item numbers
// are what the level leaves for the dress-up and the photo shoot.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/frame/ContactSparkle.h"
#include "state/SharedState.h"

namespace petal {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace petal

class MakeUp_View : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    // Tool numbers come from the game's image names.
    enum Tool {
        kWipe = 1,
        kEyeLens = 2,
        kBlush = 4,
        kEyeShadow = 10,
        kEyelashes = 16,
        kEyebrows = 22,
        kFacePaint = 28,
        kLipstick = 30,
    };
    static constexpr int kLastTool = kLipstick;
    static constexpr int kLastPage = 3;
    static constexpr int kStripStartPages = 4;  // the strip slides in from 4 page widths to the left
    static constexpr int kFlagCount = kLastTool + 1;

    // Strip order, two tools a page; tool n may be taken only while ready flag n - 1 is set.
    static constexpr int kToolCount = 8;
    static constexpr int kToolNumbers[kToolCount] = {kWipe,      kEyeLens,   kBlush,    kLipstick,
                                                     kEyeShadow, kEyelashes, kEyebrows, kFacePaint};
    // × view ratio: [0] the Next button (on the scene layer), [i] the icon of kToolNumbers[i - 1].
    static constexpr petal::Vec2 kToolPositions[kToolCount + 1] = {{584, 79},   {151, 212},  {453, 191},
                                                                   {810, 154},  {1087, 157}, {1474, 140},
                                                                   {1754, 136}, {2115, 136}, {2395, 136}};

    // What choosing item k (> 0) of a category does: the global it writes, where the sparkles burst
    // (gameLayer, × width and height factors; one or two), the flags it sets, and the flag of the page's
    // other tool which, once set too, completes the page: then `unlocks` is set (0 = none) and Next shows.
    struct Category {
        int tool;
        int lastThumb;  // the list holds thumbnails 0 .. lastThumb; 0 is the plain look
        int* global;
        int sparkleCount;
        petal::Vec2 sparkles[2];
        int flags[2];  // 0 = unused
        int partnerFlag;
        int unlocks;
    };
    static constexpr int kCategoryCount = 7;
    static constexpr Category kCategories[kCategoryCount] = {
        {kEyeLens, 10, &MakeupEyeBall, 2, {{228, 742}, {345, 742}}, {2, 0}, 1, 3},
        {kBlush, 10, &BlushInt, 2, {{215, 674}, {357, 679}}, {4, 29}, 30, 9},
        {kLipstick, 16, &LipInt, 1, {{285, 646}, {}}, {30, 0}, 4, 9},
        {kEyeShadow, 8, &EyeSedowInt, 2, {{228, 742}, {345, 742}}, {10, 15}, 16, 21},
        {kEyelashes, 10, &EyeLessInt, 2, {{228, 742}, {345, 742}}, {16, 0}, 10, 21},
        {kEyebrows, 10, &EyeBrow, 2, {{226, 790}, {339, 793}}, {22, 27}, 28, 0},
        {kFacePaint, 16, &FacePaint, 1, {{289, 703}, {}}, {28, 0}, 22, 0},
    };
    // The category of a choice tool, or null.
    static const Category* category(int tool);

    // The character, all in gameLayer at z 0 in this order after the background.
    static constexpr petal::Vec2 kBodyAt{252, 455};
    static constexpr petal::Vec2 kFaceAt{288, 753};  // eye whites, face, dirt and every make-up layer
    static constexpr float kFaceScale = 0.5f;
    static constexpr petal::Vec2 kHairRingAt{299, 974};
    static constexpr petal::Vec2 kHairRingScale{1.2186f, 1.2182f};  // × width and height factors
    static constexpr petal::Vec2 kFirstSparkleAt{228, 741};

    // The wipe: its strip image on the pack (icon space), its particle on the in-hand image.
    static constexpr petal::Vec2 kWipeInPackAt{89, 124};
    static constexpr petal::Vec2 kWipeParticleAt{30, 88};
    static constexpr ToolWork kWipeWork{{-10, 20}, {-20, 50}, 0.5f};
    // The wipe's in-hand image carries its particle's latch: 10 off the face, 20 on it.
    static constexpr frame::SparkleLatch kWipeLatch{graphics::kFinishedTag, 20};
    static constexpr int kDirtStep = 2;  // opacity lost per move over the face
    static constexpr int kDirtGone = 9;  // at this opacity or less the dirt is wiped

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    petal::Sprite* body = nullptr;
    petal::Sprite* eyeWhites = nullptr;
    petal::Sprite* faceSprite = nullptr;            // its box is the wipe's target
    petal::Sprite* dirtLayer = nullptr;             // its opacity is the dirt left
    petal::Sprite* faceLayers[kLastTool + 1] = {};  // by tool number, the seven categories only
    std::vector<petal::Sprite*> hairImage;          // the saved hair, or the default pair
    petal::Sprite* hairRing = nullptr;
    petal::Sprite* wipeInPack = nullptr;  // the wipe's strip image on icon 1 (its insert)
    petal::ParticleSystem* wipeParticle = nullptr;
    petal::ParticleSystem* choiceSparkles[2] = {nullptr, nullptr};
    bool readyFlags[kFlagCount] = {};  // tool n may be taken while flag n - 1 is set; never cleared

    // Applies the effects of choice k of tool n, after its image has been put on the face.
    void ParticalRun(int tool, int k);
    void ThumbEnteryEffect() override;
    void RemoveAllTool() override;

    bool init() override;

protected:
    void onToolIconTouched(int tool) override;
    void onToolMoved(int tool) override;
    void onToolPutBack(int tool) override;
    ChoiceFeedback choiceFeedback(int tool, int entry) const override;
    void onChoiceBounced(int tool, int entry) override;
    void onNextPressed() override;
    // The hint points at the tool whose turn it is: unlocked, its own flag not set yet.
    bool hintSkips(int tool) const override { return !readyFlags[tool - 1]; }
    bool hintDone(int tool) const override;

private:
    void dirtWiped();
    // The page's other tool is done too: `unlocks` (0 = none) is set and Next shows.
    void completePage(int unlocks);
    void pageStep();
    void parkWipe();
};
