/*
 * Loads whole files without changing their bytes and copies the application's GL settings field by
 * field into the structure a context is created from.
 */
#include "host/launch_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

std::optional<std::string> readFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;  // it would read as empty
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file gives an empty string, not nullopt: inserting nothing marks only s as failed.
    s << in.rdbuf();
    return s.str();
}

petal::GLContextAttributes contextAttributes(const petal::GLContextAttrs& a) {
    petal::GLContextAttributes c;
    c.red = a.redBits;
    c.green = a.greenBits;
    c.blue = a.blueBits;
    c.alpha = a.alphaBits;
    c.depth = a.depthBits;
    c.stencil = a.stencilBits;
    c.samples = a.multisamplingCount;
    return c;
}

}  // namespace host
