// Opening a web page in the system browser, behind a replaceable opener (recording by default; the
// windowed host installs the desktop one).
#pragma once

#include <memory>
#include <string>

namespace petal {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Starts opening `url` without waiting for the browser; false when it could not even be started.
    [[nodiscard]] virtual bool openUrl(const std::string& url) = 0;

    // The opener in use (a RecordingUrlOpener until one is installed). Game thread only.
    static UrlOpener* current();
    // Installs `opener`; null installs a fresh RecordingUrlOpener.
    static void install(std::shared_ptr<UrlOpener> opener);
};

}  // namespace petal
