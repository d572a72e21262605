// The scenes a run can start in (--start-scene NAME): the menu scenes and every level the level map
// has, by the class of their layer. The dress-up starts as level 7 by "Dressup", and with FairyViewOpen as
// level 6 by "Dressup:FairyViewOpen".
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

namespace host {

using SceneFactory = petal::RefPtr<petal::Scene> (*)();

// Null when no scene goes by that name.
SceneFactory startSceneFactory(const std::string& name);
// Every name startSceneFactory knows, menus first, then the levels in map order.
std::vector<std::string> startSceneNames();

}  // namespace host
