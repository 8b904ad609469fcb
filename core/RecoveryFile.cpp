/*
 * Stores a kept map as a text header followed by map text, and gives it back only when the two
 * agree. Writing runs the same text writer twice over one block: first into a counter, because the
 * header must state the cells' size before they are written, then into an atomic file that is
 * committed only if no error was reported. Reading parses the header, checks its sizes, compares
 * the stated count with the file's size, and only then seeks past the header and streams the
 * cells. Both passes must see the same map and block, or the reader refuses the file.
 */
#include "RecoveryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <istream>
#include <new>
#include <streambuf>
#include <string_view>
#include <vector>

#include "CArchive.h"
#include "CAtomicFile.h"
#include "MapTextWriter.h"
#include "ReadMapText.h"

namespace {

// Room for the header: three counted strings and a few short lines.
constexpr std::size_t kMaxHeaderBytes = 3 * RecoveryFile::kMaxStringLength + 512;

// Counts the bytes a writer produces, so that the cells' count can lead them.
class ByteCounter : public IArchiveStream {
public:
    int Write(const char*, std::size_t size) override {
        m_count += size;
        return 0;
    }
    uint64_t Count() const { return m_count; }

private:
    uint64_t m_count = 0;
};

// Reads an open descriptor from where it stands up to a byte limit.
class DescriptorBuffer : public std::streambuf {
public:
    // No get area is set, so the first read goes straight to underflow. The descriptor is
    // borrowed: whoever opened it closes it.
    DescriptorBuffer(int fd, uint64_t limit) : m_fd(fd), m_left(limit), m_buffer(64 * 1024) {}

protected:
    int_type underflow() override {
        if (m_left == 0) return traits_type::eof();
        // Asking for no more than what is left keeps the stream inside its limit even when the
        // descriptor holds more bytes.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<uint64_t>(m_left, m_buffer.size()));
        ssize_t got;
        do {
            got = ::read(m_fd, m_buffer.data(), wanted);
        } while (got < 0 && errno == EINTR);
        // A failed read ends the stream just as a real end does, so the map reader sees text that
        // stops early.
        if (got <= 0) return traits_type::eof();
        m_left -= static_cast<uint64_t>(got);
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        // to_int_type keeps a byte of 0xFF from being mistaken for eof.
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    int m_fd;
    uint64_t m_left;
    std::vector<char> m_buffer;
};

// The last column and row of the map text block: the saved block, widened to every cell that
// holds a tile.
struct TextBlock {
    uint32_t lastColumn = 0;
    uint32_t lastRow = 0;
};

// Starts from the saved block and only ever grows it. With a saved last column of 4 and a tile at
// column 9, end is 10 and lastColumn becomes 9.
TextBlock BlockHoldingEveryTile(const KeptMap& map) {
    TextBlock block{map.lastUsedColumn, map.lastUsedRow};
    for (uint32_t y = 0; y < map.cells.Rows(); ++y) {
        // Scans from the right, so end is one past the row's last tile, or 0 for a row without
        // tiles.
        const uint32_t end = map.cells.VisitRow(y, [&map](const auto* row) {
            uint32_t x = map.cells.Columns();
            while (x > 0 && !HoldsTile(row[x - 1])) --x;
            return x;
        });
        // Without this skip, end - 1 would wrap to 4294967295 for an empty row.
        if (end == 0) continue;
        block.lastColumn = std::max(block.lastColumn, end - 1);
        block.lastRow = std::max(block.lastRow, y);
    }
    return block;
}

// Shared by the counting pass and the real one, so that both produce the same bytes.
void WriteBlock(CArchive& ar, const KeptMap& map, const TextBlock& block) {
    MapTextWriter writer(ar);
    writer.WriteUsedBlock(map.cells, block.lastColumn, block.lastRow);
}

// Counted("title", "Cave") gives "title 4 Cave" and a line end. The count is in bytes, and
// HeaderParser::Counted relies on it to find the end of the text.
std::string Counted(const char* key, const std::string& text) {
    return std::string(key) + ' ' + std::to_string(text.size()) + ' ' + text + '\n';
}

// The order and the single spaces must match ParseHeader exactly; a change here needs the same
// change there.
std::string HeaderOf(const KeptMap& map, uint64_t cellBytes) {
    std::string header = std::string(RecoveryFile::kMagic) + "\nversion " +
                         std::to_string(RecoveryFile::kVersion) + '\n';
    header += Counted("tileset", map.tilesetPath);
    header += "tile " + std::to_string(map.tileWidth) + ' ' + std::to_string(map.tileHeight) + '\n';
    header += Counted("title", map.title);
    header += Counted("path", map.pathName);
    // These are the map's own last used column and row, not the widened block, so reading restores
    // them unchanged.
    header += "grid " + std::to_string(map.columns) + ' ' + std::to_string(map.rows) + ' ' +
              std::to_string(map.lastUsedColumn) + ' ' + std::to_string(map.lastUsedRow) + '\n';
    header += "cells " + std::to_string(cellBytes) + '\n';
    return header;
}

uint64_t MapTextSize(const KeptMap& map, const TextBlock& block) {
    ByteCounter counter;
    {
        // The inner scope ends the archive before the count is read; there is no explicit Flush
        // here.
        CArchive ar(counter, CArchive::store);
        WriteBlock(ar, map, block);
    }
    return counter.Count();
}

// Reads the header strictly: each piece as written, nothing else.
class HeaderParser {
public:
    // Keeps only a view: the bytes must outlive the parser.
    explicit HeaderParser(std::string_view bytes) : m_rest(bytes), m_size(bytes.size()) {}

