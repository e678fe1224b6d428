#pragma once

#include <cstdint>

// Plain values of the plane. Distances are in design units and y grows upwards.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Layouts mix whole numbers and fractions freely, so any arithmetic type will do.
    template <class X, class Y>
    constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Vec2 centre() const { return {width / 2, height / 2}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin; ///< The bottom-left corner.
    Size size;

    constexpr float right() const { return origin.x + size.width; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 centre() const { return origin + size.centre(); }
    constexpr bool contains(Vec2 point) const {
        return point.x >= origin.x && point.x <= right() && point.y >= origin.y && point.y <= top();
    }
    constexpr bool overlaps(const Rect& other) const {
        return origin.x < other.right() && other.origin.x < right() && origin.y < other.top() && other.origin.y < top();
    }
};

/// A factor for each axis; a single number scales both.
struct Scale {
    float x = 1;
    float y = 1;

    constexpr Scale(double both = 1) : Scale(both, both) {}
    constexpr Scale(double x, double y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color BLACK{0, 0, 0};

/// Opacities run from 0 to this.
inline constexpr float OPAQUE = 255;

/// Maps the point (x, y) to origin + x * xAxis + y * yAxis.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    constexpr Vec2 operator()(Vec2 point) const { return origin + turn(point); }
    /// Applies `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {turn(inner.xAxis), turn(inner.yAxis), (*this)(inner.origin)};
    }
    /// The upright box around a transformed rectangle.
    Rect bounds(const Rect& rect) const;

private:
    constexpr Vec2 turn(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
};

/// The anchors that layouts use, as fractions of a node's size.
namespace Anchor {
inline constexpr Vec2 CENTRE{0.5, 0.5};
inline constexpr Vec2 LEFT{0, 0.5};
inline constexpr Vec2 RIGHT{1, 0.5};
inline constexpr Vec2 TOP{0.5, 1};
inline constexpr Vec2 BOTTOM{0.5, 0};
inline constexpr Vec2 TOP_LEFT{0, 1};
inline constexpr Vec2 TOP_RIGHT{1, 1};
inline constexpr Vec2 BOTTOM_LEFT{0, 0};
inline constexpr Vec2 BOTTOM_RIGHT{1, 0};
} // namespace Anchor

} // namespace engine
