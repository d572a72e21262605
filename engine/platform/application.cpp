/*
 * Keeps one process-wide pointer to the live application, and forwards URL opening and the final
 * audio shutdown.
 */
#include "engine/platform/application.h"

#include <cassert>

#include "engine/platform/audio_engine.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/engine.h"

namespace petal {

namespace {
Application* instance = nullptr;
}  // namespace

Application::Application() {
    assert(!instance && "only one Application may exist at a time");
    instance = this;
}

Application::~Application() {
    engine().audio().end();
    // With asserts compiled out, a second object takes over the pointer; destroying the first must
    // then leave it alone.
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

bool Application::openURL(const std::string& url) {
    return UrlOpener::current()->openUrl(url);
}

}  // namespace petal
