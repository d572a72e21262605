// Occlusion in the window: a quad whose pixels a later opaque quad overwrites all of is not drawn. An
// opaque quad in an inverted clip overwrites all but its stencil's box, so what lies under it is cut down
// to that box. Opaque: the shared standard state with a texture that is opaque everywhere, or the shared
// flat state, at full vertex alpha, under a blend that then writes the source as it is. Custom work may
// read the window at its place, and a clear ends the frame before it: quads before either are kept.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"

namespace petal {

namespace {
// More occluders cost more per quad than they are likely to save.
constexpr size_t kMaxOccluders = 16;
constexpr float kFar = std::numeric_limits<float>::max();

bool writesOpaqueSourceAsIs(BlendFunc blend) {
    return (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) &&
           (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ZERO);
}

bool fullAlpha(const SpriteQuad& q) {
    return q.bl.color.a == 255 && q.br.color.a == 255 && q.tl.color.a == 255 && q.tr.color.a == 255;
}

bool sameColour(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

void Renderer::placeWindowCommands() {
    places_.assign(executing_.size(), {});
    const Box noStencil{kFar, kFar, -kFar, -kFar};  // grows to the first stencil vertex
    std::vector<WindowClip>& clips = windowClips_;  // the window's open clips
    clips.clear();
    int targetDepth = 0;
    for (size_t i = 0; i < executing_.size(); ++i) {
        const Command& c = executing_[i];
        WindowPlace& place = places_[i];
        place.inWindow = targetDepth == 0;
        switch (c.kind) {
            case Kind::PushTarget:
                ++targetDepth;
                break;
            case Kind::PopTarget:
                if (targetDepth > 0) --targetDepth;
                break;
            case Kind::ClipStencil:
                if (place.inWindow) clips.push_back({c.flag, false, noStencil});
                break;
            case Kind::ClipContent:
                if (place.inWindow && !clips.empty()) clips.back().content = true;
                break;
            case Kind::ClipEnd:
                if (place.inWindow && !clips.empty()) clips.pop_back();
                break;
            case Kind::Quads: {
                if (!place.inWindow) break;
                if (!clips.empty() && !clips.back().content) {
                    place.inStencil = true;
                    Box& s = clips.back().stencil;
                    for (uint32_t v = c.firstVertex; v < c.firstVertex + c.quadCount * 4; ++v) {
                        const Vec2 p = executingVertices_[v].position;
                        s = {std::min(s.x0, p.x), std::min(s.y0, p.y), std::max(s.x1, p.x),
                             std::max(s.y1, p.y)};
                    }
                    break;
                }
                place.occludes = clips.empty() || (clips.size() == 1 && clips.back().inverted);
                if (clips.size() == 1) place.hole = clips.back().stencil;
                break;
            }
            default:
                break;
        }
    }
}

namespace {
struct Bounds {
    float x0, y0, x1, y1;
};

Bounds boundsOf(const SpriteQuad& q) {
    return {std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
            std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y}),
            std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
            std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y})};
}

// An axis-aligned rectangle whose texture coordinates and colour change linearly across it (as every
// sprite quad that is not turned does), so that a part of it draws the same texels at the same pixels.
bool isPlainRectangle(const SpriteQuad& q) {
    const Bounds b = boundsOf(q);
    const SpriteVertex* v[] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (const SpriteVertex* p : v)
        if ((p->position.x != b.x0 && p->position.x != b.x1) ||
            (p->position.y != b.y0 && p->position.y != b.y1))
            return false;
    const auto diagonalsMeet = [](float bl, float tr, float br, float tl) {
        return std::abs((bl + tr) - (br + tl)) <= 1e-6f * (1 + std::abs(bl + tr));
    };
    return b.x1 > b.x0 && b.y1 > b.y0 && q.bl.position.x != q.tr.position.x &&
           q.bl.position.y != q.tr.position.y && diagonalsMeet(q.bl.u, q.tr.u, q.br.u, q.tl.u) &&
           diagonalsMeet(q.bl.v, q.tr.v, q.br.v, q.tl.v) && sameColour(q.bl.color, q.br.color) &&
           sameColour(q.bl.color, q.tl.color) && sameColour(q.bl.color, q.tr.color);
}

