/*
 * Converts between comma-separated text and a TileMap. Reading walks the bytes with a CsvScanner,
 * appends each cell to one flat vector, and closes a row at each line end, where its width is
 * compared with the first row's. The scanner's position supplies the line and column of an error,
 * so it has to be taken before the scanner moves on. Writing formats the cells into a buffer that
 * goes to the stream in chunks.
 */
#include "CsvFormat.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <new>

#include "MessageText.h"
#include "resource.h"

namespace {

std::string Text(unsigned id) { return MessageText::Shown(id); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Walks the bytes cell by cell, keeping the line and column of where it stands.
class CsvScanner {
public:
    // Keeps pointers into the string, which must outlive the scanner and stay unchanged.
    explicit CsvScanner(const std::string& bytes)
        : m_begin(bytes.data()), m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool AtEnd() const { return m_at == m_end; }
    uint64_t Line() const { return m_line; }
    // Counted in bytes from 1, not in characters.
    uint64_t Column() const { return static_cast<uint64_t>(m_at - m_lineStart) + 1; }

    void SkipBlanks() {
        while (m_at != m_end && IsBlank(*m_at)) ++m_at;
    }
    // A line with nothing but blanks (or a CR) on it, which is skipped at the end of the file.
    bool AtBlankLine() const {
        // Only looks ahead and leaves the position alone; the end of the bytes also counts as
        // blank.
        const char* p = m_at;
        while (p != m_end && (IsBlank(*p) || *p == '\r')) ++p;
        return p == m_end || *p == '\n';
    }
    // from_chars skips no leading blanks and takes no plus sign. A number outside int32_t fails as
    // well. On failure the position stays at the offending text, past the blanks, which is the
    // column Read reports.
    bool ReadCell(int32_t& value) {
        SkipBlanks();
        const auto [next, problem] = std::from_chars(m_at, m_end, value);
        if (problem != std::errc() || next == m_at) return false;
        m_at = next;
        SkipBlanks();
        return true;
    }
    // After a cell: a comma (true), or the end of the line or file (false, line passed).
    enum class After { Comma, LineEnd, Other };
    After ReadAfterCell() {
        if (m_at == m_end) return After::LineEnd;
        if (*m_at == ',') {
            ++m_at;
            return After::Comma;
        }
        // A CR is passed only when an LF follows; a lone one is answered with Other.
        if (*m_at == '\r' && m_at + 1 != m_end && m_at[1] == '\n') ++m_at;
        if (*m_at == '\n') {
            NextLine();
            return After::LineEnd;
        }
        return After::Other;
    }
    void SkipLine() {
        while (m_at != m_end && *m_at != '\n') ++m_at;
        if (m_at != m_end) NextLine();
    }

private:
    // Must be called standing on the LF, which it steps over.
    void NextLine() {
        ++m_at;
        ++m_line;
        m_lineStart = m_at;
    }

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    // Initialised from m_begin, which therefore has to be declared first.
    const char* m_lineStart = m_begin;
    uint64_t m_line = 1;
};

// The first line's cells times the lines, so that the grid is allocated once.
std::size_t ExpectedCells(const std::string& bytes) {
    // Without an LF, find gives npos, and the minimum turns that into the whole text.
    const std::size_t firstLineEnd = std::min(bytes.find('\n'), bytes.size());
    const auto columns = static_cast<std::size_t>(
        std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(firstLineEnd), ',') +
        1);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') + 1);
    // Each cell takes at least two bytes, its digit and what follows it.
    const std::size_t most = std::min<std::size_t>(kMaxMapCells, bytes.size() / 2 + 1);
    // Divides instead of multiplying so that the product cannot overflow. For "1,2\n3,4\n", 2
    // columns, 3 lines and a limit of 5 give 2 > 5 / 3, so 5 cells are reserved for the 4 present.
    if (columns > most / lines) return most;
    return columns * lines;
}

}  // namespace

