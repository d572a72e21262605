// velmora: the game on the desktop, in an SDL2 window or headless, played by a person, a script or the
// monkey.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
    auto* files = &petal::engine().files();
    files->setSearchPaths(options.assetDirs);
    const std::string path = files->fullPathForFilename(options.playSound);
    if (path.empty() || !files->isFileExist(path)) {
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

int run(const host::Options& options) {
    std::vector<host::Command> script;
    if (!options.script.empty()) {
        const auto text = host::readFile(options.script);
        if (!text) {
            std::fprintf(stderr, "velmora: cannot read the script \"%s\" (not a readable file)\n",
                         host::printable(options.script).c_str());
            return 2;
        }
        std::string error;
        auto parsed = host::parseScript(*text, &error);
        if (!parsed) {
            std::fprintf(stderr, "velmora: %s:%s\n", options.script.c_str(), error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }
    if (options.headless && options.script.empty() && options.monkey == 0) {
        std::fprintf(stderr, "velmora: a headless run needs --script FILE or --monkey N\n");
        return 2;
    }

    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(
            stderr,
            "velmora: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); %s\n",
            kHeadlessHint);
        return 1;
    }
    if (const auto problem = host::assetFolderProblem(options.assetDirs)) {
        std::fprintf(stderr, "velmora: %s\n", problem->c_str());
        return 2;
    }

    auto* files = &petal::engine().files();
    const std::string dataDir =
        options.dataDir.empty() ? petal::FileSystem::defaultWritablePath() : options.dataDir;
    if (!files->setWritablePath(dataDir)) {
        std::fprintf(stderr, "velmora: cannot create the data folder \"%s\"\n", dataDir.c_str());
        return 2;
    }
    if (const auto problem = host::dataFolderProblem(dataDir)) {
        std::fprintf(stderr, "velmora: %s\n", problem->c_str());
        return 2;
    }
    files->setSearchPaths(options.assetDirs);
    petal::engine().settings().reload();

    const uint32_t seed =
        options.seed ? *options.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    petal::seedRandom(seed);

    GameApplication app;
    app.initGLContextAttrs();
    const petal::GLContextAttributes attributes = host::contextAttributes(app.getGLContextAttrs());

    std::unique_ptr<petal::GLContext> context;
    petal::SdlWindowContext* window = nullptr;
    std::string why;
    if (options.headless) {
        context = petal::EglContext::create(options.width, options.height, attributes);
    } else {
        auto w = host::openWindow(options, attributes, &why);
        window = w.get();
        context = std::move(w);
    }
    if (!context) {
        if (options.headless) {
            std::fprintf(stderr, "velmora: no off-screen GL context\n");
        } else {
            std::fprintf(stderr, "velmora: %s; %s\n", why.c_str(), kHeadlessHint);
        }
        return 1;
    }

    petal::Director& director = petal::engine().director();
    // The device: as --window says, or the window's own size.
    director.setFrameSize(
        petal::Size(float(context->framebufferWidth()), float(context->framebufferHeight())));
    auto renderer = std::make_unique<petal::Renderer>(*context);
    director.setRenderer(renderer.get());
    // A window shows every frame that changed; a headless run draws only what a shot reads.
    director.setDrawEveryFrame(options.drawEveryFrame);
    director.setDrawWhenChanged(!options.headless);
    // Everything the platform records carries the game's clock, so dumps match script time.
    petal::setPlatformClock([] { return petal::engine().director().getTotalTime(); });
    if (window) petal::engine().audio().setBackend(std::make_shared<petal::SdlMixerAudioBackend>());

    auto* plugins = velmora::plugins::DesktopPlugins::getInstance();
    auto activity = std::make_unique<host::HostActivity>();
    activity->install();
    activity->setPlugins(plugins);
    // Links pass the grown-up gate first; then, in a window, they reach the browser, while headless runs only
    // record them.
    activity->gate().seed(seed);
    activity->gate().setEnabled(!options.noGate);
    petal::UrlOpener::install(std::make_shared<host::GatedUrlOpener>(
        activity->gate(),
        std::make_shared<host::Links>(window ? std::make_shared<petal::DesktopUrlOpener>() : nullptr)));
    // A headless run never writes into the user's own pictures.
    if (!options.picturesDir.empty()) {
        activity->setPicturesFolder(options.picturesDir);
    } else if (options.headless) {
        activity->setPicturesFolder(petal::engine().files().getWritablePath() + "/Pictures");
    }
    activity->removeStaleCopies();

    std::unique_ptr<host::Watchdog> watchdog;
    if (options.monkey > 0 || !options.script.empty())
        watchdog = std::make_unique<host::Watchdog>(kHangSeconds);

    int status = 1;
    if (app.applicationDidFinishLaunching()) {
        // The named scene takes over from the splash at the first frame.
        if (!options.startScene.empty()) director.replaceScene(host::startSceneFactory(options.startScene)());
        host::Runner runner(options, *renderer, window, *activity, *plugins, watchdog.get());
        if (!options.script.empty()) {
            status = runner.runScript(script);
        } else if (options.monkey > 0) {
            status = runner.runMonkey(options.monkey, seed);
        } else {
            status = runner.runInteractive();
        }
    }
    watchdog.reset();
    // Closing the window ends the run here too: the settings are written once more on the way out.
    (void)petal::engine().settings().flush();

    // Scenes and textures go before the context whose GL names they hold.
    director.reset();
    director.setRenderer(nullptr);
    petal::UrlOpener::install(nullptr);  // the gated opener refers to the activity's gate
    activity.reset();
    host::releaseDialogArt();
    petal::engine().textures().removeAllTextures();
    petal::engine().programs().reset();
    renderer.reset();
    context.reset();
    petal::setPlatformClock({});
    return status;
}

}  // namespace

int main(int argc, char** argv) {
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
