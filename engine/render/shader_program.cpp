/*
 * Builds GL programs from shader files or source strings and looks up their uniforms.
 * createWithFilenames() reads both files and passes the text to createWithSources(), which
 * compiles, links and prepares the program; a failure at any stage is logged and gives null.
 * Attribute locations and the texture unit are fixed here, so drawing code can rely on the same
 * numbers for each program. A GL context must be current for building, lookup and destruction.
 */
#include "engine/render/shader_program.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/asset_path.h"

namespace petal {

namespace {
// `out` is left alone on failure. An empty file counts as read and gives an empty string.
bool readFile(const std::string& name, std::string& out) {
    const std::string path = resolveAssetPath(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// GL's length includes the closing zero. With no log the buffer still has one zeroed byte, so the
// result is an empty string.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(length > 0 ? length : 1));
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, which GL does not use as a shader name; otherwise the caller must delete
// the shader.
GLuint compile(GLenum type, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log("shader: \"%s\" does not compile: %s", label.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

RefPtr<ShaderProgram> ShaderProgram::createWithFilenames(const std::string& vertexFile,
                                                         const std::string& fragmentFile) {
    std::string vertex, fragment;
    if (!readFile(vertexFile, vertex)) {
        log("shader: cannot read \"%s\"", vertexFile.c_str());
        return nullptr;
    }
    if (!readFile(fragmentFile, fragment)) {
        log("shader: cannot read \"%s\"", fragmentFile.c_str());
        return nullptr;
    }
    return createWithSources(vertex, fragment, vertexFile + "+" + fragmentFile);
}

RefPtr<ShaderProgram> ShaderProgram::createWithSources(const std::string& vertexSource,
                                                       const std::string& fragmentSource,
                                                       const std::string& label) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, label);
    // The fragment shader is compiled only if the vertex shader was, so on failure vs is the only
    // one that can be left to delete.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, label) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    RefPtr<ShaderProgram> p(new ShaderProgram);
    p->program_ = glCreateProgram();
    glAttachShader(p->program_, vs);
    glAttachShader(p->program_, fs);
    // Locations must be bound before the link to count. present() in the window context switches
    // off 1 and 2 by number, so the two places must agree.
    glBindAttribLocation(p->program_, 0, "a_position");
    glBindAttribLocation(p->program_, 1, "a_color");
    glBindAttribLocation(p->program_, 2, "a_texCoord");
    glLinkProgram(p->program_);
    // A shader still attached would live on until its program is deleted; once detached, it is
    // freed by glDeleteShader right away.
    glDetachShader(p->program_, vs);
    glDetachShader(p->program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("shader: \"%s\" does not link: %s", label.c_str(), infoLog(p->program_, true).c_str());
        return nullptr;
    }
    p->projection_ = glGetUniformLocation(p->program_, "u_projection");
    const GLint sampler = glGetUniformLocation(p->program_, "u_texture");
    // The location is -1 when the shader has no active u_texture. glUniform1i writes to the
    // program in use, so this one is made current for a moment and the previous one put back,
    // leaving the caller's state as it was.
    if (sampler >= 0) {
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(p->program_);
        glUniform1i(sampler, 0);
        glUseProgram(GLuint(previous));
    }
    return p;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Each name is asked of GL once and then served from locations_. A missing uniform is remembered
// too, as -1, which GL's uniform calls silently ignore.
int ShaderProgram::uniformLocation(const std::string& uniformName) const {
    auto found = locations_.find(uniformName);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, uniformName.c_str());
    locations_.emplace(uniformName, location);
    return location;
}

}  // namespace petal
