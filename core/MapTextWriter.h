#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CellGrid.h"
#include "MapGridView.h"

class CArchive;

// Writes the map text of a grid's used block through an archive.
class MapTextWriter {
public:
    explicit MapTextWriter(CArchive& ar) : m_ar(ar) {}
    ~MapTextWriter();
    MapTextWriter(const MapTextWriter&) = delete;
    MapTextWriter& operator=(const MapTextWriter&) = delete;

    // The header "W|H\r\n" for the block from (0, 0) to the grid's last used column and row,
    // then H lines of W cells, each its value + 1 in at least two digits. No grid writes a
    // single empty cell.
    void WriteUsedBlock(const MapGridView<const int32_t>& grid);
    // The same of a grid in either width; the block lies inside it.
    void WriteUsedBlock(const CellGrid& grid, uint32_t lastUsedColumn, uint32_t lastUsedRow);

private:
    // Room for the longest piece, the header: two ten-digit counts, "|" and a line end.
    static constexpr std::size_t kLongestPiece = 32;
    // Room for the longest cell, "-2147483647" and its separator, and the bytes that its text
    // copy may write beyond them.
    static constexpr std::size_t kLongestCell = 16;
    // At least the archive's buffer, so that every full chunk goes straight to the stream.
    static constexpr std::size_t kChunkSize = 1024 * 1024;

    void WriteHeader(uint32_t width, uint32_t height);
    template <class Cell>
    void WriteRow(const Cell* cells, uint32_t width, bool lastRow);
    void WriteNoGrid();
    void Flush(const char* end);

    CArchive& m_ar;
    std::size_t m_used = 0;
    // Sized for the text to write, up to kChunkSize.
    std::vector<char> m_chunk;
};
