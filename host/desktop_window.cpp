/*
 * Opens the game's window from the parsed options and gives it its icon. The device size times the
 * zoom sets the window's size; without a zoom the display's usable area decides, with a fixed
 * fallback when that cannot be read. The icon comes last because it needs an open window and the
 * engine's file lookup, and a missing icon does not stop the start.
 */
#include "host/desktop_window.h"

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/render/image.h"
#include "engine/render/window_shape.h"
#include "engine/runtime/engine.h"

namespace host {
namespace {

// The window's size relative to the device when the display's usable area cannot be read.
constexpr float kFallbackZoom = 0.4f;

void setIcon(petal::SdlWindowContext& window) {
    auto* files = &petal::engine().files();
    const std::string path = files->fullPathForFilename(kWindowIconFile);
    petal::Image icon;
    if (path.empty() || !files->isFileExist(path) || !icon.initWithPngFile(path)) {
        petal::log("window: no icon \"%s\" in the asset folders; the window has none", kWindowIconFile);
        return;
    }
    window.setIcon(icon);
}

}  // namespace

std::unique_ptr<petal::SdlWindowContext> openWindow(const Options& options,
                                                    const petal::GLContextAttributes& attributes,
                                                    std::string* why) {
    petal::SdlWindowContext::WindowSetup setup;
    setup.title = "Velmora";
    setup.device = {float(options.width), float(options.height)};
    // Provisional without a zoom: a device of 1280 by 720 gets 512 by 288, which stands only if
    // the display cannot be read.
    setup.window = setup.device * options.zoom.value_or(kFallbackZoom);
    setup.followWindow = !options.deviceGiven;
    const petal::SdlVideo video;  // from reading the display until the window is open
    if (!options.zoom) {
        std::string unread;
        setup.centreIn = video.usableDisplayArea(&unread);
        if (setup.centreIn) {
            setup.window = petal::fitWindow(setup.device, setup.centreIn->size);
        } else {
            petal::log("window: cannot read the display's usable area (%s); the window opens at zoom %.1f",
                       unread.c_str(), double(kFallbackZoom));
        }
    }
    auto window = petal::SdlWindowContext::create(setup, attributes, why);
    // A failed creation leaves window null, which goes back to the caller with the reason in why.
    if (window) setIcon(*window);
    return window;
}

}  // namespace host
