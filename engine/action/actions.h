// Every action of the engine, for code that builds timelines.
#pragma once

#include "engine/action/action.h"
#include "engine/action/animate.h"
#include "engine/action/appearance_actions.h"
#include "engine/action/composite_actions.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/move_actions.h"
#include "engine/action/rotate_actions.h"
#include "engine/action/scale_actions.h"
