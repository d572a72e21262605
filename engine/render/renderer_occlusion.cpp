// Occlusion in the window: what a later opaque part of a quad overwrites is not drawn. A quad wholly
// under it is dropped; a sprite partly under it is cut into the rectangles around it (at most a few, and
// only when that saves a good part of it). An opaque part in an inverted clip overwrites all but its
// stencil's box, so a quad under it is cut down to that box. Opaque: the part of a quad over its texture's
// opaque rectangle (the shared standard state), or the whole quad (the shared flat state), at full vertex
// alpha, under a blend that then writes the source as it is. Custom work may read the window at its
// place, and a clear ends the frame before it: what comes before either is left as it is.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"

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
// Cutting stops at this many pieces of a quad, and only quads of commands this small are cut, so that a
// draw stays far below its index limit.
constexpr size_t kMaxPieces = 8;
constexpr uint32_t kMaxQuadsToCut = 64;
// A cut is made when the cover hides at least this share of the piece.
constexpr float kWorthCutting = 0.125f;

struct Bounds {
    float x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

Bounds boundsOf(const SpriteQuad& q) {
    return {std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
            std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y}),
            std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
            std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y})};
}

Bounds intersect(const Bounds& a, const Bounds& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool inside(const Bounds& in, const Bounds& b) {
    return b.x0 >= in.x0 && b.y0 >= in.y0 && b.x1 <= in.x1 && b.y1 <= in.y1;
}

// The vertices at a plain rectangle's corners: left bottom, right bottom, left top, right top.
struct Corners {
    const SpriteVertex *lb, *rb, *lt, *rt;
};

Corners cornersOf(const SpriteQuad& q, const Bounds& b) {
    Corners c{&q.bl, &q.bl, &q.bl, &q.bl};
    for (const SpriteVertex* p : {&q.bl, &q.br, &q.tl, &q.tr}) {
        const bool right = p->position.x == b.x1, top = p->position.y == b.y1;
        (right ? (top ? c.rt : c.rb) : (top ? c.lt : c.lb)) = p;
    }
    return c;
}

// An axis-aligned rectangle whose texture coordinates and colour change linearly across it (as every
// sprite quad that is not turned does), so that a part of it draws the same texels at the same pixels.
bool isPlainRectangle(const SpriteQuad& q) {
    const Bounds b = boundsOf(q);
    for (const SpriteVertex* p : {&q.bl, &q.br, &q.tl, &q.tr})
        if ((p->position.x != b.x0 && p->position.x != b.x1) ||
            (p->position.y != b.y0 && p->position.y != b.y1))
            return false;
    const auto diagonalsMeet = [](float bl, float tr, float br, float tl) {
        return std::abs((bl + tr) - (br + tl)) <= 1e-6f * (1 + std::abs(bl + tr));
    };
    return !b.empty() && q.bl.position.x != q.tr.position.x && q.bl.position.y != q.tr.position.y &&
           diagonalsMeet(q.bl.u, q.tr.u, q.br.u, q.tl.u) && diagonalsMeet(q.bl.v, q.tr.v, q.br.v, q.tl.v) &&
           sameColour(q.bl.color, q.br.color) && sameColour(q.bl.color, q.tl.color) &&
           sameColour(q.bl.color, q.tr.color);
}

// The part keep (inside its bounds) of a plain rectangle, with the texture coordinates that were there.
SpriteQuad cropped(const SpriteQuad& q, const Bounds& keep) {
    const Bounds b = boundsOf(q);
    const Corners c = cornersOf(q, b);
    SpriteQuad part = q;
    for (SpriteVertex* p : {&part.bl, &part.br, &part.tl, &part.tr}) {
        const bool right = p->position.x == b.x1, top = p->position.y == b.y1;
        const float x = right ? keep.x1 : keep.x0, y = top ? keep.y1 : keep.y0;
        const float s = (x - b.x0) / (b.x1 - b.x0), t = (y - b.y0) / (b.y1 - b.y0);
        p->position = {x, y};
        p->u = (1 - s) * (1 - t) * c.lb->u + s * (1 - t) * c.rb->u + (1 - s) * t * c.lt->u + s * t * c.rt->u;
        p->v = (1 - s) * (1 - t) * c.lb->v + s * (1 - t) * c.rb->v + (1 - s) * t * c.lt->v + s * t * c.rt->v;
    }
    return part;
}

// Where a quad surely draws opaque pixels, if anywhere: over the texture's opaque rectangle less a texel
// all round (bilinear filtering reads a texel beyond where it samples), or all of it untextured.
bool opaqueBounds(const SpriteQuad& q, const Texture2D* texture, Bounds& out) {
    if (!fullAlpha(q) || !isPlainRectangle(q)) return false;
    const Bounds b = boundsOf(q);
    if (!texture) {
        out = b;
        return true;
    }
    const Rect& r = texture->opaqueRect();
    const Corners c = cornersOf(q, b);
    // Not turned: u runs along x and v along y.
    if (r.size.width <= 0 || r.size.height <= 0 || c.lb->u != c.lt->u || c.rb->u != c.rt->u ||
        c.lb->v != c.rb->v || c.lt->v != c.rt->v || c.lb->u == c.rb->u || c.lb->v == c.lt->v)
        return false;
    const float w = float(texture->pixelsWide()), h = float(texture->pixelsHigh());
    // Clamped at the texture's edges, sampling reads nothing beyond them.
    const float u0 = r.minX() > 0 ? (r.minX() + 1) / w : 0, u1 = r.maxX() < w ? (r.maxX() - 1) / w : 1;
    const float v0 = r.minY() > 0 ? (r.minY() + 1) / h : 0, v1 = r.maxY() < h ? (r.maxY() - 1) / h : 1;
    if (u1 <= u0 || v1 <= v0) return false;
    const auto xAt = [&](float u) { return b.x0 + (u - c.lb->u) / (c.rb->u - c.lb->u) * (b.x1 - b.x0); };
    const auto yAt = [&](float v) { return b.y0 + (v - c.lb->v) / (c.lt->v - c.lb->v) * (b.y1 - b.y0); };
    const float xa = xAt(u0), xb = xAt(u1), ya = yAt(v0), yb = yAt(v1);
    out = intersect({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)}, b);
    return !out.empty();
}
}  // namespace

