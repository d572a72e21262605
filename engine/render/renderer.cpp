/*
 * Turns a queue of quads, clears, clips, render targets and custom work into GL calls. Queueing
 * appends world-space quads to vertices_ and lets commands_ refer to them by first vertex and
 * count, while queueGroups_ mirrors the open targets and clips so that addQuad can leave out what
 * cannot show. render() swaps the queue for an empty one, uploads the vertices once and executes
 * the commands in order, tracking targets and clips again in targets_ and clips_. The bound*
 * members and projectionSerial_ remember what GL holds, to spare repeated calls.
 */
#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/program_cache.h"
#include "engine/runtime/engine.h"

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

// All four channels must be 0, not just alpha: with premultiplied colours, alpha 0 with some red
// left still adds light to the destination.
bool transparent(const SpriteQuad& q) {
    const auto clear = [](Color4B c) { return (c.r | c.g | c.b | c.a) == 0; };
    return clear(q.bl.color) && clear(q.br.color) && clear(q.tl.color) && clear(q.tr.color);
}

// A zero source leaves the destination as it is under these factors.
bool keepsDestinationForZeroSource(BlendFunc blend) {
    // The blend is source x src + destination x dst. With a zero source, GL_ONE_MINUS_SRC_ALPHA is
    // 1 - 0 = 1 and the destination stays; with GL_ZERO or GL_SRC_ALPHA the factor is 0 and the
    // quad would erase it.
    return blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE_MINUS_SRC_COLOR;
}
}  // namespace

Renderer::Renderer(GLContext& context)
    : context_(context), visibleSize_(float(context.framebufferWidth()), float(context.framebufferHeight())) {
    std::vector<uint16_t> indices(kMaxQuadsPerDraw * 6);
    // One fixed index list serves every draw: two triangles a quad, over corners stored as bl, br,
    // tl, tr. Quad 1 has base 4 and gets 4, 5, 6 and 6, 5, 7. The indices are 16 bits wide, so
    // kMaxQuadsPerDraw * 4 must not exceed 65536.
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
    // The renderer's own state, since drawQuads rewrites its threshold. Asking for the program may
    // compile it, so the context must be current here.
    alphaTestState_ = ProgramState::create(engine().programs().alphaTestProgram());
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

// Returns the command that the next quads belong to: the last one if it matches and has room, else
// a new one starting at the end of vertices_. Looking no further back than the last command keeps
// the drawing order and keeps a command's vertices in one piece. The caller must raise quadCount
// and append four vertices for each quad.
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

// The innermost group is enough: a clip starts with the reach of what encloses it and only narrows
// it, and a target starts afresh with its own size. Outside all groups it is the visible area.
Renderer::Box Renderer::queueReach() const {
    if (!queueGroups_.empty()) return queueGroups_.back().reach;
    return {0, 0, visibleSize_.width, visibleSize_.height};
}

// Looks outwards through the open clips to the nearest target; null means that the queue is
// drawing to the window.
FrameBuffer* Renderer::queueTarget() const {
    for (auto g = queueGroups_.rbegin(); g != queueGroups_.rend(); ++g)
        if (g->isTarget) return g->target;
    return nullptr;
}

// Decides from the quad's upright bounds whether it can change anything, and records its effect on
// the open stencil or target. The bounds of a rotated quad are larger than the quad, so one that
// just misses the reach may be kept, but one that touches it is not lost.
bool Renderer::keepQuad(const SpriteQuad& q, ProgramState* state, BlendFunc blend) {
    const Box box{std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
                  std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y}),
                  std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
                  std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y})};
    if (box.empty() || !box.overlaps(queueReach())) return false;
    if (!queueGroups_.empty() && !queueGroups_.back().isTarget && !queueGroups_.back().content) {
        // A stencil quad counts whatever its colour: the stencil pass tests texels, not opacity.
        Box& stencil = queueGroups_.back().stencil;
        // One box around all stencil quads: boxes spanning 0..10 and 20..30 give 0..30. The gap
        // counts as covered, which keeps some content that will not show but drops none that will.
        stencil = stencil.empty() ? box
                                  : Box{std::min(stencil.x0, box.x0), std::min(stencil.y0, box.y0),
                                        std::max(stencil.x1, box.x1), std::max(stencil.y1, box.y1)};
        return true;
    }
    // Other programs may ignore the vertex colour (the collision test paints flat colours).
    if (transparent(q) && keepsDestinationForZeroSource(blend) &&
        engine().programs().showsVertexColour(state->program()))
        return false;
    if (FrameBuffer* target = queueTarget()) target->noteDrawn(box.x0, box.y0, box.x1, box.y1);
    return true;
}

