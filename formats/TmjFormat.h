#pragma once

#include "MapFormat.h"

// The Tiled map editor's JSON format (.tmj, .json): reads one tile layer of an orthogonal map,
// its data an array of gids or base64 with or without zlib or gzip, finite or infinite; writes
// one layer as an array of gids with one embedded tileset.
class TmjFormat : public IMapFormat {
public:
    std::optional<TileMap> Read(std::string& bytes, const ReadOptions& options,
                                FormatError& error) const override;
    bool Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
               FormatError& error) const override;
    bool NeedsTileset() const override { return true; }
};
