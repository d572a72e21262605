// Pieces of a launch the desktop host and the page's host share.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/application.h"
#include "engine/render/gl_context.h"

namespace host {

// A whole file as text (a script), or nullopt when it cannot be read or is a folder.
std::optional<std::string> readFile(const std::string& path);
// What the application asks of its GL context, in the context's terms.
petal::GLContextAttributes contextAttributes(const petal::GLContextAttrs& a);

}  // namespace host