void Renderer::addQuad(Texture2D* texture, ProgramState* state, BlendFunc blend, const SpriteQuad& local,
                       const AffineTransform& toWorld) {
    assert(state);
    const SpriteQuad world{transformed(local.bl, toWorld), transformed(local.br, toWorld),
                           transformed(local.tl, toWorld), transformed(local.tr, toWorld)};
    if (!keepQuad(world, state, blend)) return;
    // The command comes before the vertices, because a new one takes the present size of vertices_
    // as its firstVertex. The corners must follow in the order the index list expects.
    Command& c = quadCommand(texture, state, blend);
    ++c.quadCount;
    vertices_.push_back(world.bl);
    vertices_.push_back(world.br);
    vertices_.push_back(world.tl);
    vertices_.push_back(world.tr);
}

void Renderer::addTransparentQuad(BlendFunc blend, const SpriteQuad& local, const AffineTransform& toWorld) {
    const bool inStencil =
        !queueGroups_.empty() && !queueGroups_.back().isTarget && !queueGroups_.back().content;
    // In a stencil pass an untextured quad is counted whole, so a transparent one may go in only
    // when the clip has no alpha test (threshold 1 or more); below that its texels would have been
    // discarded. Elsewhere it matters only if the blend changes the destination for a zero source.
    const bool counts =
        inStencil ? queueGroups_.back().threshold >= 1 : !keepsDestinationForZeroSource(blend);
    if (!counts) return;
    SpriteQuad clear = local;
    clear.bl.color = clear.br.color = clear.tl.color = clear.tr.color = Color4B{0, 0, 0, 0};
    addQuad(nullptr, engine().programs().positionColorState().get(), blend, clear, toWorld);
}

// Reserves n quads and returns where to write them, already in world space, since no transform is
// applied here. The pointer holds only until something else is queued, as vertices_ may then move.
// Nothing is culled, and n = 0 gives null.
SpriteQuad* Renderer::addQuads(Texture2D* texture, ProgramState* state, BlendFunc blend, size_t n) {
    assert(state);
    if (n == 0) return nullptr;
    // The quads are written after this returns: where they land is not known.
    if (FrameBuffer* target = queueTarget()) target->noteCleared(false);
    const size_t first = vertices_.size();
    size_t left = n;
    while (left > 0) {
        Command& c = quadCommand(texture, state, blend);  // a new command starts at the current end
        // A run is split at the draw limit: if the last command has room for 10 more, 30 quads
        // become 10 there and 20 in a new command. Their vertices still lie in one piece, so a
        // single pointer covers all of them.
        const size_t take = std::min(left, kMaxQuadsPerDraw - c.quadCount);
        c.quadCount += uint32_t(take);
        vertices_.resize(vertices_.size() + take * 4);
        left -= take;
    }
    return reinterpret_cast<SpriteQuad*>(&vertices_[first]);
}

// The work runs inside render(), at its place among the other commands. It ends the current quad
// batch, makes digestSince() give no digest and keeps a clip around it from being dropped as
// empty.
void Renderer::addCustomCommand(std::function<void()> work, CustomWork kind) {
    if (FrameBuffer* target = queueTarget(); target && kind == CustomWork::MayDraw)
        target->noteCleared(false);
    commands_.emplace_back();
    commands_.back().kind = Kind::Custom;
    commands_.back().work = std::move(work);
}

void Renderer::pushRenderTarget(FrameBuffer& target, Ref* keepAlive) {
    // Inside a target one unit is one pixel of it, so the reach is its pixel size, matching the
    // projection that execute() sets. The command stores only the target's address, so the target
    // must still exist when render() runs.
    queueGroups_.push_back({true, {0, 0, float(target.width()), float(target.height())}, &target});
    commands_.emplace_back();
    Command& c = commands_.back();
    c.kind = Kind::PushTarget;
    c.target = &target;
    c.keepAlive = keepAlive;
}

