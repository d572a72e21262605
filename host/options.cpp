// Parsing of the host's command line.
#include "host/options.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "host/native_keys.h"
#include "host/printable.h"
#include "host/start_checks.h"
#include "host/start_scene.h"

#ifndef VELMORA_GENERATED_ASSETS_DIR
#define VELMORA_GENERATED_ASSETS_DIR "assets"
#endif
#ifndef VELMORA_SOURCE_ASSETS_DIR
#define VELMORA_SOURCE_ASSETS_DIR "assets"
#endif
#ifndef VELMORA_INSTALLED_ASSETS_DIR
#define VELMORA_INSTALLED_ASSETS_DIR "../share/velmora"
#endif

namespace host {
namespace {

// An installed game's packs lie beside its executable's folder (bin/../share/velmora), wherever it was
// installed; a game run from the build tree reads the build's folders.
std::vector<std::string> defaultAssetDirs() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / VELMORA_INSTALLED_ASSETS_DIR).lexically_normal();
        if (fs::is_regular_file(installed / kArtPackProbe, ec)) return {installed.string()};
    }
    return {VELMORA_GENERATED_ASSETS_DIR, VELMORA_SOURCE_ASSETS_DIR};
}

bool parseSize(const std::string& text, int* w, int* h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    // The scenes draw into targets as large as the window in design units: beyond 1:4 that outgrows what a
    // GL driver takes, and the layout is meaningless anyway.
    if (a > 4 * b || b > 4 * a) return false;
    *w = int(a);
    *h = int(b);
    return true;
}

bool parseFloat(const std::string& text, float* out) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0') return false;
    *out = v;
    return true;
}

bool parseUnsigned(const std::string& text, unsigned long long max, unsigned long long* out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || v > max) return false;
    *out = v;
    return true;
}

