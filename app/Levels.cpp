// The table of levels and the links the menus and the frame cannot make themselves.
#include "app/Levels.h"

#include "scenes/frame/LevelExit.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/HairSpa.h"
#include "scenes/levels/HairView.h"
#include "scenes/levels/MakeUp_View.h"
#include "scenes/levels/NailView.h"
#include "scenes/levels/PhotoShoot.h"
#include "scenes/levels/SpaVIew.h"
#include "scenes/menu/Loding_Screen.h"
#include "state/SharedState.h"

using petal::RefPtr;
using petal::Scene;

namespace {

// The dress-up serves two levels; the flag it reads first tells them apart.
RefPtr<Scene> dressupWithWings() {
    FairyViewOpen = true;
    return Dressup::createScene();
}
RefPtr<Scene> dressupWithoutWings() {
    FairyViewOpen = false;
    return Dressup::createScene();
}

// A level joins with its header included above and its entry here; the two dress-up entries go through a
// factory above that sets the flag the scene reads first (both make the same class).
constexpr LevelScreen::LevelTable kLevels = {{
    {&HairSpa::createScene, "HairSpa"},          // 1: hair spa
    {&SpaVIew::createScene, "SpaVIew"},          // 2: face spa
    {&NailView::createScene, "NailView"},        // 3: nail art
    {&HairView::createScene, "HairView"},        // 4: hair decoration
    {&MakeUp_View::createScene, "MakeUp_View"},  // 5: make-up
    {&dressupWithWings, "Dressup"},              // 6: dress-up with the wings (FairyViewOpen = true)
    {&dressupWithoutWings, "Dressup"},           // 7: dress-up without the wings (FairyViewOpen = false)
    {&PhotoShoot::createScene, "PhotoShoot"},    // 8: photo shoot
}};

}  // namespace

namespace levels {

const LevelScreen::LevelTable& table() {
    return kLevels;
}

void connect() {
    LevelScreen::setLevels(&kLevels);
    frame::setLevelExit(&Loding_Screen::createScene);
}

}  // namespace levels
