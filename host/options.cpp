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
    // With an error code the file system calls report a failure here instead of throwing, and the
    // build's folders are used.
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the
    // working directory or on how the game was started.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Normalizing folds the ".." textually: /opt/game/bin with ../share/velmora becomes
        // /opt/game/share/velmora.
        const fs::path installed = (exe.parent_path() / VELMORA_INSTALLED_ASSETS_DIR).lexically_normal();
        // The folder counts as an installation only if the probe file is in it; an empty or
        // unrelated folder must not hide the build's assets.
        if (fs::is_regular_file(installed / kArtPackProbe, ec)) return {installed.string()};
    }
    return {VELMORA_GENERATED_ASSETS_DIR, VELMORA_SOURCE_ASSETS_DIR};
}

// Reads "WxH" and writes the two results only after every check has passed.
bool parseSize(const std::string& text, int* w, int* h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the 'x', so "10 x20" fails. "x20" gets past this line
    // with a = 0 and fails on the lower limit below.
    if (end != text.c_str() + x) return false;
    const long b = std::strtol(text.c_str() + x + 1, &end, 10);
    // The range check also catches what strtol does not report by itself: a missing height reads
    // as 0, and a number too large for a long is clamped to the largest one, far above 8192.
    if (*end != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    // The scenes draw into targets as large as the window in design units: beyond 1:4 that outgrows what a
    // GL driver takes, and the layout is meaningless anyway.
    if (a > 4 * b || b > 4 * a) return false;
    *w = int(a);
    *h = int(b);
    return true;
}

// Takes whatever strtof takes, including "nan" and "inf", so the caller has to check the range.
bool parseFloat(const std::string& text, float* out) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // Empty text needs its own test: strtof would stop at the terminator and give 0, as if a
    // number had been read.
    if (text.empty() || *end != '\0') return false;
    *out = v;
    return true;
}

