/*
 * Mixes synthesised sounds into a caller's buffer by adding to what is already there, so calls may
 * overlap. Pops and bells are summed sines with a short attack against clicks. The clack is
 * filtered noise that takes one random number per frame, so moving or clipping it changes what the
 * generator gives afterwards.
 */
#include "tools/soundgen/sources.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr double kTwoPi = 2 * 3.14159265358979323846;

double timeOf(std::size_t i) {
    return double(i) / kRate;
}
}  // namespace

void addPop(std::vector<float>& out, std::size_t at, double from, double to, double length, float amp) {
    // Sizes are unsigned, so a start past the end must give 0 here; the bare subtraction would
    // wrap to a huge count.
    const std::size_t n = std::min(framesFor(length), out.size() > at ? out.size() - at : 0);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = timeOf(i), sweep = std::min(1.0, t / (0.5 * length));
        // Phase is accumulated because the pitch moves. From 400 to 800 Hz, a quarter of the way
        // through sweep is 0.5 and the pitch about 566 Hz.
        phase += kTwoPi * from * std::pow(to / from, sweep) / kRate;
        const double env = (1 - std::exp(-t / 0.002)) * std::exp(-t / (length / 4));
        out[at + i] += static_cast<float>(amp * env * std::sin(phase));
    }
}

void addBell(std::vector<float>& out, std::size_t at, double hz, double decay, double bright, float amp) {
    static const double kPartials[][2] = {{1.0, 1.0}, {2.76, 1.0}, {5.4, 0.4}, {8.93, 0.15}};
    for (std::size_t i = at; i < out.size(); ++i) {
        const double t = timeOf(i - at);
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            const double weight = k == 0 ? 1.0 : bright * kPartials[k][1];
            // Partial k fades k + 1 times as fast: with decay 1.2 the fourth falls to 1/e in 0.3
            // s.
            s += weight * std::sin(kTwoPi * hz * kPartials[k][0] * t) * std::exp(-t * (k + 1) / decay);
        }
        out[i] += static_cast<float>(amp * (1 - std::exp(-t / 0.0015)) * s);
    }
}

void addClack(std::vector<float>& out, std::size_t at, double hz, double decay, float amp, Rng& rng) {
    Biquad band(Biquad::Kind::bandpass, hz, 1.5);
    // After eight decays the envelope is about 0.0003, so the cut is not heard.
    const std::size_t n = std::min(framesFor(decay * 8), out.size() > at ? out.size() - at : 0);
    for (std::size_t i = 0; i < n; ++i)
        out[at + i] += static_cast<float>(amp * std::exp(-timeOf(i) / decay) * band(rng.bipolar()));
}

}  // namespace soundgen
