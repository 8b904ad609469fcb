/*
 * Reads one rectangular block of a Tiled layer, given as CSV or base64 text, into a TileMap or a
 * CellGrid. Begin sets the target and puts the cursor at the block's first cell; the text is then
 * turned into 32-bit gids that pass through Put, or for runs of simple ones through PutPlainGids.
 * Both advance the same count and cursor, so they can alternate within a block. The target must be
 * allocated before a block is read into it. Failures go through Fail, which records the message
 * and its place in the file.
 */
#include "LayerBlockReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "Base64.h"
#include "Inflater.h"
#include "MessageText.h"
#include "resource.h"

namespace {

constexpr uint64_t kLargestNumber = 0xFFFFFFFFu;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpace(const char* p, const char* end) {
    while (p != end && IsSpace(*p)) ++p;
    return p;
}

// Built byte by byte, so the result does not depend on the machine's byte order: 01 00 00 80 gives
// 0x80000001.
uint32_t LittleEndian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

// Each side is bounded before the product is taken: the block of an infinite layer may span
// more than 2^32 cells each way, and the product of two such spans wraps in 64 bits.
bool FitsInAMap(uint64_t columns, uint64_t rows) {
    return columns <= kMaxMapCells && rows <= kMaxMapCells && columns * rows <= kMaxMapCells;
}

// Tiled's fourth flip bit, which turns a hexagonal tile by 120 degrees.
constexpr uint32_t kHexTurnBit = 0x10000000u;

}  // namespace

// A cheap upper bound, taken from the text's length alone, on whether the text could hold that
// many cells. True does not promise that it does.
bool LayerBlockReader::CanFill(std::string_view encoding, std::string_view compression,
                               std::size_t textSize, uint64_t cells) {
    // n cells need at least n digits and n - 1 commas: 5 characters, as in 1,2,3, can hold 5 / 2 +
    // 1 = 3 cells.
    if (encoding == "csv") return textSize / 2 + 1 >= cells;
    if (encoding != "base64") return true;
    const uint64_t decoded = Base64::MaxDecodedSize(textSize);
    if (compression.empty()) return decoded / 4 >= cells;
    return Inflater::CanFill(decoded, cells * 4);
}

bool LayerBlockReader::CheckSize(uint64_t columns, uint64_t rows, const char* at) {
    if (FitsInAMap(columns, rows)) return true;
    return Fail(MessageText::TiledLayerTooLarge(columns, rows, kMaxMapCells), at);
}

bool LayerBlockReader::Allocate(TileMap& map, uint64_t columns, uint64_t rows, const char* at) {
    if (!CheckSize(columns, rows, at)) return false;
    try {
        // The sides are set only after this succeeds, so they do not announce cells that could not
        // be allocated.
        map.cells.assign(columns * rows, kEmptyCell);
    } catch (const std::bad_alloc&) {
        return Fail(MessageText::Shown(IDS_TILED_NO_MEMORY), at);
    }
    map.columns = static_cast<uint32_t>(columns);
    map.rows = static_cast<uint32_t>(rows);
    return true;
}

bool LayerBlockReader::Allocate(CellGrid& grid, uint64_t columns, uint64_t rows, const char* at) {
    if (!CheckSize(columns, rows, at)) return false;
    if (grid.Reset(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows))) return true;
    return Fail(MessageText::Shown(IDS_TILED_NO_MEMORY), at);
}

// Returns false in every case, so that callers can write return Fail(...).
bool LayerBlockReader::Fail(std::string message, const char* at) {
    m_error.message = std::move(message);
    m_error.line = 0;
    m_error.column = 0;
    // The end of the file counts as a place too, for text that stops too early. A null pointer, or
    // one outside the file's text, leaves line and column at 0.
    if (at != nullptr && at >= m_file.data() && at <= m_file.data() + m_file.size()) {
        const LineIndex::Place place =
            m_lines.PlaceOf(static_cast<std::size_t>(at - m_file.data()));
        m_error.line = place.line;
        m_error.column = place.column;
    }
    return false;
}

