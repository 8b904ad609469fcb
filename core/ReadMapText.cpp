#include "ReadMapText.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "CommonShapeCells.h"
#include "WorkProgress.h"

namespace {

// Any magnitude above 2^31 is outside every range the format allows, so digits beyond it are
// still consumed but no longer counted.
constexpr uint64_t kSaturated = (uint64_t{1} << 31) + 1;

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A cell stores the number read minus 1; the writer shows the greatest cell as 2^31, so that
// number is taken too, while -2^31 would need a cell below the smallest.
bool GivesCell(int64_t number) { return number - 1 >= INT32_MIN && number - 1 <= INT32_MAX; }

template <class Grid>
bool GridHolds(const Grid& grid, uint32_t gridColumns, uint32_t gridRows, int32_t columns,
               int32_t rows) {
    return grid.HasGrid() && gridColumns >= static_cast<uint32_t>(columns) &&
           gridRows >= static_cast<uint32_t>(rows);
}

bool GridHolds(const MapGridView<int32_t>& grid, int32_t columns, int32_t rows) {
    return GridHolds(grid, grid.columns, grid.rows, columns, rows);
}

bool GridHolds(const CellGrid& grid, int32_t columns, int32_t rows) {
    return GridHolds(grid, grid.Columns(), grid.Rows(), columns, rows);
}

}  // namespace

ReadMapText::ReadMapText(const std::string& path) {
    // Folders, pipes and devices hold no map; RegularFile refuses them without waiting.
    auto file = std::make_unique<RegularFile>(path);
    if (!file->IsOpen()) return;
    m_file = std::move(file);
    m_buffer.resize(kBufferSize);
    m_open = true;
}

ReadMapText::ReadMapText(std::istream& in, std::size_t bufferSize)
    : m_source(in.rdbuf()),
      m_buffer(std::max<std::size_t>(bufferSize, 1)),
      m_open(m_source != nullptr) {}

ReadMapText::ReadMapText(std::string_view bytes, InPlace)
    : m_open(true),
      m_begin(bytes.data()),
      m_next(bytes.data()),
      m_end(bytes.data() + bytes.size()) {}

ReadMapText ReadMapText::FromBytes(std::string_view bytes) { return {bytes, InPlace{}}; }

MapHeader ReadMapText::ReadHeader(uint64_t maxCells) {
    int64_t columns = 0;
    int64_t rows = 0;
    if (ReadInteger(columns) != Number::Read) return {};
    ReadSeparator();
    if (ReadInteger(rows) != Number::Read) return {};

    MapHeader header;
    if (columns <= 0 || rows <= 0) {
        header.status = HeaderStatus::NotPositive;
    } else if (columns > INT32_MAX || rows > INT32_MAX ||
               static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows) > maxCells) {
        header.status = HeaderStatus::TooLarge;
    } else {
        header = {HeaderStatus::Ok, static_cast<int32_t>(columns), static_cast<int32_t>(rows)};
    }
    return header;
}

CellsResult ReadMapText::ReadCells(const MapGridView<int32_t>& grid, int32_t columns,
                                   int32_t rows) {
    if (columns <= 0 || rows <= 0 || !GridHolds(grid, columns, rows)) return {};
    return ReadRows(rows, [&](int32_t y, CellsResult& result) {
        ReadRow(grid.Row(static_cast<uint32_t>(y)), 0, columns, result);
    });
}

CellsResult ReadMapText::ReadCells(CellGrid& grid, int32_t columns, int32_t rows) {
    if (columns <= 0 || rows <= 0 || !GridHolds(grid, columns, rows)) return {};
    return ReadRows(rows, [&](int32_t y, CellsResult& result) {
        ReadGridRow(grid, static_cast<uint32_t>(y), columns, result);
    });
}

// Row by row until the rows are read, the text ends, damage is met or the progress asks to stop.
template <class ReadOneRow>
CellsResult ReadMapText::ReadRows(int32_t rows, ReadOneRow readRow) {
    CellsResult result;
    int32_t y = 0;
    for (; y < rows && !m_atEnd && !result.damaged; ++y) {
        if (!GoesOn(y, rows)) {
            result.stopped = true;
            return result;
        }
        readRow(y, result);
    }
    ReportDone(rows);
    result.endedEarly = !result.damaged && (y < rows || m_rowEndedEarly);
    return result;
}