std::optional<TileMap> CsvFormat::Read(std::string& bytes, const ReadOptions&,
                                       FormatError& error) const {
    TileMap map;
    CsvScanner scan(bytes);
    uint64_t columnsSoFar = 0;
    try {
        map.cells.reserve(ExpectedCells(bytes));
        while (!scan.AtEnd()) {
            // Zero columns means the scanner is at the start of a line; after a comma a blank
            // remainder is a missing number instead, left to ReadCell.
            if (columnsSoFar == 0 && scan.AtBlankLine()) {
                // Blank lines may only close the file.
                const uint64_t line = scan.Line(), column = scan.Column();
                // The position was saved above, so the error names the first blank line and not
                // the text found after it.
                scan.SkipLine();
                while (!scan.AtEnd() && scan.AtBlankLine()) scan.SkipLine();
                if (scan.AtEnd()) break;
                error = {Text(IDS_CLI_CSV_NOT_A_NUMBER), line, column};
                return std::nullopt;
            }
            int32_t value = 0;
            const uint64_t cellColumn = scan.Column();
            if (!scan.ReadCell(value)) {
                error = {Text(IDS_CLI_CSV_NOT_A_NUMBER), scan.Line(), scan.Column()};
                return std::nullopt;
            }
            // Tested before the append, so the vector never grows past the limit.
            if (map.cells.size() >= kMaxMapCells) {
                error = {MessageText::CliMapTooLarge(kMaxMapCells), scan.Line(), cellColumn};
                return std::nullopt;
            }
            map.cells.push_back(value);
            ++columnsSoFar;
            // Saved before ReadAfterCell, which moves to the next line at a line end; the errors
            // below must name the line just read.
            const uint64_t line = scan.Line(), afterColumn = scan.Column();
            switch (scan.ReadAfterCell()) {
                case CsvScanner::After::Comma:
                    // Goes on with the outer loop, past the row closing below, which only LineEnd
                    // reaches.
                    continue;
                case CsvScanner::After::Other:
                    error = {Text(IDS_CLI_CSV_NOT_A_NUMBER), line, afterColumn};
                    return std::nullopt;
                case CsvScanner::After::LineEnd:
                    break;
            }
            // The first row sets the width that the later ones must match.
            if (map.rows == 0) map.columns = static_cast<uint32_t>(columnsSoFar);
            if (columnsSoFar != map.columns) {
                error = {MessageText::CliCsvRagged(columnsSoFar, map.columns), line, 1};
                return std::nullopt;
            }
            ++map.rows;
            columnsSoFar = 0;
        }
    } catch (const std::bad_alloc&) {
        error = {Text(IDS_CLI_NO_MEMORY)};
        return std::nullopt;
    }
    if (map.rows == 0) {
        error = {Text(IDS_CLI_CSV_EMPTY)};
        return std::nullopt;
    }
    return map;
}

bool CsvFormat::Write(const TileMap& map, const TilesetInfo*, std::ostream& out,
                      FormatError& error) const {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string chunk;
    // The extra 16 bytes hold the cell that crosses the threshold, at most 11 characters and a
    // separator, so the buffer never reallocates.
    chunk.reserve(kChunk + 16);
    char number[16];
    for (uint32_t y = 0; y < map.rows && out; ++y) {
        const int32_t* row = map.cells.data() + std::size_t{y} * map.columns;
        for (uint32_t x = 0; x < map.columns; ++x) {
            const auto end = std::to_chars(number, number + sizeof number, row[x]).ptr;
            chunk.append(number, end);
            chunk.push_back(x + 1 == map.columns ? '\n' : ',');
            if (chunk.size() >= kChunk) {
                out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                chunk.clear();
            }
        }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // Pushes buffered data out now, so that a failure there shows in the stream state tested next.
    out.flush();
    if (!out) error = {MessageText::CliIoFailed(EIO)};
    return static_cast<bool>(out);
}