// The block must lie within the map, as nothing here checks it. m_hexTurnsDropped is not reset, so
// it adds up over the blocks.
void LayerBlockReader::Begin(const LayerBlock& block, TileMap& map) {
    m_block = block;
    m_map = &map;
    m_grid = nullptr;
    m_count = 0;
    m_x = 0;
    m_y = 0;
    m_partialSize = 0;
    m_putFailed = false;
    // The block's first cell: in a map of 10 columns, a block at left 3, top 2 starts at cell 2 *
    // 10 + 3 = 23.
    m_row = map.cells.data() + std::size_t{block.top} * map.columns + block.left;
}

void LayerBlockReader::Begin(const LayerBlock& block, CellGrid& grid) {
    m_block = block;
    m_map = nullptr;
    m_grid = &grid;
    m_count = 0;
    m_x = 0;
    m_y = 0;
    m_partialSize = 0;
    m_putFailed = false;
    // Null tells NextCell that there is no map row to move along.
    m_row = nullptr;
}

bool LayerBlockReader::Put(uint64_t gid, const char* at) {
    // Checked before anything is stored, so a surplus gid is not written outside the block.
    if (m_count == m_block.Cells()) return Fail(MessageText::TiledDataTooLong(m_block.Cells()), at);
    if (gid > kLargestNumber) return Fail(MessageText::Shown(IDS_TILED_BAD_GID), at);
    ++m_count;
    return Store(static_cast<uint32_t>(gid), at);
}

// Put has already refused surplus gids, so a count that differs here is too small.
bool LayerBlockReader::End(const char* at) {
    if (m_count == m_block.Cells()) return true;
    return Fail(MessageText::TiledDataTooShort(m_block.Cells(), m_count), at);
}

bool LayerBlockReader::Store(uint32_t gid, const char* at) {
    return m_grid != nullptr ? StoreInGrid(gid, at) : StoreInMap(gid, at);
}

void LayerBlockReader::NextCell() {
    if (++m_x < m_block.width) return;
    m_x = 0;
    ++m_y;
    // A whole map row further, not a block's width, so that the pointer keeps the block's left
    // edge.
    if (m_row != nullptr) m_row += m_map->columns;
}

bool LayerBlockReader::StoreInMap(uint32_t gid, const char* at) {
    int32_t cell = kEmptyCell;
    const TiledGids::Problem problem = m_gids.ToCell(gid, cell);
    if (problem != TiledGids::Problem::None) {
        // The message names the cell by Tiled's own coordinates, which may differ from its place
        // in the map.
        const int64_t x = m_block.tiledX + m_x;
        const int64_t y = m_block.tiledY + m_y;
        return Fail(problem == TiledGids::Problem::Flipped
                        ? MessageText::TiledFlippedCell(x, y, gid)
                        : MessageText::TiledOtherTileset(x, y, gid),
                    at);
    }
    m_row[m_x] = cell;
    NextCell();
    return true;
}

// A fresh grid's cells are empty and carry no flips: each one is written once, straight into
// its row while it fits.
bool LayerBlockReader::StoreInGrid(uint32_t gid, const char* at) {
    if ((gid & kHexTurnBit) != 0) ++m_hexTurnsDropped;
    const uint32_t tile = gid & TiledGids::kLargestGid;
    // Gid 1 is stored as 0. Tile 0 means an empty cell, and any flip bits that came with it are
    // dropped.
    const int32_t value = tile == 0 ? kEmptyCell : static_cast<int32_t>(tile - 1);
    const TileFlips flips = tile == 0 ? kNoFlips : FlipsOfGid(gid);
    const uint32_t column = m_block.left + m_x;
    const uint32_t row = m_block.top + m_y;
    // Only an unflipped value that fits 16 bits may be written straight into a narrow row; the
    // others go through SetFlipped, which can fail.
    if (flips == kNoFlips && !m_grid->IsWide() && CellGrid::FitsNarrow(value)) {
        m_grid->NarrowRow(row)[column] = static_cast<int16_t>(value);
    } else if (!m_grid->SetFlipped(column, row, value, flips)) {
        return Fail(MessageText::Shown(IDS_TILED_NO_MEMORY), at);
    }
    NextCell();
    return true;
}

