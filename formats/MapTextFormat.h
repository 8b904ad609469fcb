#pragma once

#include "MapFormat.h"
#include "ReadMapText.h"

// The editor's own map text. Reads through the editor's reader with its limits and writes
// through its save's writer, byte for byte.
class MapTextFormat : public IMapFormat {
public:
    // Header and cells as the editor's open command reads them. A file that ends early is
    // read whole, its missing cells empty; one that is damaged fails at its first bad cell.
    static std::optional<TileMap> ReadFrom(ReadMapText& reader, FormatError& error);
    // Why the editor refuses a header, in its own words.
    static std::string HeaderRefusal(HeaderStatus status);

    std::optional<TileMap> Read(std::string& bytes, const ReadOptions& options,
                                FormatError& error) const override;
    bool Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
               FormatError& error) const override;
};
