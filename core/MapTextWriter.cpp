#include "MapTextWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "CArchive.h"
#include "DecimalText.h"

namespace {

// The text of 0 to 999 as "%.2d" gives it followed by the separator, with its length, so that
// the common cell is one table load and one four-byte store.
struct SmallNumber {
    char text[4];
    uint32_t length;
};

constexpr std::array<SmallNumber, 1000> MakeSmallNumbers() {
    std::array<SmallNumber, 1000> numbers{};
    for (int v = 0; v < 1000; ++v) {
        SmallNumber& n = numbers[static_cast<std::size_t>(v)];
        if (v < 100) {
            n = {{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), '|', '\0'}, 3};
        } else {
            n = {{static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                  static_cast<char>('0' + v % 10), '|'},
                 4};
        }
    }
    return numbers;
}
constexpr std::array<SmallNumber, 1000> kSmallNumbers = MakeSmallNumbers();

// Writes the cell's value + 1 with at least two digits, as "%.2d" would (-5 gives "-04"), and a
// separator. The sum is taken in 64 bits, so the greatest cell gives 2147483648 rather than
// overflowing. May write one byte past the end it returns.
inline char* AppendCell(char* out, int32_t cell) {
    const int64_t shown = int64_t{cell} + 1;
    if (static_cast<uint64_t>(shown) < kSmallNumbers.size()) {
        const SmallNumber& number = kSmallNumbers[static_cast<std::size_t>(shown)];
        std::memcpy(out, number.text, sizeof number.text);
        return out + number.length;
    }
    uint64_t magnitude = static_cast<uint64_t>(shown);
    if (shown < 0) {
        *out++ = '-';
        magnitude = static_cast<uint64_t>(-shown);
        if (magnitude < 10) *out++ = '0';
    }
    out = AppendDecimal(out, magnitude);
    *out++ = '|';
    return out;
}

// The chunk that holds the whole text of a small block, or kChunkSize for a large one.
std::size_t ChunkSizeFor(uint32_t width, uint32_t height, std::size_t largest) {
    const uint64_t estimate = (uint64_t{width} + 1) * height * 4 + 64;
    return static_cast<std::size_t>(std::min<uint64_t>(estimate, largest));
}

}  // namespace

MapTextWriter::~MapTextWriter() {
    if (!m_chunk.empty()) Flush(m_chunk.data() + m_used);
}

void MapTextWriter::WriteUsedBlock(const MapGridView<const int32_t>& grid) {
    if (!grid.HasGrid()) return WriteNoGrid();
    const uint32_t width = grid.lastUsedColumn + 1;
    const uint32_t height = grid.lastUsedRow + 1;
    m_chunk.resize(ChunkSizeFor(width, height, kChunkSize));
    WriteHeader(width, height);
    for (uint32_t y = 0; y < height; ++y) WriteRow(grid.Row(y), width, y + 1 == height);
    Flush(m_chunk.data() + m_used);
}

void MapTextWriter::WriteUsedBlock(const CellGrid& grid, uint32_t lastUsedColumn,
                                   uint32_t lastUsedRow) {
    if (!grid.HasGrid()) return WriteNoGrid();
    const uint32_t width = lastUsedColumn + 1;
    const uint32_t height = lastUsedRow + 1;
    m_chunk.resize(ChunkSizeFor(width, height, kChunkSize));
    WriteHeader(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        grid.VisitRow(y, [&](const auto* cells) { WriteRow(cells, width, y + 1 == height); });
    }
    Flush(m_chunk.data() + m_used);
}

void MapTextWriter::WriteNoGrid() {
    static constexpr int32_t kNoGrid[1] = {kEmptyCell};
    m_chunk.resize(ChunkSizeFor(1, 1, kChunkSize));
    WriteHeader(1, 1);
    WriteRow(kNoGrid, 1, true);
    Flush(m_chunk.data() + m_used);
}

void MapTextWriter::WriteHeader(uint32_t width, uint32_t height) {
    char* out = m_chunk.data() + m_used;
    out = AppendDecimal(out, width);
    *out++ = '|';
    out = AppendDecimal(out, height);
    *out++ = '\r';
    *out++ = '\n';
    m_used = static_cast<std::size_t>(out - m_chunk.data());
}

// Each cell is followed by "|"; the row's last one then gives it up for a line end, or for
// nothing at the very end of the file. The cells go in runs that surely fit the chunk, so that
// the loop over a run checks no room.
template <class Cell>
void MapTextWriter::WriteRow(const Cell* cells, uint32_t width, bool lastRow) {
    char* out = m_chunk.data() + m_used;
    char* const chunkEnd = m_chunk.data() + m_chunk.size();
    uint32_t x = 0;
    while (x < width) {
        auto room = static_cast<std::size_t>(chunkEnd - out);
        if (room < kLongestPiece) {
            Flush(out);
            out = m_chunk.data();
            room = m_chunk.size();
        }
        const uint32_t run =
            std::min<uint32_t>(width - x, static_cast<uint32_t>(room / kLongestCell));
        for (const uint32_t runEnd = x + run; x < runEnd; ++x) out = AppendCell(out, cells[x]);
    }
    --out;
    if (!lastRow) {
        *out++ = '\r';
        *out++ = '\n';
    }
    m_used = static_cast<std::size_t>(out - m_chunk.data());
}

void MapTextWriter::Flush(const char* end) {
    const auto size = static_cast<std::size_t>(end - m_chunk.data());
    if (size != 0) m_ar.Write(m_chunk.data(), size);
    m_used = 0;
}
