#include "engine/platform/web_url_opener.h"

#include <emscripten.h>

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

}  // namespace

bool WebUrlOpener::openUrl(const std::string& url) {
    RecordingUrlOpener::openUrl(url);
    if (!isWebPage(url)) {
        log("url: not opening \"%s\" (not an http or https page)", url.c_str());
        return false;
    }
    velmoraOpenTab(url.c_str());
    return true;
}

}  // namespace petal
