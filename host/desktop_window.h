// The game's window on the desktop: the size it opens at, the size its frame is drawn at, and its icon.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_context.h"
#include "engine/render/sdl_window_context.h"
#include "host/options.h"

namespace host {

// The icon of the window, the task bar and the installed desktop entry (in the art pack).
constexpr const char* kWindowIconFile = "AppIcon_128.png";

// Without --zoom the window is the largest of the device's shape that fits the display's usable area;
// without --window the frame is drawn at the window's own size (the device is then the window). Null
// when no window opens (`why` says why).
std::unique_ptr<petal::SdlWindowContext> openWindow(const Options& options,
                                                    const petal::GLContextAttributes& attributes,
                                                    std::string* why);

}  // namespace host
