// The window's keys for the host's native callbacks: one key each, in the order --help lists them.
#pragma once

#include <array>

namespace host {

struct NativeKey {
    char key;  // the key on the keyboard ('1'..'9')
    const char* callback;
    const char* meaning;
};

inline constexpr std::array<NativeKey, 9> kNativeKeys{{
    {'1', "soundOn", "sound back on (as after an ad)"},
    {'2', "soundOff", "mute (as while an ad plays)"},
    {'3', "ViewScale", "the host shows a banner of its own: squeeze the scene"},
    {'4', "resetViewScale", "the host's banner is gone: full height again"},
    {'5', "fulladCloseAnroid", "a full-screen ad of the host has closed"},
    {'6', "applovinIdSet", "the host asks for its SDK key (the answer is not shown)"},
    {'7', "bannerAdNotShow", "the host's banner could not be shown"},
    {'8', "rewardAdShowDone", "a rewarded ad was watched"},
    {'9', "rewardAdShowFailed", "a rewarded ad failed"},
}};

}  // namespace host
