// Scripts that drive a run: one command a line, '#' starts a comment, coordinates in design units.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct Command {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Drag,
        KeyBack,
        Host,
        Ads,
        Answer,
        Gate,
        Shot,
        Dump,
        ExpectScene,
        Window,
        Quit
    };
    Kind kind = Kind::Wait;
    std::vector<float> numbers;  // wait: S; tap/down/move/up: X Y; drag: X1 Y1 X2 Y2 S
    std::string text;            // host: NAME; ads: KEY; answer: yes/no; gate: pass/fail; shot, dump: FILE;
                                 // expect-scene: NAME; window: hide/show
    std::string value;           // ads: VALUE
    int line = 0;
};

// Parses a whole script. On the first bad line returns nullopt with "LINE: reason" in `error`.
std::optional<std::vector<Command>> parseScript(const std::string& text, std::string* error);

}  // namespace host
