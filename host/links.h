// Every link the game opens leaves it here: the game's address is recorded (the state dump reads the record)
// and, in a window, made real for the desktop and handed to the browser. An address without a scheme
// names a page shipped with the game, opened from its copy in the asset folders.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/recording_url_opener.h"

namespace host {

class Links : public petal::RecordingUrlOpener {
public:
    // `browser` null: links are only recorded (headless runs).
    explicit Links(std::shared_ptr<petal::UrlOpener> browser) : browser_(std::move(browser)) {}
    bool openUrl(const std::string& address) override;

private:
    std::shared_ptr<petal::UrlOpener> browser_;
};

// What a link opens on this desktop: a web address as it is, a shipped page as the file:// URL of its copy
// in the asset folders; none (with one log line) when that page is not there.
std::optional<std::string> resolveLink(const std::string& address);

}  // namespace host
