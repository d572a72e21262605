// The GL ES 2.0 renderer. Visiting nodes queues commands; render() executes the queue in order, at
// once, wherever it is called (the frame loop, or a touch handler that needs a render target to be up to
// date before it returns).
//
// Commands: quads (already in world space, batched while texture, program state and blend stay the
// same, up to 16,383 quads a draw for 16-bit indices; images of one atlas page count as one texture when
// the queue executes), custom work at its place in the queue, render-
// target groups (push ... pop: drawn into the target with its own projection) and stencil clips
// (beginClip: the stencil; beginClipContent: what it clips; endClip). Clips nest, also inside targets.
//
// Quads that cannot change a pixel are dropped as they are queued: those outside the target (or the clip
// they are drawn in), and transparent ones whose program shows the vertex colour. A clip whose content
// queued nothing leaves the queue as if it had never begun (no stencil clear, no stencil quads).
// When the queue executes, what of the window's quads a later opaque quad hides is not drawn (see
// renderer_occlusion.cpp).
//
// Projections map design units to the framebuffer: the window shows (0,0)-(visible size), a target
// (0,0)-(its size in pixels, one pixel a unit). All buffers are kept from frame to frame, so a steady
// frame allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/color.h"
#include "engine/render/blend_func.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/gl_context.h"
#include "engine/render/program_state.h"
#include "engine/render/sprite_vertex.h"
#include "engine/render/texture_2d.h"

namespace petal {

// Running totals since the renderer was made; compare two readings.
struct RenderStats {
    uint64_t draws = 0;
    uint64_t textureBinds = 0;
    uint64_t stencilClears = 0;
    double windowPixels = 0;  // pixels covered by the quads drawn into the window (overlaps counted)
    double targetPixels = 0;  // the same for render targets
};

class Renderer {
public:
    // Axis-aligned bounds in the world units of a target.
    struct Box {
        float x0, y0, x1, y1;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    static constexpr size_t kMaxQuadsPerDraw = 16383;  // 4 vertices each must stay below 65,536

