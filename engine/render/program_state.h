// A program with its own uniform values (integers, floats, vectors). Quads drawn with a state see the
// values the state holds when the renderer executes them, so a custom command queued before a quad can
// change them for that quad. Quads of one state batch together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/shader_program.h"

namespace petal {

class ProgramState : public Ref {
public:
    static RefPtr<ProgramState> create(RefPtr<ShaderProgram> program);

    ShaderProgram* program() const { return program_.get(); }

    // A name the program does not declare is ignored (GL's rule for location -1).
    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);

    // GL: gives the program in use the stored values.
    void apply() const;
    // Equal for equal stored values (tells a frame that draws the same apart from a changed one).
    uint64_t valuesDigest() const;

private:
    explicit ProgramState(RefPtr<ShaderProgram> program) : program_(std::move(program)) {}

    struct Uniform {
        int location = -1;
        int components = 0;  // 0 = integer, 1..4 = float vector
        int integer = 0;
        float values[4] = {};
    };
    Uniform* slot(const std::string& name);

    RefPtr<ShaderProgram> program_;
    std::vector<Uniform> uniforms_;
};

}  // namespace petal
