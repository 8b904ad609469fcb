/*
 * Reads map text into a TileMap and writes one back through an archive laid over the output
 * stream. Reading checks the header first, since its size decides the allocation, and then lets
 * the reader fill the cells through a grid view. Both directions report failure through error,
 * with a line and column for a damaged cell.
 */
#include "MapTextFormat.h"

#include <algorithm>
#include <new>

#include "CArchive.h"
#include "MapTextWriter.h"
#include "MapUsage.h"
#include "MessageText.h"
#include "OstreamArchiveStream.h"
#include "resource.h"

std::string MapTextFormat::HeaderRefusal(HeaderStatus status) {
    switch (status) {
        case HeaderStatus::NotPositive:
            return MessageText::Shown(IDS_CLI_HEADER_NOT_POSITIVE);
        case HeaderStatus::TooLarge:
            return MessageText::CliMapTooLarge(kMaxMapCells);
        case HeaderStatus::Unreadable:
        case HeaderStatus::Ok:
            break;
    }
    return MessageText::Shown(IDS_CLI_HEADER_UNREADABLE);
}

std::optional<TileMap> MapTextFormat::ReadFrom(ReadMapText& reader, FormatError& error) {
    const MapHeader header = reader.ReadHeader();
    if (!header.Ok()) {
        error = {HeaderRefusal(header.status)};
        return std::nullopt;
    }
    TileMap map;
    map.columns = static_cast<uint32_t>(header.columns);
    map.rows = static_cast<uint32_t>(header.rows);
    try {
        // Cells that the reader never reaches keep this value, which is how a text that ends early
        // yields empty cells. One factor is widened first so that the product is not computed in
        // 32 bits.
        map.cells.assign(std::size_t{map.columns} * map.rows, kEmptyCell);
    } catch (const std::bad_alloc&) {
        error = {MessageText::Shown(IDS_CLI_NO_MEMORY)};
        return std::nullopt;
    }
    const MapGridView<int32_t> grid{map.cells.data(), map.columns, map.rows, 0, 0};
    const CellsResult cells = reader.ReadCells(grid, header.columns, header.rows);
    if (cells.damaged) {
        error = {MessageText::Shown(IDS_CLI_MAP_DAMAGED), cells.line, cells.column};
        return std::nullopt;
    }
    return map;
}

std::optional<TileMap> MapTextFormat::Read(std::string& bytes, const ReadOptions&,
                                           FormatError& error) const {
    ReadMapText reader = ReadMapText::FromBytes(bytes);
    return ReadFrom(reader, error);
}

bool MapTextFormat::Write(const TileMap& map, const TilesetInfo*, std::ostream& out,
                          FormatError& error) const {
    MapGridView<const int32_t> grid;
    if (!map.cells.empty()) {
        const MapUsage usage = MapUsage::Of(map);
        // The view takes the last used column and row as inclusive indexes; a map without tiles
        // counts as 1 x 1, so these become 0 and do not wrap. A map with no cells keeps the
        // default view.
        grid = {map.cells.data(), map.columns, map.rows, usage.usedColumns - 1, usage.usedRows - 1};
    }
    OstreamArchiveStream stream(out);
    int failure = 0;
    {
        CArchive ar(stream, CArchive::store);
        MapTextWriter writer(ar);
        writer.WriteUsedBlock(grid);
        // Flushed before the error is read, so that a failure in writing the buffered rest is
        // reported too.
        ar.Flush();
        failure = ar.Error();
    }
    if (failure != 0) error = {MessageText::CliIoFailed(failure)};
    return failure == 0;
}