void Renderer::addClear(Color4F color, bool depthStencil) {
    if (FrameBuffer* target = queueTarget())
        target->noteCleared(color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0);
    commands_.emplace_back();
    commands_.back().kind = Kind::Clear;
    commands_.back().color = color;
    commands_.back().flag = depthStencil;
}

void Renderer::popRenderTarget() {
    // Clips left open in the target end with it, as they do when the queue executes.
    const auto target = std::find_if(queueGroups_.rbegin(), queueGroups_.rend(),
                                     [](const QueueGroup& g) { return g.isTarget; });
    // A reverse iterator's base() lies one past its element, so the step with next() makes the
    // erase start at the target itself: of target, clip, clip all three go.
    if (target != queueGroups_.rend()) queueGroups_.erase(std::next(target).base(), queueGroups_.end());
    // Queued even when no target is open; execute() ignores a pop that would remove the window.
    commands_.emplace_back();
    commands_.back().kind = Kind::PopTarget;
}

void Renderer::beginClip(float alphaThreshold, bool inverted) {
    QueueGroup clip{false, queueReach()};
    // The two positions are taken before the ClipStencil command is added, so that dropEmptyClip()
    // can cut the queue back to just before the clip.
    clip.firstCommand = commands_.size();
    clip.firstVertex = vertices_.size();
    clip.inverted = inverted;
    clip.threshold = alphaThreshold;
    queueGroups_.push_back(clip);
    commands_.emplace_back();
    commands_.back().kind = Kind::ClipStencil;
    commands_.back().value = alphaThreshold;
    commands_.back().flag = inverted;
}

void Renderer::beginClipContent() {
    commands_.emplace_back();
    commands_.back().kind = Kind::ClipContent;
    // The group changes only on the first call for an open clip; otherwise the command alone is
    // queued.
    if (queueGroups_.empty() || queueGroups_.back().isTarget || queueGroups_.back().content) return;
    QueueGroup& clip = queueGroups_.back();
    clip.content = true;
    // Counted after the ClipContent command: if the queue still has this size at endClip(), the
    // content added nothing.
    clip.contentCommand = commands_.size();
    // An inverted clip shows its content outside the stencil, so the stencil's box says nothing
    // about where content may appear and the reach stays.
    if (!clip.inverted) {
        // Content shows only where the stencil drew.
        const Box& s = clip.stencil;
        // A reach of 0..100 and a stencil of 40..160 leave 40..100.
        clip.reach = {std::max(clip.reach.x0, s.x0), std::max(clip.reach.y0, s.y0),
                      std::min(clip.reach.x1, s.x1), std::min(clip.reach.y1, s.y1)};
        if (s.empty()) clip.reach = {0, 0, 0, 0};
    }
}

// Removes a clip whose content queued nothing, together with its stencil quads, which would only
// have set a bit that no content tests. Cutting the queue back also restores the size an enclosing
// clip compares with, so clips nested around nothing vanish one after another, and the quads
// before and after can share a command again.
bool Renderer::dropEmptyClip(const QueueGroup& clip) {
    if (!clip.content || commands_.size() != clip.contentCommand) return false;
    // Only when nothing but quads and clips was queued since the clip began: other work must still run.
    for (size_t i = clip.firstCommand; i < commands_.size(); ++i) {
        const Kind k = commands_[i].kind;
        if (k != Kind::Quads && k != Kind::ClipStencil && k != Kind::ClipContent && k != Kind::ClipEnd)
            return false;
    }
    commands_.erase(commands_.begin() + ptrdiff_t(clip.firstCommand), commands_.end());
    vertices_.resize(clip.firstVertex);
    return true;
}

void Renderer::endClip() {
    if (!queueGroups_.empty() && !queueGroups_.back().isTarget) {
        const QueueGroup clip = queueGroups_.back();
        queueGroups_.pop_back();
        if (dropEmptyClip(clip)) return;
    }
    commands_.emplace_back();
    commands_.back().kind = Kind::ClipEnd;
}

