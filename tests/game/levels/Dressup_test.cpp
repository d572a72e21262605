// The dress-up played headless: level 7's categories, choices and completion, the hair band, the looks
// read from the saved files, and level 6's wings button and the return of the workshop.
#include "scenes/levels/Dressup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scroll_view.h"
#include "game/levels/LevelFixture.h"
#include "graphics/Snapshots.h"
#include "scenes/frame/Celebration.h"
#include "scenes/frame/SettingPanel.h"
#include "scenes/frame/SidePanel.h"
#include "scenes/levels/FairyDacoration.h"

using petal::Vec2;

namespace {

// An opaque PNG saved under `name` in the writable directory, as large as the visible area (the size the
// game saves its looks at).
petal::Size writeImage(const char* name) {
    const petal::Size visible = petal::engine().director().getVisibleSize();
    const int w = int(visible.width), h = int(visible.height);
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 200);
    // The size has to match the visible area, since snapshots::load refuses a picture of any other
    // size and the level would then fall back to its default look. The row stride is w * 4 bytes.
    EXPECT_TRUE(petal::writePng(snapshots::path(name), w, h, rgba.data(), w * 4, false));
    return {float(w), float(h)};
}

// Opens the dress-up as level 7 with nothing chosen and offers steps that tap and then wait out
// the locks and animations. The level takes its starting state from shared globals, so those have
// to be set before it is opened.
class DressupTest : public LevelFixture<Dressup> {
protected:
    void SetUp() override {
        // Comes before the base SetUp, which opens the level, so that choices left in the globals
        // by an earlier test aren't picked up.
        resetShared(false);
        LevelFixture<Dressup>::SetUp();
        step(2);  // past level 7's 3.5 s lock, the first list shown
    }
    // `wings` chooses the level: true gives level 6 with its wings button, false gives level 7
    // with its categories.
    static void resetShared(bool wings) {
        FairyViewOpen = wings;
        FairyReturn = false;
        FairySelect = 1;
        selectedHairRing = 0;
        std::fill(std::begin(DressupItemSelect), std::end(DressupItemSelect), 0);
    }
    // Starts the level afresh so that it reads the globals and saved files again. It resets the
    // globals itself, so a value set just before the call is lost.
    void reopen(bool wings) {
        resetShared(wings);
        open();
        step(2);
    }

    // Categories count from 1. Usable on level 7 only, because level 6 has no button here to
    // dereference.
    void openCategory(int category) {
        tap(centreOf(*level->categoryButtons[category]));
        step(2.8f);  // the lock, the button's bounce and the list coming in
    }
    // Taps entry n (0 to 5 are in view once the list has come in) and waits for the item and its praise.
    void choose(int n) {
        tap(centreOf(*level->listOf(level->dressCategory)->entry(n)));
        step(1);
    }
    // Counts the slots that carry the dressed tag, not those with an item on now: a slot keeps its
    // tag after its item is taken off.
    int dressedCount() const {
        int n = 0;
        for (int c = 1; c <= Dressup::kCategoryCount; ++c)
            n += level->girl.dressItems[c]->getTag() == Dressup::kDressedTag;
        return n;
    }
};

TEST_F(DressupTest, TakingTheDressOffStillFliesInThePlainDressAndDressesNothing) {
    openCategory(2);
    choose(3);
    EXPECT_EQ(level->girl.dressItems[2]->getTextureFile(), "DressupMainItem_2_3.png");
    EXPECT_EQ(level->girl.dressBack->getTextureFile(), "DressupMainItem_2_3_1.png");

    tap(centreOf(*level->listOf(2)->entry(0)));
    step(0.4f);  // the entry's pulse, then the copy is on its way
    // The flying copy is looked for among the level's direct children, partway through its flight;
    // the wait of one second after this lets it land.
    const auto& children = level->getChildren();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const auto& child) {
        auto* sprite = dynamic_cast<petal::Sprite*>(child.get());
        return sprite && sprite->getTextureFile() == "DressupMainItem_2_0.png";
    })) << "a flying copy of the plain dress";
    step(1);
    EXPECT_EQ(level->girl.dressItems[2]->getTextureFile(), "DressupMainItem_2_0.png");
    EXPECT_EQ(level->girl.dressBack->getTextureFile(), "DressupMainItem_2_0_1.png");
    EXPECT_EQ(DressupItemSelect[2], 0);
    EXPECT_EQ(level->girl.dressItems[2]->getTag(), Dressup::kDressedTag) << "the earlier dress counted";

    // The same tap on a fresh level, where no earlier dress has tagged the slot, so the plain
    // dress has to leave the count at 0.
    reopen(false);
    openCategory(2);
    // Play counts add up over the whole test, so the praise is compared with its count before the
    // tap.
    const int praised = played("NailPutSound.mp3");
    choose(0);
    EXPECT_EQ(dressedCount(), 0) << "the plain dress alone dresses nothing";
    EXPECT_EQ(played("NailPutSound.mp3"), praised);
}

