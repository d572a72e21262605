// The state of a run as one JSON object: time, scenes, shared variables, stored settings, audio, what was
// asked of the analytics, the host, the ad networks and the browser, the writable directory's files and the
// running scene's node tree.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace petal {
class Node;
}

namespace velmora::plugins {
class DesktopPlugins;
}

namespace host {

// The class of a node as the game names it (namespaces dropped).
std::string nodeClassName(const petal::Node& node);
// The class of the running scene's layer: its first child of a game class, else its first child's class,
// else the scene's own class ("" with no scene).
std::string sceneLayerClass(const petal::Node* scene);

nlohmann::json stateDump(const velmora::plugins::DesktopPlugins& ads);

}  // namespace host
