#pragma once

// A position in pixels or logical units, as window messages and drawing calls pass it.
struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int initX, int initY) : x(initX), y(initY) {}

    constexpr CPoint operator+(CPoint other) const { return {x + other.x, y + other.y}; }
    constexpr CPoint operator-(CPoint other) const { return {x - other.x, y - other.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr bool operator==(CPoint other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(CPoint other) const { return !(*this == other); }
};
