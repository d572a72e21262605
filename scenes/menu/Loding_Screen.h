// TEMP STUB (untracked)
#pragma once
#include "engine/scene/scene.h"
class Loding_Screen { public: static petal::RefPtr<petal::Scene> createScene(); };
