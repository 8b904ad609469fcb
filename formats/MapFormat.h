#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MapGridView.h"

// A whole map in memory, as a format reads it or is asked to write it: row-major, the cell at
// (x, y) is cells[x + y * columns], kEmptyCell for an empty one.
struct TileMap {
    uint32_t columns = 0;
    uint32_t rows = 0;
    std::vector<int32_t> cells;
};

// The tileset that a format naming one (TMX, TMJ) stores beside the map.
struct TilesetInfo {
    std::string imagePath;  // as written into the file: relative to the output file
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
};

// Why a read or a write failed, in the program's language; line and column are 1-based when a
// place in the input is meant, else 0.
struct FormatError {
    std::string message;
    uint64_t line = 0;
    uint64_t column = 0;
};

struct ReadOptions {
    std::string layer;       // the tile layer to read, by name; empty for the first
    bool dropFlips = false;  // clear flip bits instead of refusing a cell that has them
};

// One outside map format, read whole and written to a stream.
class IMapFormat {
public:
    virtual ~IMapFormat() = default;

    // Reads the map from the whole file's bytes, which the format may change while it parses.
    // On failure returns nothing and says why in error.
    virtual std::optional<TileMap> Read(std::string& bytes, const ReadOptions& options,
                                        FormatError& error) const = 0;
    // tileset is null unless NeedsTileset().
    virtual bool Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
                       FormatError& error) const = 0;
    virtual bool NeedsTileset() const { return false; }
};