void Renderer::cullOccluded() {
    placeWindowCommands();
    occluders_.clear();
    keptQuads_.clear();
    const Bounds view{0, 0, visibleSize_.width, visibleSize_.height};
    // A stencil quad's pixels lie within its box grown by a pixel.
    const float pixelW = visibleSize_.width / float(std::max(1, context_.framebufferWidth()));
    const float pixelH = visibleSize_.height / float(std::max(1, context_.framebufferHeight()));
    ProgramCache& cache = engine().programs();
    const ProgramState* standard = cache.standardState().get();
    const ProgramState* flat = cache.positionColorState().get();

    // Leaves in pieces_ what of its one quad may show after the occluders.
    const auto cutAway = [&](bool mayCut) {
        for (const Occluder& o : occluders_) {
            const Bounds cover{o.cover.x0, o.cover.y0, o.cover.x1, o.cover.y1};
            const size_t before = pieces_.size();
            for (size_t k = 0; k < before && k < pieces_.size(); ++k) {
                const Bounds b = boundsOf(pieces_[k]), shown = intersect(b, view);
                if (shown.empty()) continue;
                const bool plain = isPlainRectangle(pieces_[k]);
                if (inside(cover, shown)) {
                    Bounds keep{};
                    if (!o.hole.empty())
                        keep = intersect(shown, {o.hole.x0 - pixelW, o.hole.y0 - pixelH, o.hole.x1 + pixelW,
                                                 o.hole.y1 + pixelH});
                    if (keep.empty()) {
                        pieces_[k] = pieces_.back();
                        pieces_.pop_back();
                        --k;
                    } else if (plain && keep.area() < b.area()) {
                        pieces_[k] = cropped(pieces_[k], keep);
                    }
                    continue;
                }
                const Bounds under = intersect(cover, b);
                if (!o.hole.empty() || !plain || !mayCut || pieces_.size() + 3 > kMaxPieces ||
                    under.area() < kWorthCutting * intersect(b, view).area())
                    continue;
                const SpriteQuad whole = pieces_[k];
                const Bounds around[] = {{b.x0, under.y1, b.x1, b.y1},
                                         {b.x0, b.y0, b.x1, under.y0},
                                         {b.x0, under.y0, under.x0, under.y1},
                                         {under.x1, under.y0, b.x1, under.y1}};
                bool first = true;
                for (const Bounds& part : around) {
                    if (intersect(part, view).empty()) continue;
                    (first ? pieces_[k] : pieces_.emplace_back()) = cropped(whole, part);
                    first = false;
                }
                if (first) {
                    pieces_[k] = pieces_.back();
                    pieces_.pop_back();
                    --k;
                }
            }
        }
    };

    for (size_t i = executing_.size(); i-- > 0;) {
        Command& c = executing_[i];
        const WindowPlace& place = places_[i];
        if (c.kind == Kind::Custom || (c.kind == Kind::Clear && place.inWindow)) occluders_.clear();
        if (c.kind != Kind::Quads) continue;
        const auto* quads = reinterpret_cast<const SpriteQuad*>(&executingVertices_[c.firstVertex]);
        const size_t end = keptQuads_.size();
        if (!place.inWindow || place.inStencil) {
            for (uint32_t j = c.quadCount; j-- > 0;)
                keptQuads_.push_back(quads[j]);
        } else {
            const bool opaque =
                place.occludes && writesOpaqueSourceAsIs(c.blend) &&
                ((c.state.get() == standard && c.texture) || (c.state.get() == flat && !c.texture));
            for (uint32_t j = c.quadCount; j-- > 0;) {
                pieces_.assign(1, quads[j]);
                cutAway(c.quadCount <= kMaxQuadsToCut);
                if (pieces_.empty()) continue;
                keptQuads_.insert(keptQuads_.end(), pieces_.rbegin(), pieces_.rend());
                Bounds o;
                if (opaque && occluders_.size() < kMaxOccluders &&
                    opaqueBounds(quads[j], c.texture.get(), o)) {
                    o = intersect(o, view);
                    if (!o.empty()) occluders_.push_back({{o.x0, o.y0, o.x1, o.y1}, place.hole});
                }
            }
        }
        c.quadCount = uint32_t(keptQuads_.size() - end);  // its quads, last first, from end
        c.firstVertex = uint32_t(end);
    }
    // Back in order: every command's quads, first first.
    keptVertices_.clear();
    for (Command& c : executing_) {
        if (c.kind != Kind::Quads) continue;
        const uint32_t from = c.firstVertex;
        c.firstVertex = uint32_t(keptVertices_.size());
        for (uint32_t j = c.quadCount; j-- > 0;) {
            const SpriteQuad& q = keptQuads_[from + j];
            keptVertices_.insert(keptVertices_.end(), {q.bl, q.br, q.tl, q.tr});
        }
    }
    executingVertices_.swap(keptVertices_);
}

}  // namespace petal
