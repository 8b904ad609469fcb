#pragma once

#include "MapFormat.h"

// The Tiled map editor's XML format (.tmx): reads one tile layer of an orthogonal map in any of
// its encodings, finite or infinite; writes one layer as CSV with one embedded tileset.
class TmxFormat : public IMapFormat {
public:
    std::optional<TileMap> Read(std::string& bytes, const ReadOptions& options,
                                FormatError& error) const override;
    bool Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
               FormatError& error) const override;
    bool NeedsTileset() const override { return true; }
};
