#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"
#include "MapGridView.h"
#include "RegularFile.h"

class WorkProgress;

// Why a map file's header was or was not taken.
enum class HeaderStatus {
    Ok,
    Unreadable,   // not an integer, a separator and an integer
    NotPositive,  // a count of 0 or below
    TooLarge,     // more cells than allowed
};

// The counts of a map file's header; both 0 unless the header was taken.
struct MapHeader {
    HeaderStatus status = HeaderStatus::Unreadable;
    int32_t columns = 0;
    int32_t rows = 0;

    bool Ok() const { return status == HeaderStatus::Ok; }
};

// Whether the cells stopped at a cell that holds no number, and where that cell begins: line and
// column are 1-based, columns count bytes, and LF (so also CR LF) ends a line. A file that merely
// ends early is not damaged.
// A grid that had no memory to widen for a value beyond 2 bytes stops there as if damaged, so
// that the map is never taken as read whole; noMemory tells the reason.
struct CellsResult {
    bool damaged = false;
    uint64_t line = 0;
    uint64_t column = 0;
    bool noMemory = false;
    // The progress asked the reader to stop before the counts were met; the grid is partly read.
    bool stopped = false;
    // The input ended before the counts were met, without damage; the cells not read are left
    // as they were.
    bool endedEarly = false;
};

// Reads one map text file: its header, then its cells into a fresh grid. Reads
// through a fixed-size buffer, never holding a copy of the whole file. Cells in the shape that
// saves write go through a fast path (CommonShapeCells) that hands every other byte to the
// general rules below, which read each file the same with or without it.
class ReadMapText {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // Opens the file for reading, leaving others free to read and write it; see IsOpen(). Only a
    // regular file (or a link to one) is opened, and the open never waits.
    explicit ReadMapText(const std::string& path);
    // Reads what the stream's buffer delivers, bufferSize bytes at a time.
    explicit ReadMapText(std::istream& in, std::size_t bufferSize = kBufferSize);
    // Reads the bytes where they lie; they must outlive the reader.
    static ReadMapText FromBytes(std::string_view bytes);

    ReadMapText(const ReadMapText&) = delete;
    ReadMapText& operator=(const ReadMapText&) = delete;

    bool IsOpen() const { return m_open; }
    explicit operator bool() const { return m_open; }
    // Which version of the file was opened; nothing for a stream or bytes, or a failed open.
    std::optional<FileIdentity> Identity() const {
        if (!m_file) return std::nullopt;
        return m_file->Identity();
    }

    // Reads an integer, a separator of any one character, and an integer. A header of numbers
    // that are not both from 1 up, or with more than maxCells cells, is refused.
    MapHeader ReadHeader(uint64_t maxCells = kMaxMapCells);
    // Stores each number read minus 1 in its cell, row by row, until the counts are met or the
    // input ends. The grid must be at least columns x rows; otherwise nothing is read. At a cell
    // that holds no number, that cell and all later ones are left as they are.
    CellsResult ReadCells(const MapGridView<int32_t>& grid, int32_t columns, int32_t rows);
    // The same into a grid of either width: a narrow one is filled as it is, and widened once
    // at the first value that needs 4 bytes.
    CellsResult ReadCells(CellGrid& grid, int32_t columns, int32_t rows);
    // After the cells: whether nothing but white space follows them. Reads to the end.
    bool OnlyWhiteSpaceLeft() { return !SkipWhiteSpace(); }

    // Reads every cell with the general rules alone, never the fast path for the common shape:
    // the reference that tests and the differential fuzzer compare the fast path with.
    void UseGeneralRulesOnly() { m_generalRulesOnly = true; }
    // Told the rows read every few rows of ReadCells, and asked whether to go on; not owned.
    void SetProgress(WorkProgress* progress) { m_progress = progress; }

    // How many rows ReadCells reads between two reports.
    static constexpr int32_t kRowsPerReport = 16;

private:
    enum class Number { Read, AtEnd, NotANumber };
    // What became of a cell: stored, the row ends there, or read but too wide for the row.
    enum class Cell { Stored, RowEnds, TooWide };
    struct InPlace {};

    ReadMapText(std::string_view bytes, InPlace);

    void ReadGridRow(CellGrid& grid, uint32_t y, int32_t columns, CellsResult& result);
    template <class ReadOneRow>
    CellsResult ReadRows(int32_t rows, ReadOneRow readRow);
    bool GoesOn(int32_t row, int32_t rows);
    void ReportDone(int32_t rows);
    template <class Value>
    int32_t ReadRow(Value* row, int32_t column, int32_t columns, CellsResult& result);
    template <class Value>
    int32_t ReadCommonCells(Value* row, int32_t column, int32_t columns);
    template <class Value>
    Cell ReadCell(Value* row, int32_t column, int32_t columns, CellsResult& result);
    Number ReadInteger(int64_t& value);
    Number ReadAnyInteger(int64_t& value);
    void ReadSeparator();
    bool SkipWhiteSpace();
    bool HaveByte() { return m_next != m_end || Refill(); }
    bool Refill();
    bool TopUp();
    long long ReadSource(char* into, std::size_t size);
    uint64_t Offset() const { return m_offsetOfBegin + static_cast<uint64_t>(m_next - m_begin); }

    std::unique_ptr<RegularFile> m_file;
    std::streambuf* m_source = nullptr;
    std::vector<char> m_buffer;
    bool m_open = false;
    bool m_atEnd = false;
    bool m_generalRulesOnly = false;
    WorkProgress* m_progress = nullptr;

    // The bytes in hand: [m_begin, m_end), the next one to read at m_next.
    const char* m_begin = nullptr;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
    uint64_t m_offsetOfBegin = 0;

    uint64_t m_line = 1;
    uint64_t m_lineStart = 0;
    uint64_t m_tokenStart = 0;
    // A row stopped short of its width at the end of the input.
    bool m_rowEndedEarly = false;
    // The value a narrow row could not hold, read and waiting for the widened row.
    int32_t m_tooWide = 0;
};