    // The context must be current and outlive the renderer.
    explicit Renderer(GLContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    GLContext& context() const { return context_; }
    // The design area the window shows; defaults to the framebuffer size.
    void setVisibleSize(Size size) { visibleSize_ = size; }
    Size visibleSize() const { return visibleSize_; }

    // --- queueing -------------------------------------------------------------------------------
    // Queues the clearing of the window (colour, depth, stencil) for a new frame.
    void beginFrame(Color4F clearColor = {0, 0, 0, 1});
    // One quad given in node space, transformed to world space now. A null texture draws untextured
    // (with a program that does not sample). The queue retains the texture and the state.
    void addQuad(Texture2D* texture, ProgramState* state, BlendFunc blend, const SpriteQuad& local,
                 const AffineTransform& toWorld);
    // A transparent quad (the trimmed-away rest of an image), queued only where transparent texels count:
    // in a whole-quad stencil, or under a blend that changes the destination for a zero source.
    void addTransparentQuad(BlendFunc blend, const SpriteQuad& local, const AffineTransform& toWorld);
    // Room for n world-space quads, to be written at once (the pointer dies with the next queue call).
    SpriteQuad* addQuads(Texture2D* texture, ProgramState* state, BlendFunc blend, size_t n);
    // work runs on this thread when the renderer reaches it, with the framebuffer of its place bound.
    // Work that only reads pixels says so, so that a target it reads keeps its drawn bounds.
    enum class CustomWork { MayDraw, ReadsOnly };
    void addCustomCommand(std::function<void()> work, CustomWork kind = CustomWork::MayDraw);
    // keepAlive (may be null) is retained until the group has executed; target must live as long.
    void pushRenderTarget(FrameBuffer& target, Ref* keepAlive);
    // Clears the framebuffer current at this place (depth and stencil too when asked and present).
    void addClear(Color4F color, bool depthStencil);
    void popRenderTarget();
    // alphaThreshold < 1: stencil texels count only where their alpha is above it; >= 1: whole quads.
    void beginClip(float alphaThreshold, bool inverted);
    void beginClipContent();
    void endClip();

    // Where the queue stands; what is queued after a mark that is followed by beginFrame() can be
    // digested or dropped as one frame.
    struct QueueMark {
        size_t commands = 0, vertices = 0;
    };
    QueueMark queueMark() const { return {commands_.size(), vertices_.size()}; }
    // Equal digests draw the same pixels from the same textures; none when custom work is queued since the
    // mark (it may do anything).
    std::optional<uint64_t> digestSince(QueueMark mark) const;
    // Forgets what was queued since the mark, as if it had never been.
    void dropSince(QueueMark mark);

    // --- execution ------------------------------------------------------------------------------
    void render();
    // Draw calls issued since the renderer was made; compare two readings.
    uint64_t drawCallCount() const { return stats_.draws; }
    const RenderStats& stats() const { return stats_; }
    size_t queuedCommandCount() const { return commands_.size(); }

    // Reads w x h RGBA8 pixels (rows bottom-up) at (x, y) of the framebuffer bound now; inside a custom
    // command that is the target (or window) the command was queued in.
    static void readPixels(int x, int y, int w, int h, void* rgba);
    // The window's last frame, rows top-down, alpha set opaque.
    std::vector<uint8_t> windowPixels();
    // Runs before every read-back of the window (so that whoever skipped drawing it can draw it now).
    void setBeforeWindowRead(std::function<void()> hook) { beforeWindowRead_ = std::move(hook); }
    // Writes the window's last frame as PNG.
    [[nodiscard]] bool saveScreenshot(const std::string& path);

private:
    enum class Kind : uint8_t {
        Quads,
        Custom,
        PushTarget,
        PopTarget,
        Clear,
        ClipStencil,
        ClipContent,
        ClipEnd
    };
    struct Command {
        Kind kind = Kind::Quads;
        BlendFunc blend;
        bool flag = false;  // Clear: depth+stencil; ClipStencil: inverted
        float value = 0;    // ClipStencil: alpha threshold
        uint32_t firstVertex = 0, quadCount = 0;
        RefPtr<Texture2D> texture;
        RefPtr<ProgramState> state;
        RefPtr<Ref> keepAlive;
        FrameBuffer* target = nullptr;
        Color4F color;
        std::function<void()> work;
    };
    struct TargetState {
        uint32_t framebuffer;
        int width, height;
        float projectionWidth, projectionHeight;
        size_t clipBase;
        bool hasStencil;
    };
    struct ClipState {
        uint32_t bit;
        float threshold;
        bool content;
    };
    // What queueing knows of the groups open at its place: the area a quad can reach, and for a clip
    // where its queue began, where its content begins and where its stencil drew.
    struct QueueGroup {
        bool isTarget;
        Box reach;
        FrameBuffer* target = nullptr;  // a target group's
        size_t firstCommand = 0, firstVertex = 0, contentCommand = 0;
        bool inverted = false, content = false;
        float threshold = 1;
        Box stencil{0, 0, 0, 0};
    };

    Command& quadCommand(Texture2D* texture, ProgramState* state, BlendFunc blend);
    // Whether a world-space quad can change a pixel where it is queued; notes where a stencil draws.
    bool keepQuad(const SpriteQuad& quad, ProgramState* state, BlendFunc blend);
    Box queueReach() const;
    // The target the queue draws into at its end, or null for the window.
    FrameBuffer* queueTarget() const;
    bool dropEmptyClip(const QueueGroup& clip);
    // What a window quad drawn at an executing command may occlude, or where it must stay.
    struct WindowPlace {
        bool inWindow = false, inStencil = false, occludes = false;
        bool alphaTest = false;  // a stencil quad's: only its texels above the threshold mark
        // An occluder's: holes_[firstHole, endHole) is where its inverted clip's stencil may let what is
        // under show (disjoint boxes, a pixel beyond the stencil's).
        uint32_t firstHole = 0, endHole = 0;
    };
    void placeWindowCommands();
    void cullOccluded();
    // Texture coordinates of images packed in atlas pages, from the image's into the page's.
    void mapIntoPages();
    void countFill(uint32_t firstVertex, uint32_t quadCount);
    void execute(const Command& c);
    void bindTarget(const TargetState& t);
    void applyClipContent(size_t clipIndex);
    // quadCount quads from c's first vertex, with c's texture, state and blend.
    void drawQuads(const Command& c, uint32_t quadCount);
    void invalidateState();

    GLContext& context_;
    Size visibleSize_;
    std::vector<Command> commands_, executing_;
    std::vector<SpriteVertex> vertices_, executingVertices_;
    std::vector<TargetState> targets_;
    std::vector<ClipState> clips_;
    std::vector<QueueGroup> queueGroups_;
    std::vector<WindowPlace> places_;
    struct WindowClip {
        bool inverted, content, alphaTest;
        uint32_t firstHole;  // its stencil's boxes run from there to the end of holes_
    };
    std::vector<WindowClip> windowClips_;
    std::vector<Box> holes_;
    struct Occluder {
        Box cover;
        uint32_t firstHole, endHole;
    };
    std::vector<Occluder> occluders_;
    std::vector<SpriteQuad> pieces_, keptQuads_;
    std::vector<Box> keepBounds_;  // scratch of the occlusion pass
    std::vector<SpriteVertex> keptVertices_;
    RefPtr<ProgramState> alphaTestState_;
    std::function<void()> beforeWindowRead_;

    uint32_t vertexBuffer_ = 0, indexBuffer_ = 0;
    RenderStats stats_;
    uint64_t projectionSerial_ = 0;
    float projection_[16] = {};
    // GL state as last set, so that unchanged state is not set again.
    uint32_t boundProgram_ = 0, boundTexture_ = 0;
    BlendFunc boundBlend_{0, 0};
    bool rendering_ = false;
};

}  // namespace petal
