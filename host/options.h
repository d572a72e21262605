// Command line of the desktop host: how the game is run (window or headless), where its files are, and
// what drives it (a script, the monkey or a person).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    bool headless = false;
    int width = 1080;  // device pixels
    int height = 2340;
    bool deviceGiven = false;  // --window: the device is as given, not the window's own size
    // The window on the desktop relative to the device size; none: the largest that fits the display.
    std::optional<float> zoom;
    std::string dataDir;                 // "" = the platform's default writable directory
    std::vector<std::string> assetDirs;  // searched in order
    std::optional<uint32_t> seed;        // none = from the clock
    std::string script;                  // "" = none
    std::string shotsDir;                // where `shot` writes relative names ("" = working directory)
    std::string picturesDir;             // where shared photos are kept ("" = the user's pictures folder)
    int monkey = 0;                      // random events to send; 0 = no monkey
    std::string playSound;               // a sound to play on the audio device, then quit ("" = none)
    std::string startScene;              // "" = the launch's splash screen
    bool drawEveryFrame = false;         // headless: draw the window every frame, not only for shots
    bool noGate = false;                 // links and shares leave without the grown-up gate
    std::string frameStats;              // where to write what each scene costs ("" = nowhere)
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and puts the reason into `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error);
// The --help text: every option, every script command and every key of the window.
std::string usageText();

}  // namespace host