bool LayerBlockReader::ReadCsv(std::string_view text, const LayerBlock& block, TileMap& map) {
    Begin(block, map);
    return ReadCsvText(text);
}

bool LayerBlockReader::ReadCsv(std::string_view text, const LayerBlock& block, CellGrid& grid) {
    Begin(block, grid);
    return ReadCsvText(text);
}

// Gids are separated by single commas with optional white space around them. A comma at the very
// end is accepted, while two in a row are refused because a digit must follow. Empty text counts
// as no cells, which End then judges.
bool LayerBlockReader::ReadCsvText(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        p = SkipSpace(p, end);
        if (p == end) break;
        const char* const start = p;
        if (!IsDigit(*p)) return Fail(MessageText::Shown(IDS_TILED_BAD_GID), p);
        // Reading stops once the number exceeds 32 bits, so the 64-bit value cannot overflow
        // however many digits follow; Put then refuses it, pointing at the first digit.
        uint64_t gid = 0;
        while (p != end && IsDigit(*p) && gid <= kLargestNumber) gid = gid * 10 + (*p++ - '0');
        if (!Put(gid, start)) return false;
        p = SkipSpace(p, end);
        if (p == end) break;
        if (*p != ',') return Fail(MessageText::Shown(IDS_TILED_BAD_GID), p);
        ++p;
    }
    return End(end);
}

// Pieces may end in the middle of a gid, so up to 3 bytes wait in m_partial for the next call.
// After a piece of 6 bytes, 2 wait; a second piece of 6 completes that gid with its first 2 and
// yields another from the remaining 4.
bool LayerBlockReader::PutBytes(const uint8_t* bytes, std::size_t size, const char* at) {
    std::size_t i = 0;
    while (m_partialSize != 0 && m_partialSize < 4 && i < size)
        m_partial[m_partialSize++] = bytes[i++];
    if (m_partialSize == 4) {
        // Emptied before Put, so the bytes at the end of this piece start a new gid.
        m_partialSize = 0;
        if (!Put(LittleEndian(m_partial), at)) return false;
    }
    while (i + 4 <= size) {
        // The quick path takes what it can, and Put takes the gid that stopped it, reporting it if
        // the block is already full. Then the quick path gets another try.
        i += 4 * PutPlainGids(bytes + i, (size - i) / 4);
        if (i + 4 > size) break;
        if (!Put(LittleEndian(bytes + i), at)) return false;
        i += 4;
    }
    while (i < size) m_partial[m_partialSize++] = bytes[i++];
    return true;
}

// Most gids of most maps need nothing of StoreInGrid's care: no flip bits, a tile that fits a
// narrow grid. Those go straight into their row, up to the first that does not (or the block's
// end), which Put then takes. Returns how many gids it took.
std::size_t LayerBlockReader::PutPlainGids(const uint8_t* bytes, std::size_t count) {
    // A map's gids must go through ToCell, and a wide grid has no narrow rows to write to.
    if (m_grid == nullptr || m_grid->IsWide()) return 0;
    // 32768, stored as 32767, the largest 16-bit value. Flip bits sit far above it, so one
    // comparison rules out both large tiles and flipped ones.
    constexpr uint32_t kLargestPlainGid = INT16_MAX + 1;
    std::size_t taken = 0;
    while (taken < count && m_count < m_block.Cells()) {
        int16_t* const row = m_grid->NarrowRow(m_block.top + m_y) + m_block.left;
        // Stops at the block's edge or at the last gid given. With width 100, m_x 90 and 25 gids,
        // the first round fills columns 90 to 99 and the second columns 0 to 14.
        const std::size_t end = std::min<std::size_t>(m_block.width, m_x + (count - taken));
        std::size_t x = m_x;
        for (; x < end; ++x) {
            const uint32_t gid = LittleEndian(bytes + 4 * (taken + x - m_x));
            // taken counts the gids of earlier rounds and x - m_x those of this one.
            if (gid > kLargestPlainGid) break;
            row[x] = static_cast<int16_t>(static_cast<int32_t>(gid) - 1);  // gid 0: empty
        }
        taken += x - m_x;
        // Put and NextCell are bypassed, so the count and the cursor are advanced here as they
        // would have done.
        m_count += x - m_x;
        m_x = static_cast<uint32_t>(x);
        if (x < end) break;
        if (m_x == m_block.width) {
            m_x = 0;
            ++m_y;
        }
    }
    return taken;
}

