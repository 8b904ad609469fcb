/*
 * Stores a map in a single file and reads it back: a text header that gives each layer's byte
 * counts, then for each layer its map text and, where a tile is flipped, a digit for each cell.
 * Writing measures every layer first, because the counts stand ahead of the bytes they describe.
 * Reading picks a parser by the version line, checks sizes and byte counts against each other and
 * the file's length, and only then makes grids and fills them. The first mismatch gives up the
 * whole map. The order of pieces in the writing and the parsing helpers must stay the same.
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
#include <system_error>
#include <vector>

#include "CArchive.h"
#include "CAtomicFile.h"
#include "MapTextWriter.h"
#include "ReadMapText.h"

namespace {

// Room for the header of the first version: three counted strings and a few short lines. The
// second version's header says how long it is.
constexpr std::size_t kMaxFirstHeaderBytes = 3 * RecoveryFile::kMaxStringLength + 512;
// The bytes of the flips read from the file at a time.
constexpr std::size_t kFlipsChunk = 64 * 1024;

// Counts the bytes a writer produces, so that the cells' count can lead them.
class ByteCounter : public IArchiveStream {
public:
    // Takes any size and reports 0, the value that RecoveryFile::Write treats as no error, so a
    // measuring pass runs through to its end.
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
    // The descriptor is borrowed and must outlast the buffer. Its position moves with each read,
    // so whoever needs a certain offset has to seek first.
    DescriptorBuffer(int fd, uint64_t limit) : m_fd(fd), m_left(limit), m_buffer(64 * 1024) {}

protected:
    // Refills the whole buffer once it is used up. At the limit it reports the end of the input
    // even if the file goes on, which keeps the bytes of the next layer out of this layer's text.
    // A read that fails looks like the end as well; one that a signal interrupted is tried again.
    int_type underflow() override {
        if (m_left == 0) return traits_type::eof();
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<uint64_t>(m_left, m_buffer.size()));
        ssize_t got;
        do {
            got = ::read(m_fd, m_buffer.data(), wanted);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return traits_type::eof();
        m_left -= static_cast<uint64_t>(got);
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    int m_fd;
    uint64_t m_left;
    std::vector<char> m_buffer;
};

// The size of a layer's map text block from (0, 0): the saved block, widened to every cell
// that holds a tile.
struct TextBlock {
    uint32_t columns = 0;
    uint32_t rows = 0;
};

// Where a layer's bytes lie after the header, and how many there are.
struct LayerBytes {
    uint64_t cells = 0;
    uint64_t flips = 0;
};

// Scans each row from its right end, so a row costs only the empty cells after its last tile. With
// a saved last column of 4 and a tile at column 6, the scan stops at 7, the last column becomes 6
// and the block 7 columns wide. The block can only grow past the saved one, never shrink.
TextBlock BlockHoldingEveryTile(const CellGrid& cells, uint32_t lastUsedColumn,
                                uint32_t lastUsedRow) {
    uint32_t lastColumn = lastUsedColumn;
    uint32_t lastRow = lastUsedRow;
    for (uint32_t y = 0; y < cells.Rows(); ++y) {
        const uint32_t end = cells.VisitRow(y, [&cells](const auto* row) {
            uint32_t x = cells.Columns();
            while (x > 0 && !HoldsTile(row[x - 1])) --x;
            return x;
        });
        // A row without a tile must be passed over: end - 1 would wrap around to the greatest
        // uint32_t and win the max below.
        if (end == 0) continue;
        lastColumn = std::max(lastColumn, end - 1);
        lastRow = std::max(lastRow, y);
    }
    return {lastColumn + 1, lastRow + 1};
}

// The writer takes the last column and row, not counts, hence the - 1. A block from
// BlockHoldingEveryTile is at least 1 x 1. Both the measuring and the real pass go through here,
// which is what keeps the counted size and the written size equal.
void WriteCells(CArchive& ar, const CellGrid& cells, const TextBlock& block) {
    MapTextWriter writer(ar);
    writer.WriteUsedBlock(cells, block.columns - 1, block.rows - 1);
}

// Runs the real writer into a counter instead of working out the length, at the cost of formatting
// each layer twice but without holding its text in memory.
uint64_t MapTextSize(const CellGrid& cells, const TextBlock& block) {
    ByteCounter counter;
    {
        // The inner scope ends the archive before the count is read, so that whatever it hands
        // over at its end is counted too.
        CArchive ar(counter, CArchive::store);
        WriteCells(ar, cells, block);
    }
    return counter.Count();
}

// Decides whether the layer gets a digit block at all. The rows of flips are asked for only once
// the grid says it has some, and the search stops at the first one found.
bool HasFlipsIn(const CellGrid& cells, const TextBlock& block) {
    if (!cells.HasFlips()) return false;
    for (uint32_t y = 0; y < block.rows; ++y) {
        const TileFlips* row = cells.FlipsRow(y);
        if (std::any_of(row, row + block.columns, [](TileFlips f) { return f != kNoFlips; })) {
            return true;
        }
    }
    return false;
}

// Writes one byte per cell, row after row with no line ends, so the length is exactly columns x
// rows, as announced in the header. A flips value of 3 becomes the digit 3. Call it only for a
// layer that HasFlipsIn accepted.
void WriteFlips(CArchive& ar, const CellGrid& cells, const TextBlock& block) {
    std::string digits(block.columns, '0');
    for (uint32_t y = 0; y < block.rows; ++y) {
        const TileFlips* row = cells.FlipsRow(y);
        for (uint32_t x = 0; x < block.columns; ++x) digits[x] = static_cast<char>('0' + row[x]);
        ar.WriteString(digits);
    }
}

// A string any byte may be in: its byte count, a space, its bytes and the line end.
std::string CountedText(const std::string& text) {
    // The count is in bytes and the reader goes by it alone, so the text may itself hold spaces or
    // line ends.
    return std::to_string(text.size()) + ' ' + text + '\n';
}

// A title of Map becomes "title 3 Map" and a line end.
std::string Counted(const char* key, const std::string& text) {
    return std::string(key) + ' ' + CountedText(text);
}

// Puts a space before every number, the first included, so the result can directly follow a key:
// 10 and 20 give " 10 20".
std::string Numbers(std::initializer_list<uint64_t> numbers) {
    std::string text;
    for (const uint64_t number : numbers) text += ' ' + std::to_string(number);
    return text;
}

// The shortest text that reads back as the same number.
std::string OpacityText(double opacity) {
    // 32 characters are enough for the shortest form of any double, which takes at most 24. Unlike
    // printf, to_chars ignores the locale, so the decimal point stays a point.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, opacity);
    return error == std::errc() ? std::string(text, end) : "1";
}

std::string TilesetLine(const Tileset& tileset) {
    return "tileset" +
           Numbers({tileset.FirstGid(), tileset.ImageWidth(), tileset.ImageHeight(),
                    tileset.TileWidth(), tileset.TileHeight(), tileset.Margin(),
                    tileset.Spacing()}) +
           ' ' + CountedText(tileset.ImagePath());
}

std::string LayerLine(const MapLayer& layer, const LayerBytes& bytes) {
    return "layer " + std::string(layer.IsVisible() ? "1" : "0") + ' ' +
           OpacityText(layer.Opacity()) + Numbers({bytes.cells, bytes.flips}) + ' ' +
           CountedText(layer.Name());
}

// Builds the lines first, since the header line before them states their length in bytes; that
// length leaves out the magic, version and header lines themselves. Needs one entry of layerBytes
// for each layer, in the same order.
std::string HeaderOf(const KeptMap& map, const std::vector<LayerBytes>& layerBytes) {
    std::string lines = Counted("title", map.title) + Counted("path", map.pathName);
    lines += "grid" + Numbers({map.columns, map.rows, map.lastUsedColumn, map.lastUsedRow}) + '\n';
    lines += "cell" + Numbers({map.tileWidth, map.tileHeight}) + '\n';
    lines += "tilesets" + Numbers({map.tilesets.size()}) + '\n';
    for (const Tileset& tileset : map.tilesets) lines += TilesetLine(tileset);
    lines += "layers" + Numbers({map.layers.size()}) + '\n';
    for (std::size_t i = 0; i < map.layers.size(); ++i)
        lines += LayerLine(map.layers[i], layerBytes[i]);
    return std::string(RecoveryFile::kMagic) + "\nversion " +
           std::to_string(RecoveryFile::kVersion) + "\nheader " + std::to_string(lines.size()) +
           '\n' + lines;
}

// Reads the header strictly: each piece as written, nothing else.
class HeaderParser {
public:
    // Keeps a view, not a copy: the bytes must stay in place as long as the parser is used. A call
    // that fails may already have consumed part of its piece, so callers stop at the first false
    // instead of trying something else.
    explicit HeaderParser(std::string_view bytes) : m_rest(bytes), m_size(bytes.size()) {}

    bool Line(std::string_view expected) {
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
        // from_chars would take a minus sign for a signed type such as the version's int. It skips
        // no white space and takes no plus sign, and a number too large for its type is an error:
        // 4294967296 is refused for a uint32_t.
        if (!m_rest.empty() && m_rest[0] == '-') return false;
        const auto [end, error] =
            std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        if (error != std::errc() || end == m_rest.data()) return false;
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        return true;
    }
    // Numbers after a space each, as Numbers writes them.
    template <class... Number>
    bool ReadAfterSpaces(Number&... values) {
        // The fold runs from left to right and stops at the first failure, so the values are
        // filled in the order they stand in the line.
        return ((Take(' ') && Read(values)) && ...);
    }
    // A -0 is an opacity of 0 too.
    bool ReadOpacity(double& opacity) {
        // The range is tested as a negated "inside" because from_chars also reads nan, for which
        // every comparison is false; testing for below 0 or above 1 would let it through.
        const auto [end, error] =
            std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), opacity);
        if (error != std::errc() || end == m_rest.data() || !(opacity >= 0 && opacity <= 1)) {
            return false;
        }
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        return true;
    }
    // A counted string's count, a space, its bytes and the line end.
    bool CountedRest(std::string& text) {
        // The count is held against both the limit and the bytes left before anything is copied,
        // so a huge count causes no large allocation and no silently shortened string.
        std::size_t length = 0;
        if (!Read(length) || !Take(' ') || length > RecoveryFile::kMaxStringLength ||
            length > m_rest.size()) {
            return false;
        }
        text.assign(m_rest.substr(0, length));
        m_rest.remove_prefix(length);
        return Take('\n');
    }
    bool Counted(std::string_view key, std::string& text) { return Key(key) && CountedRest(text); }
    bool Take(char c) {
        if (m_rest.empty() || m_rest[0] != c) return false;
        m_rest.remove_prefix(1);
        return true;
    }
    bool AtEnd() const { return m_rest.empty(); }
    // Counts from the start of the bytes given to the constructor, so it is a file offset when
    // those bytes begin at the start of the file.
    std::size_t Consumed() const { return m_size - m_rest.size(); }

private:
    std::string_view m_rest;
    std::size_t m_size;
};

// The first version's lines after its version line.
bool ParseFirstHeader(HeaderParser& p, KeptMap& map, uint64_t& cellBytes) {
    // This version has one tileset and one layer, and a single tile size that serves both the map
    // and the tileset.
    std::string tilesetPath;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    const bool read = p.Counted("tileset", tilesetPath) && p.Key("tile") && p.Read(tileWidth) &&
                      p.ReadAfterSpaces(tileHeight) && p.Take('\n') &&
                      p.Counted("title", map.title) && p.Counted("path", map.pathName) &&
                      p.Key("grid") && p.Read(map.columns) &&
                      p.ReadAfterSpaces(map.rows, map.lastUsedColumn, map.lastUsedRow) &&
                      p.Take('\n') && p.Key("cells") && p.Read(cellBytes) && p.Take('\n');
    if (!read) return false;
    map.tileWidth = tileWidth;
    map.tileHeight = tileHeight;
    // The image size is left at its default, as these lines do not hold one. The first gid is 1,
    // the lowest that TilesetsAreSound accepts.
    map.tilesets.emplace_back(std::move(tilesetPath), PixelSize{}, TileCut{tileWidth, tileHeight},
                              1);
    // The layer whose grid ReadFirstVersion fills; it has to exist before SizesAreSound, which
    // refuses a map without layers.
    map.layers.emplace_back();
    return true;
}

// Takes the fields in the order TilesetLine writes them. Whether the gids make sense together is
// left to TilesetsAreSound, once the whole list is read.
bool ParseTileset(HeaderParser& p, KeptMap& map) {
    uint32_t firstGid = 0;
    PixelSize image;
    TileCut cut;
    std::string path;
    if (!p.Key("tileset") || !p.Read(firstGid) ||
        !p.ReadAfterSpaces(image.width, image.height, cut.tileWidth, cut.tileHeight, cut.margin,
                           cut.spacing) ||
        !p.Take(' ') || !p.CountedRest(path)) {
        return false;
    }
    map.tilesets.emplace_back(std::move(path), image, cut, firstGid);
    return true;
}

bool ParseLayer(HeaderParser& p, KeptMap& map, std::vector<LayerBytes>& layerBytes) {
    unsigned shown = 0;
    double opacity = 0;
    LayerBytes bytes;
    std::string name;
    if (!p.Key("layer") || !p.Read(shown) || shown > 1 || !p.Take(' ') || !p.ReadOpacity(opacity) ||
        !p.ReadAfterSpaces(bytes.cells, bytes.flips) || !p.Take(' ') || !p.CountedRest(name)) {
        return false;
    }
    // The grid stays empty here: its cells get memory in ReadCells, after the map's sizes have
    // been checked.
    MapLayer& layer = map.layers.emplace_back(std::move(name), CellGrid());
    layer.SetVisible(shown == 1);
    layer.SetOpacity(opacity);
    // Added together with the layer, so that the same index finds both.
    layerBytes.push_back(bytes);
    return true;
}

// Each list grows as its lines are read, never ahead of them, so that a count is only as
// good as the lines that follow it.
template <class ParseOne>
bool ParseList(HeaderParser& p, std::string_view key, ParseOne parseOne) {
    // With a count of a million and three lines, the fourth parse fails and the list ends there.
    std::size_t count = 0;
    if (!p.Key(key) || !p.Read(count) || !p.Take('\n')) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!parseOne()) return false;
    }
    return true;
}

// The second version's lines after its header line, all of them.
bool ParseSecondHeader(std::string_view lines, KeptMap& map, std::vector<LayerBytes>& layerBytes) {
    // The closing AtEnd refuses a header length that covers more than the lines the counts call
    // for.
    HeaderParser p(lines);
    return p.Counted("title", map.title) && p.Counted("path", map.pathName) && p.Key("grid") &&
           p.Read(map.columns) &&
           p.ReadAfterSpaces(map.rows, map.lastUsedColumn, map.lastUsedRow) && p.Take('\n') &&
           p.Key("cell") && p.Read(map.tileWidth) && p.ReadAfterSpaces(map.tileHeight) &&
           p.Take('\n') && ParseList(p, "tilesets", [&] { return ParseTileset(p, map); }) &&
           ParseList(p, "layers", [&] { return ParseLayer(p, map, layerBytes); }) && p.AtEnd();
}

// The first gids as a map takes them: ascending from 1, none beyond the gid of the greatest
// cell value.
bool TilesetsAreSound(const std::vector<Tileset>& tilesets) {
    // Starting at 0 refuses a first gid of 0, and the strict rise refuses equal ones: 1, 65, 65
    // fails at the third.
    uint64_t previous = 0;
    for (const Tileset& tileset : tilesets) {
        if (tileset.FirstGid() <= previous || tileset.FirstGid() > uint64_t{INT32_MAX} + 1) {
            return false;
        }
        previous = tileset.FirstGid();
    }
    return !tilesets.empty();
}

// Has to pass before a grid is made, since it bounds the memory a header can ask for. The product
// is taken in 64 bits, where two counts up to INT32_MAX cannot overflow, and the INT32_MAX limits
// match the int32_t counts of the map text reader.
bool SizesAreSound(const KeptMap& map) {
    return map.tileWidth > 0 && map.tileHeight > 0 && map.columns > 0 && map.rows > 0 &&
           map.columns <= INT32_MAX && map.rows <= INT32_MAX &&
           uint64_t{map.columns} * map.rows <= kMaxMapCells && map.lastUsedColumn < map.columns &&
           map.lastUsedRow < map.rows && !map.layers.empty() && TilesetsAreSound(map.tilesets);
}

// Leaves the descriptor's position alone, unlike the reads of DescriptorBuffer. Fewer bytes than
// asked for count as a failure, so a file that shrank meanwhile is refused.
bool ReadAt(int fd, uint64_t offset, char* data, std::size_t size) {
    return ::pread(fd, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// The map text must fill exactly its counted bytes' block, inside the grid, undamaged.
bool ReadCells(int fd, uint64_t offset, uint64_t cellBytes, const KeptMap& map, CellGrid& cells,
               TextBlock& block) {
    if (!cells.Reset(map.columns, map.rows)) return false;
    // DescriptorBuffer starts wherever the descriptor stands, and earlier reads may have left it
    // anywhere.
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    DescriptorBuffer buffer(fd, cellBytes);
    std::istream in(&buffer);
    ReadMapText reader(in);
    const MapHeader header = reader.ReadHeader();
    // An accepted header has both counts from 1 up, so the casts to unsigned keep their values. A
    // block larger than the grid must be refused here, before the cells are read into it.
    if (!header.Ok() || static_cast<uint32_t>(header.columns) > map.columns ||
        static_cast<uint32_t>(header.rows) > map.rows) {
        return false;
    }
    // Handed back for ReadFlips, which needs the block's width to place its digits.
    block = {static_cast<uint32_t>(header.columns), static_cast<uint32_t>(header.rows)};
    return !reader.ReadCells(cells, header.columns, header.rows).damaged;
}

// A digit for each cell of the block; only a tile is flipped.
bool ReadFlips(int fd, uint64_t offset, uint64_t flipsBytes, const TextBlock& block,
               CellGrid& cells) {
    // No bytes means that the layer has no flips; otherwise there must be one for every cell of
    // the block.
    if (flipsBytes == 0) return true;
    if (flipsBytes != uint64_t{block.columns} * block.rows) return false;
    std::vector<char> chunk(static_cast<std::size_t>(std::min<uint64_t>(flipsBytes, kFlipsChunk)));
    uint64_t cell = 0;
    while (cell < flipsBytes) {
        const std::size_t size =
            static_cast<std::size_t>(std::min<uint64_t>(flipsBytes - cell, chunk.size()));
        if (!ReadAt(fd, offset + cell, chunk.data(), size)) return false;
        // The cell index runs on across chunks, so a chunk may end in the middle of a row. In a
        // block 7 columns wide, cell 9 is column 2 of row 1.
        for (std::size_t i = 0; i < size; ++i, ++cell) {
            const char digit = chunk[i];
            if (digit < '0' || digit > '0' + kAllFlips) return false;
            if (digit == '0') continue;
            const uint32_t x = static_cast<uint32_t>(cell % block.columns);
            const uint32_t y = static_cast<uint32_t>(cell / block.columns);
            const int32_t value = cells.Get(x, y);
            // The cells must be read before the flips, because the value found here decides
            // whether a flip is allowed. A digit other than 0 on a cell without a tile refuses the
            // file.
            if (!HoldsTile(value) ||
                !cells.SetFlipped(x, y, value, static_cast<TileFlips>(digit - '0'))) {
                return false;
            }
        }
    }
    return true;
}

std::optional<KeptMap> ReadFirstVersion(int fd, uint64_t fileSize, HeaderParser& p) {
    KeptMap map;
    uint64_t cellBytes = 0;
    if (!ParseFirstHeader(p, map, cellBytes) || !SizesAreSound(map)) return std::nullopt;
    // The parser began at the start of the file, so this is where the cells begin. It cannot
    // exceed the file's size, as the parser was given no more bytes than the file has, so the
    // subtraction below does not wrap.
    const uint64_t headerLength = p.Consumed();
    // A file cut short, or with bytes after its cells, is not what was written.
    if (fileSize - headerLength != cellBytes) return std::nullopt;
    TextBlock block;
    if (!ReadCells(fd, headerLength, cellBytes, map, map.layers[0].CellsToFill(), block)) {
        return std::nullopt;
    }
    return map;
}

// Every layer's bytes, in order, fill the file after the header exactly.
bool FillsTheRest(const std::vector<LayerBytes>& layerBytes, uint64_t rest) {
    // Subtracts from what is left instead of adding up, since a sum of counts from the file could
    // overflow. With 100 bytes left, layers of 60 + 20 and 20 + 0 leave 40, 20, 0 and 0, and pass.
    for (const LayerBytes& bytes : layerBytes) {
        if (bytes.cells > rest) return false;
        rest -= bytes.cells;
        if (bytes.flips > rest) return false;
        rest -= bytes.flips;
    }
    return rest == 0;
}

std::optional<KeptMap> ReadSecondVersion(int fd, uint64_t fileSize, HeaderParser& p,
                                         std::string& head) {
    uint64_t lineBytes = 0;
    if (!p.Key("header") || !p.Read(lineBytes) || !p.Take('\n')) return std::nullopt;
    const std::size_t start = p.Consumed();
    // Checked before the addition and the resize, so that the header can neither overflow the sum
    // nor ask for more memory than the file has bytes.
    if (lineBytes > fileSize - start) return std::nullopt;
    const uint64_t headerLength = start + lineBytes;
    // A header that fits in the bytes already read needs no second read. Resizing may move the
    // string that p looks into, so p must not be used from here on; the lines get a parser of
    // their own.
    if (headerLength > head.size()) {
        head.resize(static_cast<std::size_t>(headerLength));
        if (!ReadAt(fd, 0, head.data(), head.size())) return std::nullopt;
    }
    KeptMap map;
    std::vector<LayerBytes> layerBytes;
    // Cuts out the header's lines alone, as head may also hold the first cells. The checks run in
    // this order because the sizes and byte counts are known only after parsing.
    if (!ParseSecondHeader(std::string_view(head).substr(start, lineBytes), map, layerBytes) ||
        !SizesAreSound(map) || !FillsTheRest(layerBytes, fileSize - headerLength)) {
        return std::nullopt;
    }
    uint64_t offset = headerLength;
    // Walks the layers as Write laid them out, cells and then flips. The offset moves by the
    // counts from the header, not by how far the text reader got.
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        CellGrid& cells = map.layers[i].CellsToFill();
        TextBlock block;
        if (!ReadCells(fd, offset, layerBytes[i].cells, map, cells, block)) return std::nullopt;
        offset += layerBytes[i].cells;
        if (!ReadFlips(fd, offset, layerBytes[i].flips, block, cells)) return std::nullopt;
        offset += layerBytes[i].flips;
    }
    return map;
}

std::optional<KeptMap> ReadOpenFile(int fd, uint64_t fileSize) {
    // Reads no more than the file holds, because ReadAt would refuse a short read. The length
    // suffices for a whole first header; a longer second one is read again in full.
    std::string head(static_cast<std::size_t>(std::min<uint64_t>(fileSize, kMaxFirstHeaderBytes)),
                     '\0');
    if (!ReadAt(fd, 0, head.data(), head.size())) return std::nullopt;
    HeaderParser p(head);
    int version = 0;
    if (!p.Line(RecoveryFile::kMagic) || !p.Key("version") || !p.Read(version) || !p.Take('\n')) {
        return std::nullopt;
    }
    // The first version is still read, though HeaderOf writes only kVersion.
    if (version == 1) return ReadFirstVersion(fd, fileSize, p);
    if (version == RecoveryFile::kVersion) return ReadSecondVersion(fd, fileSize, p, head);
    return std::nullopt;
}

}  // namespace

// Returns 0 or the first error met. Goes over the map twice, to measure and to write, so the map
// must not change during the call or the counts in the header would no longer fit the bytes.
int RecoveryFile::Write(const std::string& path, const KeptMap& map) {
    std::vector<TextBlock> blocks;
    std::vector<LayerBytes> layerBytes;
    for (const MapLayer& layer : map.layers) {
        const TextBlock block =
            BlockHoldingEveryTile(layer.Cells(), map.lastUsedColumn, map.lastUsedRow);
        blocks.push_back(block);
        // The flips take a byte for each cell of the block, or none at all when no cell in it is
        // flipped.
        layerBytes.push_back(
            {MapTextSize(layer.Cells(), block),
             HasFlipsIn(layer.Cells(), block) ? uint64_t{block.columns} * block.rows : 0});
    }
    const std::string header = HeaderOf(map, layerBytes);
    CAtomicFile file;
    if (const int error = file.Open(path)) return error;
    int error = 0;
    {
        CArchive ar(file, CArchive::store);
        ar.WriteString(header);
        for (std::size_t i = 0; i < map.layers.size(); ++i) {
            WriteCells(ar, map.layers[i].Cells(), blocks[i]);
            if (layerBytes[i].flips != 0) WriteFlips(ar, map.layers[i].Cells(), blocks[i]);
        }
        // Flushed before the error is asked for, so that a failure in the last buffered bytes is
        // seen too. The archive's scope then ends before the file is committed or abandoned.
        ar.Flush();
        error = ar.Error();
    }
    // Commits only if everything was written without an error; a failed commit is abandoned like a
    // failed write.
    if (error == 0) error = file.Commit();
    if (error != 0) file.Abandon();
    return error;
}

std::optional<KeptMap> RecoveryFile::Read(const std::string& path) {
    // Not blocking on a pipe put in the file's place; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read. O_NOFOLLOW already made the open fail if the path's last part is a symbolic link.
    struct stat status {};
    std::optional<KeptMap> map;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        map = ReadOpenFile(fd, static_cast<uint64_t>(status.st_size));
    }
    ::close(fd);
    // Empty for every kind of failure alike: a file that did not open, one that is not regular, or
    // contents that were refused.
    return map;
}