TEST_F(DressupTest, CompletionNeedsSixChoicesAndCountsAgainAfterEveryLaterOne) {
    // Indexed by category, so the first 0 is a filler: category 1 gets entry 2, category 2 gets
    // entry 5, and so on. No pick is 0, as that entry would take the item off.
    const int picks[Dressup::kCategoryCount + 1] = {0, 2, 5, 1, 4, 3, 2};
    for (int c = 1; c <= Dressup::kCategoryCount; ++c) {
        // Category 1's list is already open when the level starts.
        if (c != 1) openCategory(c);
        choose(picks[c]);
        EXPECT_EQ(level->girl.dressItems[c]->getTextureFile(), character::dressItemImage(c, picks[c]));
        EXPECT_EQ(countViewDone, c == 6 ? 1 : 0) << "after category " << c;
    }
    for (int c = 1; c <= Dressup::kCategoryCount; ++c)
        EXPECT_EQ(DressupItemSelect[c], picks[c]);
    EXPECT_TRUE(level->settingPanel()->isOpen());
    EXPECT_TRUE(frame::hasLevelBadge(7)) << "the dress-up without wings is map level 7";
    EXPECT_FALSE(frame::hasLevelBadge(6));
    EXPECT_NE(petal::engine().director().getRunningScene()->getChildByName("levelCelebration"), nullptr);

    // Category 6 is still the open one, so this and the next choice act on its slot. They use
    // entries 0 and 1 because tapping the entry already chosen would be ignored.
    choose(0);  // taking the held item off again
    EXPECT_EQ(level->girl.dressItems[6]->getTextureFile(), "DressupMainItem_6_0.png");
    EXPECT_EQ(dressedCount(), 6) << "taking one off does not undo the completion";
    EXPECT_EQ(countViewDone, 1);
    choose(1);
    EXPECT_EQ(countViewDone, 2) << "each later choice counts again";
}

TEST_F(DressupTest, TheChosenEntryIsSkippedUntilTheListOpensAgain) {
    choose(2);
    // Counted after the first choice, so the second tap on the same entry must add nothing.
    // Opening lists doesn't play this sound either, which is why the last check expects exactly
    // one more.
    const int sounds = played("NailPenalBottonSound.mp3");
    choose(2);
    EXPECT_EQ(played("NailPenalBottonSound.mp3"), sounds);
    openCategory(3);
    openCategory(1);
    choose(2);
    EXPECT_EQ(played("NailPenalBottonSound.mp3"), sounds + 1);
}

TEST_F(DressupTest, TheHairBandHidesWhileHeadwearIsWorn) {
    // Spelled out instead of calling reopen, which would set selectedHairRing back to 0 before the
    // level could read it. The 3 ends up as the last number of the band's image name.
    resetShared(false);
    selectedHairRing = 3;
    open();
    step(2);
    ASSERT_TRUE(level->girl.hairRing);
    EXPECT_EQ(level->girl.hairRing->getTextureFile(), "HairDecorationUseItem_4_3.png");
    EXPECT_TRUE(level->girl.hairRing->isVisible());
    choose(4);
    EXPECT_FALSE(level->girl.hairRing->isVisible());
    choose(0);
    EXPECT_TRUE(level->girl.hairRing->isVisible());
}

TEST_F(DressupTest, TheGameLayerZoomsPerCategoryAndTheBackdropStaysPut) {
    // Takes two opposite corners in world coordinates, so a shift or a change of scale in any
    // parent of the backdrop would show up in the comparison.
    auto backdrop = [&] {
        const petal::Rect box = level->background()->getBoundingBox();
        return std::make_pair(
            level->background()->getParent()->convertToWorldSpace(box.origin),
            level->background()->getParent()->convertToWorldSpace({box.maxX(), box.maxY()}));
    };
    const auto before = backdrop();
    openCategory(6);
    EXPECT_FLOAT_EQ(level->gameLayer()->getScale(), 1.5f);
    EXPECT_EQ(level->gameLayer()->getPosition(), Vec2(100, -100));
    EXPECT_EQ(backdrop(), before) << "the curtains do not zoom with her";
    openCategory(2);
    EXPECT_FLOAT_EQ(level->gameLayer()->getScale(), 1);
    EXPECT_EQ(level->gameLayer()->getPosition(), Vec2(0, 0));
}

