// Building the state dump.
#include "host/state_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/recording_audio_backend.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "host/globals_json.h"
#include "host/png_info.h"
#include "plugins/desktop_plugins.h"

namespace host {
namespace {

using nlohmann::json;

json vec(petal::Vec2 v) {
    return {{"x", v.x}, {"y", v.y}};
}

// Turns the variant into the JSON type of the alternative it holds. The empty alternative needs
// its own branch, because monostate has no JSON form of its own; it becomes null.
json hostValue(const petal::HostValue& v) {
    return std::visit(
        [](const auto& x) -> json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return x;
            }
        },
        v);
}

// With a start position of 0, rfind can match only at the very beginning, so this is a prefix
// test: "petal::Sprite" passes, "game::petal::X" does not.
bool isEngineClass(const std::string& demangled) {
    return demangled.rfind("petal::", 0) == 0;
}

// Gives the dynamic class of the node with its namespaces. The demangler allocates its result with
// malloc, hence the free deleter; if it fails, the raw type name is used instead.
std::string demangle(const petal::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : typeid(node).name();
}

// Describes a node and, by recursion, its whole subtree in the order of getChildren(). Invisible
// nodes are listed too, with their flag, so a dump also shows what is not drawn.
json nodeJson(const petal::Node& node) {
    json j;
    j["name"] = node.getName();
    j["class"] = nodeClassName(node);
    j["tag"] = node.getTag();
    j["z"] = node.getLocalZOrder();
    j["position"] = vec(node.getPosition());
    const petal::Node* parent = node.getParent();
    // A node's position is in its parent's space, so the parent does the conversion. A root has no
    // parent and its position is taken as it is.
    j["worldPosition"] = vec(parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition());
    j["scaleX"] = node.getScaleX();
    j["scaleY"] = node.getScaleY();
    j["rotation"] = node.getRotation();
    j["opacity"] = node.getOpacity();
    j["visible"] = node.isVisible();
    // Stays empty for nodes that are not sprites, so the "texture" key is present on every node.
    std::string texture;
    if (const auto* sprite = dynamic_cast<const petal::Sprite*>(&node)) {
        texture = sprite->getTextureFile();
    }
    j["texture"] = texture;
    j["runningActions"] = node.getNumberOfRunningActions();
    json children = json::array();
    for (const auto& child : node.getChildren())
        children.push_back(nodeJson(*child));
    j["children"] = std::move(children);
    return j;
}

// Starts as an object rather than a default json, so that empty settings dump as {} and not as
// null.
json settingsJson() {
    json s = json::object();
    for (const auto& [key, value] : petal::engine().settings().snapshot()) {
        // Each value keeps its stored type. The key is captured through an initialiser because
        // C++17 lambdas cannot capture a structured binding directly.
        std::visit([&, k = key](const auto& v) { s[k] = v; }, value);
    }
    return s;
}

json audioJson() {
    const auto* audio = &petal::engine().audio();
    json a;
    a["music"] = audio->backgroundMusicFile();
    a["musicVolume"] = audio->getBackgroundMusicVolume();
    a["effectsVolume"] = audio->getEffectsVolume();
    json effects = json::array();
    // Played effects are known only to a recording backend; with another one the list stays empty
    // while the music and volume fields are still filled.
    if (const auto* rec = audio->recording()) {
        for (const auto& e : rec->effects()) {
            effects.push_back({{"file", e.request.file}, {"time", e.time}, {"loop", e.request.loop}});
        }
    }
    a["effects"] = std::move(effects);
    return a;
}

// Lists the calls in the bridge's order, including those whose "found" is false. Arguments go
// through hostValue, since one may be empty.
json hostCallsJson() {
    json calls = json::array();
    for (const auto& c : petal::engine().hostBridge().hostCalls()) {
        json args = json::array();
        for (const auto& v : c.args)
            args.push_back(hostValue(v));
        calls.push_back({{"classPath", c.classPath},
                         {"name", c.name},
                         {"signature", c.signature},
                         {"args", std::move(args)},
                         {"found", c.found},
                         {"time", c.time}});
    }
    return calls;
}