// Hashes what was queued since mark, so that two frames can be compared without drawing them.
// firstVertex is left out, so the same content hashes alike wherever in the queue it starts. A
// custom command gives no digest, since what its function will do cannot be compared.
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
        // A state keeps its address when a uniform changes, so its values are hashed too.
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
    // A fresh serial matches no program, so each one gets the matrix again at its next draw, even
    // if custom work has overwritten its uniform.
    projectionSerial_ = nextProjectionSerial();
}

void Renderer::render() {
    assert(!rendering_ && "render() is not re-entrant");
    rendering_ = true;
    // Swapping keeps both sets of buffers: commands queued by custom work land in the fresh queue.
    executing_.swap(commands_);
    executingVertices_.swap(vertices_);
    queueGroups_.clear();  // unbalanced groups end with the pass
    cullOccluded();
    // Must come before the upload, as it rewrites texture coordinates in executingVertices_.
    mapIntoPages();

    // This binds vertexBuffer_, which the glBufferData below fills; uploading first would write to
    // whatever buffer was bound before.
    invalidateState();
    const size_t bytes = executingVertices_.size() * sizeof(SpriteVertex);
    if (bytes > 0) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), executingVertices_.data(), GL_STREAM_DRAW);
    }

    targets_.clear();
    clips_.clear();
    // The bottom entry is the window. Its projection uses visibleSize_ while its viewport uses
    // framebuffer pixels, so the two may differ in scale.
    targets_.push_back({context_.defaultFramebuffer(), context_.framebufferWidth(),
                        context_.framebufferHeight(), visibleSize_.width, visibleSize_.height, 0, true});
    bindTarget(targets_.back());
    glDisable(GL_STENCIL_TEST);

    for (size_t i = 0; i < executing_.size(); ++i) {
        const Command& c = executing_[i];
        if (c.kind != Kind::Quads) {
            execute(c);
            continue;
        }
        // Consecutive quads of one GL texture (images of one atlas page), state and blend are one draw.
        uint32_t quads = c.quadCount;
        size_t next = i + 1;
        for (; next < executing_.size(); ++next) {
            const Command& n = executing_[next];
            // The next command must continue exactly where the run ends: 5 quads from vertex 40
            // can only be joined by a command starting at vertex 60, since one draw reads one
            // unbroken range.
            if (n.kind != Kind::Quads || n.firstVertex != c.firstVertex + quads * 4) break;
            // Textures are compared by GL name and not by address, which is possible because
            // mapIntoPages() has already turned the coordinates into those of the page. Empty
            // commands join without a check, as they draw nothing.
            if (n.quadCount > 0 &&
                (n.state != c.state || n.blend != c.blend || bool(n.texture) != bool(c.texture) ||
                 (c.texture && n.texture->name() != c.texture->name()) ||
                 quads + n.quadCount > kMaxQuadsPerDraw))
                break;
            quads += n.quadCount;
        }
        drawQuads(c, quads);
        // The loop's own increment then lands on the first command outside the run.
        i = next - 1;
    }

    // Unbalanced groups end with the pass.
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, context_.defaultFramebuffer());
    // The commands' references are let go only now that everything is drawn; clear() keeps the
    // capacity, which the next swap hands back to the queue.
    executing_.clear();
    executingVertices_.clear();
    rendering_ = false;
}

