/*
 * Turns a block of a cell grid into the text Tiled's formats hold: gids as separated numbers, as
 * XML elements or as one base64 run. CSV and XML go cell by cell through GidOf. Base64 goes row by
 * row: RowBytes fills a byte buffer, which reaches Base64Out straight or through Deflater, and
 * from there the text writer, four characters at a time. Base64Out and Deflater carry state from
 * row to row, so one of each must serve the whole block, with Finish after the last bytes.
 */
#include "TiledCellsWriter.h"

#include <zlib.h>

#include <vector>

#include "TileFlips.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 of bytes given piece by piece: at most two wait for the next piece.
class Base64Out {
public:
    explicit Base64Out(TiledTextWriter& out) : m_out(out) {}

    void Add(const uint8_t* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            m_held[m_count++] = bytes[i];
            if (m_count == 3) Emit(3);
        }
    }
    void Finish() {
        if (m_count != 0) Emit(m_count);
    }

private:
    // Packs the held bytes into 24 bits and cuts them into four 6-bit indexes; a position with no
    // byte behind it becomes '='. The bytes 1, 0, 0 give AQAA, and a lone byte 1 gives AQ==. A
    // count below 3 pads, which is right at the end of the data alone, so it comes from Finish.
    void Emit(int count) {
        const uint32_t group = uint32_t{m_held[0]} << 16 |
                               (count > 1 ? uint32_t{m_held[1]} << 8 : 0) |
                               (count > 2 ? m_held[2] : 0);
        const char text[4] = {kAlphabet[group >> 18 & 63], kAlphabet[group >> 12 & 63],
                              count > 1 ? kAlphabet[group >> 6 & 63] : '=',
                              count > 2 ? kAlphabet[group & 63] : '='};
        m_out.Text(std::string_view(text, 4));
        m_count = 0;
        m_held[0] = m_held[1] = m_held[2] = 0;
    }

    TiledTextWriter& m_out;
    uint8_t m_held[3] = {};
    int m_count = 0;
};

// The row's gids as little-endian bytes, read along the row rather than a cell at a time.
void RowBytes(const CellGrid& grid, const CellBlock& block, uint32_t row,
              std::vector<uint8_t>& bytes) {
    bytes.resize(std::size_t{block.width} * 4);
    const TileFlips* const flips = grid.FlipsRow(row);
    grid.VisitRow(row, [&](const auto* cells) {
        for (uint32_t x = 0; x < block.width; ++x) {
            const uint32_t column = block.left + x;
            const int32_t value = cells[column];
            // Must agree with GidOf, which makes the same number for CSV and XML: tile 0 becomes
            // gid 1, and a negative value becomes 0 whatever its flips are.
            const uint32_t gid = value < 0
                                     ? 0
                                     : (static_cast<uint32_t>(value) + 1) |
                                           (flips != nullptr ? GidBitsOfFlips(flips[column]) : 0);
            // Lowest byte first on any host: gid 258 becomes 2, 1, 0, 0.
            for (int b = 0; b < 4; ++b)
                bytes[std::size_t{x} * 4 + b] = static_cast<uint8_t>(gid >> 8 * b);
        }
    });
}

class Deflater {
public:
    Deflater(bool gzip, int level) {
        // 15 is zlib's largest window, and 16 more asks for a gzip wrapper instead of the zlib
        // one. A level outside -1 to 9 becomes the default rather than an error.
        m_ok = deflateInit2(&m_z, level < -1 || level > 9 ? Z_DEFAULT_COMPRESSION : level,
                            Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (m_ok) deflateEnd(&m_z);
    }
    // zlib's inner state is tied to this one z_stream and ended by the destructor, so a copy would
    // end it twice.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Feeds the bytes (finishing the stream when last) and hands on what comes out.
    bool Feed(const std::vector<uint8_t>& bytes, bool last, Base64Out& out) {
        if (!m_ok) return false;
        m_z.next_in = const_cast<Bytef*>(bytes.data());
        m_z.avail_in = static_cast<uInt>(bytes.size());
        for (;;) {
            uint8_t piece[64 * 1024];
            m_z.next_out = piece;
            m_z.avail_out = sizeof piece;
            const int status = deflate(&m_z, last ? Z_FINISH : Z_NO_FLUSH);
            // Z_BUF_ERROR is let through: it comes when the call before used up the input and
            // filled the piece exactly, leaving nothing to do.
            if (status == Z_STREAM_ERROR) return false;
            out.Add(piece, sizeof piece - m_z.avail_out);
            // A full piece may mean that more output waits, so the loop goes on until space is
            // left over. For the last bytes Z_STREAM_END is awaited instead, as the trailer must
            // be out too.
            if (last ? status == Z_STREAM_END : m_z.avail_in == 0 && m_z.avail_out != 0)
                return true;
        }
    }

private:
    z_stream m_z{};
    bool m_ok = false;
};

}  // namespace

uint32_t TiledCellsWriter::GidOf(const CellGrid& grid, uint32_t column, uint32_t row) {
    const int32_t value = grid.Get(column, row);
    if (value < 0) return 0;
    return (static_cast<uint32_t>(value) + 1) | GidBitsOfFlips(grid.Flips(column, row));
}

bool TiledCellsWriter::HasTiles(const CellGrid& grid, const CellBlock& block) {
    for (uint32_t y = block.top; y < block.top + block.height; ++y) {
        for (uint32_t x = block.left; x < block.left + block.width; ++x) {
            if (grid.Get(x, y) >= 0) return true;
        }
    }
    return false;
}

void TiledCellsWriter::Csv(TiledTextWriter& out, const CellGrid& grid, const CellBlock& block,
                           std::string_view separator, std::string_view rowEnd) {
    for (uint32_t y = 0; y < block.height; ++y) {
        if (y > 0) out.Text(rowEnd);
        for (uint32_t x = 0; x < block.width; ++x) {
            if (x > 0) out.Text(separator);
            out.Number(GidOf(grid, block.left + x, block.top + y));
        }
    }
}

bool TiledCellsWriter::Base64(TiledTextWriter& out, const CellGrid& grid, const CellBlock& block,
                              std::string_view compression, int level) {
    Base64Out encoded(out);
    std::vector<uint8_t> bytes;
    if (compression.empty()) {
        for (uint32_t y = 0; y < block.height; ++y) {
            RowBytes(grid, block, block.top + y, bytes);
            encoded.Add(bytes.data(), bytes.size());
        }
        encoded.Finish();
        return true;
    }
    Deflater deflater(compression == "gzip", level);
    for (uint32_t y = 0; y < block.height; ++y) {
        RowBytes(grid, block, block.top + y, bytes);
        // Rows share one stream, so output for a row may come out with a later one; the last row
        // flushes the rest.
        if (!deflater.Feed(bytes, y + 1 == block.height, encoded)) return false;
    }
    encoded.Finish();
    return true;
}

void TiledCellsWriter::XmlTiles(TiledTextWriter& out, const CellGrid& grid, const CellBlock& block,
                                std::string_view indent) {
    for (uint32_t y = 0; y < block.height; ++y) {
        for (uint32_t x = 0; x < block.width; ++x) {
            const uint32_t gid = GidOf(grid, block.left + x, block.top + y);
            out.Text(indent);
            if (gid == 0) {
                out.Text("<tile/>\n");
                continue;
            }
            out.Text("<tile gid=\"");
            out.Number(gid);
            out.Text("\"/>\n");
        }
    }
}
