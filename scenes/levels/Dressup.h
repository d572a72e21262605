// Levels 6 and 7, the dress-up: the girl in full as the earlier levels left her. Level 6 (`FairyViewOpen`)
// offers the wings workshop, pushed on top; its decorated wings replace the plain ones when it returns.
// Level 7 dresses her from six categories of lists until every category is worn.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/frame/ActivityLayer.h"
#include "scenes/levels/DressedCharacter.h"

namespace petal {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace petal

class Dressup : public ActivityLayer {
public:
    static petal::RefPtr<petal::Scene> createScene();

    // --- Tables (design units) ----------------------------------------------------------------------------
    static constexpr float kWingsOpeningLock = 1.5f;  // s, level 6's opening
    static constexpr float kDressOpeningLock = 3.5f;  // s, level 7's opening, while the lists come in
    static constexpr int kCategoryCount = character::kCategoryCount;
    static constexpr int kEntryCount = 11;  // entries 0 (take off) to 10 in every list
    static constexpr int kDressedTag = 10;  // on a dress item once its category wears a choice other than 0

    // The gameLayer's zoom per category: scale (times the uniform factor) and the move from its rest place.
    struct Zoom {
        float scale;
        petal::Vec2 shift;  // design units, times the width and height factors
    };
    static constexpr Zoom kZoom[kCategoryCount + 1] = {{1, {0, 0}},        {1.5f, {0, -100}}, {1, {0, 0}},
                                                       {1.5f, {0, -100}},  {1.5f, {0, -100}}, {1, {0, 0}},
                                                       {1.5f, {100, -100}}};

    // The sparkles where the items land, by category (the earrings and the shoes have two).
    struct Sparkle {
        int category;
        petal::Vec2 at;
    };
    static constexpr int kSparkleCount = 8;
    static constexpr Sparkle kSparkles[kSparkleCount] = {{1, {264, 913}}, {2, {260, 285}}, {3, {232, 841}},
                                                         {3, {304, 842}}, {4, {268, 765}}, {5, {220, 205}},
                                                         {5, {360, 216}}, {6, {130, 738}}};

    static constexpr petal::Vec2 kWingsButtonAt{283, 210};  // x view ratio, scene layer
    static constexpr petal::Vec2 kToolBarAt{320, 140};      // x view ratio, scene layer
    static constexpr float kCategoryTopY = 865;             // x ry; the buttons stand 95 units apart
    static constexpr float kCategoryStep = 95;
    static constexpr float kCategoryShownX = 480;  // x rx
    static constexpr int kCategoryButtonZ = 11;    // scene layer, over the side panel

    // --- Members (owned by the node tree, valid while the scene lives) ----------------------------------
    character::DressedCharacter girl;
    std::array<petal::ParticleSystem*, kSparkleCount> dressSparkles{};
    std::array<petal::Sprite*, kCategoryCount + 1> categoryButtons{};  // level 7
    petal::Sprite* wingsButton = nullptr;                              // level 6
    petal::Sprite* toolBar = nullptr;                                  // level 6

    bool wingsLevel = false;  // FairyViewOpen at creation
    int dressCategory = 1;    // the category whose list is open; 0 once the wings button was used

    // The wings as level 7 shows them: the saved pair, else the plain shapes.
    void FairyCreate();
    // Polled every 0.1 s while the workshop is open: when it has returned, its wings are put on.
    void ChackViewReturn();
    // After a choice: the item counts as worn, sparkles and praise, and the completion check.
    void ParticalRun(int category, int entry);
    // Resets the buttons and lists and brings the panel in with the list of `dressCategory`.
    void ThumbEnteryEffect() override;

    bool init() override;

protected:
    void handleTouchBegan() override;
    void handleTouchMoved() override {}
    void handleTouchEnded() override;
    ChoiceFeedback choiceFeedback(int category, int entry) const override;
    void onChoiceChosen(int category, int entry) override;
    void onChoiceBounced(int category, int entry) override;
    // The wings button until it was used (level 6); the first category not dressed yet: its button, or its
    // first item while its list is open (level 7).
    std::optional<frame::HintHand::Path> hintPath() const override;

private:
    void buildWingsControls();
    void buildCategoryControls();
    void pressWingsButton();
    void pressCategory(int category);
    void putOn(int category, int entry, petal::Vec2 from);
    void flyIn(int category, int entry, petal::Vec2 from);
    bool allDressed() const;

    petal::Vec2 choiceTouch_;  // where the last choice was tapped (scene layer): its item flies from there
};