// Points GL at a framebuffer and builds its projection, column by column, mapping 0..w and 0..h to
// -1..1. With w = 800, x = 600 becomes 2 * 600 / 800 - 1 = 0.5. The new serial makes programs take
// the new matrix at their next draw.
void Renderer::bindTarget(const TargetState& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    const float w = t.projectionWidth, h = t.projectionHeight;
    const float m[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    std::copy(m, m + 16, projection_);
    projectionSerial_ = nextProjectionSerial();
}

// For the third nested clip the bit is 4 and (4 << 1) - 1 = 7, so a pixel passes only if the bits
// of all three clips are set. The write mask of 0 keeps content from altering the stencil it is
// tested against.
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
        case Kind::Quads:  // render() draws runs of them
            break;
        case Kind::Custom:
            if (c.work) c.work();
            // Custom work may leave other bindings behind, so the remembered ones no longer count,
            // and the current target's framebuffer is bound again for the commands that follow.
            invalidateState();
            glBindFramebuffer(GL_FRAMEBUFFER, targets_.back().framebuffer);
            break;
        case Kind::Clear: {
            const bool withStencil = c.flag && targets_.back().hasStencil;
            glClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
            if (withStencil) {
                // glClear obeys the write masks, and an earlier clip may have left the stencil
                // mask at 0 or at a single bit, so both masks are opened first.
                glStencilMask(0xFF);
                glClearStencil(0);
                glDepthMask(GL_TRUE);
            }
            glClear(GL_COLOR_BUFFER_BIT | (withStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
            break;
        }
        case Kind::PushTarget: {
            const FrameBuffer& fb = *c.target;
            // clipBase marks where this target's clips begin. Clips below it belong to another
            // framebuffer's stencil, so they are not applied here and the bits start again from 1.
            targets_.push_back({fb.framebuffer(), fb.width(), fb.height(), float(fb.width()),
                                float(fb.height()), clips_.size(), fb.hasDepthStencil()});
            bindTarget(targets_.back());
            glDisable(GL_STENCIL_TEST);
            break;
        }
        case Kind::PopTarget: {
            if (targets_.size() < 2) break;  // an unmatched pop never leaves the window
            // Clips still open in the target go with it, since their bits live in its stencil
            // buffer.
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
            // Each nesting level owns one stencil bit: depth 0 gets 1, depth 1 gets 2, depth 7
            // gets 128.
            const uint32_t bit = 1u << depth;
            clips_.push_back({bit, c.value, false});
            ++stats_.stencilClears;
            glEnable(GL_STENCIL_TEST);
            // The mask limits both the clear and the quads to this clip's bit, so the bits of
            // enclosing clips survive.
            glStencilMask(bit);
            // A normal clip starts with its bit at 0 and the quads set it; an inverted one starts
            // with the bit set (0xFF, cut down by the mask) and the quads zero it. Either way a
            // set bit means that content may show.
            glClearStencil(c.flag ? 0xFF : 0);
            glClear(GL_STENCIL_BUFFER_BIT);
            // GL_NEVER fails every fragment, so the stencil quads paint no colour, and the first
            // operation below, the one for failed fragments, writes the bit. Texels discarded by
            // the alpha-test program write nothing.
            glStencilFunc(GL_NEVER, GLint(bit), bit);
            glStencilOp(c.flag ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
            break;
        }
        case Kind::ClipContent:
            if (clips_.size() <= targets_.back().clipBase) break;
            // From here drawQuads uses the quads' own states again instead of the alpha test.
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
            // An end without a clip of this target is ignored, so it cannot close one that belongs
            // to an outer target.
            if (clips_.size() <= targets_.back().clipBase) break;
            clips_.pop_back();
            if (clips_.size() > targets_.back().clipBase)
                applyClipContent(clips_.size() - 1);
            else
                glDisable(GL_STENCIL_TEST);
            break;
    }
}

// Turns texture coordinates within an image into coordinates within its atlas page. This waits
// until render() because quads from addQuads() are filled in after they are queued, and it must
// run once per vertex, as a second pass would map the mapped values again.
void Renderer::mapIntoPages() {
    for (const Command& c : executing_) {
        if (c.kind != Kind::Quads || !c.texture || !c.texture->page()) continue;
        const Texture2D& t = *c.texture;
        for (uint32_t v = c.firstVertex; v < c.firstVertex + c.quadCount * 4; ++v) {
            SpriteVertex& vertex = executingVertices_[v];
            vertex.u = t.pageU(vertex.u);
            vertex.v = t.pageV(vertex.v);
        }
    }
}

void Renderer::drawQuads(const Command& c, uint32_t quadCount) {
    if (quadCount == 0) return;
    ProgramState* state = c.state.get();
    // Inside a stencil pass with an alpha threshold the quads draw with the discarding program.
    // (Untextured quads have no texels to test and count whole.)
    if (c.texture && clips_.size() > targets_.back().clipBase && !clips_.back().content &&
        clips_.back().threshold < 1) {
        static const std::string kThreshold = "u_alphaThreshold";  // no string built per draw
        // One state can serve clips with different thresholds, because apply() below sends the
        // value before the next draw changes it. The quad's own program and uniforms are not used
        // in this pass.
        alphaTestState_->setUniformFloat(kThreshold, clips_.back().threshold);
        state = alphaTestState_.get();
    }
    ShaderProgram* program = state->program();
    if (program->name() != boundProgram_) {
        glUseProgram(program->name());
        boundProgram_ = program->name();
    }
    // The matrix is stored in the program, which other renderers may share, so the serial is kept
    // there too: if it is equal, the program already holds this projection.
    if (program->projectionSerial != projectionSerial_) {
        if (program->projectionLocation() >= 0)
            glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection_);
        program->projectionSerial = projectionSerial_;
    }
    // Sent for every draw, after glUseProgram, because custom work between two draws may have
    // changed the state's values.
    state->apply();
    const uint32_t texture = c.texture ? c.texture->name() : 0;
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
        if (texture != 0) ++stats_.textureBinds;
    }
    if (c.blend != boundBlend_) {
        glBlendFunc(c.blend.src, c.blend.dst);
        boundBlend_ = c.blend;
    }
    // The shared index list always starts at vertex 0, so the attribute pointers are moved to the
    // run's first vertex instead. Within a vertex the position takes 8 bytes and the colour 4,
    // hence the offsets 8 and 12; colour bytes are normalised, 255 becoming 1.0.
    const auto offset = reinterpret_cast<const char*>(uintptr_t(c.firstVertex) * sizeof(SpriteVertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), offset);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), offset + 8);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), offset + 12);
    glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.draws;
    countFill(c.firstVertex, quadCount);
}

