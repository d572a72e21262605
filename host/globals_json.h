// Every shared variable of the game by its name, as JSON (the state dump's "globals").
#pragma once

#include <nlohmann/json.hpp>

namespace host {

nlohmann::json globalsJson();

}  // namespace host
