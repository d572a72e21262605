/*
 * Holds the one opener in use, made on first access; null is swapped for a recording opener, so
 * current() never returns null.
 */
#include "engine/platform/url_opener.h"

#include <utility>

#include "engine/platform/recording_url_opener.h"

namespace petal {

namespace {
std::shared_ptr<UrlOpener>& installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}
}  // namespace

UrlOpener* UrlOpener::current() {
    // The pointer is borrowed: a later install can destroy the opener behind it.
    return installed().get();
}

void UrlOpener::install(std::shared_ptr<UrlOpener> opener) {
    installed() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

}  // namespace petal
