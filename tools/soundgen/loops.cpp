// The looping effects (shower, dryer, steam): mono, a few seconds long, seamless end to start and starting
// at a quiet sample, so the game can loop them for as long as a tool is held.
#include <cmath>

#include "tools/soundgen/recipes.h"
#include "tools/soundgen/sources.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kOverlap = 0.25;  // seconds of noise cross-faded across the seam

// The nearest frequency that fits a whole number of cycles into the loop, so a tone loops cleanly.
double fitted(double hz, std::size_t frames) {
    const double cycles = std::max(1.0, std::round(hz * double(frames) / kRate));
    return cycles * kRate / double(frames);
}

}  // namespace

Sound shower(const Params& p, Rng& rng) {
    const double length = p.number("length", 2.0), drops = p.number("drops", 14);
    const std::size_t frames = framesFor(length), overlap = framesFor(kOverlap);
    std::vector<float> out(frames + overlap);
    Biquad low(Biquad::Kind::lowpass, p.number("hz", 4500), 0.7), high(Biquad::Kind::highpass, 250, 0.7);
    for (float& s : out)
        s = 0.6f * high(low(rng.bipolar()));
    const int count = static_cast<int>(drops * (length + kOverlap));
    for (int k = 0; k < count; ++k) {
        const double hz = rng.between(1500, 3500);
        addPop(out, framesFor(rng.between(0, float(length + kOverlap - 0.04))), hz, hz * 1.5, 0.03,
               rng.between(0.15f, 0.35f));
    }
    crossfadeLoop(out, frames, overlap);
    startAtQuietPoint(out);
    return mono(std::move(out));
}

Sound hum(const Params& p, Rng& rng) {
    const std::size_t frames = framesFor(p.number("length", 2.0)), overlap = framesFor(kOverlap);
    const double hz = fitted(p.number("hz", 110), frames), wobble = fitted(p.number("wobble", 3), frames);
    const double air = p.number("air", 0.3);
    std::vector<float> out(frames + overlap);
    Biquad band(Biquad::Kind::bandpass, 1200, 0.7);
    for (float& s : out)
        s = static_cast<float>(air * band(rng.bipolar()));
    crossfadeLoop(out, frames, overlap);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        double motor = 0;
        for (int k = 1; k <= 6; ++k)
            motor += std::sin(kTwoPi * hz * k * t) / std::pow(k, 1.3);
        out[i] += static_cast<float>(0.4 * motor * (1 + 0.15 * std::sin(kTwoPi * wobble * t)));
    }
    startAtQuietPoint(out);
    return mono(std::move(out));
}

Sound steam(const Params& p, Rng& rng) {
    const std::size_t frames = framesFor(p.number("length", 2.5)), overlap = framesFor(kOverlap);
    const double swell = fitted(p.number("swell", 0.8), frames);
    std::vector<float> out(frames + overlap);
    Biquad hiss(Biquad::Kind::bandpass, p.number("hz", 2500), 0.6), rumble(Biquad::Kind::lowpass, 300, 0.7);
    for (float& s : out) {
        const float n = rng.bipolar();
        s = hiss(n) + 0.5f * rumble(n);
    }
    crossfadeLoop(out, frames, overlap);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] *= static_cast<float>(0.75 + 0.25 * std::sin(kTwoPi * swell * double(i) / kRate));
    startAtQuietPoint(out);
    return mono(std::move(out));
}

}  // namespace soundgen