// Every few rows the progress is told how far the reading is, and may ask it to stop.
bool ReadMapText::GoesOn(int32_t row, int32_t rows) {
    if (m_progress == nullptr || row % kRowsPerReport != 0) return true;
    return m_progress->Report(static_cast<uint64_t>(row), static_cast<uint64_t>(rows));
}

void ReadMapText::ReportDone(int32_t rows) {
    if (m_progress != nullptr)
        m_progress->Report(static_cast<uint64_t>(rows), static_cast<uint64_t>(rows));
}

// A narrow row that meets a value beyond 2 bytes widens the grid once and goes on in the wide
// row after that value.
void ReadMapText::ReadGridRow(CellGrid& grid, uint32_t y, int32_t columns, CellsResult& result) {
    int32_t x = 0;
    if (!grid.IsWide()) {
        x = ReadRow(grid.NarrowRow(y), 0, columns, result);
        if (x == columns || result.damaged) return;
        if (!grid.Widen()) {
            result = {true, m_line, m_tokenStart - m_lineStart + 1, true};
            return;
        }
        grid.WideRow(y)[x++] = m_tooWide;
    }
    ReadRow(grid.WideRow(y), x, columns, result);
}

// The fast path reads what it can; the general rules read the cell it stops at, and the fast
// path goes on after it. Returns the row's width when it is done or ends; else the column of
// a value too wide for the row, read and kept in m_tooWide.
template <class Value>
int32_t ReadMapText::ReadRow(Value* row, int32_t column, int32_t columns, CellsResult& result) {
    int32_t x = column;
    while (x < columns && !m_atEnd) {
        if (!m_generalRulesOnly) {
            x = ReadCommonCells(row, x, columns);
            if (x == columns) break;
        }
        const Cell cell = ReadCell(row, x, columns, result);
        if (cell == Cell::TooWide) return x;
        if (cell == Cell::RowEnds) break;
        ++x;
    }
    if (x < columns) m_rowEndedEarly = true;
    return columns;
}

template <class Value>
int32_t ReadMapText::ReadCommonCells(Value* row, int32_t column, int32_t columns) {
    for (;;) {
        const CommonShapeCells::Stop stop =
            CommonShapeCells::ReadRow(m_next, m_end, row, column, columns);
        if (stop.lineStart) {
            ++m_line;
            m_lineStart = m_offsetOfBegin + static_cast<uint64_t>(stop.lineStart - m_begin);
        }
        m_next = stop.next;
        column = stop.column;
        if (column == columns || !stop.wantsMoreBytes || !TopUp()) return column;
    }
}

template <class Value>
ReadMapText::Cell ReadMapText::ReadCell(Value* row, int32_t column, int32_t columns,
                                        CellsResult& result) {
    int64_t number = 0;
    const Number read = ReadInteger(number);
    if (read == Number::AtEnd) return Cell::RowEnds;
    if (read == Number::NotANumber || !GivesCell(number)) {
        result = {true, m_line, m_tokenStart - m_lineStart + 1};
        return Cell::RowEnds;
    }
    if (column != columns - 1) ReadSeparator();
    const auto value = static_cast<int32_t>(number - 1);
    if constexpr (sizeof(Value) < sizeof(int32_t)) {
        if (!CellGrid::FitsNarrow(value)) {
            m_tooWide = value;
            return Cell::TooWide;
        }
    }
    row[column] = static_cast<Value>(value);
    return Cell::Stored;
}

