#include "StampText.h"

#include <new>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "DecimalText.h"
#include "MapTextWriter.h"
#include "ReadMapText.h"

namespace {

// Between two numbers stands at least one byte that is no digit, so a text of n cells is at
// least 2n - 1 bytes long.
bool CanHoldCells(std::string_view text, uint64_t cells) { return text.size() + 1 >= 2 * cells; }

StampTextReading Refused(StampTextStatus status) { return {status, TileStamp()}; }

StampTextStatus StatusOfHeader(HeaderStatus status) {
    switch (status) {
        case HeaderStatus::Ok:
            return StampTextStatus::Ok;
        case HeaderStatus::TooLarge:
            return StampTextStatus::TooLarge;
        case HeaderStatus::Unreadable:
        case HeaderStatus::NotPositive:
            break;
    }
    return StampTextStatus::BadSize;
}

// Reads the cells text after its first line, byte by byte: it is written by this program only,
// so nothing but its own shape is taken.
class CellsTextReader {
public:
    explicit CellsTextReader(std::string_view text)
        : m_next(text.data()), m_end(m_next + text.size()) {}

    bool Take(char c) {
        if (m_next == m_end || *m_next != c) return false;
        ++m_next;
        return true;
    }
    // LF, or CR LF as a clipboard may hand it back.
    bool TakeLineEnd() {
        Take('\r');
        return Take('\n');
    }
    bool AtEnd() const { return m_next == m_end; }
    bool OnlyWhiteSpaceLeft() const {
        for (const char* at = m_next; at != m_end; ++at) {
            if (*at != ' ' && (*at < '\t' || *at > '\r')) return false;
        }
        return true;
    }
    std::string_view Rest() const { return {m_next, static_cast<std::size_t>(m_end - m_next)}; }

    // Decimal digits of a number from low to high; false when none stand here or it is out of
    // that range.
    bool TakeNumber(int64_t low, int64_t high, int64_t& value) {
        uint64_t magnitude = 0;
        const char* const start = m_next;
        while (m_next != m_end && *m_next >= '0' && *m_next <= '9') {
            magnitude = magnitude * 10 + static_cast<uint64_t>(*m_next - '0');
            if (magnitude > static_cast<uint64_t>(high)) return false;
            ++m_next;
        }
        value = static_cast<int64_t>(magnitude);
        return m_next != start && value >= low;
    }

private:
    const char* m_next;
    const char* m_end;
};

bool ReadCell(CellsTextReader& reader, CellGrid& cells, uint32_t column, uint32_t row,
              StampTextStatus& status) {
    int64_t shown = 0;
    int64_t flips = kNoFlips;
    status = StampTextStatus::BadCell;
    if (!reader.TakeNumber(0, int64_t{INT32_MAX} + 1, shown)) return false;
    if (reader.Take(':') && (!reader.TakeNumber(1, kAllFlips, flips) || shown <= 0)) return false;
    if (!cells.SetFlipped(column, row, static_cast<int32_t>(shown - 1),
                          static_cast<TileFlips>(flips))) {
        status = StampTextStatus::NoMemory;
        return false;
    }
    return true;
}

// Row by row: W cells with one space between them, then a line end (optional after the last).
StampTextStatus ReadCellRows(CellsTextReader& reader, CellGrid& cells) {
    StampTextStatus status = StampTextStatus::Ok;
    for (uint32_t row = 0; row < cells.Rows(); ++row) {
        for (uint32_t column = 0; column < cells.Columns(); ++column) {
            if (reader.AtEnd()) return StampTextStatus::WrongCount;
            if (column != 0 && !reader.Take(' ')) return StampTextStatus::WrongCount;
            if (!ReadCell(reader, cells, column, row, status)) return status;
        }
        if (!reader.TakeLineEnd() && !reader.AtEnd()) return StampTextStatus::WrongCount;
    }
    return reader.OnlyWhiteSpaceLeft() ? StampTextStatus::Ok : StampTextStatus::WrongCount;
}

// A row of the cells text at most: each cell a separator, ten digits, ":" and a flip digit, and
// the line end.
std::size_t LongestRow(uint32_t columns) { return std::size_t{columns} * 13 + 1; }

char* AppendCellsCell(char* out, int32_t value, TileFlips flips) {
    const int64_t shown = HoldsTile(value) ? int64_t{value} + 1 : 0;
    // The common cell by hand: a call to copy one to three bytes costs more than the digits.
    if (shown >= 1000) {
        out = AppendDecimal(out, static_cast<uint64_t>(shown));
    } else {
        const auto small = static_cast<int>(shown);
        if (small >= 100) *out++ = static_cast<char>('0' + small / 100);
        if (small >= 10) *out++ = static_cast<char>('0' + small / 10 % 10);
        *out++ = static_cast<char>('0' + small % 10);
    }
    if (shown != 0 && flips != kNoFlips) {
        *out++ = ':';
        *out++ = static_cast<char>('0' + flips);
    }
    return out;
}

}  // namespace

