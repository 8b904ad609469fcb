// Feeds arbitrary bytes to the map reader, once in place and once through a small buffer. Both
// readings must agree, and the cells they give must save and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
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

void Check(bool holds) {
    if (!holds) std::abort();
}

// A refused header leaves the cells and the grid as they were made, so two refused readings still
// compare equal.
void Read(ReadMapText& reader, Reading& reading) {
    reading.header = reader.ReadHeader(kMaxCells);
    if (!reading.header.Ok()) {
        Check(reading.header.columns == 0 && reading.header.rows == 0);
        return;
    }
    const auto columns = static_cast<uint32_t>(reading.header.columns);
    const auto rows = static_cast<uint32_t>(reading.header.rows);
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the limit.
    Check(uint64_t{columns} * rows <= kMaxCells);
    // The grid must have its size before ReadCells, which fills its cells directly.
    Check(reading.doc.ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top) == GridResult::Ok);
    reading.cells =
        reader.ReadCells(reading.doc.CellsToFill(), reading.header.columns, reading.header.rows);
    // A damage position counts from 1, so a zero here means damage reported without a place.
    Check(!reading.cells.damaged || (reading.cells.line >= 1 && reading.cells.column >= 1));
}

bool SameReading(const Reading& a, const Reading& b) {
    return a.header.status == b.header.status && a.header.columns == b.header.columns &&
           a.header.rows == b.header.rows && a.cells.damaged == b.cells.damaged &&
           a.cells.line == b.cells.line && a.cells.column == b.cells.column &&
           a.doc.Grid() == b.doc.Grid();
}

std::string Saved(CTessaryDoc& doc) {
    CMemoryArchiveStream stream;
    {
        // The archive's destructor flushes what it still buffers, so it must end before Bytes() is
        // read; otherwise the last part of the map would be missing.
        CArchive ar(stream, CArchive::store);
        doc.Serialize(ar);
    }
    return stream.Bytes();
}

// What was read, saved, must read back as the saved block, undamaged.
void CheckRoundTrip(Reading& reading) {
    const std::string text = Saved(reading.doc);
    ReadMapText reader = ReadMapText::FromBytes(text);
    Reading again;
    Read(reader, again);
    Check(again.header.Ok() && !again.cells.damaged);
    // The last used indexes count from 0: a last used column of 4 gives a width of 5. Cells beyond
    // this block are not compared.
    const uint32_t width = reading.doc.LastUsedColumn() + 1;
    const uint32_t height = reading.doc.LastUsedRow() + 1;
    Check(again.doc.Columns() == width && again.doc.Rows() == height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) Check(again.doc.Cell(x, y) == reading.doc.Cell(x, y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    Reading inPlace;
    ReadMapText direct = ReadMapText::FromBytes(bytes);
    Read(direct, inPlace);

    Reading buffered;
    std::istringstream in{std::string(bytes)};
    // The buffer holds 1 to 13 bytes, depending on the input's length: 30 bytes of input give 5.
    ReadMapText throughBuffer(in, 1 + size % 13);
    Read(throughBuffer, buffered);
    Check(SameReading(inPlace, buffered));

    // Damaged cells do not skip this: what the grid holds after the damage must still save as an
    // undamaged map.
    if (inPlace.header.Ok()) CheckRoundTrip(inPlace);
    return 0;
}
