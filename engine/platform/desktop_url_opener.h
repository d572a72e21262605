// Opens URLs on a Linux desktop by starting `xdg-open URL` directly (no shell, so the URL is one argument
// and never interpreted). The child is reaped on a detached thread; the frame never waits for it.
#pragma once

#include <string>
#include <utility>

#include "engine/platform/recording_url_opener.h"

namespace petal {

class DesktopUrlOpener : public RecordingUrlOpener {
public:
    // `program` is looked up in PATH; tests may point it elsewhere.
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool openUrl(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace petal
