// velmora in the page: the game on the page's canvas, driven by the browser's frames, or a script played
// through as `--script` plays it (index.html?script=NAME&seed=N&window=WxH). The page's JavaScript
// (web/page.js) passes the arguments, mounts the saves and fetches the script before main runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameApplication.h"
#include "engine/base/random.h"
#include "engine/platform/application.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_system.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/web_audio_backend.h"
#include "engine/platform/web_url_opener.h"
#include "engine/render/renderer.h"
#include "engine/render/web_gl_context.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "host/engine_start.h"
#include "host/host_activity.h"
#include "host/launch_support.h"
#include "host/options.h"
#include "host/runner.h"
#include "host/script.h"
#include "host/start_checks.h"
#include "host/start_scene.h"
#include "host/state_dump.h"
#include "plugins/desktop_plugins.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr std::string_view kScripts = "/scripts/";

// The page's side of the run (web/page.js): a message in the page, the scene for tests, the share.
EM_JS(void, velmoraShowProblem, (const char* text), { Module.velmoraShowProblem(UTF8ToString(text)); });
EM_JS(void, velmoraScriptEnded, (int status), { Module.velmoraScriptEnded(status); });
EM_JS(void, velmoraGameEnded, (), { Module.velmoraGameEnded(); });
EM_JS(void, velmoraSceneIs, (const char* name), { Module.velmoraSceneIs(UTF8ToString(name)); });
EM_JS(void, velmoraFrame, (), { Module.velmoraFrame(); });
EM_JS(int, velmoraLevelsReady, (), { return Module.velmoraLevelsReady() ? 1 : 0; });
EM_JS(void, velmoraLevelsWait, (), { Module.velmoraLevelsWait(); });
EM_JS(void, velmoraShare, (const char* photo), { Module.velmoraShare(UTF8ToString(photo)); });
EM_JS(void, velmoraDownload, (const char* photo), { Module.velmoraDownload(UTF8ToString(photo)); });

// Everything a run holds, alive for as long as the page runs the game.
struct Page {
    host::Options options;
    // The engine comes after the context and renderer and before the game, so it goes after the game and
    // before the context whose GL names its scenes, textures and programs hold, as on the desktop.
    std::unique_ptr<petal::WebGLContext> context;
    std::unique_ptr<petal::Renderer> renderer;
    petal::Engine engine;
    GameApplication app;
    std::shared_ptr<petal::WebAudioBackend> audio;
    std::unique_ptr<host::HostActivity> activity;
    std::unique_ptr<host::Runner> runner;
    double lastFrame = 0;
    std::string scene;
    // The touch in progress: the first finger, or the mouse; further fingers are ignored, as on the phone.
    long touchId = -1;
    bool mouseDown = false;
};

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// A point on the canvas (CSS pixels from its top left) in design units; the canvas shows the whole frame,
// the bars around it are the page's.
petal::Vec2 toDesign(long x, long y) {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const petal::Size frame = petal::engine().director().getFrameSize();
    const float fx = std::clamp(float(x / std::max(1.0, cssW)), 0.0f, 1.0f);
    const float fy = std::clamp(float(y / std::max(1.0, cssH)), 0.0f, 1.0f);
    return petal::engine().director().convertToGL({fx * frame.width, fy * frame.height});
}