std::string StampText::MapText(const TileStamp& stamp) {
    CMemoryArchiveStream bytes(stamp.CellCount() * 3 + 32);
    {
        CArchive ar(bytes, CArchive::store);
        MapTextWriter writer(ar);
        const CellGrid& cells = stamp.Cells();
        writer.WriteUsedBlock(cells, cells.Columns() - 1, cells.Rows() - 1);
    }
    return bytes.Bytes();
}

// Every empty cell is written as 0, whatever negative value it holds: in the map they are all
// the same empty cell. Each row is written straight into room made for its longest text.
std::string StampText::CellsText(const TileStamp& stamp) {
    if (stamp.IsEmpty()) return std::string(kCellsHeader) + "\n1 1\n0\n";
    const CellGrid& cells = stamp.Cells();
    std::string text(kCellsHeader);
    text += '\n' + std::to_string(cells.Columns()) + ' ' + std::to_string(cells.Rows()) + '\n';
    // Room for cells of up to three digits, so that a common block is never copied to grow.
    text.reserve(text.size() + cells.CellCount() * 4 + LongestRow(cells.Columns()));
    for (uint32_t row = 0; row < cells.Rows(); ++row) {
        std::size_t used = text.size();
        text.resize(used + LongestRow(cells.Columns()));
        char* const start = text.data() + used;
        char* out = start;
        const TileFlips* flips = cells.FlipsRow(row);
        cells.VisitRow(row, [&](const auto* values) {
            for (uint32_t column = 0; column < cells.Columns(); ++column) {
                if (column != 0) *out++ = ' ';
                out = AppendCellsCell(out, values[column], flips ? flips[column] : kNoFlips);
            }
        });
        *out++ = '\n';
        used += static_cast<std::size_t>(out - start);
        text.resize(used);
    }
    return text;
}

StampTextReading StampText::FromMapText(std::string_view text, uint64_t maxCells) {
    ReadMapText reader = ReadMapText::FromBytes(text);
    const MapHeader header = reader.ReadHeader(maxCells);
    if (!header.Ok()) return Refused(StatusOfHeader(header.status));
    const auto columns = static_cast<uint32_t>(header.columns);
    const auto rows = static_cast<uint32_t>(header.rows);
    if (!CanHoldCells(text, uint64_t{columns} * rows)) return Refused(StampTextStatus::WrongCount);

    CellGrid cells;
    if (!cells.Reset(columns, rows)) return Refused(StampTextStatus::NoMemory);
    const CellsResult result = reader.ReadCells(cells, header.columns, header.rows);
    if (result.noMemory) return Refused(StampTextStatus::NoMemory);
    if (result.damaged) return Refused(StampTextStatus::BadCell);
    if (result.endedEarly || !reader.OnlyWhiteSpaceLeft()) {
        return Refused(StampTextStatus::WrongCount);
    }
    return {StampTextStatus::Ok, TileStamp(std::move(cells))};
}

StampTextReading StampText::FromCellsText(std::string_view text, uint64_t maxCells) {
    CellsTextReader reader(text);
    for (const char c : kCellsHeader) {
        if (!reader.Take(c)) return Refused(StampTextStatus::NotStampText);
    }
    if (!reader.TakeLineEnd()) return Refused(StampTextStatus::NotStampText);
    int64_t columns = 0;
    int64_t rows = 0;
    if (!reader.TakeNumber(1, INT32_MAX, columns) || !reader.Take(' ') ||
        !reader.TakeNumber(1, INT32_MAX, rows) || !reader.TakeLineEnd()) {
        return Refused(StampTextStatus::BadSize);
    }
    const uint64_t count = static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows);
    if (count > maxCells) return Refused(StampTextStatus::TooLarge);
    if (!CanHoldCells(reader.Rest(), count)) return Refused(StampTextStatus::WrongCount);

    CellGrid cells;
    if (!cells.Reset(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows))) {
        return Refused(StampTextStatus::NoMemory);
    }
    const StampTextStatus status = ReadCellRows(reader, cells);
    if (status != StampTextStatus::Ok) return Refused(status);
    return {StampTextStatus::Ok, TileStamp(std::move(cells))};
}

bool StampText::StartsLikeMapText(std::string_view head) {
    std::size_t at = 0;
    while (at < head.size() && (head[at] == ' ' || (head[at] >= '\t' && head[at] <= '\r'))) ++at;
    const auto digitsFrom = [&head](std::size_t from) {
        std::size_t end = from;
        while (end < head.size() && head[end] >= '0' && head[end] <= '9') ++end;
        return end;
    };
    const std::size_t bar = digitsFrom(at);
    if (bar == at || bar == head.size() || head[bar] != '|') return false;
    return digitsFrom(bar + 1) != bar + 1;
}