// The common number: one to three digits at once, followed by another byte in hand. Its four
// bytes are tested together, which spares a branch per digit; anything else is left to the full
// rule.
inline ReadMapText::Number ReadMapText::ReadInteger(int64_t& value) {
    if (m_end - m_next < 4) return ReadAnyInteger(value);
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_next);
    const uint32_t word = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                          uint32_t{bytes[3]} << 24;
    // Digits become 0 to 9. A byte is flagged unless it was a digit; the sum may carry into the
    // byte above a flagged one, which does not move the first flag.
    const uint32_t digits = word ^ 0x30303030u;
    const uint32_t flags = ((digits + 0x76767676u) | digits) & 0x80808080u;
    const uint32_t firstFlag = flags & (0u - flags);
    const unsigned count = unsigned{firstFlag > 0x80u} + unsigned{firstFlag > 0x8000u} +
                           unsigned{firstFlag > 0x800000u};
    if (flags == 0 || count == 0) return ReadAnyInteger(value);

    static constexpr uint32_t kWeights[4][3] = {{0, 0, 0}, {1, 0, 0}, {10, 1, 0}, {100, 10, 1}};
    const uint32_t* weight = kWeights[count];
    value = (digits & 0xFFu) * weight[0] + (digits >> 8 & 0xFFu) * weight[1] +
            (digits >> 16 & 0xFFu) * weight[2];
    m_next += count;
    return Number::Read;
}

// Skips white space, takes an optional sign and decimal digits. Running into the end of the
// input still delivers the digits read; only white space before the end gives AtEnd.
ReadMapText::Number ReadMapText::ReadAnyInteger(int64_t& value) {
    if (!SkipWhiteSpace()) return Number::AtEnd;
    m_tokenStart = Offset();
    const bool negative = *m_next == '-';
    if (negative || *m_next == '+') ++m_next;

    uint64_t magnitude = 0;
    bool anyDigit = false;
    while (HaveByte()) {
        const unsigned digit = static_cast<unsigned char>(*m_next) - unsigned{'0'};
        if (digit > 9) break;
        magnitude = std::min(magnitude * 10 + digit, kSaturated);
        anyDigit = true;
        ++m_next;
    }
    if (!anyDigit) return Number::NotANumber;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return Number::Read;
}

// Skips white space and takes one character, whatever it is.
inline void ReadMapText::ReadSeparator() {
    if (m_next != m_end && !IsWhiteSpace(*m_next)) {
        ++m_next;
    } else if (SkipWhiteSpace()) {
        ++m_next;
    }
}

bool ReadMapText::SkipWhiteSpace() {
    while (HaveByte()) {
        const char c = *m_next;
        if (c == '\n') {
            ++m_line;
            m_lineStart = Offset() + 1;
        } else if (!IsWhiteSpace(c)) {
            return true;
        }
        ++m_next;
    }
    return false;
}

bool ReadMapText::Refill() {
    if (m_atEnd) return false;
    m_offsetOfBegin += static_cast<uint64_t>(m_end - m_begin);
    m_begin = m_next = m_end;
    const long long got = ReadSource(m_buffer.data(), m_buffer.size());
    if (got > 0) {
        m_begin = m_next = m_buffer.data();
        m_end = m_begin + got;
        return true;
    }
    m_atEnd = true;
    return false;
}

// Moves the few bytes not yet read to the buffer's front and fills the rest, so that the fast
// path need not stop at every buffer's end. The end of the input is left for Refill to find.
bool ReadMapText::TopUp() {
    if (m_atEnd || (!m_file && !m_source)) return false;
    const auto kept = static_cast<std::size_t>(m_end - m_next);
    if (kept >= m_buffer.size()) return false;
    m_offsetOfBegin += static_cast<uint64_t>(m_next - m_begin);
    std::memmove(m_buffer.data(), m_next, kept);
    m_begin = m_next = m_buffer.data();
    m_end = m_begin + kept;
    const long long got = ReadSource(m_buffer.data() + kept, m_buffer.size() - kept);
    if (got <= 0) return false;
    m_end += got;
    return true;
}

// Up to size bytes from the file or stream: fewer only at its end, 0 or below once it is over.
long long ReadMapText::ReadSource(char* into, std::size_t size) {
    if (m_file) return m_file->Read(into, size);
    if (m_source) return m_source->sgetn(into, static_cast<std::streamsize>(size));
    return 0;
}
