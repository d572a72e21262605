// Opens web pages from the page in a new tab (the game stays in its own): http and https pages, and the
// pages shipped with the game (a plain name such as "privacy.html", served beside the game's page). Any
// other scheme (javascript:, data:) would run in the browser rather than open a page.
#pragma once

#include <string>

#include "engine/platform/recording_url_opener.h"

namespace petal {

class WebUrlOpener : public RecordingUrlOpener {
public:
    bool openUrl(const std::string& url) override;
};

}  // namespace petal
