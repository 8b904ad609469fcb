#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MapFormat.h"

// The bytes of a file of tests/fixtures/tmx.
std::string Fixture(const std::string& name);

// The map most fixtures hold: 3 x 2 cells, tiles 0, 5 and 12 and three empty cells.
TileMap SmallMap();

struct Reading {
    std::optional<TileMap> map;
    FormatError error;
};
Reading ReadWith(const IMapFormat& format, std::string bytes, const ReadOptions& options = {});

bool operator==(const TileMap& a, const TileMap& b);
std::ostream& operator<<(std::ostream& out, const TileMap& map);
std::ostream& operator<<(std::ostream& out, const FormatError& error);
