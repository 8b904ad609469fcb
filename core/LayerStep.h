#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "MapLayer.h"

// What a step of the layer commands changed, kept so that applying it again either way trades
// the map's side for the step's: the layer it concerns, and the value on the other side of the
// step of what it changed.
struct LayerStep {
    std::size_t layer = 0;
    // A move: where the layer went.
    std::size_t toLayer = 0;
    // A layer added or removed, while it is out of the map: removed, or an addition undone.
    std::optional<MapLayer> kept;
    std::string otherName;
    bool otherFlag = false;  // visibility or lock
    double otherOpacity = 1.0;
    // The active layer on the other side of an addition or removal.
    std::size_t otherActive = 0;

    // What the step may hold, fixed when it is made: a layer added or removed, or the names.
    std::size_t bytes = 0;
};
