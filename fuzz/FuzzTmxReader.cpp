// Feeds arbitrary bytes to the TMX and the TMJ reader, with options taken from two bits of the
// last byte (which a file's line end leaves clear).
// A map read must be whole and hold only tiles and empty cells; a small one, written back in the
// same format, must read back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "MapFormat.h"
#include "TmjFormat.h"
#include "TmxFormat.h"

namespace {

// Larger maps are checked but not written back, so that every input stays fast.
constexpr std::size_t kMaxCellsToWrite = std::size_t{1} << 16;

const TmxFormat kTmx;
const TmjFormat kTmj;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckMap(const TileMap& map) {
    Check(map.columns >= 1 && map.rows >= 1);
    Check(map.cells.size() == std::size_t{map.columns} * map.rows);
    for (int32_t cell : map.cells) Check(cell >= kEmptyCell);
}

void CheckRoundTrip(const IMapFormat& format, const TileMap& map) {
    const TilesetInfo tileset{"tiles.bmp", 64, 64, 16, 16};
    std::ostringstream out;
    FormatError error;
    Check(format.Write(map, &tileset, out, error));
    std::string written = out.str();
    const std::optional<TileMap> again = format.Read(written, {}, error);
    Check(again && again->columns == map.columns && again->rows == map.rows &&
          again->cells == map.cells);
}

void ReadWith(const IMapFormat& format, std::string bytes, const ReadOptions& options) {
    FormatError error;
    const std::optional<TileMap> map = format.Read(bytes, options, error);
    if (!map) {
        Check(!error.message.empty());
        Check((error.line == 0) == (error.column == 0));
        return;
    }
    CheckMap(*map);
    if (map->cells.size() <= kMaxCellsToWrite) CheckRoundTrip(format, *map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ReadOptions options;
    options.dropFlips = (data[size - 1] & 0x10) != 0;
    if ((data[size - 1] & 0x20) != 0) options.layer = "top";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadWith(kTmx, bytes, options);
    ReadWith(kTmj, bytes, options);
    return 0;
}
