#include "engine/platform/web_url_opener.h"

#include <emscripten.h>

#include <cctype>

#include "engine/base/log.h"

namespace petal {
namespace {

// JavaScript, left as written:
// clang-format off
EM_JS(void, velmoraOpenTab, (const char* url), {
    // noopener: the new page gets no handle on the game's window (and open() then returns null).
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

bool isWebPage(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// A page shipped with the game ("privacy.html"): a plain relative name, served beside the game's page.
bool isShippedPage(const std::string& url) {
    if (url.empty() || url[0] == '.' || url[0] == '/') return false;
    for (const char c : url) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

}  // namespace

bool WebUrlOpener::openUrl(const std::string& url) {
    RecordingUrlOpener::openUrl(url);
    if (!isWebPage(url) && !isShippedPage(url)) {
        log("url: not opening \"%s\" (neither an http or https page nor one shipped with the game)",
            url.c_str());
        return false;
    }
    velmoraOpenTab(url.c_str());
    return true;
}

}  // namespace petal
