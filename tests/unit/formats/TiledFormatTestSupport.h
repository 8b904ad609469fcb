#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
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

// A chunk of an infinite layer, its place and size as the file writes them. Its data is gids,
// comma-separated, as CSV and a JSON array hold them: when none are given, gid n + 1 (tile n) in
// each cell of the layout's chunk n.
struct ChunkAt {
    ChunkAt(int64_t x, int64_t y, int64_t width = 1, int64_t height = 1, std::string gids = {})
        : x(x), y(y), width(width), height(height), gids(std::move(gids)) {}

    int64_t x;
    int64_t y;
    int64_t width;
    int64_t height;
    std::string gids;
};

// A format's infinite map of those chunks, one chunk to a line.
using InfiniteMapOf = std::string (*)(const std::vector<ChunkAt>& chunks);

struct Place {
    uint64_t line;
    uint64_t column;
};

// Reads chunk layouts at the edges of Tiled's 32-bit coordinates: each one that is small gives
// its block and cells, each other one is refused as too large at refusedAt(n) for its chunk n,
// or refusedAt(-1) for the block of them all.
void ExpectEdgeChunkLayouts(const IMapFormat& format, InfiniteMapOf mapOf,
                            Place (*refusedAt)(int chunk));

// Reads chunks alone in their map, each with a place or size out of range (or a cell past the
// highest x), and expects each refused on that line, at the column given for it.
void ExpectChunkValuesRefused(const IMapFormat& format, InfiniteMapOf mapOf, uint64_t line,
                              const std::vector<uint64_t>& columns);

// The data of a layout's chunk n.
std::string ChunkGids(const ChunkAt& chunk, std::size_t n);

bool operator==(const TileMap& a, const TileMap& b);
std::ostream& operator<<(std::ostream& out, const TileMap& map);
std::ostream& operator<<(std::ostream& out, const FormatError& error);
