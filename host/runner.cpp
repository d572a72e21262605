// The frame loop of scripted, monkey and interactive runs.
#include "host/runner.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "engine/platform/application.h"
#include "engine/platform/host_bridge.h"
#include "engine/render/pending_saves.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_window_context.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "host/frame_stats.h"
#include "host/host_activity.h"
#include "host/monkey_aims.h"
#include "host/monkey_events.h"
#include "host/native_keys.h"
#include "host/state_dump.h"
#include "host/watchdog.h"
#include "plugins/desktop_plugins.h"
#include "state/SharedState.h"

namespace host {
namespace {

petal::Director& director() {
    return petal::engine().director();
}

// A steady clock does not jump when the system time is set. Only differences between two readings
// mean anything.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// An absolute file name overrides the folder, and an empty folder leaves the name relative to the
// working directory.
std::string inDir(const std::string& dir, const std::string& file) {
    if (dir.empty() || std::filesystem::path(file).is_absolute()) return file;
    return (std::filesystem::path(dir) / file).string();
}

bool makeParent(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // The error code decides, not the return value: create_directories also returns false when the
    // folder already exists.
    return !ec;
}

// Whether runScript steps at least one frame for the command. The rounding must match the one in
// advance(): at 1/60 s a wait of 0.005 s is 0.3 frames, rounds to none and so cannot draw for a
// shot.
bool stepsFrames(const Command& c, float dt) {
    using K = Command::Kind;
    return c.kind == K::Tap || c.kind == K::Drag || (c.kind == K::Wait && std::lround(c.numbers[0] / dt) > 0);
}

// Entry i: whether a shot comes after command i - 1 (entry 0: after the launch frame) before any frame is
// stepped, so that the frame stepped last then must draw the window.
std::vector<bool> shotBeforeNextFrame(const std::vector<Command>& commands, float dt) {
    // One entry more than there are commands. The last stays false, because nothing follows the
    // final command.
    std::vector<bool> wanted(commands.size() + 1, false);
    // Filled from the back, since an entry depends on the next one. For tap, dump, shot: entry 2
    // is true for the shot, entry 1 is true because a dump steps no frame, and entry 0 is false
    // because the tap steps its own. So the tap's frame is drawn and the launch frame need not be.
    for (size_t i = commands.size(); i-- > 0;) {
        const Command& c = commands[i];
        wanted[i] = c.kind == Command::Kind::Shot || (!stepsFrames(c, dt) && wanted[i + 1]);
    }
    return wanted;
}

}  // namespace

Runner::Runner(const Options& options, petal::Renderer& renderer, petal::SdlWindowContext* window,
               HostActivity& activity, velmora::plugins::DesktopPlugins& ads, Watchdog* watchdog)
    : options_(options),
      renderer_(renderer),
      window_(window),
      activity_(activity),
      ads_(ads),
      watchdog_(watchdog) {
    // Failing to open the statistics is reported but does not stop the run; frame() then skips
    // them.
    if (!options.frameStats.empty()) {
        frameStats_ = FrameStats::open(options.frameStats, renderer);
        if (!frameStats_)
            std::fprintf(stderr, "velmora: cannot write the frame stats \"%s\"\n",
                         options.frameStats.c_str());
    }
}

Runner::~Runner() = default;

// One step of everything, shared by all kinds of run. Ads and host activity tick before the
// director, so what they change is already in place when the game steps.
void Runner::frame(float dt) {
    ads_.tick(dt);
    activity_.tick(dt);
    // A step may draw nothing, for instance in a headless run between shots. Comparing the counter
    // around it shows whether there is a new picture to present.
    const unsigned long drawn = director().getDrawnFrameCount();
    director().step(dt);
    if (director().getDrawnFrameCount() != drawn) renderer_.context().present();
    if (frameStats_) frameStats_->afterFrame();
    if (watchdog_) watchdog_->beat();
    if (window_ && !interactive_) {
        // Scripts and the monkey in a window run at the fixed dt, paced to the wall clock so they can be
        // watched.
        const double now = wallSeconds();
        if (pacedUntil_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(pacedUntil_ - now));
        // Taking the later of the two times drops any delay instead of catching up: if a frame was
        // due at 10.0 s but it is already 10.5 s, the next is due one dt after 10.5 s, not in a
        // rush of short frames.
        pacedUntil_ = std::max(now, pacedUntil_) + dt;
    }
}

// Steps whole frames of kDt, rounded to the nearest, so a very short time may step none. It
// returns early once the run has ended.
void Runner::advance(double seconds) {
    const long frames = std::lround(seconds / kDt);
    for (long i = 0; i < frames && !ended(); ++i) {
        // Events are handled before every frame; otherwise closing the window would go unnoticed
        // during a long wait.
        if (window_ && !pumpWindowEvents()) return;
        commandFrame(i == frames - 1);
    }
}

// Asks for a drawn picture only on a command's last frame, and only if runScript found that a shot
// reads it. The request has to come before the step it is meant for.
void Runner::commandFrame(bool lastOfCommand) {
    if (lastOfCommand && shotFollows_) director().requestDraw();
    frame(kDt);
}

bool Runner::ended() const {
    return activity_.quitRequested() || windowClosed_;
}

// The dispatcher takes window pixels with y running down, while scripts and the monkey use design
// units with y running up. With a frame of 1080x2340 and a visible size of 540x1170, (100, 170)
// becomes (200, 2000).
petal::Vec2 Runner::toWindow(petal::Vec2 p) const {
    // The inverse of the director's convertToGL.
    const petal::Size frame = director().getFrameSize(), visible = director().getVisibleSize();
    return {p.x * frame.width / visible.width, frame.height - p.y * frame.height / visible.height};
}

void Runner::touchDown(petal::Vec2 p) {
    // There is a single touch. One still held is ended first, so every begin the receivers see is
    // matched by an end.
    if (touchDown_) touchUp(p);
    touchDown_ = true;
    // The host's own panels are asked first. Whoever takes the begin also gets the moves and the
    // end, even if a panel opens or closes in between.
    touchToHost_ = activity_.touchBegan(p);
    if (!touchToHost_) director().getEventDispatcher().dispatchTouchBegan(0, toWindow(p));
}

void Runner::touchMove(petal::Vec2 p) {
    // A move without a touch is dropped, which also covers mouse motion whose press was never
    // seen.
    if (!touchDown_) return;
    if (touchToHost_) {
        activity_.touchMoved(p);
    } else {
        director().getEventDispatcher().dispatchTouchMoved(0, toWindow(p));
    }
}

void Runner::touchUp(petal::Vec2 p) {
    // An end without a begin is ignored, so a stray "up" in a script does nothing.
    if (!touchDown_) return;
    touchDown_ = false;
    if (touchToHost_) {
        activity_.touchEnded(p);
    } else {
        director().getEventDispatcher().dispatchTouchEnded(0, toWindow(p));
    }
}

void Runner::backKey() {
    // The host gets the key first; the game sees it only if the host did not use it.
    if (!activity_.backKey()) director().getEventDispatcher().dispatchKeyReleased(petal::KeyCode::Back);
}

void Runner::setInBackground(bool background) {
    // Several window events can report the same change, such as minimized and hidden. Only a real
    // change reaches the application, so its two callbacks alternate.
    if (background == inBackground_) return;
    inBackground_ = background;
    auto* app = petal::Application::getInstance();
    if (background) {
        app->applicationDidEnterBackground();
    } else {
        app->applicationWillEnterForeground();
        // The window may have lost its picture while hidden, so one is drawn even if the scene has
        // not changed.
        director().requestDraw();
    }
}

// Creates missing folders below the shots folder. The caller turns false into exit status 2.
bool Runner::saveShot(const std::string& file) {
    const std::string path = inDir(options_.shotsDir, file);
    if (!makeParent(path) || !renderer_.saveScreenshot(path)) {
        std::fprintf(stderr, "velmora: cannot write the screenshot \"%s\"\n", path.c_str());
        return false;
    }
    return true;
}

bool Runner::writeDump(const std::string& file) {
    // Image saves finish first: the file list must not depend on how fast the encoder threads were.
    petal::engine().saves().waitAll();
    nlohmann::json state = stateDump(ads_);
    state["keptPhotos"] = activity_.keptPhotos();
    nlohmann::json gate = nlohmann::json::array();
    for (const GrownUpGate::Record& r : activity_.gate().records())
        gate.push_back({{"what", r.what}, {"time", r.time}, {"result", r.result}});
    state["grownUpGate"] = std::move(gate);
    const std::string text = state.dump(2) + "\n";
    if (file == "-") {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream out;
    // If the folder cannot be made the stream stays closed, and the write below then fails like
    // any other.
    if (makeParent(file)) out.open(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing comes before the check, since buffered text may fail to reach the disk only at this
    // point.
    out.close();
    if (!out) {
        std::fprintf(stderr, "velmora: cannot write the dump \"%s\"\n", file.c_str());
        return false;
    }
    return true;
}

int Runner::runScript(const std::vector<Command>& commands) {
    using K = Command::Kind;
    // Status 1 means that the run was not in the state the script relied on; status 2 means that a
    // command could not be carried out, such as an unknown name or an unwritable file.
    auto fail = [](const Command& c, const std::string& why, int status) {
        std::fprintf(stderr, "velmora: script line %d: %s\n", c.line, why.c_str());
        return status;
    };
    // Headless runs draw only the frames a shot reads: the one stepped last before it.
    const std::vector<bool> shotNext = shotBeforeNextFrame(commands, kDt);
    // The first frame shows the launch scene, so a shot at once shows it.
    shotFollows_ = shotNext[0];
    commandFrame(true);
    std::string scene;  // the running scene's class, printed as it changes so a long run shows progress
    auto noteScene = [&] {
        const std::string now = sceneLayerClass(director().getRunningScene());
        if (now == scene) return;
        scene = now;
        std::printf("velmora: %6.1f s  %s\n", director().getTotalTime(), scene.c_str());
        std::fflush(stdout);
    };
    for (size_t index = 0; index < commands.size(); ++index) {
        // A quit by the game or a closed window skips the remaining commands and still gives
        // status 0.
        if (ended()) break;
        const Command& c = commands[index];
        noteScene();
        const auto& n = c.numbers;
        // The offset of one is there because entry 0 belongs to the launch frame.
        shotFollows_ = shotNext[index + 1];
        switch (c.kind) {
            case K::Wait:
                advance(n[0]);
                break;
            case K::Tap:
                touchDown({n[0], n[1]});
                // The frame between down and up lets the game step once with the touch held.
                commandFrame(true);
                touchUp({n[0], n[1]});
                break;
            case K::Down:
                touchDown({n[0], n[1]});
                // No frame is stepped here; the game goes on with the touch held only at the next
                // command that steps.
                break;
            case K::Move:
                touchMove({n[0], n[1]});
                break;
            case K::Up:
                touchUp({n[0], n[1]});
                break;
            case K::Drag: {
                const petal::Vec2 a{n[0], n[1]}, b{n[2], n[3]};
                // At least one frame, so a drag of 0 s still moves to its end point and does not
                // divide by zero below.
                const long frames = std::max(1L, std::lround(n[4] / kDt));
                touchDown(a);
                for (long i = 1; i <= frames; ++i) {
                    // The frame comes before the move, so the first one runs with the touch still
                    // at the start. The last move has a factor of 1 and lands on b, where the
                    // touch is then lifted.
                    commandFrame(i == frames);
                    touchMove(a.lerp(b, float(i) / float(frames)));
                }
                touchUp(b);
                break;
            }
            case K::KeyBack:
                backKey();
                break;
            case K::Host:
                if (!petal::engine().hostBridge().callNative(AppActivityPath1, c.text)) {
                    return fail(c, "no native callback \"" + c.text + "\"", 2);
                }
                break;
            case K::Ads:
                // rfind with position 0 is a prefix test: names beginning with "host-" go to the
                // host's own ad, all others to the ad plugins.
                if (!(c.text.rfind("host-", 0) == 0 ? activity_.set(c.text, c.value)
                                                    : ads_.set(c.text, c.value)))
                    return fail(c, "no ads setting " + c.text + " = " + c.value, 2);
                break;
            case K::Answer:
                if (!activity_.answerExitDialog(c.text == "yes")) {
                    return fail(c, "no exit confirmation to answer", 1);
                }
                break;
            case K::Gate:
                // With the gate switched off the command does nothing, so the same script also
                // runs under --no-gate.
                if (activity_.gate().isEnabled() && !activity_.gate().answer(c.text == "pass")) {
                    return fail(c, "no grown-up gate to answer", 1);
                }
                break;
            case K::Shot:
                if (!saveShot(c.text)) return 2;
                break;
            case K::Dump:
                if (!writeDump(c.text)) return 2;
                break;
            case K::ExpectScene: {
                const std::string actual = sceneLayerClass(director().getRunningScene());
                if (actual != c.text) return fail(c, "expected scene " + c.text + ", running " + actual, 1);
                break;
            }
            case K::Window:
                setInBackground(c.text == "hide");
                break;
            case K::Quit:
                return 0;
        }
    }
    return 0;
}

// The touch is lifted even if the run ends during the hold. The time should cover at least one
// frame, or down and up fall into the same one.
void Runner::press(petal::Vec2 p, double seconds) {
    touchDown(p);
    advance(seconds);
    touchUp(p);
}

// Moves along two straight legs, each taking half of the frames. With 4 frames the touch is
// halfway to via after the first, at via after the second and at the end after the fourth.
void Runner::drag(petal::Vec2 from, petal::Vec2 via, petal::Vec2 to, long frames) {
    touchDown(from);
    for (long i = 1; i <= frames && !ended(); ++i) {
        frame(kDt);
        const float t = float(i) / float(frames);
        touchMove(t < 0.5f ? from.lerp(via, t * 2) : via.lerp(to, t * 2 - 1));
    }
    touchUp(to);
}

// All choices are drawn from one generator, so adding, removing or reordering a draw changes
// everything that follows for a given seed.
int Runner::runMonkey(int events, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto inside = [&](const petal::Rect& r) {
        return petal::Vec2{uniform(r.minX(), r.maxX()), uniform(r.minY(), r.maxY())};
    };
    // The list must not be empty, or the range would run from 0 to -1. Callers test for that
    // first, and a host call without names becomes a wait.
    auto anyOf = [&](const auto& items) -> const auto& {
        return items[size_t(chance(0, int(items.size()) - 1))];
    };
    // Adding kDt guarantees that a tap is held for at least one frame.
    auto tapHold = [&] { return uniform(0.0f, 0.15f) + kDt; };
    // Draws in a fixed order (not as arguments of one call), so a seed plays the same with any compiler.
    auto tapIn = [&](const petal::Rect& r) {
        const petal::Vec2 p = inside(r);
        press(p, tapHold());
    };
    const std::vector<std::string> natives = petal::engine().hostBridge().nativeNames(AppActivityPath1);

    // Aimed at what the running scene offers to touch; false when it offers nothing of the kind rolled.
    auto aimed = [&](int roll) {
        using monkey::Aimed;
        // Looked up again for each aimed event, since the previous one may have moved things or
        // changed the scene.
        const MonkeyAims aims = findMonkeyAims(director().getRunningScene(), director().getOverlayNode(),
                                               director().getVisibleSize());
        // The roll is below kAimedShare, which is also the total of both tables. In an activity a
        // roll of 10 passes the 2 of BackKey, and the remaining 8 is under 22, so it is a
        // ToolDrag.
        const Aimed kind = aims.activity ? monkey::pick(monkey::kAimedInActivity, roll)
                                         : monkey::pick(monkey::kAimedElsewhere, roll);
        if (kind == Aimed::BackKey) {
            backKey();
        } else if (kind == Aimed::ToolDrag && !aims.toolIcons.empty()) {
            const petal::Vec2 from = anyOf(aims.toolIcons);
            const petal::Vec2 via = inside(aims.gameArea);
            const petal::Vec2 to = inside(aims.gameArea);
            drag(from, via, to, chance(10, 40));
        } else if (kind == Aimed::StandSwipe && aims.stand.size.width > 0) {
            const petal::Vec2 from{aims.stand.midX(), aims.stand.midY()};
            // Swipes 200 units left or right from the stand's middle, in only three frames.
            const petal::Vec2 to{from.x + (chance(0, 1) ? 200.f : -200.f), from.y};
            drag(from, from.lerp(to, 0.5f), to, 3);
            advance(uniform(0.3f, 1.1f));  // the strip settles
        } else if (kind == Aimed::NextTap && !aims.next.empty()) {
            tapIn(aims.next.front());
        } else if (kind == Aimed::ListEntryTap && !aims.listEntries.empty()) {
            tapIn(anyOf(aims.listEntries));
        } else if (!aims.sprites.empty()) {
            tapIn(anyOf(aims.sprites));
        } else {
            return false;
        }
        return true;
    };
    auto anywhere = [&] {
        using monkey::Anywhere;
        const petal::Size visible = director().getVisibleSize();
        auto point = [&] { return petal::Vec2{uniform(0, visible.width), uniform(0, visible.height)}; };
        // Needs a roll of its own: the caller's roll is either 60 or above or was already spent on
        // an aimed event, so it would not cover this table evenly.
        Anywhere kind = monkey::pick(monkey::kAnywhere, chance(0, 99));
        if (kind == Anywhere::HostCall && natives.empty()) kind = Anywhere::Wait;
        switch (kind) {
            case Anywhere::Tap: {
                const petal::Vec2 p = point();
                press(p, tapHold());
                break;
            }
            case Anywhere::Drag:
            case Anywhere::Flick: {  // a flick goes far and fast
                const petal::Vec2 a = point(), b = point();
                // With the midpoint as via, the two legs form one straight line.
                drag(a, a.lerp(b, 0.5f), b, kind == Anywhere::Flick ? chance(2, 6) : chance(10, 60));
                break;
            }
            case Anywhere::BackKey:
                backKey();
                break;
            case Anywhere::HostCall:
                petal::engine().hostBridge().callNative(AppActivityPath1, anyOf(natives));
                break;
            case Anywhere::Wait:
                advance(uniform(0.5f, 2.5f));
                break;
        }
    };

    // Steps once before the first event, so the director has run when the scene is first examined.
    frame(kDt);
    std::vector<std::pair<std::string, int>> visited;  // scene classes in the order first seen, events each
    // Looks the scene up by class name in a short list, which keeps the order of first visits for
    // the summary.
    auto noteScene = [&](int events) {
        const std::string scene = sceneLayerClass(director().getRunningScene());
        auto it =
            std::find_if(visited.begin(), visited.end(), [&](const auto& v) { return v.first == scene; });
        if (it == visited.end()) it = visited.insert(visited.end(), {scene, 0});
        it->second += events;
    };
    int sent = 0;
    for (; sent < events && !ended(); ++sent) {
        noteScene(1);
        // The exit dialog is always declined, or the run could end long before its events are used
        // up. This still counts as an event, so the loop ends even if the dialog keeps returning.
        if (activity_.isExitDialogShown()) {
            advance(0.2);
            activity_.answerExitDialog(false);
            continue;
        }
        const int roll = chance(0, 99);
        // Rolls from 60 up go anywhere without looking for aims; lower ones do so only when
        // aimed() finds nothing to touch.
        if (roll >= monkey::kAimedShare || !aimed(roll)) anywhere();
        // Leaves 2 to 20 frames for the game to react before the next event.
        advance(chance(2, 20) * kDt);
    }
    // Adds the scene that the last event led to, without counting an event for it.
    noteScene(0);
    std::string scenes;
    for (const auto& [scene, count] : visited)
        scenes += (scenes.empty() ? "" : ", ") + scene + " (" + std::to_string(count) + " events)";
    std::printf("monkey: %d events sent, %.1f s played, scenes visited: %s\n", sent,
                director().getTotalTime(), scenes.c_str());
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page has no SDL window: its host drives frames and input itself and passes no window.
bool Runner::pumpWindowEvents() {
    // True means that the window is not closed, so advance() carries on.
    return true;
}

int Runner::runInteractive() {
    return 0;
}
#else
// Empties the queue but acts only on window events: mouse and keyboard input is discarded and
// cannot disturb a script or the monkey.
bool Runner::pumpWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        windowEvent(e);
    return !windowClosed_;
}

void Runner::windowEvent(const SDL_Event& e) {
    // Only noted here; the loops notice it through ended() and finish in order.
    if (e.type == SDL_QUIT) windowClosed_ = true;
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setInBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setInBackground(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The frame follows the window: a new frame at the new size, or none in a window of nothing.
            windowHasArea_ = window_->windowResized();
            // A window without area needs no pictures, so drawing on change is switched off until
            // it has a size again.
            director().setDrawWhenChanged(windowHasArea_);
            if (windowHasArea_) director().requestDraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (windowHasArea_ && !inBackground_) renderer_.context().present();  // the last frame again
            break;
        default:
            break;
    }
}

// Runs in real time with a person's input until the game quits or the window closes. Without a
// window there is nothing to do.
int Runner::runInteractive() {
    if (!window_) return 0;
    auto toDesign = [&](int x, int y) {
        // The frame is shown letterboxed: a click on a bar lands on the nearest edge of the game.
        const petal::Rect shown = window_->shownRect();
        const petal::Size frameSize = director().getFrameSize();
        // With the picture starting at x = 100 and 400 wide, a click at 300 gives 0.5 and one at
        // 50 is clamped to 0. The minimum width of 1 avoids a division by zero.
        const float fx = std::clamp((float(x) - shown.minX()) / std::max(1.0f, shown.size.width), 0.0f, 1.0f);
        const float fy =
            std::clamp((float(y) - shown.minY()) / std::max(1.0f, shown.size.height), 0.0f, 1.0f);
        return director().convertToGL({fx * frameSize.width, fy * frameSize.height});
    };
    // Turns off the pacing in frame(), because this loop does its own waiting.
    interactive_ = true;
    double last = wallSeconds();
    while (!ended()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            windowEvent(e);
            switch (e.type) {
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) touchDown(toDesign(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    // Motion counts only while the left button is held, since a touch has no
                    // hovering.
                    if (e.motion.state & SDL_BUTTON_LMASK) touchMove(toDesign(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) touchUp(toDesign(e.button.x, e.button.y));
                    break;
                case SDL_KEYUP: {
                    const SDL_Keycode key = e.key.keysym.sym;
                    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE) {
                        backKey();
                    } else if (key == SDLK_F11) {
                        window_->toggleFullscreen();
                    } else if (key == SDLK_y || key == SDLK_n) {
                        activity_.answerExitDialog(key == SDLK_y);
                    } else {
                        for (const NativeKey& k : kNativeKeys) {
                            // SDL's key codes for printable characters are their ASCII values, so
                            // the digit can be compared directly.
                            if (key == SDL_Keycode(k.key)) {
                                petal::engine().hostBridge().callNative(AppActivityPath1, k.callback);
                            }
                        }
                    }
                    break;
                }
                default:
                    break;
            }
        }
        // The events just handled may have ended the run; no further frame is stepped then.
        if (ended()) break;
        if (inBackground_) {
            // Nothing runs in the background: sleep until the window comes back (or is closed).
            SDL_WaitEvent(nullptr);
            // Restarting the clock keeps the time spent asleep out of the next dt. The event that
            // woke the loop is still queued, as a null pointer leaves it there, and the poll above
            // handles it.
            last = wallSeconds();
            continue;
        }
        const double now = wallSeconds();
        // After a stall the game moves on by 0.1 s at most: a pause of 2 s does not make it jump 2
        // s ahead.
        const float dt = float(std::min(0.1, now - last));
        last = now;
        frame(dt);
        // Until the next frame is due the loop sleeps, woken early by input.
        const double spent = wallSeconds() - now;
        // Waits in whole milliseconds, rounded down: with a frame of 16.7 ms and 4 ms spent, that
        // is 12 ms. Waking a little early is harmless, since dt is measured.
        if (spent < kDt) SDL_WaitEventTimeout(nullptr, int((kDt - spent) * 1000));
    }
    return 0;
}

#endif

}  // namespace host
