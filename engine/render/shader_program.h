// A linked GLSL ES 1.00 program. Before linking, the attributes of the engine's vertex layout are bound:
//   a_position -> 0, a_color -> 1, a_texCoord -> 2   (see sprite_vertex.h)
// The renderer sets these uniforms when a program declares them:
//   uniform mat4 u_projection;  // world (design units) to clip space; vertices are already in world space,
//                               // so there is no model-view matrix: gl_Position = u_projection * a_position
//   uniform sampler2D u_texture; // the quad's texture, unit 0
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/base/ref.h"

namespace petal {

class ShaderProgram : public Ref {
public:
    // The files are found on the asset search path. Null, with a log line naming the file and the
    // compiler's message, when a file is missing or the program does not compile or link.
    static RefPtr<ShaderProgram> createWithFilenames(const std::string& vertexFile,
                                                     const std::string& fragmentFile);
    static RefPtr<ShaderProgram> createWithSources(const std::string& vertexSource,
                                                   const std::string& fragmentSource,
                                                   const std::string& label);
    ~ShaderProgram() override;

    uint32_t name() const { return program_; }
    // -1 when the program has no such active uniform.
    int uniformLocation(const std::string& uniformName) const;
    int projectionLocation() const { return projection_; }

    // The renderer's note of the projection it last gave this program, so it is set only on change.
    uint64_t projectionSerial = 0;

private:
    ShaderProgram() = default;

    uint32_t program_ = 0;
    int projection_ = -1;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace petal
