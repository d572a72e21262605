// The spoken praise: espeak-ng says the manifest's text in a high, bright voice; its 22.05 kHz output is
// brought to 44.1 kHz and trimmed of the silence around the words.
#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<short>* gCapture = nullptr;  // where the synthesis callback appends (under gSpeechMutex)
std::mutex gSpeechMutex;                 // espeak-ng keeps global state: one utterance at a time

int capture(short* wave, int count, espeak_EVENT*) {
    if (wave && count > 0) gCapture->insert(gCapture->end(), wave, wave + count);
    return 0;
}

int initialiseOnce() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) {
            espeak_SetSynthCallback(capture);
            std::atexit([] { espeak_Terminate(); });
        }
        return r;
    }();
    return rate;
}

// Doubles the sample rate with a windowed-sinc interpolator (the odd samples lie halfway between inputs).
std::vector<float> upsampleTwice(const std::vector<short>& in) {
    constexpr int kTaps = 16;  // input samples each side
    std::vector<float> out(in.size() * 2);
    double weights[2 * kTaps];
    for (int k = 0; k < 2 * kTaps; ++k) {
        const double x = k - kTaps + 0.5;
        weights[k] = std::sin(kPi * x) / (kPi * x) * (0.5 + 0.5 * std::cos(kPi * x / (kTaps + 0.5)));
    }
    const auto at = [&](std::ptrdiff_t i) {
        return i < 0 || i >= std::ptrdiff_t(in.size()) ? 0.0 : in[std::size_t(i)] / 32768.0;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[2 * i] = static_cast<float>(at(std::ptrdiff_t(i)));
        double s = 0;
        for (int k = 0; k < 2 * kTaps; ++k)
            s += weights[k] * at(std::ptrdiff_t(i) + k - kTaps + 1);
        out[2 * i + 1] = static_cast<float>(s);
    }
    return out;
}

}  // namespace

Sound speech(const Params& p, Rng&) {
    const std::string text = p.text("text", "");
    if (text.empty()) throw std::invalid_argument("speech needs text=");
    std::vector<short> wave;
    {
        std::lock_guard<std::mutex> lock(gSpeechMutex);
        if (initialiseOnce() * 2 != kRate) throw std::runtime_error("espeak-ng is not usable here");
        if (espeak_SetVoiceByName(p.text("voice", "en-us+f4").c_str()) != EE_OK)
            throw std::runtime_error("espeak-ng has no voice " + p.text("voice", "en-us+f4"));
        espeak_SetParameter(espeakRATE, int(p.number("rate", 150)), 0);
        espeak_SetParameter(espeakPITCH, int(p.number("pitch", 75)), 0);
        espeak_SetParameter(espeakRANGE, int(p.number("range", 90)), 0);
        gCapture = &wave;
        const espeak_ERROR status = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        gCapture = nullptr;
        if (status != EE_OK) throw std::runtime_error("espeak-ng cannot say '" + text + "'");
    }
    Sound s;
    s.left = upsampleTwice(wave);
    trimSilence(s.left, 0.01f, 0.02);
    return s;
}

}  // namespace soundgen
