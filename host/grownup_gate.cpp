/*
 * Holds one pending action behind a three-digit question. ask stores the action and deals the
 * digits, press compares each key with the next wanted one, and finish closes the gate from every
 * outcome and runs the action only on a pass. Each request leaves a record, also when it is
 * refused or the gate is off.
 */
#include "host/grownup_gate.h"

#include <algorithm>
#include <numeric>

#include "engine/base/log.h"
#include "engine/platform/platform_clock.h"

namespace host {
namespace {

constexpr const char* kDigitWords[10] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "nine"};

}  // namespace

void GrownUpGate::ask(const std::string& what, std::function<void()> leave) {
    records_.push_back({what, petal::platformTime(), "open"});
    if (!enabled_) {
        records_.back().result = "off";
        if (leave) leave();
        return;
    }
    if (shown_) {
        records_.back().result = "closed";
        return;
    }
    // Three different digits, so "seven, seven" never asks for a double tap.
    std::iota(keypad_.begin(), keypad_.end(), 0);
    // If the shuffle starts 7, 2, 5, those are wanted; the second shuffle then keeps them from
    // always being the keypad's first three keys.
    std::shuffle(keypad_.begin(), keypad_.end(), random_);
    std::copy_n(keypad_.begin(), kDigits, wanted_.begin());
    std::shuffle(keypad_.begin(), keypad_.end(), random_);
    entered_ = 0;
    wrong_ = 0;
    leave_ = std::move(leave);
    shown_ = true;
    ++revision_;
    petal::log("host: grown-up gate shown for %s", what.c_str());
}

void GrownUpGate::press(int digit) {
    if (!shown_) return;
    ++revision_;
    if (digit == wanted_[size_t(entered_)]) {
        if (++entered_ == kDigits) finish("passed");
        return;
    }
    // A wrong key restarts the entry, but the count of wrong keys stays.
    entered_ = 0;
    if (++wrong_ == kTries) finish("failed");
}

bool GrownUpGate::answer(bool pass) {
    if (!shown_) return false;
    if (!pass) {
        finish("failed");
        return true;
    }
    for (int d : wanted_)
        press(d);
    return true;
}

void GrownUpGate::close() {
    if (shown_) finish("closed");
}

void GrownUpGate::finish(const char* result) {
    shown_ = false;
    ++revision_;
    // Taken out and cleared before it runs, so the action may itself call ask and find the gate
    // free.
    std::function<void()> leave = std::move(leave_);
    leave_ = nullptr;
    // The open request is the last one recorded: another is refused while the gate is up.
    for (auto r = records_.rbegin(); r != records_.rend(); ++r) {
        if (r->result != "open") continue;
        r->result = result;
        petal::log("host: grown-up gate %s for %s", result, r->what.c_str());
        break;
    }
    if (std::string(result) == "passed" && leave) leave();
}

std::string GrownUpGate::question() const {
    std::string q = "Ask a grown-up: tap the numbers ";
    for (int i = 0; i < kDigits; ++i)
        q += std::string(i ? ", " : "") + kDigitWords[wanted_[size_t(i)]];
    return q;
}

bool GatedUrlOpener::openUrl(const std::string& url) {
    // The url is copied because the answer may come long after this call; the opener itself must
    // live until then.
    gate_.ask("url " + url, [this, url] {
        (void)RecordingUrlOpener::openUrl(url);
        if (browser_) (void)browser_->openUrl(url);
    });
    return true;
}

}  // namespace host
