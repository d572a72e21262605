// Points, sizes and rectangles in world (design) units.
#pragma once

#include <algorithm>
#include <cmath>

namespace petal {

// Serves as both a point and an offset; a default one is (0, 0).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without tolerance, so results that differ only by rounding are unequal.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // hypot avoids overflow in the intermediate squares; (3, 4) gives 5.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // t is not clamped, so progress beyond 1 extrapolates: from (0, 0) to (10, 0), t = 1.1 gives
    // (11, 0). Overshooting eases rely on this.
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// Stored as the minimum corner plus a size, with the other edges derived, so changing the origin
// moves the whole rectangle. The tests below expect a size that is not negative: with a negative
// width maxX() lies below minX(), and containsPoint() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a point on the border of a button hits it.
    constexpr bool containsPoint(Vec2 p) const {
        // A rectangle of zero size still contains its own origin.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rectangles that only touch along an edge do not intersect.
    constexpr bool intersectsRect(const Rect& o) const {
        // True unless the two are apart on some axis: x ranges 0..10 and 10..15 count as apart,
        // since 10 <= 10. A zero-width rectangle strictly inside another still intersects it.
        return !(maxX() <= o.minX() || o.maxX() <= minX() || maxY() <= o.minY() || o.maxY() <= minY());
    }
    // The smallest rectangle covering both. An empty one is not ignored: a default Rect joined
    // with {10, 10, 5, 5} gives {0, 0, 15, 15}, so start a running union from a real rectangle.
    Rect unionWithRect(const Rect& o) const {
        const float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        const float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace petal
