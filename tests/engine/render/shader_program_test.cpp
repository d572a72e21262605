// Programs from ".vsh"/".fsh" files fed by the sprite vertex layout, with uniforms set at draw time.
#include "engine/render/shader_program.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/platform/temp_dir.h"
#include "engine/render/asset_path.h"
#include "engine/render/program_state.h"
#include "gl_fixture.h"

namespace petal::test {
namespace {

// The contract the game's solid-colour shader relies on: the standard attribute and uniform names.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
void main() { gl_Position = u_projection * a_position; v_texCoord = a_texCoord; }
)";
// Both colour uniforms are ints in 0..255 that the shader divides by 255, so a test sets 255 to
// get full intensity. Texels with zero alpha are discarded; the others are written with alpha 1,
// whatever alpha the texture had.
const char* kFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int u_color_red;
uniform int u_color_blue;
void main() {
    float a = texture2D(u_texture, v_texCoord).a;
    if (a == 0.0) discard;
    gl_FragColor = vec4(float(u_color_red) / 255.0, 0.0, float(u_color_blue) / 255.0, 1.0);
}
)";

class ShaderProgramTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        dir_ = scratch_.path();
        std::ofstream(dir_ + "/Solid.vsh") << kVertex;
        std::ofstream(dir_ + "/Solid.fsh") << kFragment;
        std::ofstream(dir_ + "/Bad.fsh") << "void main() { nonsense }";
        // Asset names resolve inside the scratch directory. A name whose file cannot be opened
        // resolves to an empty string, which is how "Missing.vsh" becomes an unreadable source.
        previousResolver_ = setAssetPathResolver([this](const std::string& name) {
            const std::string path = dir_ + "/" + name;
            return std::ifstream(path) ? path : std::string();
        });
        previousSink_ = setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The resolver and the sink both capture this fixture, so the previous ones must be back
        // before it is destroyed; otherwise a later load or log line would call into a dead
        // object.
        setAssetPathResolver(previousResolver_);
        setLogSink(previousSink_);
    }

    petal::testing::TempDir scratch_;  // removed with the fixture
    std::string dir_;
    std::vector<std::string> logged_;
    AssetPathResolver previousResolver_;
    LogSink previousSink_;
};

// Both quads share one program state, and the uniforms change between them. If the quads were
// merged into one draw, or the uniforms read only once, they would come out in the same colour.
TEST_F(ShaderProgramTest, UniformsSetByACustomCommandApplyToTheQuadsAfterIt) {
    RefPtr<ShaderProgram> program = ShaderProgram::createWithFilenames("Solid.vsh", "Solid.fsh");
    ASSERT_TRUE(program);
    RefPtr<ProgramState> state = ProgramState::create(program);
    auto opaque = solidTexture(1, 1, {255, 255, 255, 255});
    FrameBuffer fb;
    ASSERT_TRUE(fb.init(4, 1, false));
    renderer().pushRenderTarget(fb, nullptr);
    renderer().addClear({0, 0, 0, 0}, false);
    // The lambda captures by reference, so render() has to run while state is still in scope, as
    // it does below.
    renderer().addCustomCommand([&] {
        state->setUniformInt("u_color_red", 255);
        state->setUniformInt("u_color_blue", 0);
    });
    // This quad covers pixels 0 and 1 and the next one covers 1 and 2. Additive blending keeps
    // both contributions at pixel 1, red 255 plus blue 255, while pixel 3 keeps the clear colour.
    renderer().addQuad(opaque.get(), state.get(), BlendFunc::additive(), quad(0, 0, 2, 1), AffineTransform());
    renderer().addCustomCommand([&] {
        state->setUniformInt("u_color_red", 0);
        state->setUniformInt("u_color_blue", 255);
    });
    renderer().addQuad(opaque.get(), state.get(), BlendFunc::additive(), quad(1, 0, 2, 1), AffineTransform());
    renderer().popRenderTarget();
    renderer().render();
    EXPECT_EQ(pixel(fb, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(fb, 1, 0), (Rgba{255, 0, 255, 255})) << "both colours where the quads overlap";
    EXPECT_EQ(pixel(fb, 2, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel(fb, 3, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_TRUE(logged_.empty());
}

TEST_F(ShaderProgramTest, MissingOrBrokenSourcesGiveNullAndALogLine) {
    EXPECT_FALSE(ShaderProgram::createWithFilenames("Missing.vsh", "Solid.fsh"));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0], "shader: cannot read \"Missing.vsh\"");
    // Emptied so that the size check below counts only the line from the second failure.
    logged_.clear();
    EXPECT_FALSE(ShaderProgram::createWithFilenames("Solid.vsh", "Bad.fsh"));
    ASSERT_EQ(logged_.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test. The text after
    // the prefix is left open, since compiler messages differ between GL drivers.
    EXPECT_EQ(logged_[0].rfind("shader: \"Solid.vsh+Bad.fsh\" does not compile", 0), 0u) << logged_[0];
}

}  // namespace
}  // namespace petal::test