// Moves a plain rectangle's corners in to keep, inside its bounds, with the texture coordinates that
// were there.
void cropTo(SpriteQuad& q, const Bounds& keep) {
    const Bounds b = boundsOf(q);
    const SpriteQuad whole = q;
    const auto corner = [&](bool right, bool top) -> const SpriteVertex& {
        for (const SpriteVertex* p : {&whole.bl, &whole.br, &whole.tl, &whole.tr})
            if ((p->position.x == b.x1) == right && (p->position.y == b.y1) == top) return *p;
        return whole.bl;
    };
    const SpriteVertex &c00 = corner(false, false), &c10 = corner(true, false), &c01 = corner(false, true),
                       &c11 = corner(true, true);
    for (SpriteVertex* p : {&q.bl, &q.br, &q.tl, &q.tr}) {
        const bool right = p->position.x == b.x1, top = p->position.y == b.y1;
        const float x = right ? keep.x1 : keep.x0, y = top ? keep.y1 : keep.y0;
        const float s = (x - b.x0) / (b.x1 - b.x0), t = (y - b.y0) / (b.y1 - b.y0);
        p->position = {x, y};
        p->u = (1 - s) * (1 - t) * c00.u + s * (1 - t) * c10.u + (1 - s) * t * c01.u + s * t * c11.u;
        p->v = (1 - s) * (1 - t) * c00.v + s * (1 - t) * c10.v + (1 - s) * t * c01.v + s * t * c11.v;
    }
}
}  // namespace

void Renderer::cullOccluded() {
    placeWindowCommands();
    occluders_.clear();
    const Box view{0, 0, visibleSize_.width, visibleSize_.height};
    // A stencil quad's pixels lie within its box grown by a pixel.
    const float pixelW = visibleSize_.width / float(std::max(1, context_.framebufferWidth()));
    const float pixelH = visibleSize_.height / float(std::max(1, context_.framebufferHeight()));
    ProgramCache& cache = ProgramCache::getInstance();
    const ProgramState* standard = cache.standardState().get();
    const ProgramState* flat = cache.positionColorState().get();
    const auto inside = [](const Box& in, const Box& b) {
        return b.x0 >= in.x0 && b.y0 >= in.y0 && b.x1 <= in.x1 && b.y1 <= in.y1;
    };
    const auto intersect = [](const Box& a, const Box& b) {
        return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    };
    // False when nothing of q shows after the occluders; cuts q down to the part that may show.
    const auto uncovered = [&](SpriteQuad& q) {
        const Bounds b = boundsOf(q);
        Box keep = intersect({b.x0, b.y0, b.x1, b.y1}, view);
        if (keep.empty()) return true;
        bool cut = false;
        for (const Occluder& o : occluders_) {
            if (!inside(o.cover, keep)) continue;
            if (o.hole.empty()) return false;
            keep = intersect(
                keep, {o.hole.x0 - pixelW, o.hole.y0 - pixelH, o.hole.x1 + pixelW, o.hole.y1 + pixelH});
            if (keep.empty()) return false;
            cut = true;
        }
        if (cut && isPlainRectangle(q) &&
            (keep.x0 > b.x0 || keep.y0 > b.y0 || keep.x1 < b.x1 || keep.y1 < b.y1))
            cropTo(q, {keep.x0, keep.y0, keep.x1, keep.y1});
        return true;
    };
    for (size_t i = executing_.size(); i-- > 0;) {
        Command& c = executing_[i];
        const WindowPlace& place = places_[i];
        if (c.kind == Kind::Custom || (c.kind == Kind::Clear && place.inWindow)) {
            occluders_.clear();
            continue;
        }
        if (c.kind != Kind::Quads || !place.inWindow || place.inStencil || c.quadCount == 0) continue;
        const bool opaque = place.occludes && writesOpaqueSourceAsIs(c.blend) &&
                            ((c.state.get() == standard && c.texture && c.texture->isOpaque()) ||
                             (c.state.get() == flat && !c.texture));
        auto* quads = reinterpret_cast<SpriteQuad*>(&executingVertices_[c.firstVertex]);
        uint32_t write = c.quadCount;  // kept quads move to the end of the command's range, in order
        for (uint32_t j = c.quadCount; j-- > 0;) {
            SpriteQuad q = quads[j];
            if (!uncovered(q)) continue;
            if (opaque && fullAlpha(q) && occluders_.size() < kMaxOccluders && isPlainRectangle(q)) {
                const Bounds b = boundsOf(q);
                occluders_.push_back({intersect({b.x0, b.y0, b.x1, b.y1}, view), place.hole});
            }
            quads[--write] = q;
        }
        c.firstVertex += write * 4;
        c.quadCount -= write;
    }
}

}  // namespace petal