json urlsJson() {
    json urls = json::array();
    // The cast gives null when the current opener is not the recording one, and the result is then
    // an empty array.
    if (const auto* rec = dynamic_cast<const petal::RecordingUrlOpener*>(petal::UrlOpener::current())) {
        for (const auto& u : rec->opened())
            urls.push_back({{"url", u.url}, {"time", u.time}});
    }
    return urls;
}

// Lists the regular files directly in the writable folder; subfolders are not entered. If the
// folder cannot be opened, the error code keeps the iterator from throwing and the list is empty.
json filesJson() {
    namespace fs = std::filesystem;
    json files = json::array();
    std::error_code ec;
    const fs::path dir = petal::engine().files().getWritablePath();
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec)) paths.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps dumps of the same files comparable.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        json f{{"name", p.filename().string()}, {"size", fs::file_size(p, ec)}};
        // A file without a readable PNG size gets nulls, so both keys exist in every entry.
        if (const auto size = pngSize(p.string())) {
            f["width"] = size->first;
            f["height"] = size->second;
        } else {
            f["width"] = nullptr;
            f["height"] = nullptr;
        }
        files.push_back(std::move(f));
    }
    return files;
}

json analyticsJson(const velmora::plugins::DesktopPlugins& ads) {
    json events = json::array();
    for (const auto& e : const_cast<velmora::plugins::DesktopPlugins&>(ads).analytics().events()) {
        events.push_back(
            {{"time", e.time}, {"name", e.name}, {"params", e.params}, {"collected", e.collected}});
    }
    return events;
}

json adCallsJson(const velmora::plugins::DesktopPlugins& ads) {
    json calls = json::array();
    for (const auto& c : ads.adCalls()) {
        calls.push_back({{"time", c.time},
                         {"network", c.network},
                         {"call", c.call},
                         {"placement", c.placement},
                         {"childDirected", c.childDirected},
                         {"detail", c.detail}});
    }
    return calls;
}

}  // namespace

// Keeps what follows the last "::", so "petal::Sprite" gives "Sprite"; a name without a namespace
// is returned whole.
std::string nodeClassName(const petal::Node& node) {
    const std::string full = demangle(node);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// Names a scene by its first child from outside the engine's namespace, since the scene object
// itself may be a plain engine class. A null scene gives an empty string.
std::string sceneLayerClass(const petal::Node* scene) {
    if (!scene) return "";
    for (const auto& child : scene->getChildren()) {
        if (!isEngineClass(demangle(*child))) return nodeClassName(*child);
    }
    // With engine classes only, the first child names the scene; a scene without children goes by
    // its own class.
    if (!scene->getChildren().empty()) return nodeClassName(*scene->getChildren().front());
    return nodeClassName(*scene);
}

// Gathers the whole dump from the global engine, apart from analytics and ad calls, which come
// from the plugins passed in. It reads the state at the moment of the call.
json stateDump(const velmora::plugins::DesktopPlugins& ads) {
    petal::Director& director = petal::engine().director();
    json d;
    d["time"] = director.getTotalTime();
    d["frames"] = {{"stepped", director.getFrameCount()}, {"drawn", director.getDrawnFrameCount()}};
    d["scene"] = sceneLayerClass(director.getRunningScene());
    json stack = json::array();
    // Named by the same rule as "scene", so the two can be compared.
    for (const auto& scene : director.getSceneStack())
        stack.push_back(sceneLayerClass(scene.get()));
    d["sceneStack"] = std::move(stack);
    d["globals"] = globalsJson();
    d["settings"] = settingsJson();
    d["audio"] = audioJson();
    d["analytics"] = analyticsJson(ads);
    d["hostCalls"] = hostCallsJson();
    d["adCalls"] = adCallsJson(ads);
    d["urlsOpened"] = urlsJson();
    d["files"] = filesJson();
    // Without a running scene this is null, while "scene" above is an empty string.
    d["nodes"] = director.getRunningScene() ? nodeJson(*director.getRunningScene()) : json(nullptr);
    return d;
}

}  // namespace host