bool parseUnsigned(const std::string& text, unsigned long long max, unsigned long long* out) {
    // strtoull accepts a minus sign and wraps the value round, so "-1" would otherwise turn into a
    // huge number.
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // On overflow strtoull returns the largest unsigned long long, which is above the limits
    // passed in here, so it is refused like any other number that is too big.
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

// Joins the folders in search order, so the help text shows what a run without --assets would use.
std::string assetDirList() {
    std::string list;
    for (const std::string& dir : defaultAssetDirs())
        list += (list.empty() ? "" : " then ") + dir;
    return list;
}

// The command line as it is read: the options so far, whether --assets came yet, and what went wrong.
struct Parse {
    // Handlers write straight into this. After a refusal parseOptions returns nothing, so a
    // half-filled set of options never gets out.
    Options options;
    bool assetsGiven = false;
    std::string error;

    // Returns false so that a handler can record the reason and fail in a single return
    // expression.
    bool refuse(std::string why) {
        error = std::move(why);
        return false;
    }
};

// The member pointer is a template argument, not a captured value, so each use is a plain function
// that fits Option::apply.
template <bool Options::*flag>
bool setFlag(Parse& p, const std::string&) {
    p.options.*flag = true;
    return true;
}

// The string counterpart of setFlag. It stores the value unchecked, an empty one included.
template <std::string Options::*text>
bool setText(Parse& p, const std::string& v) {
    p.options.*text = v;
    return true;
}

// An option: its names, what value it takes ("" = none), its --help text (lines after the first indented
// under it; `more` adds what is known only at run time) and what it does with its value.
struct Option {
    const char* name;
    const char* alias;  // or null
    // Anything but "" makes parseOptions take the next argument as the value, even if that
    // argument looks like an option.
    const char* value;
    const char* help;
    // Null when the help text is complete as it stands. Being a function, it is called only while
    // the help is printed, so an ordinary start does not pay for it.
    std::string (*more)();
    // Returns false only after putting a reason into p.error, which parseOptions passes on to its
    // caller.
    bool (*apply)(Parse& p, const std::string& v);
};

// The one table behind both parsing and --help: a row added here is recognized and listed, in this
// order.
const Option kOptions[] = {
    {"--headless", nullptr, "", "render into an off-screen buffer (no display needed); fixed 1/60 s frames",
     nullptr, setFlag<&Options::headless>},
    {"--window", nullptr, "WxH",
     "device size in pixels (default 1080x2340; in a window without it, the window's\n"
     "own size, so the frame is drawn at the size it is shown)",
     nullptr,
     [](Parse& p, const std::string& v) {
         p.options.deviceGiven = true;
         if (parseSize(v, &p.options.width, &p.options.height)) return true;
         return p.refuse("--window wants WxH in pixels, 16 to 8192 and at most 1:4, e.g. 1080x2340, not '" +
                         printable(v) + "'");
     }},
    {"--zoom", nullptr, "F",
     "window size on the desktop relative to the device size (default: the largest\n"
     "window of the device's shape in nine tenths of the display's usable area)",
     nullptr,
     [](Parse& p, const std::string& v) {
         float zoom = 0;
         // The range is written as a negated "inside" test because comparisons with NaN are false:
         // "nan" is refused too, where a test for "too small or too large" would let it pass.
         if (!parseFloat(v, &zoom) || !(zoom > 0.01f && zoom <= 8.0f))
             return p.refuse("--zoom wants a factor between 0.01 and 8, not '" + printable(v) + "'");
         p.options.zoom = zoom;
         return true;
     }},
    {"--data", nullptr, "DIR",
     "writable directory: settings, saved images, logs (default ~/.local/share/velmora)", nullptr,
     [](Parse& p, const std::string& v) {
         p.options.dataDir = v;
         return !v.empty() || p.refuse("--data wants a folder, not an empty name");
     }},
    {"--assets", nullptr, "DIR",
     "asset folder; may be repeated (default: ", [] { return assetDirList() + ")"; },
     [](Parse& p, const std::string& v) {
         // The first --assets starts the list and later ones append to it: "--assets a --assets b"
         // gives a, then b. The flag also keeps parseOptions from putting the defaults in their
         // place.
         if (!p.assetsGiven) p.options.assetDirs.clear();
         p.assetsGiven = true;
         p.options.assetDirs.push_back(v);
         return true;
     }},
    {"--seed", nullptr, "N", "seed of the game's random numbers and of the monkey (default: from the clock)",
     nullptr,
     [](Parse& p, const std::string& v) {
         unsigned long long n = 0;
         // The limit is the largest 32-bit value, so the cast below loses nothing.
         if (!parseUnsigned(v, 0xffffffffull, &n))
             return p.refuse("--seed wants a whole number from 0 to 4294967295, not '" + printable(v) + "'");
         p.options.seed = uint32_t(n);
         return true;
     }},
    {"--script", nullptr, "FILE", "play a script (commands below), then quit", nullptr,
     setText<&Options::script>},
    {"--shots", nullptr, "DIR", "folder for the script's screenshots", nullptr, setText<&Options::shotsDir>},
    {"--pictures", nullptr, "DIR",
     "where a shared photo is kept, in Velmora/ (default: $XDG_PICTURES_DIR, else ~/Pictures;\n"
     "headless: Pictures/ in the writable directory)",
     nullptr, setText<&Options::picturesDir>},
    {"--monkey", nullptr, "N", "send N seeded random events to whatever scene runs, then quit", nullptr,
     [](Parse& p, const std::string& v) {
         unsigned long long n = 0;
         // The limit keeps the count within an int. Zero is accepted and means no monkey.
         if (!parseUnsigned(v, 100000000ull, &n))
             return p.refuse("--monkey wants a number of events, not '" + printable(v) + "'");
         p.options.monkey = int(n);
         return true;
     }},
    {"--play-sound", nullptr, "NAME",
     "play one sound of the pack (e.g. \"bubble pop.mp3\") on the audio device, then quit", nullptr,
     setText<&Options::playSound>},
    {"--start-scene", nullptr, "NAME",
     "start in that scene after the launch, the state as a fresh install has it:\n", startSceneList,
     [](Parse& p, const std::string& v) {
         p.options.startScene = v;
         // Looking up the factory here makes a misspelt name fail on the command line, with the
         // known names listed, before anything is launched.
         return bool(startSceneFactory(v)) ||
                p.refuse("--start-scene knows " + startSceneList() + ", not '" + v + "'");
     }},
    {"--draw-every-frame", nullptr, "",
     "headless: draw every frame, not only those a shot reads (for timing)", nullptr,
     setFlag<&Options::drawEveryFrame>},
    {"--no-gate", nullptr, "", "pages and the share sheet open without the grown-up gate (for tests)",
     nullptr, setFlag<&Options::noGate>},
    {"--frame-stats", nullptr, "FILE",
     "write what each scene visited costs, a JSON line a visit (draws, binds,\n"
     "fill, overdraw, CPU per frame, texture and framebuffer bytes, resident size,\n"
     "frames a second)",
     nullptr, setText<&Options::frameStats>},
    {"--help", "-h", "", "this text", nullptr, setFlag<&Options::help>},
};

// Names must match exactly, so "--zoom=2" is an unknown option. The pointer refers to the static
// table and stays valid.
const Option* findOption(const std::string& arg) {
    for (const Option& option : kOptions)
        if (arg == option.name || (option.alias && arg == option.alias)) return &option;
    return nullptr;
}

// "  --name VALUE" padded to the help column (two spaces at least past it), then the help with its later
// lines indented to that column.
void printOption(std::ostringstream& s, const Option& option) {
    constexpr size_t kHelpColumn = 20;
    std::string head = std::string("  ") + option.name + (*option.value ? " " : "") + option.value;
    // "  --zoom F" has 10 characters and gets 10 spaces. "  --start-scene NAME" already fills all
    // 20, so it gets two spaces and its help starts at column 22.
    head += head.size() < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : "  ";
    std::string help = option.help;
    // The run-time part has to be appended before the loop below, so that its lines are indented
    // as well.
    if (option.more) help += option.more();
    // The search resumes just after the newline found last; the inserted spaces contain no
    // newline, so each break is indented once.
    for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
        help.insert(at + 1, kHelpColumn, ' ');
    s << head << help << "\n";
}

}  // namespace

// Stops at the first bad argument. --help only sets a flag, so a bad option after it is still
// reported.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error) {
    Parse p;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const Option* option = findOption(arg);
        if (!option) {
            *error = "unknown option '" + printable(arg) + "' (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (*option->value) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return std::nullopt;
            }
            // Advancing i here consumes the value, so the loop does not read it as an option.
            value = argv[++i];
        }
        // When an option is repeated the last value wins, except for --assets, which collects.
        if (!option->apply(p, value)) {
            *error = p.error;
            return std::nullopt;
        }
    }
    // The defaults are looked up only when no folder was given, since finding them touches the
    // file system.
    if (!p.assetsGiven) p.options.assetDirs = defaultAssetDirs();
    return p.options;
}

// Options and number keys come from their tables. The script commands and the remaining keys are
// fixed text here and must be edited by hand when they change.
std::string usageText() {
    std::ostringstream s;
    s << "usage: velmora [options]\n"
         "Runs the game in a window, or off-screen with --headless.\n\n"
         "options:\n";
    for (const Option& option : kOptions)
        printOption(s, option);
    s << "\n"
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
