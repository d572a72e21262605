// Occlusion in the window: what a later opaque part of a quad overwrites is not drawn. A quad wholly
// under it is dropped; a sprite partly under it is cut into the rectangles around it (at most a few, and
// only when that saves a good part of it). An opaque part in an inverted clip overwrites all but the
// boxes its stencil can mark, so what is under it keeps only its parts in those boxes. Opaque: the parts
// of a quad over its texture's opaque rectangles (the shared standard state), or the whole quad (the
// shared flat state), at full vertex alpha, under a blend that then writes the source as it is. Custom
// work may read the window at its place, and a clear ends the frame before it: what comes before either
// is left as it is. A window stencil quad tested against an alpha threshold of 0 or more marks nothing
// where its texels are clear, so it is cut down to the boxes of its visible texels.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"

namespace petal {

namespace {
// More occluders cost more per quad than they are likely to save; the largest are kept.
constexpr size_t kMaxOccluders = 32;
// An inverted clip's stencil in more boxes than this counts as the one box round them all.
constexpr size_t kMaxHoles = 8;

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

namespace {
// Cutting stops at this many pieces of a quad, and only quads of commands this small are cut, so that a
// draw stays far below its index limit.
constexpr size_t kMaxPieces = 16;
constexpr uint32_t kMaxQuadsToCut = 64;
// A cut is made when the cover hides at least this share of the piece.
constexpr float kWorthCutting = 0.125f;

using Bounds = Renderer::Box;

Bounds boundsOf(const SpriteQuad& q) {
    return {std::min({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
            std::min({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y}),
            std::max({q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x}),
            std::max({q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y})};
}

Bounds intersect(const Bounds& a, const Bounds& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The box round both.
Bounds enclosing(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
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

// The world bounds of the texels [x0, x1) x [y0, y1) of a quad's texture, for a plain rectangle that
// is not turned (u runs along x and v along y); false for any other quad.
bool worldOfTexels(const SpriteQuad& q, const Texture2D& texture, float x0, float y0, float x1, float y1,
                   Bounds& out) {
    if (!isPlainRectangle(q)) return false;
    const Bounds b = boundsOf(q);
    const Corners c = cornersOf(q, b);
    if (c.lb->u != c.lt->u || c.rb->u != c.rt->u || c.lb->v != c.rb->v || c.lt->v != c.rt->v ||
        c.lb->u == c.rb->u || c.lb->v == c.lt->v)
        return false;
    const float w = float(texture.pixelsWide()), h = float(texture.pixelsHigh());
    const auto xAt = [&](float u) { return b.x0 + (u - c.lb->u) / (c.rb->u - c.lb->u) * (b.x1 - b.x0); };
    const auto yAt = [&](float v) { return b.y0 + (v - c.lb->v) / (c.lt->v - c.lb->v) * (b.y1 - b.y0); };
    const float xa = xAt(x0 / w), xb = xAt(x1 / w), ya = yAt(y0 / h), yb = yAt(y1 / h);
    out = intersect({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)}, b);
    return true;
}

// Where a quad surely draws opaque pixels over one of its texture's opaque rectangles, if anywhere: over
// the rectangle less a texel all round (bilinear filtering reads a texel beyond where it samples),
// clamped at the texture's edges, where sampling reads nothing beyond them.
bool opaqueBounds(const SpriteQuad& q, const Texture2D& texture, const Rect& r, Bounds& out) {
    const float w = float(texture.pixelsWide()), h = float(texture.pixelsHigh());
    const float x0 = r.minX() > 0 ? r.minX() + 1 : 0, x1 = r.maxX() < w ? r.maxX() - 1 : w;
    const float y0 = r.minY() > 0 ? r.minY() + 1 : 0, y1 = r.maxY() < h ? r.maxY() - 1 : h;
    return x1 > x0 && y1 > y0 && worldOfTexels(q, texture, x0, y0, x1, y1, out) && !out.empty();
}

// The boxes a stencil quad can mark: those of its texture's visible texels a texel beyond (where
// filtering can still read one) when only texels above an alpha threshold mark, else all of it.
template <typename Mark>
void stencilMarks(const SpriteQuad& q, const Texture2D* texture, bool alphaTest, Mark&& mark) {
    Bounds b;
    if (alphaTest && texture && !texture->visibleRects().empty() &&
        worldOfTexels(q, *texture, 0, 0, 1, 1, b)) {
        const float w = float(texture->pixelsWide()), h = float(texture->pixelsHigh());
        for (const Rect& r : texture->visibleRects()) {
            worldOfTexels(q, *texture, std::max(0.f, r.minX() - 1), std::max(0.f, r.minY() - 1),
                          std::min(w, r.maxX() + 1), std::min(h, r.maxY() + 1), b);
            if (!b.empty()) mark(b);
        }
        return;
    }
    mark(boundsOf(q));
}

// Boxes that overlap become the box round both, until none do.
void mergeOverlapping(std::vector<Bounds>& boxes, size_t first) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = first; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (!boxes[i].overlaps(boxes[j])) continue;
                boxes[i] = enclosing(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + ptrdiff_t(j));
                merged = true;
            }
    }
}

// The boxes from first on (at least one) become the one box round them all.
void collapse(std::vector<Bounds>& boxes, size_t first) {
    for (size_t i = first + 1; i < boxes.size(); ++i)
        boxes[first] = enclosing(boxes[first], boxes[i]);
    boxes.resize(first + 1);
}
}  // namespace

void Renderer::placeWindowCommands() {
    places_.assign(executing_.size(), {});
    std::vector<WindowClip>& clips = windowClips_;  // the window's open clips
    clips.clear();
    holes_.clear();
    // A stencil quad's pixels lie within its box grown by a pixel.
    const float pixelW = visibleSize_.width / float(std::max(1, context_.framebufferWidth()));
    const float pixelH = visibleSize_.height / float(std::max(1, context_.framebufferHeight()));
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
                if (place.inWindow)
                    clips.push_back({c.flag, false, c.value >= 0 && c.value < 1, uint32_t(holes_.size())});
                break;
            case Kind::ClipContent:
                if (place.inWindow && !clips.empty()) {
                    clips.back().content = true;
                    mergeOverlapping(holes_, clips.back().firstHole);
                    // Many boxes cost more to cut by than they save.
                    if (holes_.size() - clips.back().firstHole > kMaxHoles)
                        collapse(holes_, clips.back().firstHole);
                }
                break;
            case Kind::ClipEnd:
                if (place.inWindow && !clips.empty()) clips.pop_back();
                break;
            case Kind::Quads: {
                if (!place.inWindow) break;
                if (!clips.empty() && !clips.back().content) {
                    place.inStencil = true;
                    place.alphaTest = clips.back().alphaTest;
                    const auto* quads =
                        reinterpret_cast<const SpriteQuad*>(&executingVertices_[c.firstVertex]);
                    for (uint32_t q = 0; q < c.quadCount; ++q)
                        stencilMarks(quads[q], c.texture.get(), place.alphaTest, [&](const Bounds& b) {
                            holes_.push_back({b.x0 - pixelW, b.y0 - pixelH, b.x1 + pixelW, b.y1 + pixelH});
                        });
                    break;
                }
                place.occludes = clips.empty() || (clips.size() == 1 && clips.back().inverted);
                if (clips.size() == 1) {
                    place.firstHole = clips.back().firstHole;
                    place.endHole = uint32_t(holes_.size());
                }
                break;
            }
            default:
                break;
        }
    }
}

