/*
 * Stores uniform values on the CPU and sends them to GL when a quad is drawn. The setters look
 * names up as locations and overwrite the matching entry in uniforms_; apply() walks the entries
 * and picks the glUniform call by component count. Storing makes no glUniform call, so the last
 * value set before apply() is the one a draw sees.
 */
#include "engine/render/program_state.h"

#include <GLES2/gl2.h>

#include <functional>
#include <string_view>

namespace petal {

RefPtr<ProgramState> ProgramState::create(RefPtr<ShaderProgram> program) {
    if (!program) return nullptr;
    return RefPtr<ProgramState>(new ProgramState(std::move(program)));
}

// Finds the entry by location or appends one, so a uniform has one entry however often it is set.
// The pointer holds only until the next call, since push_back may move the entries.
ProgramState::Uniform* ProgramState::slot(const std::string& name) {
    const int location = program_->uniformLocation(name);
    if (location < 0) return nullptr;
    for (Uniform& u : uniforms_)
        if (u.location == location) return &u;
    uniforms_.push_back({});
    uniforms_.back().location = location;
    return &uniforms_.back();
}

void ProgramState::setUniformInt(const std::string& name, int value) {
    if (Uniform* u = slot(name)) {
        u->components = 0;
        u->integer = value;
    }
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
    // The whole entry is replaced and unused components become 0, so nothing of an earlier, longer
    // vector reaches valuesDigest().
    if (Uniform* u = slot(name)) *u = {u->location, 1, 0, {value, 0, 0, 0}};
}

void ProgramState::setUniformVec2(const std::string& name, float x, float y) {
    if (Uniform* u = slot(name)) *u = {u->location, 2, 0, {x, y, 0, 0}};
}

void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    if (Uniform* u = slot(name)) *u = {u->location, 3, 0, {x, y, z, 0}};
}

void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    if (Uniform* u = slot(name)) *u = {u->location, 4, 0, {x, y, z, w}};
}

uint64_t ProgramState::valuesDigest() const {
    // The raw bytes can be hashed because the members are all four bytes wide and leave no
    // padding.
    const auto* bytes = reinterpret_cast<const char*>(uniforms_.data());
    return std::hash<std::string_view>{}({bytes, uniforms_.size() * sizeof(Uniform)});
}

void ProgramState::apply() const {
    for (const Uniform& u : uniforms_) {
        switch (u.components) {
            case 0:
                glUniform1i(u.location, u.integer);
                break;
            case 1:
                glUniform1f(u.location, u.values[0]);
                break;
            case 2:
                glUniform2f(u.location, u.values[0], u.values[1]);
                break;
            case 3:
                glUniform3f(u.location, u.values[0], u.values[1], u.values[2]);
                break;
            default:
                glUniform4f(u.location, u.values[0], u.values[1], u.values[2], u.values[3]);
                break;
        }
    }
}

}  // namespace petal
