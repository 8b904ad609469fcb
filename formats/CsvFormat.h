#pragma once

#include "MapFormat.h"

// One map row per line, cells separated by commas, each its tile number counted from 0 and -1
// for an empty cell. Lines end in LF (CR LF is read too); the last one ends too.
class CsvFormat : public IMapFormat {
public:
    // Refuses a line with another count of cells than the first, and a cell that holds no
    // integer, naming the place.
    std::optional<TileMap> Read(std::string& bytes, const ReadOptions& options,
                                FormatError& error) const override;
    // Every cell of the grid, as it holds it: a value below -1 (which only a map text file can
    // hold, and which counts as empty) is kept, so that nothing is lost on the way back.
    bool Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
               FormatError& error) const override;
};
