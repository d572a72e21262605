// A URL opener that opens nothing and keeps the URLs asked for, with their times: the default in tests and
// headless runs, and the record the state dump reads (the desktop opener records through it as well).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace petal {

class RecordingUrlOpener : public UrlOpener {
public:
    struct OpenedUrl {
        std::string url;
        double time = 0;  // platformTime()
    };

    bool openUrl(const std::string& url) override;
    const std::vector<OpenedUrl>& opened() const { return opened_; }

private:
    std::vector<OpenedUrl> opened_;
};

}  // namespace petal
