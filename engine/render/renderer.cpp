#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <functional>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/program_cache.h"

namespace petal {

namespace {
// Programs are shared between renderers, so the serials that say which projection a program holds
// must be unique across them.
uint64_t nextProjectionSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

SpriteVertex transformed(const SpriteVertex& v, const AffineTransform& m) {
    return {m.apply(v.position), v.color, v.u, v.v};
}
}  // namespace

Renderer::Renderer(GLContext& context)
    : context_(context), visibleSize_(float(context.framebufferWidth()), float(context.framebufferHeight())) {
    std::vector<uint16_t> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = uint16_t(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = base;
        i[1] = uint16_t(base + 1);
        i[2] = uint16_t(base + 2);
        i[3] = uint16_t(base + 2);
        i[4] = uint16_t(base + 1);
        i[5] = uint16_t(base + 3);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    alphaTestState_ = ProgramState::create(ProgramCache::getInstance().alphaTestProgram());
    commands_.reserve(256);
    executing_.reserve(256);
    targets_.reserve(8);
    clips_.reserve(8);
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// --- queueing -------------------------------------------------------------------------------------

void Renderer::beginFrame(Color4F clearColor) {
    addClear(clearColor, true);
}

Renderer::Command& Renderer::quadCommand(Texture2D* texture, ProgramState* state, BlendFunc blend) {
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.kind == Kind::Quads && last.texture.get() == texture && last.state.get() == state &&
            last.blend == blend && last.quadCount < kMaxQuadsPerDraw)
            return last;
    }
    commands_.emplace_back();
    Command& c = commands_.back();
    c.kind = Kind::Quads;
    c.texture = texture;
    c.state = state;
    c.blend = blend;
    c.firstVertex = uint32_t(vertices_.size());
    return c;
}

void Renderer::addQuad(Texture2D* texture, ProgramState* state, BlendFunc blend, const SpriteQuad& local,
                       const AffineTransform& toWorld) {
    assert(state);
    Command& c = quadCommand(texture, state, blend);
    ++c.quadCount;
    vertices_.push_back(transformed(local.bl, toWorld));
    vertices_.push_back(transformed(local.br, toWorld));
    vertices_.push_back(transformed(local.tl, toWorld));
    vertices_.push_back(transformed(local.tr, toWorld));
}

SpriteQuad* Renderer::addQuads(Texture2D* texture, ProgramState* state, BlendFunc blend, size_t n) {
    assert(state);
    if (n == 0) return nullptr;
    const size_t first = vertices_.size();
    size_t left = n;
    while (left > 0) {
        Command& c = quadCommand(texture, state, blend);  // a new command starts at the current end
        const size_t take = std::min(left, kMaxQuadsPerDraw - c.quadCount);
        c.quadCount += uint32_t(take);
        vertices_.resize(vertices_.size() + take * 4);
        left -= take;
    }
    return reinterpret_cast<SpriteQuad*>(&vertices_[first]);
}

void Renderer::addCustomCommand(std::function<void()> work) {
    commands_.emplace_back();
    commands_.back().kind = Kind::Custom;
    commands_.back().work = std::move(work);
}

void Renderer::pushRenderTarget(FrameBuffer& target, Ref* keepAlive) {
    commands_.emplace_back();
    Command& c = commands_.back();
    c.kind = Kind::PushTarget;
    c.target = &target;
    c.keepAlive = keepAlive;
}

void Renderer::addClear(Color4F color, bool depthStencil) {
    commands_.emplace_back();
    commands_.back().kind = Kind::Clear;
    commands_.back().color = color;
    commands_.back().flag = depthStencil;
}

void Renderer::popRenderTarget() {
    commands_.emplace_back();
    commands_.back().kind = Kind::PopTarget;
}

void Renderer::beginClip(float alphaThreshold, bool inverted) {
    commands_.emplace_back();
    commands_.back().kind = Kind::ClipStencil;
    commands_.back().value = alphaThreshold;
    commands_.back().flag = inverted;
}

void Renderer::beginClipContent() {
    commands_.emplace_back();
    commands_.back().kind = Kind::ClipContent;
}

void Renderer::endClip() {
    commands_.emplace_back();
    commands_.back().kind = Kind::ClipEnd;
}

std::optional<uint64_t> Renderer::digestSince(QueueMark mark) const {
    assert(mark.commands <= commands_.size() && mark.vertices <= vertices_.size());
    // Pointers stand for the textures and states: their pixels and values are the same while they live,
    // except a target's texture, which only changes by target work (a change of its own).
    std::vector<uint64_t> words;
    words.reserve((commands_.size() - mark.commands) * 12 + 4);
    auto add = [&](auto value) { words.push_back(uint64_t(value)); };
    add(context_.framebufferWidth());
    add(context_.framebufferHeight());
    add(std::hash<float>{}(visibleSize_.width));
    add(std::hash<float>{}(visibleSize_.height));
    for (size_t i = mark.commands; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.kind == Kind::Custom) return std::nullopt;
        add(c.kind);
        add(c.blend.src);
        add(c.blend.dst);
        add(c.flag);
        add(std::hash<float>{}(c.value));
        add(c.quadCount);
        add(reinterpret_cast<uintptr_t>(c.texture.get()));
        add(c.texture ? c.texture->name() : 0);
        add(reinterpret_cast<uintptr_t>(c.state.get()));
        add(c.state ? c.state->valuesDigest() : 0);
        add(reinterpret_cast<uintptr_t>(c.target));
        add(std::hash<float>{}(c.color.r) ^ std::hash<float>{}(c.color.g) * 3 ^
            std::hash<float>{}(c.color.b) * 5 ^ std::hash<float>{}(c.color.a) * 7);
    }
    const auto* vertexBytes = reinterpret_cast<const char*>(vertices_.data() + mark.vertices);
    const auto* wordBytes = reinterpret_cast<const char*>(words.data());
    const std::hash<std::string_view> hash;
    return hash({vertexBytes, (vertices_.size() - mark.vertices) * sizeof(SpriteVertex)}) * 31 +
           hash({wordBytes, words.size() * sizeof(uint64_t)});
}

