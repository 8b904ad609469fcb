#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "AxisScale.h"

// A pane's zoom: one of the steps from 25 % to 800 %, 100 % at first. Each tile is drawn a
// whole number of device pixels wide and high (its length times the step, rounded, at least
// one), so that all cells of a pane are the same size on screen.
class ZoomLevel {
public:
    // The steps, ascending: 25, 33, 50, 67, 100, 150, 200, 300, 400, 600 and 800 %.
    static constexpr size_t kStepCount = 11;

    ZoomLevel() = default;

    size_t Step() const { return m_step; }
    int Percent() const;
    bool IsActualSize() const;
    // The scale for tiles of this size; a length of 0 takes the step itself.
    DeviceScale ScaleFor(uint32_t tileWidth, uint32_t tileHeight) const;
    // The nearest step in or out that changes the scale of such tiles; none at the limit.
    std::optional<ZoomLevel> ZoomedIn(uint32_t tileWidth, uint32_t tileHeight) const;
    std::optional<ZoomLevel> ZoomedOut(uint32_t tileWidth, uint32_t tileHeight) const;

    friend bool operator==(ZoomLevel a, ZoomLevel b) { return a.m_step == b.m_step; }

private:
    explicit ZoomLevel(size_t step) : m_step(step) {}
    std::optional<ZoomLevel> NextChanging(int direction, uint32_t tileWidth,
                                          uint32_t tileHeight) const;

    size_t m_step = 4;
};
