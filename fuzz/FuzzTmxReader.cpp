// Feeds arbitrary bytes to the TMX and the TMJ reader, with options taken from two bits of the
// last byte (which a file's line end leaves clear), and to the whole-map document reader.
// A map read must be whole and hold only tiles and empty cells; a small one, written back in the
// same format (a document in both formats), must read back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "MapFormat.h"
#include "MapModel.h"
#include "TiledDocument.h"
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

bool SameCells(const MapModel& a, const MapModel& b) {
    if (a.LayerCount() != b.LayerCount() || a.Columns() != b.Columns() || a.Rows() != b.Rows())
        return false;
    for (std::size_t l = 0; l < a.LayerCount(); ++l) {
        if (a.Layer(l).Cells() != b.Layer(l).Cells()) return false;
    }
    return true;
}

// An infinite map is written as the chunks that hold painted cells, so the block read back may
// be smaller: the same painted cells at the same places in Tiled's coordinates.
uint64_t PaintedCells(const CellGrid& cells) {
    uint64_t painted = 0;
    for (uint32_t y = 0; y < cells.Rows(); ++y) {
        for (uint32_t x = 0; x < cells.Columns(); ++x) painted += cells.Get(x, y) != kEmptyCell;
    }
    return painted;
}

bool SamePaintedCells(const MapModel& a, const TiledDocument& da, const MapModel& b,
                      const TiledDocument& db) {
    if (a.LayerCount() != b.LayerCount()) return false;
    for (std::size_t l = 0; l < a.LayerCount(); ++l) {
        const CellGrid& from = a.Layer(l).Cells();
        const CellGrid& to = b.Layer(l).Cells();
        if (PaintedCells(from) != PaintedCells(to)) return false;
        for (uint32_t y = 0; y < from.Rows(); ++y) {
            for (uint32_t x = 0; x < from.Columns(); ++x) {
                if (from.Get(x, y) == kEmptyCell) continue;
                const int64_t tx = da.OriginX() + x - db.OriginX();
                const int64_t ty = da.OriginY() + y - db.OriginY();
                if (tx < 0 || ty < 0 || tx >= to.Columns() || ty >= to.Rows()) return false;
                if (to.Get(static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)) != from.Get(x, y))
                    return false;
            }
        }
    }
    return true;
}

void ReadDocument(std::string bytes) {
    MapModel model;
    FormatError error;
    const std::optional<TiledDocument> document = TiledDocument::Read(bytes, "", model, error);
    if (!document) {
        Check(!error.message.empty());
        return;
    }
    Check(model.HasCells() || model.LayerCount() == 0);
    if (uint64_t{model.Columns()} * model.Rows() * model.LayerCount() > kMaxCellsToWrite) return;
    for (TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
        std::ostringstream out;
        if (!document->Write(model, format, out, error)) continue;
        std::string written = out.str();
        MapModel again;
        const std::optional<TiledDocument> reread = TiledDocument::Read(written, "", again, error);
        Check(reread.has_value());
        Check(document->IsInfinite() ? SamePaintedCells(model, *document, again, *reread)
                                     : SameCells(model, again));
    }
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
    ReadDocument(bytes);
    return 0;
}
