/*
 * Builds three GL programs from the sources below, all with one vertex shader, and two states
 * shared by whoever asks for them. Each getter goes through load(), so the first call compiles the
 * whole set; later calls hand out the same objects until reset() drops them.
 */
#include "engine/render/program_cache.h"

#include <cassert>

namespace petal {

namespace {
// The renderer supplies two floats for a_position; GL fills in z = 0 and w = 1, and the
// projection's translation needs that 1.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTextured = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";

const char* kColored = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() { gl_FragColor = v_color; }
)";

// With a threshold of 0 only fully transparent texels are discarded; with 0.5 a texel exactly at
// 0.5 goes too, since the comparison includes equality.
const char* kAlphaTest = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    // The texel's own alpha decides, whatever the sprite's opacity.
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold) discard;
    gl_FragColor = v_color * texel;
}
)";
}  // namespace

void ProgramCache::load() {
    // standard_ stands for the whole set: load() fills the members together and reset() empties
    // them together.
    if (standard_) return;
    standard_ = ShaderProgram::createWithSources(kVertex, kTextured, "standard");
    positionColor_ = ShaderProgram::createWithSources(kVertex, kColored, "position-colour");
    alphaTest_ = ShaderProgram::createWithSources(kVertex, kAlphaTest, "alpha-test");
    assert(standard_ && positionColor_ && alphaTest_ && "the built-in programs must build");
    // The alpha-test program gets no shared state: the renderer makes its own, as it changes the
    // threshold between draws.
    standardState_ = ProgramState::create(standard_);
    positionColorState_ = ProgramState::create(positionColor_);
}

RefPtr<ShaderProgram> ProgramCache::standardProgram() {
    load();
    return standard_;
}
RefPtr<ShaderProgram> ProgramCache::positionColorProgram() {
    load();
    return positionColor_;
}
RefPtr<ShaderProgram> ProgramCache::alphaTestProgram() {
    load();
    return alphaTest_;
}
RefPtr<ProgramState> ProgramCache::standardState() {
    load();
    return standardState_;
}
RefPtr<ProgramState> ProgramCache::positionColorState() {
    load();
    return positionColorState_;
}

void ProgramCache::reset() {
    standardState_.reset();
    positionColorState_.reset();
    standard_.reset();
    positionColor_.reset();
    alphaTest_.reset();
}

}  // namespace petal