// The level map starts a level only once the levels' art has arrived (the page fetches it after the first
// frame); until then a touch there says so and goes no further.
bool levelsWait(const Page& page) {
    if (page.scene != "LevelScreen" || velmoraLevelsReady()) return false;
    velmoraLevelsWait();
    return true;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& page = *static_cast<Page*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const petal::Vec2 p = toDesign(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (page.touchId >= 0 || page.mouseDown || levelsWait(page)) continue;
            page.touchId = t.identifier;
            page.runner->touchDown(p);
        } else if (t.identifier == page.touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                page.runner->touchMove(p);
            } else {
                page.touchId = -1;
                page.runner->touchUp(p);
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& page = *static_cast<Page*>(data);
    if (e->button != 0 || page.touchId >= 0) return EM_FALSE;
    const petal::Vec2 p = toDesign(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (levelsWait(page)) return EM_TRUE;
        page.mouseDown = true;
        page.runner->touchDown(p);
    } else if (!page.mouseDown) {
        return EM_FALSE;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        page.runner->touchMove(p);
    } else {
        page.mouseDown = false;
        page.runner->touchUp(p);
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* data) {
    const std::string key = e->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    static_cast<Page*>(data)->runner->backKey();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto& page = *static_cast<Page*>(data);
    if (e->hidden) {
        petal::Application::getInstance()->applicationDidEnterBackground();
        page.audio->suspend(true);
    } else {
        page.audio->suspend(false);
        petal::Application::getInstance()->applicationWillEnterForeground();
        page.lastFrame = nowSeconds();  // the hidden time is not played
    }
    return EM_FALSE;
}

void tick(void* data) {
    auto& page = *static_cast<Page*>(data);
    const double now = nowSeconds();
    const float dt = float(std::clamp(now - page.lastFrame, 0.0, 0.1));
    page.lastFrame = now;
    page.runner->frame(dt);
    velmoraFrame();
    const std::string scene = host::sceneLayerClass(petal::engine().director().getRunningScene());
    if (scene != page.scene) {
        page.scene = scene;
        velmoraSceneIs(scene.c_str());
    }
    if (page.activity->quitRequested()) {
        emscripten_cancel_main_loop();
        (void)petal::engine().settings().flush();
        velmoraGameEnded();
    }
}

void listen(Page& page) {
    emscripten_set_touchstart_callback(kCanvas, &page, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, &page, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, &page, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, &page, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, &page, EM_TRUE, onMouse);
    // Moves and the release count wherever the pointer is, as a held finger would.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, onMouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(&page, EM_TRUE, onVisibility);
}

// Returns the exit status; the game itself goes on in the browser's frames and returns 0 at once.
int start(Page& page, char** argv, int argc) {
    std::string error;
    auto options = host::parseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 2;
    }
    page.options = *options;
    const host::Options& o = page.options;

    std::vector<host::Command> script;
    if (!o.script.empty()) {
        const auto text = host::readFile(o.script);
        if (!text) {
            // page.js fetched the script NAME of the address into /scripts/NAME, if there was one.
            const std::string name =
                o.script.rfind(kScripts, 0) == 0 ? o.script.substr(kScripts.size()) : o.script;
            std::fprintf(stderr, "velmora: no script \"%s\" beside the page\n", name.c_str());
            return 2;
        }
        auto parsed = host::parseScript(*text, &error);
        if (!parsed) {
            std::fprintf(stderr, "velmora: %s:%s\n", o.script.c_str(), error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }
    if (const auto problem = host::assetFolderProblem(o.assetDirs)) {
        std::fprintf(stderr, "velmora: %s\n", problem->c_str());
        return 2;
    }
    auto* files = &petal::engine().files();
    if (!files->setWritablePath(o.dataDir)) {
        std::fprintf(stderr, "velmora: cannot use the data folder \"%s\"\n", o.dataDir.c_str());
        return 2;
    }
    files->setSearchPaths(o.assetDirs);
    petal::engine().settings().reload();
    petal::seedRandom(o.seed ? *o.seed
                             : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    page.app.initGLContextAttrs();
    std::string why;
    page.context = petal::WebGLContext::create(kCanvas, o.width, o.height,
                                               host::contextAttributes(page.app.getGLContextAttrs()), &why);
    if (!page.context) {
        std::fprintf(stderr, "velmora: %s\n", why.c_str());
        velmoraShowProblem("no-webgl");
        return 1;
    }
    page.renderer = std::make_unique<petal::Renderer>(*page.context);
    // A script draws only the frames its shots read, as a headless run does; the game draws every frame.
    host::attachRenderer(page.engine, *page.renderer, petal::Size(float(o.width), float(o.height)),
                         script.empty() || o.drawEveryFrame);

    auto* plugins = velmora::plugins::DesktopPlugins::getInstance();
    page.activity = std::make_unique<host::HostActivity>();
    page.activity->install();
    page.activity->setPlugins(plugins);
    // Links pass the host's grown-up gate first, as on the desktop.
    page.activity->gate().seed(
        o.seed ? *o.seed : uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    page.activity->gate().setEnabled(!o.noGate);
    if (script.empty()) {
        page.audio = std::make_shared<petal::WebAudioBackend>();
        petal::engine().audio().setBackend(page.audio);
        petal::UrlOpener::install(std::make_shared<host::GatedUrlOpener>(
            page.activity->gate(), std::make_shared<petal::WebUrlOpener>()));
        page.activity->setPhotoSharer([](const std::string& photo) { velmoraShare(photo.c_str()); });
        page.activity->setPhotoKeeper([](const std::string& photo) { velmoraDownload(photo.c_str()); });
    } else {
        petal::UrlOpener::install(std::make_shared<host::GatedUrlOpener>(page.activity->gate(), nullptr));
        page.activity->setPicturesFolder(o.dataDir + "/Pictures");
    }
    if (!page.app.applicationDidFinishLaunching()) return 1;
    // The named scene takes over from the splash at the first frame.
    if (!o.startScene.empty()) page.engine.director().replaceScene(host::startSceneFactory(o.startScene)());
    page.runner = std::make_unique<host::Runner>(page.options, *page.renderer, nullptr, *page.activity,
                                                 *plugins, nullptr);
    if (!script.empty()) {
        const int status = page.runner->runScript(script);
        (void)petal::engine().settings().flush();
        return status;
    }
    listen(page);
    page.lastFrame = nowSeconds();
    emscripten_set_main_loop_arg(tick, &page, 0, EM_FALSE);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    static Page page;  // the game outlives main: the browser's frames drive it
    // Relative names of `shot` and `dump` land in /out.
    if (::chdir("/out") != 0) std::perror("velmora: /out");
    const int status = start(page, argv, argc);
    const bool scripted = !page.options.script.empty() || status != 0;
    if (scripted) velmoraScriptEnded(status);
    return status;
}
