// The registered way out of the levels.
#include "scenes/frame/LevelExit.h"

namespace frame {
namespace {

SceneFactory levelExit = nullptr;

}  // namespace

void setLevelExit(SceneFactory make) {
    levelExit = make;
}

petal::RefPtr<petal::Scene> makeLevelExit() {
    return levelExit ? levelExit() : nullptr;
}

}  // namespace frame
