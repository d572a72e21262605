// The short effects: taps, pops, chimes, whooshes and the tools' own noises. Each is mono, a fraction of a
// second long; the generator fades its ends and sets its loudness.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/recipes.h"
#include "tools/soundgen/sources.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

double timeOf(std::size_t i) {
    return double(i) / kRate;
}

// Holds at least one sample, so a length of zero or less still gives a buffer that make() in
// main.cpp accepts; an empty one would make it throw.
std::vector<float> silence(double seconds) {
    return std::vector<float>(std::max<std::size_t>(1, framesFor(seconds)), 0.0f);
}

}  // namespace

// Layers a decaying sine at hz, a burst of high-passed noise for the attack and, when body is
// above 0, a second sine that fades more slowly.
Sound click(const Params& p, Rng& rng) {
    const double length = p.number("length", 0.06), hz = p.number("hz", 2000), body = p.number("body", 0);
    const double tick = p.number("tick", 0.4);
    auto out = silence(length);
    Biquad high(Biquad::Kind::highpass, hz, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The decay scales with the length: at the default 0.06 s the time constant is 12 ms, so
        // the tone has dropped to e^-5, under 1%, when the buffer ends. The tick below keeps its 3
        // ms whatever the length.
        double s = std::sin(kTwoPi * hz * t) * std::exp(-t / (length / 5));
        s += tick * high(rng.bipolar()) * std::exp(-t / 0.003);
        if (body > 0) s += 0.7 * std::sin(kTwoPi * body * t) * std::exp(-t / (length / 3));
        out[i] = static_cast<float>(s);
    }
    return mono(std::move(out));
}

Sound pop(const Params& p, Rng&) {
    const double length = p.number("length", 0.12);
    auto out = silence(length);
    addPop(out, 0, p.number("from", 300), p.number("to", 1000), length, 1.0f);
    return mono(std::move(out));
}

// Scatters count pops at random times and pitches, each asked to rise to 1.8 times its starting
// pitch. Overlapping ones share the buffer, and a count of 0 leaves it silent.
Sound bubbles(const Params& p, Rng& rng) {
    const double length = p.number("length", 0.6), low = p.number("low", 500), high = p.number("high", 1400);
    const int count = static_cast<int>(p.number("count", 5));
    auto out = silence(length);
    for (int k = 0; k < count; ++k) {
        // Starting at least 0.1 s before the end leaves room for the longest pop, 0.09 s. When
        // length is under 0.1 s the range turns negative and framesFor clamps it, so the pops
        // start at frame 0.
        const auto at = framesFor(rng.between(0.0f, float(length - 0.1)));
        const double hz = rng.between(float(low), float(high));
        addPop(out, at, hz, hz * 1.8, rng.between(0.05f, 0.09f), rng.between(0.5f, 1.0f));
    }
    return mono(std::move(out));
}

// Starts one bell every step seconds, each at 0.85 of the strength before it: with the defaults at
// 0, 0.08 and 0.16 s with strengths 1, 0.85 and about 0.72. A malformed note name makes noteHz
// throw, which fails that manifest entry.
Sound chime(const Params& p, Rng&) {
    const double step = p.number("step", 0.08), decay = p.number("decay", 0.35);
    const double bright = p.number("bright", 0.4);
    auto notes = p.list("notes");
    if (notes.empty()) notes = {"E6", "G#6", "B6"};
    auto out = silence(p.number("length", 1.0));
    for (std::size_t k = 0; k < notes.size(); ++k)
        addBell(out, framesFor(step * double(k)), noteHz(notes[k]), decay, bright,
                float(std::pow(0.85, double(k))));
    return mono(std::move(out));
}

