// The background tune, played from the manifest's short score: a music-box melody over soft chords and a
// plucked bass, in stereo. Every note's envelope ends inside its own length, so the last bar dies away
// to silence and the tune loops without a seam.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

struct Note {
    std::string name;  // "r" for a rest
    double beats = 0;
};

// "E5:1,G5:0.5,r:1" -> notes with their lengths in beats.
std::vector<Note> parseLine(const std::vector<std::string>& tokens) {
    std::vector<Note> notes;
    for (const auto& t : tokens) {
        const auto colon = t.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("note '" + t + "' has no length");
        notes.push_back({t.substr(0, colon), std::stod(t.substr(colon + 1))});
        if (!(notes.back().beats > 0)) throw std::invalid_argument("note '" + t + "'");
    }
    return notes;
}

double totalBeats(const std::vector<Note>& notes) {
    double sum = 0;
    for (const auto& n : notes)
        sum += n.beats;
    return sum;
}

// "Am" -> A3 C4 E4; "F" -> F3 A3 C4 (root in octave 3).
std::vector<double> chordHz(const std::string& name) {
    const bool minor = name.size() > 1 && name.back() == 'm';
    const double root = noteHz(name.substr(0, name.size() - (minor ? 1 : 0)) + "3");
    const auto above = [root](int semitones) { return root * std::pow(2.0, semitones / 12.0); };
    return {root, above(minor ? 3 : 4), above(7)};
}

// A note written into both channels at a pan position (-1 left, 1 right), with its own envelope.
struct Voice {
    double attack, decay, release;  // seconds; decay 0 = sustained
    double partials[3];             // weights of harmonics 1 to 3
    double detune;                  // a second copy this far sharp (ratio - 1), for a soft chorus
};

void play(Sound& out, const Voice& v, double hz, double start, double length, double amp, double pan) {
    const std::size_t from = framesFor(start), n = framesFor(length);
    const double left = amp * std::cos((pan + 1) * kPi / 4), right = amp * std::sin((pan + 1) * kPi / 4);
    for (std::size_t i = 0; i < n && from + i < out.frames(); ++i) {
        const double t = double(i) / kRate, toEnd = length - t;
        double env = std::min(1.0, t / v.attack) * (v.decay > 0 ? std::exp(-t / v.decay) : 1.0);
        if (toEnd < v.release) env *= 0.5 - 0.5 * std::cos(kPi * toEnd / v.release);
        double s = 0;
        for (int k = 0; k < 3; ++k) {
            s += v.partials[k] * std::sin(kTwoPi * hz * (k + 1) * t);
            if (v.detune > 0) s += v.partials[k] * std::sin(kTwoPi * hz * (1 + v.detune) * (k + 1) * t);
        }
        out.left[from + i] += static_cast<float>(env * s * left);
        out.right[from + i] += static_cast<float>(env * s * right);
    }
}

constexpr Voice kMusicBox{0.004, 0.45, 0.04, {1.0, 0.35, 0.12}, 0};
constexpr Voice kPad{0.25, 0, 0.35, {1.0, 0.2, 0.0}, 0.0015};
constexpr Voice kBass{0.01, 0.35, 0.04, {1.0, 0.3, 0.0}, 0};

}  // namespace

Sound tune(const Params& p, Rng&) {
    const double beat = 60.0 / p.number("tempo", 100);
    const auto melody = parseLine(p.list("melody")), chords = parseLine(p.list("chords"));
    const double beats = totalBeats(melody);
    if (melody.empty() || std::fabs(totalBeats(chords) - beats) > 1e-9)
        throw std::invalid_argument("melody and chords must be equally long");
    Sound out;
    out.left.assign(framesFor(beats * beat), 0.0f);
    out.right = out.left;
    double at = 0;
    for (const auto& n : melody) {
        if (n.name != "r") play(out, kMusicBox, noteHz(n.name), at * beat, n.beats * beat, 0.5, -0.25);
        at += n.beats;
    }
    at = 0;
    for (const auto& c : chords) {
        const auto hz = chordHz(c.name);
        for (std::size_t k = 0; k < hz.size(); ++k)
            play(out, kPad, hz[k], at * beat, c.beats * beat, 0.07, 0.6 * (double(k) - 1));
        // The bass plucks the root an octave down on every second beat of the chord.
        for (double b = 0; b < c.beats; b += 2)
            play(out, kBass, hz[0] / 2, (at + b) * beat, std::min(2.0, c.beats - b) * beat, 0.35, 0);
        at += c.beats;
    }
    return out;
}

}  // namespace soundgen