TEST_F(DressupTest, SavedHairAndWingsOrTheDefaultLooks) {
    struct Case {
        const char* what;
        bool hairFile, wingsFile, wingsLevel;
    };
    const Case cases[] = {
        {"no files: black hairstyle 1 and plain wings", false, false, false},
        {"both files: the saved hair and wings", true, true, false},
        {"level 6 starts with the plain wings even when saved ones exist", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files outlive the level, so both are deleted before each case. The result is ignored
        // because there may be nothing to delete.
        std::remove(snapshots::path(snapshots::HairPhoto).c_str());
        std::remove(snapshots::path(snapshots::FairyPhoto).c_str());
        petal::Size savedSize;
        if (c.hairFile) savedSize = writeImage(snapshots::HairPhoto);
        if (c.wingsFile) savedSize = writeImage(snapshots::FairyPhoto);
        reopen(c.wingsLevel);
        const character::DressedCharacter& girl = level->girl;
        if (c.hairFile) {
            ASSERT_EQ(girl.hair.size(), 1u);
            EXPECT_EQ(girl.hair[0]->getContentSize(), savedSize);
        } else {
            // The default hair is two sprites, a black one at index 0 and the hairstyle's image at
            // index 1, whereas a saved photo is a single sprite.
            ASSERT_EQ(girl.hair.size(), 2u);
            EXPECT_EQ(girl.hair[0]->getColor(), petal::Color3B(0, 0, 0));
            EXPECT_EQ(girl.hair[1]->getTextureFile(), "HairDecorationUseItem_1_1.png");
        }
        // Level 6 ignores a saved wings file when it opens, so in the third case the hair comes
        // from its file but the wings are the plain shapes.
        const bool saved = c.wingsFile && !c.wingsLevel;
        EXPECT_EQ(girl.wings.photo != nullptr, saved);
        EXPECT_EQ(girl.wings.shapes[0] != nullptr, !saved);
        // The two wing forms have different pointer types; the cast gives the conditional a common
        // one.
        petal::Node* beating = saved ? static_cast<petal::Node*>(girl.wings.photo) : girl.wings.shapes[0];
        EXPECT_GT(beating->getNumberOfRunningActions(), 0u) << "the wings beat";
    }
}

TEST_F(DressupTest, Level6PushesTheWorkshopAndPutsOnItsWingsWhenItReturns) {
    // Takes the place of the picture the workshop would save. Level 6 opens with plain wings in
    // spite of it and reads it only on the return.
    writeImage(snapshots::FairyPhoto);
    reopen(true);
    ASSERT_TRUE(level->wingsButton);
    EXPECT_EQ(level->categoryButtons[1], nullptr);
    petal::Director& director = petal::engine().director();
    petal::Scene* dressup = director.getRunningScene();
    tap(centreOf(*level->wingsButton));
    EXPECT_EQ(played("click_btn.mp3"), 1);
    step(0.7f);  // the button's bounce, then the push
    ASSERT_NE(director.getRunningScene(), dressup);
    EXPECT_TRUE(dynamic_cast<FairyDacoration*>(director.getRunningScene()->getChildren().at(0).get()));
    EXPECT_EQ(level->dressCategory, 0);

    // The workshop raises the flag just before it pops; the paused scene below notices only after the pop.
    petal::Sprite* plain = level->girl.wings.shapes[0];
    // Raised by hand, since the workshop isn't played here. The check for it is scheduled on the
    // dress-up, which is paused while another scene lies on top, so 0.3 s pass without the flag
    // being cleared.
    FairyReturn = true;
    step(0.3f);
    EXPECT_TRUE(FairyReturn) << "paused under the workshop";
    EXPECT_EQ(level->girl.wings.photo, nullptr);
    director.popScene();
    // Enough for the resumed check to run once: it clears the flag, stops its own schedule, and
    // swaps the plain wings for the saved photo.
    step(0.15f);
    EXPECT_FALSE(FairyReturn);
    EXPECT_FALSE(level->isScheduled("ChackViewReturn"));
    ASSERT_TRUE(level->girl.wings.photo);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_TRUE(level->settingPanel()->isOpen());
    EXPECT_EQ(played("NailPenalBottonSound.mp3"), 1);
    EXPECT_EQ(countViewDone, 0) << "the workshop counts the level, not the dress-up";
    step(0.6f);
    EXPECT_EQ(level->sidePanel().sprite()->getPosition(), frame::thumbPanelShownPosition())
        << "the panel came in";

    step(0.5f);  // past the press's lock, which waited under the workshop too
    const int clicks = played("click_btn.mp3");
    tap(centreOf(*level->wingsButton));
    // Longer than the 0.7 s the first press needed to push the workshop, so a second push would
    // have shown up by now.
    step(1);
    EXPECT_EQ(played("click_btn.mp3"), clicks) << "the button works once";
    EXPECT_EQ(director.getRunningScene(), dressup);
}

}  // namespace
