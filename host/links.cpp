/*
 * Records each link the game opens, then turns it into something a browser can load. An address
 * with a scheme passes unchanged; any other is looked up in the asset folders and becomes a file
 * URL. A page that is not found stops the link after it was recorded, and the browser is not
 * called.
 */
#include "host/links.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

namespace host {
namespace {

// "page/a:b" has a colon but no scheme, because of the slash before it; "mailto:x" has one.
bool hasScheme(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::isalpha(static_cast<unsigned char>(address[0])) != 0;
}

// A path as the path of a file:// URL: everything but unreserved characters and '/' percent-encoded.
std::string fileUrl(const std::string& path) {
    std::string url = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += ch;
        } else {
            // Room for the percent sign, two digits and the terminator: a space becomes "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            url += hex;
        }
    }
    return url;
}

}  // namespace

std::optional<std::string> resolveLink(const std::string& address) {
    if (hasScheme(address)) return address;
    auto* files = &petal::engine().files();
    const std::string path = files->fullPathForFilename(address);
    if (path.empty() || !files->isFileExist(path)) {
        petal::log("links: no page \"%s\" in the asset folders; nothing opened", address.c_str());
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be formed, the path is used as found.
    return fileUrl(ec ? path : absolute.lexically_normal().string());
}

bool Links::openUrl(const std::string& address) {
    RecordingUrlOpener::openUrl(address);
    const std::optional<std::string> url = resolveLink(address);
    if (!url) return false;
    // With no browser, a link that resolves counts as opened.
    return !browser_ || browser_->openUrl(*url);
}

}  // namespace host
