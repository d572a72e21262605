// Sample buffers and the few signal pieces the recipes are built from. Everything runs at 44.1 kHz in
// floats in [-1, 1]; randomness comes from a seeded generator so every run makes the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

struct Sound {
    std::vector<float> left;
    std::vector<float> right;  // empty for a mono sound
    bool stereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
};

std::size_t framesFor(double seconds);
Sound mono(std::vector<float> samples);

// xorshift32, seeded from a text (the sound's name) so each sound has its own stream.
class Rng {
public:
    explicit Rng(const std::string& seedText);
    float bipolar();                       // uniform in [-1, 1)
    float between(float low, float high);  // uniform in [low, high)

private:
    uint32_t state_;
};

// RBJ biquad; set() may be called between samples to sweep it.
class Biquad {
public:
    enum class Kind { lowpass, highpass, bandpass };
    Biquad(Kind kind, double hz, double q) : kind_(kind) { set(hz, q); }
    void set(double hz, double q);
    float operator()(float x);

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Raised-cosine fades over the first and last seconds of a buffer, so an effect neither starts nor
// stops with a click.
void fadeEnds(std::vector<float>& samples, double inSeconds, double outSeconds);

// Scales every channel by one factor so the loudest sample has magnitude `peak`.
void normalisePeak(Sound& sound, float peak);

// Turns `frames + overlap` samples of noise into a seamless loop of `frames`: the tail beyond the loop is
// cross-faded into its head (equal power, right for uncorrelated noise; periodic parts are added after).
void crossfadeLoop(std::vector<float>& samples, std::size_t frames, std::size_t overlap);

// Rotates a loop to start in its quietest few samples, so it starts and ends near zero.
void startAtQuietPoint(std::vector<float>& loop);

// Drops leading and trailing samples quieter than `floor` (keeping `margin` seconds of them).
void trimSilence(std::vector<float>& samples, float floor, double margin);

// Frequency of a note name such as "A4", "C#5" or "Bb3" (A4 = 440 Hz); throws on a bad name.
double noteHz(const std::string& name);

}  // namespace soundgen