bool LayerBlockReader::ReadBase64(std::string_view text, std::string_view compression, bool rawJson,
                                  const LayerBlock& block, TileMap& map) {
    Begin(block, map);
    return ReadBase64Text(text, compression, rawJson);
}

bool LayerBlockReader::ReadBase64(std::string_view text, std::string_view compression, bool rawJson,
                                  const LayerBlock& block, CellGrid& grid) {
    Begin(block, grid);
    return ReadBase64Text(text, compression, rawJson);
}

// Decoding never writes ahead of what it has read, so the text is decoded over itself.
bool LayerBlockReader::ReadBase64Text(std::string_view text, std::string_view compression,
                                      bool rawJson) {
    const uint64_t cells = m_block.Cells();
    // The text's memory must be writable, and its characters are overwritten by the decoded bytes:
    // it cannot be read a second time.
    auto* bytes = reinterpret_cast<uint8_t*>(const_cast<char*>(text.data()));
    // Plain data is capped at the block's 4 bytes a cell, so surplus shows up as TooLong. The size
    // of compressed data is not known beforehand, but decoded bytes never outnumber the
    // characters.
    const std::size_t capacity =
        compression.empty() ? std::min<uint64_t>(cells * 4, text.size()) : text.size();
    const Base64::Result decoded = Base64::Decode(text, bytes, capacity, rawJson);
    if (decoded.status == Base64::Status::Invalid) {
        return Fail(MessageText::Shown(IDS_TILED_BAD_BASE64), text.data() + decoded.badOffset);
    }
    if (compression.empty()) {
        if (decoded.status == Base64::Status::TooLong) {
            return Fail(MessageText::TiledDataTooLong(cells), text.data() + decoded.badOffset);
        }
        // Also catches a size that is not a multiple of 4: for 100 cells, 398 bytes are reported
        // as 99 cells.
        if (decoded.size != cells * 4) {
            return Fail(MessageText::TiledDataTooShort(cells, decoded.size / 4), text.data());
        }
        return PutBytes(bytes, decoded.size, text.data());
    }
    const Inflater::Result inflated = Inflater::InflateEach(
        bytes, decoded.size, cells * 4, [&](const uint8_t* piece, std::size_t size) {
            // InflateEach reports a stop by the callback as Damaged; this flag tells it from a
            // damaged stream.
            m_putFailed = !PutBytes(piece, size, text.data());
            return !m_putFailed;
        });
    // PutBytes has already recorded its error, which the switch below would replace with a less
    // exact one.
    if (m_putFailed) return false;
    switch (inflated.status) {
        case Inflater::Status::Ok:
            // Exactly cells * 4 bytes came through, so each cell has its gid and no partial one is
            // left; End has nothing to add.
            return true;
        case Inflater::Status::Damaged:
            return Fail(MessageText::Shown(IDS_TILED_BAD_COMPRESSED), text.data());
        case Inflater::Status::TooLong:
            return Fail(MessageText::TiledDataTooLong(cells), text.data());
        case Inflater::Status::TooShort:
            break;
    }
    return Fail(MessageText::TiledDataTooShort(cells, inflated.size / 4), text.data());
}
