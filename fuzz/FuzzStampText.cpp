// Feeds arbitrary bytes to both clipboard readers. Whatever either takes must be written back
// and read again unchanged: the cells text with its flips, the map text without them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "StampText.h"

namespace {

// Small enough that every input runs in well under a millisecond.
constexpr uint64_t kMaxCells = uint64_t{1} << 16;

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckTaken(const StampTextReading& reading) {
    Check(reading.Ok() != reading.stamp.IsEmpty());
    if (!reading.Ok()) return;
    Check(reading.stamp.CellCount() <= kMaxCells);
    const StampTextReading cells =
        StampText::FromCellsText(StampText::CellsText(reading.stamp), kMaxCells);
    Check(cells.Ok() && cells.stamp.Columns() == reading.stamp.Columns() &&
          cells.stamp.Rows() == reading.stamp.Rows());
    const StampTextReading map = StampText::FromMapText(StampText::MapText(cells.stamp), kMaxCells);
    Check(map.Ok() && map.stamp.Cells().ToVector() == cells.stamp.Cells().ToVector());
    Check(StampText::FromCellsText(StampText::CellsText(cells.stamp), kMaxCells).stamp ==
          cells.stamp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTaken(StampText::FromCellsText(bytes, kMaxCells));
    CheckTaken(StampText::FromMapText(bytes, kMaxCells));
    StampText::StartsLikeMapText(bytes);
    return 0;
}
