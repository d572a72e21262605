// The engine's built-in programs, made on first use (the GL context must be current), and their shared
// states. Sprites that keep the shared standard state batch together.
//   standard:       texture x vertex colour (premultiplied), no model-view matrix
//   position-colour: vertex colour only (LayerColor)
//   alpha-test:     standard, discarding texels whose own alpha is not above u_alphaThreshold (stencil
//   passes)
#pragma once

#include "engine/render/program_state.h"

namespace petal {

class ProgramCache {
public:
    ProgramCache() = default;

    RefPtr<ShaderProgram> standardProgram();
    RefPtr<ShaderProgram> positionColorProgram();
    RefPtr<ShaderProgram> alphaTestProgram();

    RefPtr<ProgramState> standardState();
    RefPtr<ProgramState> positionColorState();
    // Whether the program's output is the vertex colour times (at most) a texel, so that a transparent
    // vertex colour draws nothing.
    bool showsVertexColour(const ShaderProgram* program) const {
        return program && (program == standard_.get() || program == positionColor_.get());
    }

    // Forgets the programs (their GL names belong to a context that is going away).
    void reset();

private:
    void load();

    RefPtr<ShaderProgram> standard_, positionColor_, alphaTest_;
    RefPtr<ProgramState> standardState_, positionColorState_;
};

}  // namespace petal
