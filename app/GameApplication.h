// The application object: fixes the rendering context, adapts the 640 x 1136 design frame to the device,
// seeds or restores the stored settings and runs the splash screen; owns the music and sound switches.
#pragma once

#include "engine/platform/application.h"

class GameApplication : public petal::Application {
public:
    // Registers the library's native callbacks with the host bridge, as loading the library does.
    GameApplication();
    // The base shuts the audio engine down.
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A non-zero argument means on. Each sets its switch, stores it (flushed) and sets the volume:
    // music 0.1 or 0, effects 1.0 or 0. Playback is never stopped.
    static void setMusicStatus(float on);
    static void setSoundStatus(float on);
};
