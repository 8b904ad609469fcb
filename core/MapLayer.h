#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "CellGrid.h"

// One layer of tiles of a map: its cells, its name, and how it is shown over the layers below
// it. A layer inside a MapModel is changed through the map, which tells its listeners; these
// setters are for a layer being made ready before it is inserted.
class MapLayer {
public:
    MapLayer() = default;
    MapLayer(std::string name, CellGrid cells)
        : m_name(std::move(name)), m_cells(std::move(cells)) {}

    const std::string& Name() const { return m_name; }
    bool IsVisible() const { return m_visible; }
    // A locked layer takes no edit of its cells; it is shown as any other.
    bool IsLocked() const { return m_locked; }
    // From 0 (not shown) to 1 (opaque).
    double Opacity() const { return m_opacity; }
    // The opacity as the compositor applies it, from 0 to 255.
    uint32_t OpacityByte() const;
    const CellGrid& Cells() const { return m_cells; }
    // Which layer of the file it was read from, so that a save writes it back in its place with
    // what the map does not hold of it; 0 for a layer the file does not have yet.
    uint32_t Id() const { return m_id; }

    void SetId(uint32_t id) { m_id = id; }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetVisible(bool visible) { m_visible = visible; }
    void SetLocked(bool locked) { m_locked = locked; }
    // Kept between 0 and 1; a value that is not a number counts as 1, hiding nothing.
    void SetOpacity(double opacity);
    CellGrid& CellsToFill() { return m_cells; }

private:
    std::string m_name;
    bool m_visible = true;
    bool m_locked = false;
    double m_opacity = 1.0;
    uint32_t m_id = 0;
    CellGrid m_cells;
};
