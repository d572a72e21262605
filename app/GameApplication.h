// The application object: fixes the rendering context, adapts the 640 x 1136 design frame to the device,
// seeds or restores the stored settings (the music and sound switches among them) and runs the splash
// screen.
#pragma once

#include "engine/platform/application.h"

class GameApplication : public petal::Application {
public:
    // Registers the library's native callbacks with the host bridge, as loading the library does, and
    // connects the levels to the map and the loading screen.
    GameApplication();
    // The base shuts the audio engine down.
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