void Renderer::dropSince(QueueMark mark) {
    assert(mark.commands <= commands_.size() && mark.vertices <= vertices_.size());
    commands_.resize(mark.commands);
    vertices_.resize(mark.vertices);
}

// --- execution ------------------------------------------------------------------------------------

void Renderer::invalidateState() {
    boundProgram_ = boundTexture_ = 0;
    boundBlend_ = {0, 0};
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    projectionSerial_ = nextProjectionSerial();
}

void Renderer::render() {
    assert(!rendering_ && "render() is not re-entrant");
    rendering_ = true;
    // Swapping keeps both sets of buffers: commands queued by custom work land in the fresh queue.
    executing_.swap(commands_);
    executingVertices_.swap(vertices_);

    invalidateState();
    const size_t bytes = executingVertices_.size() * sizeof(SpriteVertex);
    if (bytes > 0) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), executingVertices_.data(), GL_STREAM_DRAW);
    }

    targets_.clear();
    clips_.clear();
    targets_.push_back({context_.defaultFramebuffer(), context_.framebufferWidth(),
                        context_.framebufferHeight(), visibleSize_.width, visibleSize_.height, 0, true});
    bindTarget(targets_.back());
    glDisable(GL_STENCIL_TEST);

    for (const Command& c : executing_)
        execute(c);

    // Unbalanced groups end with the pass.
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, context_.defaultFramebuffer());
    executing_.clear();
    executingVertices_.clear();
    rendering_ = false;
}

