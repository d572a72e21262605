// Shared pieces of the render benchmarks: a headless context, a clock, medians and a results table
// printed after Google Benchmark's own report.
#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/egl_context.h"

namespace petal::bench {

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Per-iteration times in ms of each named variant, one entry per round.
class Results {
public:
    static Results& get() {
        static Results r;
        return r;
    }
    void add(const std::string& name, double ms) { rounds_[name].push_back(ms); }
    double medianOf(const std::string& name) const {
        auto it = rounds_.find(name);
        return it == rounds_.end() ? 0 : median(it->second);
    }
    size_t roundsOf(const std::string& name) const {
        auto it = rounds_.find(name);
        return it == rounds_.end() ? 0 : it->second.size();
    }

private:
    std::map<std::string, std::vector<double>> rounds_;
};

// One context per program, of the size the first caller asks for.
inline EglContext& context(int width, int height) {
    static std::unique_ptr<EglContext> ctx = EglContext::create(width, height);
    if (!ctx) {
        std::fprintf(stderr, "headless EGL is unavailable\n");
        std::exit(1);
    }
    return *ctx;
}

inline GLuint compileProgram(const char* vertex, const char* fragment) {
    auto compile = [](GLenum type, const char* source) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_texCoord");
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

}  // namespace petal::bench
