#pragma once

// An extent in pixels or logical units: a width (cx) and a height (cy).
struct CSize {
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int initCx, int initCy) : cx(initCx), cy(initCy) {}

    constexpr bool operator==(CSize other) const { return cx == other.cx && cy == other.cy; }
    constexpr bool operator!=(CSize other) const { return !(*this == other); }
};
