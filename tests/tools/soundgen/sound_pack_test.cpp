// The generated sound pack: every file of the sound manifest decodes as MP3 with the shape its kind
// promises (length, channels, loudness, quiet ends), the voices hold speech, and the generator makes the
// same bytes every run. That every name the game plays is in the pack is the asset pack's rule.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kPack = VELMORA_GENERATED_ASSETS_DIR;
const fs::path kManifest = fs::path(VELMORA_SOURCE_DIR) / "tools/soundgen/manifest.tsv";

// Samples are interleaved, so the length is the sample count divided by channels and then by rate:
// 88200 samples in 2 channels at 44100 Hz last 1 second. A file that failed to open leaves
// channels at 0, and the guard then gives 0 seconds.
struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
    double seconds() const { return channels ? double(samples.size()) / channels / double(rate) : 0; }
};

Decoded decode(const fs::path& path) {
    Decoded d;
    // A function-local static runs the library's set-up once, on the first call, before any handle
    // is made.
    static const int initialised = mpg123_init();
    (void)initialised;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    // Clears the accepted output formats, so the next call leaves 44100 Hz float, mono or stereo,
    // as the only ones. The read loop depends on this because it reinterprets the raw bytes as
    // floats.
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(h, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        // Must come before the first read: besides filling in rate and channels, it clears the
        // new-format notice that the first read would otherwise return, which would end the loop
        // below at once.
        mpg123_getformat(h, &d.rate, &d.channels, &encoding);
        std::vector<unsigned char> buffer(1 << 16);
        size_t got = 0;
        int status;
        do {
            status = mpg123_read(h, buffer.data(), buffer.size(), &got);
            const auto* f = reinterpret_cast<const float*>(buffer.data());
            // Appended before the status is tested, so bytes delivered along with the final status
            // are kept. `got` counts bytes: a full buffer of 65536 gives 16384 floats.
            d.samples.insert(d.samples.end(), f, f + got / sizeof(float));
        } while (status == MPG123_OK);
        // Anything but a normal end of stream is recorded as a failure without stopping the test;
        // the samples decoded so far are still returned.
        if (status != MPG123_DONE) ADD_FAILURE() << path << ": " << mpg123_plain_strerror(status);
        mpg123_close(h);
    } else {
        ADD_FAILURE() << "cannot open " << path;
    }
    mpg123_delete(h);
    return d;
}

struct Line {
    std::string file, kind;
};

// Keeps the first two tab-separated fields of each line and skips blank and '#' lines. A manifest
// that cannot be opened gives an empty list.
std::vector<Line> manifest() {
    std::vector<Line> lines;
    std::ifstream in(kManifest);
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::stringstream ss(text);
        Line l;
        std::getline(ss, l.file, '\t');
        std::getline(ss, l.kind, '\t');
        lines.push_back(l);
    }
    return lines;
}

float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

// Mean magnitude of the first or last `frames` frames (all channels).
float edge(const Decoded& d, size_t frames, bool atEnd) {
    // Frames become samples here, 22 stereo frames being 44, capped at what the file holds so that
    // a very short one is not read past its end.
    const size_t n = std::min(d.samples.size(), frames * size_t(d.channels));
    const size_t from = atEnd ? d.samples.size() - n : 0;
    double sum = 0;
    for (size_t i = from; i < from + n; ++i)
        sum += std::fabs(d.samples[i]);
    // With no samples the answer is 1, full scale, so an empty decode fails the quietness checks.
    return n ? float(sum / double(n)) : 1.0f;
}

// A missing file reads as an empty string, the same as an empty one.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(SoundPack, EveryFileDecodesWithItsKindsShape) {
    struct Shape {
        int channels;
        double shortest, longest;  // seconds
    };
    const std::map<std::string, Shape> kShapes = {{"effect", {1, 0.03, 1.5}},
                                                  {"loop", {1, 1.0, 5.0}},
                                                  {"voice", {1, 0.3, 2.0}},
                                                  {"music", {2, 30, 60}}};
    const auto lines = manifest();
    ASSERT_GE(lines.size(), 28u) << "cannot read " << kManifest;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.file);
        // Stops the test on an unknown kind, since at() below would throw for it.
        ASSERT_TRUE(kShapes.count(l.kind)) << l.kind;
        const Shape shape = kShapes.at(l.kind);
        const Decoded d = decode(kPack / l.file);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, shape.channels);
        EXPECT_GE(d.seconds(), shape.shortest);
        // The accepted range is 0.6 to 0.8, roughly -4.4 to -1.9 dBFS.
        EXPECT_LE(d.seconds(), shape.longest);
        // One loudness for all: peaks near -3 dBFS (the encoder may overshoot a little).
        EXPECT_NEAR(peak(d.samples), 0.7f, 0.1f);
        // Faded effects and voices are quiet over their first and last half millisecond; a loop (a
        // sustained sound) joins end to start at quiet samples.
        const size_t frames = l.kind == "effect" || l.kind == "voice" ? 22 : 4;
        EXPECT_LT(edge(d, frames, false), 0.05f);
        EXPECT_LT(edge(d, frames, true), 0.05f);
    }
}