Sound whoosh(const Params& p, Rng& rng) {
    const double length = p.number("length", 0.35), from = p.number("from", 400), to = p.number("to", 2500);
    auto out = silence(length);
    Biquad band(Biquad::Kind::bandpass, from, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = timeOf(i) / length;
        // The glide is exponential, so equal times cover equal musical intervals: halfway from 400
        // to 2500 Hz it is at 1000, not 1450. Retuning every 32 samples saves trigonometry, and
        // set() keeps the filter's history, so the noise runs on across each step.
        if (i % 32 == 0) band.set(from * std::pow(to / from, x), 1.2);
        // The squared sine starts at zero, peaks at 1 in the middle and returns close to zero, so
        // the noise has no hard edge.
        const double env = std::pow(std::sin(kPi * x), 2);
        out[i] = static_cast<float>(env * band(rng.bipolar()));
    }
    return mono(std::move(out));
}

Sound popup(const Params& p, Rng&) {
    const double length = p.number("length", 0.22), from = p.number("from", 500), to = p.number("to", 1100);
    auto out = silence(length);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i), x = t / length;
        // The pitch moves, so the phase is summed sample by sample; sin(2 pi f t) with a changing
        // f would give the wrong pitch. The factor 1.5 completes the glide at two thirds of the
        // length, and min() then holds the final pitch.
        phase += kTwoPi * from * std::pow(to / from, std::min(1.0, 1.5 * x)) / kRate;
        const double env = (1 - std::exp(-t / 0.005)) * std::exp(-t / (length / 3));
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
    return mono(std::move(out));
}

// Two clacks gap seconds apart, the second lower and softer, with a short bell under the first.
// The buffer length is a parameter of its own and doesn't follow gap.
Sound shutter(const Params& p, Rng& rng) {
    const double gap = p.number("gap", 0.08);
    auto out = silence(p.number("length", 0.3));
    addClack(out, 0, 3000, 0.006, 1.0f, rng);
    addBell(out, 0, 900, 0.03, 0.2, 0.3f);
    addClack(out, framesFor(gap), 2200, 0.008, 0.8f, rng);
    return mono(std::move(out));
}

Sound scissors(const Params& p, Rng& rng) {
    const double gap = p.number("gap", 0.14);
    const int snips = static_cast<int>(p.number("snips", 2));
    auto out = silence(p.number("length", 0.4));
    for (int k = 0; k < snips; ++k) {
        // Snip k starts at gap * k, so the default two fall at 0 and 0.14 s. More snips or a wider
        // gap need a longer length to match.
        const auto at = framesFor(gap * k);
        addClack(out, at, 5000, 0.012, 1.0f, rng);
        addBell(out, at, 3100, 0.12, 0.3, 0.25f);
    }
    return mono(std::move(out));
}

Sound spray(const Params& p, Rng& rng) {
    const double length = p.number("length", 0.6), release = p.number("release", 0.2);
    auto out = silence(length);
    Biquad high(Biquad::Kind::highpass, p.number("hz", 2500), 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i), left = length - t;
        // A 15 ms linear attack, then full level until the last release seconds, which fall as a
        // square: with release 0.2, the level 0.1 s before the end is 0.25. A release of 0 never
        // reaches the division.
        const double env = std::min(1.0, t / 0.015) * (left < release ? std::pow(left / release, 2) : 1.0);
        out[i] = static_cast<float>(env * high(rng.bipolar()));
    }
    return mono(std::move(out));
}

Sound smear(const Params& p, Rng& rng) {
    const double length = p.number("length", 0.35), hz = p.number("hz", 600);
    auto out = silence(length);
    Biquad band(Biquad::Kind::bandpass, hz, 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = timeOf(i) / length;
        // The centre climbs in a straight line to 1.5 times hz, 600 to 900 by default, while the
        // narrow band (q 4) gives the noise a hint of pitch.
        if (i % 32 == 0) band.set(hz * (1 + 0.5 * x), 4);
        out[i] = static_cast<float>(std::sin(kPi * x) * band(rng.bipolar()));
    }
    return mono(std::move(out));
}

}  // namespace soundgen
