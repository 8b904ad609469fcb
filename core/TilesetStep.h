#pragma once

#include <cstddef>
#include <optional>

#include "Tileset.h"

// What adding a tileset changed, kept so that undoing and redoing it trade the map's last
// tileset for the step's.
struct TilesetStep {
    // The tileset while it is out of the map: its addition undone.
    std::optional<Tileset> kept;
    // What the step may hold, fixed when it is made: the tileset and its image path.
    std::size_t bytes = 0;
};