    bool Line(std::string_view expected) {
        // substr shortens itself to what is left, so a header that ends early fails the comparison
        // instead of being read past its end.
        if (m_rest.substr(0, expected.size()) != expected) return false;
        m_rest.remove_prefix(expected.size());
        return Take('\n');
    }
    bool Key(std::string_view key) {
        if (m_rest.substr(0, key.size()) != key) return false;
        m_rest.remove_prefix(key.size());
        return Take(' ');
    }
    template <class Number>
    bool Read(Number& value) {
        // from_chars skips no white space, takes no plus sign and fails when the number does not
        // fit its type.
        const auto [end, error] =
            std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        // An empty rest already fails with an error, so m_rest[0] is reached only when there is a
        // character. The minus test matters for the signed version number.
        if (error != std::errc() || end == m_rest.data() || m_rest[0] == '-') return false;
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        return true;
    }
    bool Counted(std::string_view key, std::string& text) {
        std::size_t length = 0;
        // The length is checked against the limit and the remaining bytes before the text is
        // copied, so a false count cannot cause a large allocation.
        if (!Key(key) || !Read(length) || !Take(' ') || length > RecoveryFile::kMaxStringLength ||
            length > m_rest.size()) {
            return false;
        }
        text.assign(m_rest.substr(0, length));
        m_rest.remove_prefix(length);
        return Take('\n');
    }
    bool Take(char c) {
        if (m_rest.empty() || m_rest[0] != c) return false;
        m_rest.remove_prefix(1);
        return true;
    }
    std::size_t Consumed() const { return m_size - m_rest.size(); }

private:
    std::string_view m_rest;
    std::size_t m_size;
};

// The chain stops at the first piece that does not match. By then map may be partly filled, so on
// false the caller must drop it and ignore length.
bool ParseHeader(std::string_view bytes, KeptMap& map, uint64_t& cellBytes, std::size_t& length) {
    HeaderParser p(bytes);
    int version = 0;
    const bool read = p.Line(RecoveryFile::kMagic) && p.Key("version") && p.Read(version) &&
                      version == RecoveryFile::kVersion && p.Take('\n') &&
                      p.Counted("tileset", map.tilesetPath) && p.Key("tile") &&
                      p.Read(map.tileWidth) && p.Take(' ') && p.Read(map.tileHeight) &&
                      p.Take('\n') && p.Counted("title", map.title) &&
                      p.Counted("path", map.pathName) && p.Key("grid") && p.Read(map.columns) &&
                      p.Take(' ') && p.Read(map.rows) && p.Take(' ') &&
                      p.Read(map.lastUsedColumn) && p.Take(' ') && p.Read(map.lastUsedRow) &&
                      p.Take('\n') && p.Key("cells") && p.Read(cellBytes) && p.Take('\n');
    length = p.Consumed();
    return read;
}

// The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the cell
// limit.
bool SizesAreSound(const KeptMap& map) {
    return map.tileWidth > 0 && map.tileHeight > 0 && map.columns > 0 && map.rows > 0 &&
           map.columns <= INT32_MAX && map.rows <= INT32_MAX &&
           uint64_t{map.columns} * map.rows <= kMaxMapCells && map.lastUsedColumn < map.columns &&
           map.lastUsedRow < map.rows;
}

// The map text must fill exactly its counted bytes' block, inside the grid, undamaged.
bool ReadCells(int fd, uint64_t cellBytes, KeptMap& map) {
    if (!map.cells.Reset(map.columns, map.rows)) return false;
    DescriptorBuffer buffer(fd, cellBytes);
    std::istream in(&buffer);
    ReadMapText reader(in);
    const MapHeader header = reader.ReadHeader();
    // A block smaller than the grid is normal, since only the part that holds tiles is written.
    // The casts turn a negative size into one larger than the grid can be.
    if (!header.Ok() || static_cast<uint32_t>(header.columns) > map.columns ||
        static_cast<uint32_t>(header.rows) > map.rows) {
        return false;
    }
    return !reader.ReadCells(map.cells, header.columns, header.rows).damaged;
}

std::optional<KeptMap> ReadOpenFile(int fd, uint64_t fileSize) {
    std::string head(static_cast<std::size_t>(std::min<uint64_t>(fileSize, kMaxHeaderBytes)), '\0');
    // pread leaves the file position alone. A short read is refused; an empty file passes here but
    // fails on the first header line.
    if (::pread(fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size())) {
        return std::nullopt;
    }
    KeptMap map;
    uint64_t cellBytes = 0;
    std::size_t headerLength = 0;
    // headerLength counts bytes within head, which is no longer than the file, so the subtraction
    // below cannot wrap.
    if (!ParseHeader(head, map, cellBytes, headerLength) || !SizesAreSound(map)) {
        return std::nullopt;
    }
    // A file cut short, or with bytes after its cells, is not what was written.
    if (fileSize - headerLength != cellBytes) return std::nullopt;
    if (::lseek(fd, static_cast<off_t>(headerLength), SEEK_SET) < 0) return std::nullopt;
    if (!ReadCells(fd, cellBytes, map)) return std::nullopt;
    return map;
}

}  // namespace

int RecoveryFile::Write(const std::string& path, const KeptMap& map) {
    const TextBlock block = BlockHoldingEveryTile(map);
    const std::string header = HeaderOf(map, MapTextSize(map, block));
    CAtomicFile file;
    if (const int error = file.Open(path)) return error;
    int error = 0;
    {
        // Flush comes before Error so that a failure in the last buffered bytes is seen, and the
        // archive is gone before the file is committed or abandoned.
        CArchive ar(file, CArchive::store);
        ar.WriteString(header);
        WriteBlock(ar, map, block);
        ar.Flush();
        error = ar.Error();
    }
    // A failed commit also reaches Abandon, and its cause is what the caller gets.
    if (error == 0) error = file.Commit();
    if (error != 0) file.Abandon();
    return error;
}

std::optional<KeptMap> RecoveryFile::Read(const std::string& path) {
    // Not blocking on a pipe put in the file's place; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<KeptMap> map;
    // fstat examines the opened descriptor rather than the path, so the file checked is the file
    // read, even if the path changes meanwhile.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        map = ReadOpenFile(fd, static_cast<uint64_t>(status.st_size));
    }
    ::close(fd);
    return map;
}