std::string startSceneList() {
    std::string list;
    for (const std::string& name : startSceneNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string* error) {
    Options o;
    bool assetsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--window") {
            if (!value(&v)) return std::nullopt;
            o.deviceGiven = true;
            if (!parseSize(v, &o.width, &o.height)) {
                *error = "--window wants WxH in pixels, 16 to 8192 and at most 1:4, e.g. 1080x2340, not '" +
                         printable(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--zoom") {
            if (!value(&v)) return std::nullopt;
            float zoom = 0;
            if (!parseFloat(v, &zoom) || !(zoom > 0.01f && zoom <= 8.0f)) {
                *error = "--zoom wants a factor between 0.01 and 8, not '" + printable(v) + "'";
                return std::nullopt;
            }
            o.zoom = zoom;
        } else if (arg == "--data") {
            if (!value(&o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                *error = "--data wants a folder, not an empty name";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(&v)) return std::nullopt;
            if (!assetsGiven) o.assetDirs.clear();
            assetsGiven = true;
            o.assetDirs.push_back(v);
        } else if (arg == "--seed") {
            if (!value(&v)) return std::nullopt;
            unsigned long long n = 0;
            if (!parseUnsigned(v, 0xffffffffull, &n)) {
                *error = "--seed wants a whole number from 0 to 4294967295, not '" + printable(v) + "'";
                return std::nullopt;
            }
            o.seed = uint32_t(n);
        } else if (arg == "--script") {
            if (!value(&o.script)) return std::nullopt;
        } else if (arg == "--shots") {
            if (!value(&o.shotsDir)) return std::nullopt;
        } else if (arg == "--pictures") {
            if (!value(&o.picturesDir)) return std::nullopt;
        } else if (arg == "--monkey") {
            if (!value(&v)) return std::nullopt;
            unsigned long long n = 0;
            if (!parseUnsigned(v, 100000000ull, &n)) {
                *error = "--monkey wants a number of events, not '" + printable(v) + "'";
                return std::nullopt;
            }
            o.monkey = int(n);
        } else if (arg == "--play-sound") {
            if (!value(&o.playSound)) return std::nullopt;
        } else if (arg == "--start-scene") {
            if (!value(&o.startScene)) return std::nullopt;
            if (!startSceneFactory(o.startScene)) {
                *error = "--start-scene knows " + startSceneList() + ", not '" + o.startScene + "'";
                return std::nullopt;
            }
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--no-gate") {
            o.noGate = true;
        } else if (arg == "--frame-stats") {
            if (!value(&o.frameStats)) return std::nullopt;
        } else {
            *error = "unknown option '" + printable(arg) + "' (see --help)";
            return std::nullopt;
        }
    }
    if (!assetsGiven) o.assetDirs = defaultAssetDirs();
    return o;
}

std::string usageText() {
    std::ostringstream s;
    s << "usage: velmora [options]\n"
         "Runs the game in a window, or off-screen with --headless.\n\n"
         "options:\n"
         "  --headless        render into an off-screen buffer (no display needed); fixed 1/60 s frames\n"
         "  --window WxH      device size in pixels (default 1080x2340; in a window without it, the "
         "window's\n"
         "                    own size, so the frame is drawn at the size it is shown)\n"
         "  --zoom F          window size on the desktop relative to the device size (default: the largest\n"
         "                    window of the device's shape in nine tenths of the display's usable area)\n"
         "  --data DIR        writable directory: settings, saved images, logs (default "
         "~/.local/share/velmora)\n"
         "  --assets DIR      asset folder; may be repeated (default: ";
    const std::vector<std::string> assets = defaultAssetDirs();
    for (size_t i = 0; i < assets.size(); ++i)
        s << (i ? " then " : "") << assets[i];
    s << ")\n"
         "  --seed N          seed of the game's random numbers and of the monkey (default: from the clock)\n"
         "  --script FILE     play a script (commands below), then quit\n"
         "  --shots DIR       folder for the script's screenshots\n"
         "  --pictures DIR    where a shared photo is kept, in Velmora/ (default: $XDG_PICTURES_DIR, else "
         "~/Pictures;\n"
         "                    headless: Pictures/ in the writable directory)\n"
         "  --monkey N        send N seeded random events to whatever scene runs, then quit\n"
         "  --play-sound NAME play one sound of the pack (e.g. \"bubble pop.mp3\") on the audio device, then "
         "quit\n"
         "  --start-scene NAME  start in that scene after the launch, the state as a fresh install has it:\n"
         "                    "
      << startSceneList()
      << "\n"
         "  --draw-every-frame  headless: draw every frame, not only those a shot reads (for timing)\n"
         "  --no-gate         pages and the share sheet open without the grown-up gate (for tests)\n"
         "  --frame-stats FILE  write what each scene visited costs, a JSON line a visit (draws, binds,\n"
         "                    fill, overdraw, CPU per frame, texture and framebuffer bytes, resident size,\n"
         "                    frames a second)\n"
         "  --help            this text\n\n"
         "script commands (one a line, '#' comments, coordinates in design units):\n"
         "  wait S                      advance S seconds, frame by frame\n"
         "  tap X Y                     touch down, one frame, touch up\n"
         "  down X Y | move X Y | up X Y   one touch phase\n"
         "  drag X1 Y1 X2 Y2 S          down, a move every frame for S seconds, up\n"
         "  key back                    the back key\n"
         "  host NAME                   the host calls the native callback NAME\n"
         "  ads KEY VALUE               a setting of the ad simulations:\n"
         "                                banner-delay S, banner-height PX, banner-fill BOOL,\n"
         "                                interstitial-/rewarded-delay S, -fill BOOL, -duration S,\n"
         "                                video-ready BOOL, video-delay S, video-duration S,\n"
         "                                video-finish completed|skipped|error,\n"
         "                                host-ad-duration S, host-ad-fill BOOL (the host's own ad)\n"
         "  answer yes|no               answer the exit confirmation\n"
         "  gate pass|fail              answer the grown-up gate as a parent would, or fail it\n"
         "                                (nothing with --no-gate)\n"
         "  shot FILE                   screenshot as PNG\n"
         "  dump FILE                   the state as JSON ('-' = standard output)\n"
         "  expect-scene NAME           fail unless the running scene's layer is of class NAME\n"
         "  window hide|show            the window is hidden (the game goes to the background) or shown\n"
         "  quit                        end the run\n\n"
         "keys in the window:\n"
         "  mouse                       touch\n"
         "  Escape, Backspace           the back key\n"
         "  F11                         full screen on and off (the window can also be resized)\n";
    for (const NativeKey& k : kNativeKeys) {
        s << "  " << k.key << "                           host calls " << k.callback << ": " << k.meaning
          << "\n";
    }
    s << "  Y, N                        answer the exit confirmation\n";
    return s.str();
}

}  // namespace host
