// The grown-up gate: before the host lets anything leave the game (a web page, the share sheet) it asks
// for three digits named in words ("seven, two, five") on a keypad of shuffled digits, which a parent
// passes in seconds and a child who cannot read does not; three wrong keys close it. The game's calls and
// their timing stay as they are: the gate only holds what the host does with them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/recording_url_opener.h"

namespace host {

class GrownUpGate {
public:
    static constexpr int kDigits = 3;
    static constexpr int kTries = 3;

    // How a request ended; `open` while the gate still waits for it.
    struct Record {
        std::string what;             // "share", or "url " and the address
        double time = 0;              // platformTime() of the request
        std::string result = "open";  // open, passed, failed (three wrong keys, or a script's fail),
                                      // closed (the back key or the close button), off (--no-gate)
    };

    explicit GrownUpGate(uint32_t seed) : random_(seed) {}
    void seed(uint32_t seed) { random_.seed(seed); }

    // Off: every request goes through at once (and is recorded as "off").
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Asks before `leave` runs. While the gate is up another request is refused (recorded "closed").
    void ask(const std::string& what, std::function<void()> leave);
    bool isShown() const { return shown_; }

    // A key of the keypad (0..9) pressed; true when the gate took it.
    void press(int digit);
    // Answers for a script: pass as a parent would, or fail. False when no gate is shown.
    [[nodiscard]] bool answer(bool pass);
    // The back key or the close button: the request is dropped.
    void close();

    // What is asked and how the keypad is laid out now (for its picture).
    const std::array<int, kDigits>& wanted() const { return wanted_; }
    const std::array<int, 10>& keypad() const { return keypad_; }
    int entered() const { return entered_; }
    int wrongKeys() const { return wrong_; }
    // Changes whenever the picture must be drawn again.
    unsigned revision() const { return revision_; }

    const std::vector<Record>& records() const { return records_; }

    // "Ask a grown-up: tap the numbers seven, two, five".
    std::string question() const;

private:
    void finish(const char* result);

    std::mt19937 random_;  // the host's own, so the game's random sequence stays as it was
    bool enabled_ = true;
    bool shown_ = false;
    std::array<int, kDigits> wanted_{};
    std::array<int, 10> keypad_{};
    int entered_ = 0;
    int wrong_ = 0;
    unsigned revision_ = 0;
    std::function<void()> leave_;
    std::vector<Record> records_;
};

// The URL opener the host installs: a page opens (is recorded, and handed to the browser when there is one)
// only once the gate has been passed.
class GatedUrlOpener : public petal::RecordingUrlOpener {
public:
    // `browser` may be null (headless: the record is all).
    GatedUrlOpener(GrownUpGate& gate, std::shared_ptr<petal::UrlOpener> browser)
        : gate_(gate), browser_(std::move(browser)) {}
    // Always true: the request was taken; whether the page opens is the gate's answer.
    bool openUrl(const std::string& url) override;

private:
    GrownUpGate& gate_;
    std::shared_ptr<petal::UrlOpener> browser_;
};

}  // namespace host
