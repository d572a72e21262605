// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "engine/base/geometry.h"

namespace petal {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this applied after `first`: result(p) == this->apply(first.apply(p)).
    AffineTransform after(const AffineTransform& first) const;
    AffineTransform inverted() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    bool operator!=(const AffineTransform& o) const { return !(*this == o); }
};

}  // namespace petal