void Renderer::bindTarget(const TargetState& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    const float w = t.projectionWidth, h = t.projectionHeight;
    const float m[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    std::copy(m, m + 16, projection_);
    projectionSerial_ = nextProjectionSerial();
}

void Renderer::applyClipContent(size_t clipIndex) {
    // Content shows where this clip and every enclosing one in the same framebuffer let it through.
    const uint32_t bits = (clips_[clipIndex].bit << 1) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::execute(const Command& c) {
    switch (c.kind) {
        case Kind::Quads:
            drawQuads(c);
            break;
        case Kind::Custom:
            if (c.work) c.work();
            invalidateState();
            glBindFramebuffer(GL_FRAMEBUFFER, targets_.back().framebuffer);
            break;
        case Kind::Clear: {
            const bool withStencil = c.flag && targets_.back().hasStencil;
            glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
            if (withStencil) {
                glStencilMask(0xFF);
                glClearStencil(0);
                glDepthMask(GL_TRUE);
            }
            glClear(GL_COLOR_BUFFER_BIT | (withStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
            break;
        }
        case Kind::PushTarget: {
            const FrameBuffer& fb = *c.target;
            targets_.push_back({fb.framebuffer(), fb.width(), fb.height(), float(fb.width()),
                                float(fb.height()), clips_.size(), fb.hasDepthStencil()});
            bindTarget(targets_.back());
            glDisable(GL_STENCIL_TEST);
            break;
        }
        case Kind::PopTarget: {
            if (targets_.size() < 2) break;  // an unmatched pop never leaves the window
            clips_.resize(targets_.back().clipBase);
            targets_.pop_back();
            bindTarget(targets_.back());
            if (clips_.size() > targets_.back().clipBase)
                applyClipContent(clips_.size() - 1);
            else
                glDisable(GL_STENCIL_TEST);
            break;
        }
        case Kind::ClipStencil: {
            const size_t depth = clips_.size() - targets_.back().clipBase;
            if (depth >= 8 || !targets_.back().hasStencil) {
                // No stencil bit left: the clip draws nothing, as an empty clip would.
                clips_.push_back({0, c.value, false});
                break;
            }
            const uint32_t bit = 1u << depth;
            clips_.push_back({bit, c.value, false});
            glEnable(GL_STENCIL_TEST);
            glStencilMask(bit);
            glClearStencil(c.flag ? 0xFF : 0);
            glClear(GL_STENCIL_BUFFER_BIT);
            glStencilFunc(GL_NEVER, GLint(bit), bit);
            glStencilOp(c.flag ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
            break;
        }
        case Kind::ClipContent:
            if (clips_.size() <= targets_.back().clipBase) break;
            clips_.back().content = true;
            if (clips_.back().bit == 0) {
                // Without a stencil nothing passes.
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_NEVER, 0, 0);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            } else {
                applyClipContent(clips_.size() - 1);
            }
            break;
        case Kind::ClipEnd:
            if (clips_.size() <= targets_.back().clipBase) break;
            clips_.pop_back();
            if (clips_.size() > targets_.back().clipBase)
                applyClipContent(clips_.size() - 1);
            else
                glDisable(GL_STENCIL_TEST);
            break;
    }
}

void Renderer::drawQuads(const Command& c) {
    if (c.quadCount == 0) return;
    ProgramState* state = c.state.get();
    // Inside a stencil pass with an alpha threshold the quads draw with the discarding program.
    // (Untextured quads have no texels to test and count whole.)
    if (c.texture && clips_.size() > targets_.back().clipBase && !clips_.back().content &&
        clips_.back().threshold < 1) {
        static const std::string kThreshold = "u_alphaThreshold";  // no string built per draw
        alphaTestState_->setUniformFloat(kThreshold, clips_.back().threshold);
        state = alphaTestState_.get();
    }
    ShaderProgram* program = state->program();
    if (program->name() != boundProgram_) {
        glUseProgram(program->name());
        boundProgram_ = program->name();
    }
    if (program->projectionSerial != projectionSerial_) {
        if (program->projectionLocation() >= 0)
            glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection_);
        program->projectionSerial = projectionSerial_;
    }
    state->apply();
    const uint32_t texture = c.texture ? c.texture->name() : 0;
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    if (c.blend != boundBlend_) {
        glBlendFunc(c.blend.src, c.blend.dst);
        boundBlend_ = c.blend;
    }
    const auto offset = reinterpret_cast<const char*>(uintptr_t(c.firstVertex) * sizeof(SpriteVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), offset);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), offset + 8);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), offset + 12);
    glDrawElements(GL_TRIANGLES, GLsizei(c.quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
}

void Renderer::readPixels(int x, int y, int w, int h, void* rgba) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::vector<uint8_t> Renderer::windowPixels() {
    if (beforeWindowRead_) beforeWindowRead_();
    const int w = context_.framebufferWidth(), h = context_.framebufferHeight();
    std::vector<uint8_t> bottomUp(size_t(w) * size_t(h) * 4), topDown(bottomUp.size());
    glBindFramebuffer(GL_FRAMEBUFFER, context_.defaultFramebuffer());
    readPixels(0, 0, w, h, bottomUp.data());
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[row * size_t(h - 1 - y)], row, &topDown[row * size_t(y)]);
    for (size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    return topDown;
}

bool Renderer::saveScreenshot(const std::string& path) {
    const std::vector<uint8_t> pixels = windowPixels();
    // The fast settings of the result saves: a screenshot of a tall window otherwise costs more to
    // encode than to draw.
    return writePng(path, context_.framebufferWidth(), context_.framebufferHeight(), pixels.data(),
                    ptrdiff_t(context_.framebufferWidth()) * 4, false, PngOptions{1, true});
}

}  // namespace petal
