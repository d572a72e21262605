// Parsing of run scripts.
#include "host/script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "host/printable.h"

namespace host {
namespace {

// The longest wait or drag a script may ask for: an hour of frames, far from overflowing a frame count.
constexpr float kMaxDuration = 3600;
// The longest word (a file or callback name) a script may hold.
constexpr size_t kMaxWord = 256;

struct Shape {
    Command::Kind kind;
    int numbers;  // how many numbers follow the command word
    int words;    // how many words follow instead (0, 1 or 2)
};

const std::map<std::string, Shape>& shapes() {
    using K = Command::Kind;
    static const std::map<std::string, Shape> table{
        {"wait", {K::Wait, 1, 0}},     {"tap", {K::Tap, 2, 0}},
        {"down", {K::Down, 2, 0}},     {"move", {K::Move, 2, 0}},
        {"up", {K::Up, 2, 0}},         {"drag", {K::Drag, 5, 0}},
        {"key", {K::KeyBack, 0, 1}},   {"host", {K::Host, 0, 1}},
        {"ads", {K::Ads, 0, 2}},       {"answer", {K::Answer, 0, 1}},
        {"gate", {K::Gate, 0, 1}},     {"shot", {K::Shot, 0, 1}},
        {"dump", {K::Dump, 0, 1}},     {"expect-scene", {K::ExpectScene, 0, 1}},
        {"window", {K::Window, 0, 1}}, {"quit", {K::Quit, 0, 0}},
    };
    return table;
}

bool toNumber(const std::string& word, float* out) {
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace

std::optional<std::vector<Command>> parseScript(const std::string& text, std::string* error) {
    std::vector<Command> commands;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto fail = [&](const std::string& why) {
            *error = std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Binary junk is refused whole: text after a NUL would be invisible to whoever reads the file, and
        // the run's messages echo what the parser let through.
        for (const char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
                return fail("the line holds the control byte " + printable(std::string(1, ch)));
        }
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        for (const std::string& w : words)
            if (w.size() > kMaxWord) return fail("'" + printable(w) + "' is too long");

        const auto it = shapes().find(words[0]);
        if (it == shapes().end()) return fail("unknown command '" + printable(words[0]) + "'");
        const Shape& shape = it->second;
        const size_t wanted = size_t(shape.numbers + shape.words);
        if (words.size() - 1 != wanted) {
            return fail("'" + printable(words[0]) + "' takes " + std::to_string(wanted) + " argument(s)");
        }
        Command c;
        c.kind = shape.kind;
        c.line = number;
        for (int i = 0; i < shape.numbers; ++i) {
            float v = 0;
            if (!toNumber(words[size_t(i) + 1], &v))
                return fail("'" + printable(words[size_t(i) + 1]) + "' is not a number");
            c.numbers.push_back(v);
        }
        if (shape.words >= 1) c.text = words[1];
        if (shape.words == 2) c.value = words[2];

        using K = Command::Kind;
        if (c.kind == K::KeyBack && c.text != "back") return fail("the only key is 'back'");
        if (c.kind == K::Answer && c.text != "yes" && c.text != "no") return fail("answer yes or no");
        if (c.kind == K::Gate && c.text != "pass" && c.text != "fail") return fail("gate pass or fail");
        if (c.kind == K::Window && c.text != "hide" && c.text != "show") return fail("window hide or show");
        if (c.kind == K::Wait || c.kind == K::Drag) {
            const float duration = c.numbers.back();
            if (duration < 0) return fail("a duration cannot be negative");
            if (duration > kMaxDuration) return fail("a duration is at most 3600 seconds");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace host
