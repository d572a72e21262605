// The engine as one object: the services every part of the game reaches (scenes and frames, textures,
// shader programs, image saves, audio, settings, files, host methods), owned together and dropped in one
// known order. The host, the page and each test fixture make one before the game starts and drop it at the
// end, with the GL context still current.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace petal {

class AudioEngine;
class Director;
class FileSystem;
class HostBridge;
class PendingSaves;
class ProgramCache;
class SettingsStore;
class TextureCache;

class Engine {
public:
    // Becomes the current engine until it is dropped; the one current before comes back then (a test
    // fixture's engine stands in for its program's own for one test).
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and not yet dropped: the one remaining global, for code that runs outside a
    // node tree (a layer's init() before it is added, free functions, the host). Nodes in a scene reach
    // their scene's engine through Node::engine(). One must exist.
    static Engine& current();
    // Null when none exists (a node released after its engine has nothing left to unregister from).
    static Engine* currentOrNull();

    Director& director();
    TextureCache& textures();
    ProgramCache& programs();
    PendingSaves& saves();
    AudioEngine& audio();
    // Read from the writable directory on first use: point the file system at it before.
    SettingsStore& settings();
    FileSystem& files();
    HostBridge& hostBridge();

    // An object the game keeps for as long as the engine runs (its GL objects, its state), made on first use
    // and dropped before the scenes, the latest first.
    template <class T>
    T& keep() {
        for (const auto& [type, object] : kept_)
            if (type == typeid(T)) return *static_cast<T*>(object.get());
        kept_.emplace_back(typeid(T), std::make_shared<T>());
        return *static_cast<T*>(kept_.back().second.get());
    }

private:
    struct Services;

    std::unique_ptr<Services> services_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> kept_;
    Engine* previous_;
};

// Engine::current().
inline Engine& engine() {
    return Engine::current();
}

}  // namespace petal
