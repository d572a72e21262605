#include "host/start_scene.h"

#include "app/Levels.h"
#include "scenes/menu/LevelScreen.h"
#include "scenes/menu/Loding_Screen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/menu/SplashScreen.h"

namespace host {
namespace {

struct NamedScene {
    const char* name;
    SceneFactory factory;
};

constexpr NamedScene kMenuScenes[] = {
    {"SplashScreen", &SplashScreen::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"LevelScreen", &LevelScreen::createScene},
    {"Loding_Screen", &Loding_Screen::createScene},
};

// The one level whose map entry sets FairyViewOpen before it starts the same class as level 7.
constexpr int kWingsLevel = 6;
constexpr const char* kFairyViewOpen = ":FairyViewOpen";

// The map's name of a level: its class, and the flag for the wings level.
std::string levelName(int level) {
    const std::string name = levels::table()[level - 1].className;
    return level == kWingsLevel ? name + kFairyViewOpen : name;
}

}  // namespace

SceneFactory startSceneFactory(const std::string& name) {
    for (const NamedScene& s : kMenuScenes) {
        if (name == s.name) return s.factory;
    }
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        if (name == levelName(level)) return levels::table()[level - 1].make;
    }
    return nullptr;
}

std::vector<std::string> startSceneNames() {
    std::vector<std::string> names;
    for (const NamedScene& s : kMenuScenes)
        names.push_back(s.name);
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        if (levels::table()[level - 1].make) names.push_back(levelName(level));
    }
    return names;
}

}  // namespace host
