// The scene every level is left to (the loading screen). The application registers it: the frame sits below
// the menus and names none of their scenes.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

namespace frame {

using SceneFactory = petal::RefPtr<petal::Scene> (*)();

// Registers the factory of the scene a level leaves to; null forgets it.
void setLevelExit(SceneFactory make);
// A new scene to leave a level to; null while none is registered.
petal::RefPtr<petal::Scene> makeLevelExit();

}  // namespace frame
