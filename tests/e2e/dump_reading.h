// Looking things up in a state dump: nodes of the scene tree and entries of the data folder's file list.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace velmora::e2e {

// The first node (depth first) below and including `node` for which `match` holds, or null.
template <typename Match>
const nlohmann::json* findNode(const nlohmann::json& node, Match match) {
    if (match(node)) return &node;
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            if (const nlohmann::json* found = findNode(child, match)) return found;
    return nullptr;
}

// The first node of the dump's scene tree with that node name, or null.
inline const nlohmann::json* nodeNamed(const nlohmann::json& dump, const std::string& name) {
    return findNode(dump["nodes"], [&](const nlohmann::json& n) { return n.value("name", "") == name; });
}

// The dump's entry for a file of the data folder, or null.
inline const nlohmann::json* fileEntry(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& f : dump["files"])
        if (f.value("name", "") == name) return &f;
    return nullptr;
}

}  // namespace velmora::e2e