void Renderer::cullOccluded() {
    placeWindowCommands();
    occluders_.clear();
    keptQuads_.clear();
    const Bounds view{0, 0, visibleSize_.width, visibleSize_.height};
    ProgramCache& cache = engine().programs();
    const ProgramState* standard = cache.standardState().get();
    const ProgramState* flat = cache.positionColorState().get();

    // Replaces piece k by its parts in keep (disjoint); what cannot be cut stays whole.
    const auto keepOnly = [&](size_t& k, const std::vector<Bounds>& keep) {
        const SpriteQuad whole = pieces_[k];
        const Bounds b = boundsOf(whole);
        bool first = true;
        for (const Bounds& part : keep) {
            const Bounds in = intersect(part, b);
            if (intersect(in, view).empty()) continue;
            (first ? pieces_[k] : pieces_.emplace_back()) = cropped(whole, in);
            first = false;
        }
        if (first) {
            pieces_[k] = pieces_.back();
            pieces_.pop_back();
            --k;
        }
    };
    // Leaves in pieces_ what of its one quad may show after the occluders.
    std::vector<Bounds>& keep = keepBounds_;
    const auto cutAway = [&](bool mayCut) {
        for (const Occluder& o : occluders_) {
            const Bounds& cover = o.cover;
            const size_t before = pieces_.size();
            for (size_t k = 0; k < before && k < pieces_.size(); ++k) {
                const Bounds b = boundsOf(pieces_[k]), shown = intersect(b, view);
                if (shown.empty()) continue;
                const bool plain = isPlainRectangle(pieces_[k]);
                const Bounds under = intersect(cover, shown);
                if (under.empty()) continue;
                // What of the piece under the cover still shows: its parts in the holes.
                keep.clear();
                float showing = 0;
                for (uint32_t h = o.firstHole; h < o.endHole; ++h) {
                    const Box& hole = holes_[h];
                    const Bounds in = intersect(under, hole);
                    if (!in.empty()) keep.push_back(in);
                    showing += in.area();
                }
                const bool wholly = inside(cover, shown);
                if (wholly && keep.empty()) {
                    pieces_[k] = pieces_.back();
                    pieces_.pop_back();
                    --k;
                    continue;
                }
                if (!plain) continue;
                if (wholly) {
                    // Too many parts: the box round them (still all that shows).
                    if (pieces_.size() + keep.size() > kMaxPieces + 1) collapse(keep, 0);
                    if (keep.size() > 1 || keep.front().area() < b.area()) keepOnly(k, keep);
                    continue;
                }
                if (!mayCut || pieces_.size() + keep.size() + 4 > kMaxPieces + 1 ||
                    under.area() - showing < kWorthCutting * shown.area())
                    continue;
                const Bounds around[] = {{b.x0, under.y1, b.x1, b.y1},
                                         {b.x0, b.y0, b.x1, under.y0},
                                         {b.x0, under.y0, under.x0, under.y1},
                                         {under.x1, under.y0, b.x1, under.y1}};
                keep.insert(keep.end(), std::begin(around), std::end(around));
                keepOnly(k, keep);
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
        if (!place.inWindow) {
            for (uint32_t j = c.quadCount; j-- > 0;)
                keptQuads_.push_back(quads[j]);
        } else if (place.inStencil) {
            for (uint32_t j = c.quadCount; j-- > 0;) {
                pieces_.assign(1, quads[j]);
                if (place.alphaTest && isPlainRectangle(quads[j])) {
                    keep.clear();
                    stencilMarks(quads[j], c.texture.get(), true,
                                 [&](const Bounds& b) { keep.push_back(b); });
                    size_t k = 0;
                    keepOnly(k, keep);
                }
                keptQuads_.insert(keptQuads_.end(), pieces_.rbegin(), pieces_.rend());
            }
        } else {
            const bool opaque =
                place.occludes && writesOpaqueSourceAsIs(c.blend) &&
                ((c.state.get() == standard && c.texture) || (c.state.get() == flat && !c.texture));
            for (uint32_t j = c.quadCount; j-- > 0;) {
                pieces_.assign(1, quads[j]);
                cutAway(c.quadCount <= kMaxQuadsToCut);
                if (pieces_.empty()) continue;
                keptQuads_.insert(keptQuads_.end(), pieces_.rbegin(), pieces_.rend());
                if (!opaque || !fullAlpha(quads[j])) continue;
                // When the list is full, a larger cover takes the smallest one's place: a few small
                // icons must not keep a large figure from hiding the background under it.
                const auto occlude = [&](Bounds o) {
                    o = intersect(o, view);
                    if (o.empty()) return;
                    const Occluder added{o, place.firstHole, place.endHole};
                    if (occluders_.size() < kMaxOccluders) {
                        occluders_.push_back(added);
                        return;
                    }
                    const auto smallest = std::min_element(
                        occluders_.begin(), occluders_.end(),
                        [](const Occluder& a, const Occluder& b) { return a.cover.area() < b.cover.area(); });
                    if (smallest->cover.area() < o.area()) *smallest = added;
                };
                Bounds o;
                if (!c.texture) {
                    if (isPlainRectangle(quads[j])) occlude(boundsOf(quads[j]));
                    continue;
                }
                for (const Rect& r : c.texture->opaqueRects())
                    if (opaqueBounds(quads[j], *c.texture, r, o)) occlude(o);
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