// Estimates the pixels a draw covers, for the statistics; overlaps and clips are not taken off. A
// window of 800 x 600 units on 1600 x 1200 pixels has 4 pixels to a square unit, so a 10 x 10 quad
// counts 400.
void Renderer::countFill(uint32_t firstVertex, uint32_t quadCount) {
    const TargetState& t = targets_.back();
    const float w = t.projectionWidth, h = t.projectionHeight;
    const double pixelsPerUnit2 = double(t.width) * double(t.height) / (double(w) * double(h));
    double units = 0;
    const auto* quads = reinterpret_cast<const SpriteQuad*>(&executingVertices_[firstVertex]);
    for (uint32_t i = 0; i < quadCount; ++i) {
        const SpriteQuad& q = quads[i];
        const Vec2 a = q.bl.position, b = q.br.position, d = q.tl.position;
        // The parallelogram's area, but no more than its bounds inside the target.
        const float parallelogram = std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x));
        const float x0 = std::max(0.f, std::min({a.x, b.x, d.x, q.tr.position.x}));
        const float x1 = std::min(w, std::max({a.x, b.x, d.x, q.tr.position.x}));
        const float y0 = std::max(0.f, std::min({a.y, b.y, d.y, q.tr.position.y}));
        const float y1 = std::min(h, std::max({a.y, b.y, d.y, q.tr.position.y}));
        // The smaller area wins. A 10 x 10 square turned by 45 degrees has bounds of about 200 but
        // counts 100; a 100 x 100 quad with a strip 10 wide inside the target counts 1000, not
        // 10000.
        if (x1 > x0 && y1 > y0) units += std::min(double(parallelogram), double(x1 - x0) * double(y1 - y0));
    }
    (targets_.size() == 1 ? stats_.windowPixels : stats_.targetPixels) += units * pixelsPerUnit2;
}

// Reads from the framebuffer bound at the time, bottom row first. Pack alignment 1 means rows
// without padding, so rgba must have room for w * h * 4 bytes.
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
    // GL gives the bottom row first: with h = 3, output row 0 comes from row 2 and row 2 from row
    // 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(&bottomUp[row * size_t(h - 1 - y)], row, &topDown[row * size_t(y)]);
    // The window's alpha is whatever blending left there; 255 makes the picture opaque.
    for (size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    return topDown;
}

bool Renderer::saveScreenshot(const std::string& path) {
    // The rows are top-down and every alpha is 255, so the stride below is positive and there is
    // no alpha to divide out.
    const std::vector<uint8_t> pixels = windowPixels();
    // The fast settings of the result saves: a screenshot of a tall window otherwise costs more to
    // encode than to draw.
    return writePng(path, context_.framebufferWidth(), context_.framebufferHeight(), pixels.data(),
                    ptrdiff_t(context_.framebufferWidth()) * 4, false, PngOptions{1, true});
}

}  // namespace petal
