// Reads arbitrary bytes with the map reader's fast path, in place and through a buffer that it
// must top up, and with the general rules alone. Every reading must give the same header, the
// same cells and the same damage report.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "CTessaryDoc.h"
#include "ReadMapText.h"

namespace {

// Small enough that every input runs in well under a millisecond.
constexpr uint64_t kMaxCells = uint64_t{1} << 16;

struct Reading {
    MapHeader header;
    CellsResult cells;
    CTessaryDoc doc;
};

void Read(ReadMapText& reader, Reading& reading) {
    reading.header = reader.ReadHeader(kMaxCells);
    if (!reading.header.Ok()) return;
    const auto columns = static_cast<uint32_t>(reading.header.columns);
    const auto rows = static_cast<uint32_t>(reading.header.rows);
    if (reading.doc.ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top) != GridResult::Ok) {
        std::abort();
    }
    reading.cells =
        reader.ReadCells(reading.doc.CellsToFill(), reading.header.columns, reading.header.rows);
}

void CheckSame(const Reading& a, const Reading& b) {
    const bool same = a.header.status == b.header.status && a.header.columns == b.header.columns &&
                      a.header.rows == b.header.rows && a.cells.damaged == b.cells.damaged &&
                      a.cells.line == b.cells.line && a.cells.column == b.cells.column &&
                      a.cells.noMemory == b.cells.noMemory &&
                      a.doc.Grid().IsWide() == b.doc.Grid().IsWide() &&
                      a.doc.Grid() == b.doc.Grid();
    if (!same) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    Reading general;
    ReadMapText reference = ReadMapText::FromBytes(bytes);
    reference.UseGeneralRulesOnly();
    Read(reference, general);

    Reading fast;
    ReadMapText direct = ReadMapText::FromBytes(bytes);
    Read(direct, fast);
    CheckSame(fast, general);

    // Buffers around the fast path's window, so that it stops short and tops the buffer up.
    Reading buffered;
    std::istringstream in{std::string(bytes)};
    ReadMapText throughBuffer(in, 24 + size % 53);
    Read(throughBuffer, buffered);
    CheckSame(buffered, general);
    return 0;
}