TEST(SoundPack, PraiseVoicesHoldSpeech) {
    for (const auto& l : manifest()) {
        if (l.kind != "voice") continue;
        SCOPED_TRACE(l.file);
        const Decoded d = decode(kPack / l.file);
        // Share of 20 ms windows that are clearly voiced: words, not silence or a click.
        const size_t window = 882;
        // At 44100 Hz mono, 882 samples are 20 ms. An incomplete window at the end is not counted.
        int windows = 0, voiced = 0;
        for (size_t at = 0; at + window <= d.samples.size(); at += window, ++windows) {
            double energy = 0;
            for (size_t i = at; i < at + window; ++i)
                energy += double(d.samples[i]) * d.samples[i];
            // The measure is the window's root mean square, so a lone spike counts for little.
            if (std::sqrt(energy / window) > 0.05) ++voiced;
        }
        // 15 windows are 0.3 seconds, the shortest length allowed for a voice.
        EXPECT_GE(windows, 15);
        EXPECT_GE(voiced, windows / 2) << voiced << " of " << windows << " windows voiced";
    }
}

class SoundGenerator : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir_ = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& manifestText, const std::string& out) {
        // The temporary stream is closed at the end of this statement, so the manifest is
        // completely written before the generator starts. Each call overwrites the previous
        // manifest.
        std::ofstream(dir_ / "manifest.tsv") << manifestText;
        const std::string command = std::string("'") + SOUNDGEN_PATH + "' --jobs 2 --manifest '" +
                                    (dir_ / "manifest.tsv").string() + "' --out '" + (dir_ / out).string() +
                                    "' > /dev/null 2>&1";
        return std::system(command.c_str());
    }
};

TEST_F(SoundGenerator, MakesTheSameBytesEveryRun) {
    const std::string manifestText =
        "tap.mp3\teffect\tclick\t-\ta tap\n"
        "fizz.mp3\teffect\tbubbles\tcount=4\tbubbles (seeded noise and timing)\n"
        "water.mp3\tloop\tshower\tlength=1.0\ta noise loop\n"
        "hi.mp3\tvoice\tspeech\ttext=Hello!\ta voice\n"
        "tune.mp3\tmusic\ttune\ttempo=240;melody=C5:1,E5:1,G5:2;chords=C:2,G:2\ta short tune\n";
    // The runs write to separate directories, so the second cannot overwrite or reuse the first
    // one's output. Comparing makes sense only if both succeed, hence the assertions.
    ASSERT_EQ(run(manifestText, "first"), 0);
    ASSERT_EQ(run(manifestText, "second"), 0);
    for (const char* name : {"tap.mp3", "fizz.mp3", "water.mp3", "hi.mp3", "tune.mp3"}) {
        const std::string a = readAll(dir_ / "first" / name);
        // Two missing files would compare as equal, so the first must hold something.
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, readAll(dir_ / "second" / name)) << name << " differs between runs";
    }
}

TEST_F(SoundGenerator, RefusesABadManifestLine) {
    const char* const kBad[] = {
        "a.mp3\teffect\tkazoo\t-\tno such recipe\n",
        "a.mp3\tloop\tclick\t-\ta recipe of another kind\n",
        "a.mp3\teffect\tclick\tlength=long\tnot a number\n",
        "a.wav\teffect\tclick\t-\tnot an mp3 name\n",
        "a.mp3\tvoice\tspeech\t-\tno text to say\n",
    };
    for (const char* line : kBad) {
        SCOPED_TRACE(line);
        // A nonzero status counts as refusal. The check does not stop the loop, so the remaining
        // lines are still tried after a failure.
        EXPECT_NE(run(line, "out"), 0);
    }
}
