#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CellGrid.h"
#include "LineIndex.h"
#include "MapFormat.h"
#include "TiledGids.h"

// The part of a map one layer (or one chunk of an infinite layer) fills: width x height cells
// from (left, top) of the map, which Tiled calls (tiledX, tiledY).
struct LayerBlock {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int64_t tiledX = 0;
    int64_t tiledY = 0;

    uint64_t Cells() const { return uint64_t{width} * height; }
};

// Fills a block of a map from layer data in each encoding the Tiled formats use: CSV text,
// base64 with or without zlib or gzip, or gids one by one. The data must give exactly the
// block's cells. Problems are told with their place in the file the text views lie in.
// The cells go either into a TileMap, through the gids of its one tileset, or into a layer's
// CellGrid, which keeps every tileset's tiles and the flips. Base64 text is decoded in place,
// over the file's own bytes, and inflated piece by piece, so that a layer never takes more
// than its grid.
class LayerBlockReader {
public:
    LayerBlockReader(std::string_view file, const LineIndex& lines, const TiledGids& gids,
                     FormatError& error)
        : m_file(file), m_lines(lines), m_gids(gids), m_error(error) {}

    // Whether data of that size could give the cells at all: checked before a map is allocated.
    static bool CanFill(std::string_view encoding, std::string_view compression,
                        std::size_t textSize, uint64_t cells);

    // Whether a layer or a chunk of columns x rows fits in a map; says why not at that place.
    bool CheckSize(uint64_t columns, uint64_t rows, const char* at);
    // Gives the map columns x rows empty cells, or says at that place why it cannot.
    bool Allocate(TileMap& map, uint64_t columns, uint64_t rows, const char* at);
    bool Allocate(CellGrid& grid, uint64_t columns, uint64_t rows, const char* at);

    // The text lies in the file, whose bytes a base64 read overwrites.
    bool ReadCsv(std::string_view text, const LayerBlock& block, TileMap& map);
    bool ReadCsv(std::string_view text, const LayerBlock& block, CellGrid& grid);
    bool ReadBase64(std::string_view text, std::string_view compression, bool rawJson,
                    const LayerBlock& block, TileMap& map);
    bool ReadBase64(std::string_view text, std::string_view compression, bool rawJson,
                    const LayerBlock& block, CellGrid& grid);

    // Gids one at a time, in row order: Begin, Put for each, then End.
    void Begin(const LayerBlock& block, TileMap& map);
    void Begin(const LayerBlock& block, CellGrid& grid);
    bool Put(uint64_t gid, const char* at);
    bool End(const char* at);

    // Says why at that place of the file (or nowhere when at is null) and returns false.
    bool Fail(std::string message, const char* at);

    // Cells put into a grid whose gid had Tiled's fourth flip bit, which turns hexagonal tiles
    // and which a grid does not keep.
    uint64_t HexTurnsDropped() const { return m_hexTurnsDropped; }

private:
    bool Store(uint32_t gid, const char* at);
    bool StoreInMap(uint32_t gid, const char* at);
    bool StoreInGrid(uint32_t gid, const char* at);
    void NextCell();
    bool ReadCsvText(std::string_view text);
    bool ReadBase64Text(std::string_view text, std::string_view compression, bool rawJson);
    bool PutBytes(const uint8_t* bytes, std::size_t size, const char* at);
    std::size_t PutPlainGids(const uint8_t* bytes, std::size_t count);

    std::string_view m_file;
    const LineIndex& m_lines;
    const TiledGids& m_gids;
    FormatError& m_error;

    LayerBlock m_block;
    TileMap* m_map = nullptr;
    CellGrid* m_grid = nullptr;
    uint64_t m_count = 0;
    uint32_t m_x = 0;
    uint32_t m_y = 0;
    int32_t* m_row = nullptr;
    // The bytes of a gid that an inflated piece cut in two.
    uint8_t m_partial[4] = {};
    std::size_t m_partialSize = 0;
    bool m_putFailed = false;
    uint64_t m_hexTurnsDropped = 0;
};
