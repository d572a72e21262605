// velmora: the game on the desktop, in an SDL2 window or headless, played by a person, a script or the
// monkey.
#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/base/random.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/file_system.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/sdl_mixer_audio_backend.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/render/egl_context.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_window_context.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "host/desktop_window.h"
#include "host/dialog_art.h"
#include "host/engine_start.h"
#include "host/host_activity.h"
#include "host/launch_support.h"
#include "host/links.h"
#include "host/options.h"
#include "host/printable.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/start_checks.h"
#include "host/start_scene.h"
#include "host/watchdog.h"
#include "plugins/desktop_plugins.h"

namespace {

constexpr const char* kHeadlessHint =
    "run with --headless and --script FILE (or --monkey N) to play without a window";

// A frame loop that stalls this long counts as hung (generous: sanitizer builds on a software rasterizer).
constexpr double kHangSeconds = 8.0;

// --play-sound: one sound of the asset folders through the window build's audio, to hear the pack.
int playSound(const host::Options& options) {
    petal::Engine engine;  // the backend finds its files through the engine's
    petal::FileSystem& files = engine.files();
    files.setSearchPaths(options.assetDirs);
    const std::string path = files.fullPathForFilename(options.playSound);
    if (path.empty() || !files.isFileExist(path)) {
        std::fprintf(stderr, "velmora: no sound \"%s\" in the asset folders\n", options.playSound.c_str());
        return 2;
    }
    petal::SdlMixerAudioBackend audio;
    if (!audio.isOpen()) return 1;  // it has said why
    audio.playEffect(1, {path});
    for (int waited = 0; audio.isPlaying() && waited < 120000; waited += 20)
        SDL_Delay(20);
    audio.shutdown();
    return 0;
}

// The steps of a run return nullopt when they succeed, or the exit status after saying what went wrong.
using Failure = std::optional<int>;

int fail(int status, const char* format, const std::string& what) {
    std::fprintf(stderr, format, what.c_str());
    return status;
}

Failure readScript(const host::Options& options, std::vector<host::Command>& script) {
    if (options.script.empty()) return std::nullopt;
    const auto text = host::readFile(options.script);
    if (!text)
        return fail(2, "velmora: cannot read the script \"%s\" (not a readable file)\n",
                    host::printable(options.script));
    std::string error;
    auto parsed = host::parseScript(*text, &error);
    if (!parsed) return fail(2, "velmora: %s\n", options.script + ":" + error);
    script = std::move(*parsed);
    return std::nullopt;
}

// Refuses a run that cannot start: nothing to play headless, no display for a window, no art pack.
Failure checkStart(const host::Options& options) {
    if (options.headless && options.script.empty() && options.monkey == 0)
        return fail(2, "velmora: %s\n", "a headless run needs --script FILE or --monkey N");
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER"))
        return fail(
            1, "velmora: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); %s\n",
            kHeadlessHint);
    if (const auto problem = host::assetFolderProblem(options.assetDirs))
        return fail(2, "velmora: %s\n", *problem);
    return std::nullopt;
}

// The writable directory (settings, saved images) and the asset search path, with the settings stored there.
Failure openFolders(const host::Options& options, petal::Engine& engine) {
    const std::string dataDir =
        options.dataDir.empty() ? petal::FileSystem::defaultWritablePath() : options.dataDir;
    if (!engine.files().setWritablePath(dataDir))
        return fail(2, "velmora: cannot create the data folder \"%s\"\n", dataDir);
    if (const auto problem = host::dataFolderProblem(dataDir)) return fail(2, "velmora: %s\n", *problem);
    engine.files().setSearchPaths(options.assetDirs);
    engine.settings().reload();
    return std::nullopt;
}

// The GL context: off-screen for a headless run, else a window (then `window` points at it).
Failure openDisplay(const host::Options& options, const petal::GLContextAttributes& attributes,
                    std::unique_ptr<petal::GLContext>& context, petal::SdlWindowContext*& window) {
    std::string why;
    if (options.headless) {
        context = petal::EglContext::create(options.width, options.height, attributes);
        if (!context) return fail(1, "velmora: %s\n", "no off-screen GL context");
        return std::nullopt;
    }
    auto opened = host::openWindow(options, attributes, &why);
    window = opened.get();
    context = std::move(opened);
    if (!context) return fail(1, "velmora: %s\n", why + "; " + kHeadlessHint);
    return std::nullopt;
}

// The host's side: its methods and ad simulations, the grown-up gate in front of links, and where kept
// photos go.
std::unique_ptr<host::HostActivity> startActivity(const host::Options& options, uint32_t seed, bool windowed,
                                                  velmora::plugins::DesktopPlugins& plugins) {
    auto activity = std::make_unique<host::HostActivity>();
    activity->install();
    activity->setPlugins(&plugins);
    // Links pass the grown-up gate first; then, in a window, they reach the browser, while headless runs only
    // record them.
    activity->gate().seed(seed);
    activity->gate().setEnabled(!options.noGate);
    petal::UrlOpener::install(std::make_shared<host::GatedUrlOpener>(
        activity->gate(),
        std::make_shared<host::Links>(windowed ? std::make_shared<petal::DesktopUrlOpener>() : nullptr)));
    // A headless run never writes into the user's own pictures.
    if (!options.picturesDir.empty()) {
        activity->setPicturesFolder(options.picturesDir);
    } else if (options.headless) {
        activity->setPicturesFolder(petal::engine().files().getWritablePath() + "/Pictures");
    }
    activity->removeStaleCopies();
    return activity;
}

// Launches the game and plays it: the script, the monkey, or a person at the window.
int play(const host::Options& options, const std::vector<host::Command>& script, uint32_t seed,
         GameApplication& app, petal::Renderer& renderer, petal::SdlWindowContext* window,
         host::HostActivity& activity, velmora::plugins::DesktopPlugins& plugins) {
    std::unique_ptr<host::Watchdog> watchdog;
    if (options.monkey > 0 || !options.script.empty())
        watchdog = std::make_unique<host::Watchdog>(kHangSeconds);
    if (!app.applicationDidFinishLaunching()) return 1;
    // The named scene takes over from the splash at the first frame.
    if (!options.startScene.empty())
        petal::engine().director().replaceScene(host::startSceneFactory(options.startScene)());
    host::Runner runner(options, renderer, window, activity, plugins, watchdog.get());
    if (!options.script.empty()) return runner.runScript(script);
    if (options.monkey > 0) return runner.runMonkey(options.monkey, seed);
    return runner.runInteractive();
}

int run(const host::Options& options) {
    std::vector<host::Command> script;
    if (const Failure failed = readScript(options, script)) return *failed;
    if (const Failure failed = checkStart(options)) return *failed;

    // Made before the engine and dropped after it: its scenes, textures and programs hold GL names.
    std::unique_ptr<petal::GLContext> context;
    std::unique_ptr<petal::Renderer> renderer;
    petal::Engine engine;
    if (const Failure failed = openFolders(options, engine)) return *failed;
    const uint32_t seed =
        options.seed ? *options.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    petal::seedRandom(seed);

    GameApplication app;
    app.initGLContextAttrs();
    petal::SdlWindowContext* window = nullptr;
    if (const Failure failed =
            openDisplay(options, host::contextAttributes(app.getGLContextAttrs()), context, window))
        return *failed;
    // The device: as --window says, or the window's own size. A window shows every frame that changed; a
    // headless run draws only what a shot reads.
    renderer = std::make_unique<petal::Renderer>(*context);
    host::attachRenderer(engine, *renderer,
                         petal::Size(float(context->framebufferWidth()), float(context->framebufferHeight())),
                         options.drawEveryFrame);
    engine.director().setDrawWhenChanged(!options.headless);
    if (window) engine.audio().setBackend(std::make_shared<petal::SdlMixerAudioBackend>());

    auto& plugins = *velmora::plugins::DesktopPlugins::getInstance();
    auto activity = startActivity(options, seed, window != nullptr, plugins);
    const int status = play(options, script, seed, app, *renderer, window, *activity, plugins);

    // Closing the window ends the run here too: the settings are written once more on the way out. The
    // scenes end before the host's side they may call; the engine goes before the context.
    (void)engine.settings().flush();
    engine.director().reset();
    petal::UrlOpener::install(nullptr);  // the gated opener refers to the activity's gate
    activity.reset();
    host::releaseDialogArt();
    petal::setPlatformClock({});
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocks of 128 KiB and more (decoded images, the GL driver's texture storage) go back to the system
    // when freed. By default the first such free raises the threshold, later ones stay in the heap, and a
    // scene's images stay resident long after it is gone.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::string error;
    const auto options = host::parseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    const int status = options->playSound.empty() ? run(*options) : playSound(*options);
    // After the window and the audio device are gone: SDL's own services (its D-Bus connection) end here.
    SDL_Quit();
    return status;
}
