#include "engine/runtime/engine.h"

#include <cassert>
#include <optional>

#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/settings_store.h"
#include "engine/render/pending_saves.h"
#include "engine/render/program_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"

namespace petal {

namespace {
Engine* currentEngine = nullptr;
}  // namespace

// Declared in teardown order reversed: the scenes go first (they hold textures and programs), then the
// textures and programs (GL names), the image saves (waited for), audio, settings, and last the file system
// and the host methods that everything above may still use while it goes.
struct Engine::Services {
    HostBridge hostBridge;
    FileSystem files;
    std::optional<SettingsStore> settings;  // made on first use, when the writable directory is known
    AudioEngine audio;
    PendingSaves saves;
    ProgramCache programs;
    TextureCache textures;
    Director director;
};

Engine::Engine() : services_(std::make_unique<Services>()), previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    assert(currentEngine == this && "engines are dropped in the reverse order they were made");
    // Still current while its parts go: nodes released with the scenes unregister from it.
    while (!kept_.empty())
        kept_.pop_back();
    delete services_.get();  // reachable through this engine while its parts go
    (void)services_.release();
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no engine: make a petal::Engine before the game runs");
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

Director& Engine::director() {
    return services_->director;
}
TextureCache& Engine::textures() {
    return services_->textures;
}
ProgramCache& Engine::programs() {
    return services_->programs;
}
PendingSaves& Engine::saves() {
    return services_->saves;
}
AudioEngine& Engine::audio() {
    return services_->audio;
}
SettingsStore& Engine::settings() {
    if (!services_->settings) services_->settings.emplace();
    return *services_->settings;
}
FileSystem& Engine::files() {
    return services_->files;
}
HostBridge& Engine::hostBridge() {
    return services_->hostBridge;
}

}  // namespace petal
