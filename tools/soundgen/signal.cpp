/*
 * Supplies the building blocks the recipes share: seeded noise, a retunable filter, and
 * whole-buffer steps that fade, scale, loop and trim. Recipes fill a float buffer, may shape it
 * here and wrap it with mono(); make() then applies fades and the common peak. For loops,
 * crossfadeLoop must come before startAtQuietPoint, because the rotation assumes the end already
 * runs into the start.
 */
#include "tools/soundgen/signal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Rounds to the nearest frame and turns negative times into 0, which callers with computed start
// times rely on.
std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

Sound mono(std::vector<float> samples) {
    Sound s;
    s.left = std::move(samples);
    return s;
}

Rng::Rng(const std::string& seedText) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : seedText)
        h = (h ^ c) * 16777619u;
    // Zero must be avoided: the shifts and xors in bipolar() would keep a zero state at zero
    // forever.
    state_ = h ? h : 1u;
}

float Rng::bipolar() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 gives values from -1
    // up to just below 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float Rng::between(float low, float high) {
    return low + (high - low) * (bipolar() + 1.0f) / 2.0f;
}

// Recomputes the coefficients and leaves the past samples alone, so a sweep can call it in
// mid-sound. The clamp keeps the frequency between 10 Hz and 45% of the sample rate, below the
// half-rate limit.
void Biquad::set(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double b0, b1, b2;
    switch (kind_) {
        case Kind::lowpass:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
            break;
        case Kind::highpass:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
            break;
        default:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
}

float Biquad::operator()(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Shifts the history oldest first; the other order would copy the new sample into both slots.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

// Raised-cosine fades that bring the very first and last samples to exactly zero. Each is cut to
// the buffer's length, and where the two overlap both gains apply.
void fadeEnds(std::vector<float>& samples, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, framesFor(inSeconds)), out = std::min(n, framesFor(outSeconds));
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * double(i) / double(in)));
    for (std::size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * double(i) / double(out)));
}

// One gain serves both channels, which keeps the stereo balance. Silence is left alone, avoiding a
// division by zero.
void normalisePeak(Sound& sound, float peak) {
    float loudest = 0;
    for (const auto* channel : {&sound.left, &sound.right})
        for (float s : *channel)
            loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (auto* channel : {&sound.left, &sound.right})
        for (float& s : *channel)
            s *= gain;
}

void crossfadeLoop(std::vector<float>& samples, std::size_t frames, std::size_t overlap) {
    if (samples.size() < frames + overlap) throw std::invalid_argument("loop shorter than its overlap");
    for (std::size_t i = 0; i < overlap; ++i) {
        const double t = (double(i) + 0.5) / double(overlap);
        // The squares of the two gains add up to 1, which holds the level steady for unrelated
        // noise. The tail blended in is what followed the loop's last sample, so the jump back to
        // the start carries on the same noise.
        const double head = std::sin(kPi / 2 * t), tail = std::cos(kPi / 2 * t);
        samples[i] = static_cast<float>(samples[i] * head + samples[frames + i] * tail);
    }
    samples.resize(frames);
}

void startAtQuietPoint(std::vector<float>& samples) {
    constexpr std::size_t kSpan = 8;  // samples each side of the seam that must be quiet too
    const std::size_t frames = samples.size();
    std::size_t best = 0;
    float quietest = 2.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        float loudest = 0;
        // Looks at 16 samples, from 8 before i to 7 after, wrapping round the ends; adding frames
        // keeps the unsigned index from going below zero. The scan of a window stops once it is no
        // quieter than the best.
        for (std::size_t k = 0; k < 2 * kSpan && loudest < quietest; ++k)
            loudest = std::max(loudest, std::fabs(samples[(i + frames + k - kSpan) % frames]));
        if (loudest < quietest) quietest = loudest, best = i;
    }
    std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(best), samples.end());
}

void trimSilence(std::vector<float>& samples, float floor, double margin) {
    const auto loud = [floor](float s) { return std::fabs(s) >= floor; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // With nothing at or above the floor the buffer stays as it is, not emptied.
    if (first == samples.end()) return;
    // base() of the reverse iterator points one past the last loud sample, ready to serve as an
    // end.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const auto keep = static_cast<std::ptrdiff_t>(framesFor(margin));
    const auto begin = first - std::min(keep, first - samples.begin());
    const auto end = last + std::min(keep, samples.end() - last);
    samples = std::vector<float>(begin, end);
}

double noteHz(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("note " + name);
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t k = 1;
    if (name[k] == '#')
        ++semitone, ++k;
    else if (name[k] == 'b')
        --semitone, ++k;
    // Exactly one octave digit must end the name, so "C10" and "C#" are refused.
    if (k + 1 != name.size() || name[k] < '0' || name[k] > '9') throw std::invalid_argument("note " + name);
    // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference; E6 gives 88, about 1318.5 Hz. Cb4 comes to
    // 59, the same as B3.
    const int midi = 12 * (name[k] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace soundgen
