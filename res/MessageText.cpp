#include "MessageText.h"

#include <sstream>
#include <vector>

#include "StringTable.h"
#include "resource.h"

namespace {

// For unsigned values only. Signed ones go to std::to_string directly, because -1 converted to
// uint64_t would print as 18446744073709551615.
std::string Number(uint64_t value) { return std::to_string(value); }

// Null means that Shown reads StringTable itself.
MessageText::TextLookup g_textLookup = nullptr;

}  // namespace

// The image's size fills %1 and %2, the tile's %3 and %4. All four have the same type, so the
// compiler cannot notice a swapped pair. The strings made by Number live until the end of the full
// expression, long enough for Format to copy them out of its views.
std::string MessageText::TileSizeRefused(uint64_t imageWidth, uint64_t imageHeight,
                                         uint64_t tileWidth, uint64_t tileHeight) {
    return Format(Shown(IDS_TILE_SIZE_REFUSED),
                  {Number(imageWidth), Number(imageHeight), Number(tileWidth), Number(tileHeight)});
}

// The limit comes first here and fills %1, before columns and rows; TiledLayerTooLarge passes it
// last, as its pattern has it in %3.
std::string MessageText::MapSizeRefused(uint64_t maxCells, uint64_t columns, uint64_t rows) {
    return Format(Shown(IDS_MAP_SIZE_REFUSED), {Number(maxCells), Number(columns), Number(rows)});
}

std::string MessageText::TilesetNotCellSize(uint64_t cellWidth, uint64_t cellHeight,
                                            uint64_t tileWidth, uint64_t tileHeight) {
    return Format(Shown(IDS_TILESET_NOT_CELL_SIZE),
                  {Number(cellWidth), Number(cellHeight), Number(tileWidth), Number(tileHeight)});
}

std::string MessageText::TilesetNoWholeTile(uint64_t imageWidth, uint64_t imageHeight,
                                            uint64_t tileWidth, uint64_t tileHeight,
                                            uint64_t margin, uint64_t spacing) {
    return Format(Shown(IDS_TILESET_NO_WHOLE_TILE),
                  {Number(imageWidth), Number(imageHeight), Number(tileWidth), Number(tileHeight),
                   Number(margin), Number(spacing)});
}

std::string MessageText::TilesetTabUnnamed(uint64_t place) {
    return Format(Shown(IDS_TILESET_TAB_UNNAMED), {Number(place)});
}

std::string MessageText::GridTooLarge(uint64_t maxCells) {
    return Format(Shown(IDS_GRID_TOO_LARGE), {Number(maxCells)});
}

std::string MessageText::HeldTile(int64_t tileNumber) {
    const std::string number = std::to_string(tileNumber);
    return Format(Shown(IDS_HELD_TILE), {number});
}

std::string MessageText::HeldStamp(uint64_t columns, uint64_t rows) {
    return Format(Shown(IDS_HELD_STAMP), {Number(columns), Number(rows)});
}

std::string MessageText::HeldOnLayer(std::string_view held, std::string_view layer, bool locked) {
    return Format(Shown(locked ? IDS_HELD_ON_LOCKED_LAYER : IDS_HELD_ON_LAYER), {held, layer});
}

std::string MessageText::LayerName(uint64_t place) {
    return Format(Shown(IDS_NEW_LAYER_NAME), {Number(place)});
}

std::string MessageText::LayerCopyName(std::string_view name) {
    return Format(Shown(IDS_LAYER_COPY_NAME), {name});
}

std::string MessageText::AskSaveOneLayer(uint64_t layerCount, std::string_view layer) {
    return Format(Shown(IDS_SAVE_ONE_LAYER), {Number(layerCount), layer});
}

std::string MessageText::AskSaveOneLayerAsCsv(uint64_t layerCount, std::string_view layer) {
    return Format(Shown(IDS_CSV_ONE_LAYER), {Number(layerCount), layer});
}

std::string MessageText::TilesetImageMissing(std::string_view file, std::string_view why) {
    return Format(Shown(IDS_TILESET_IMAGE_MISSING), {file, why});
}

std::string MessageText::TiledOpenRefused(std::string_view why, uint64_t line, uint64_t column) {
    if (line == 0) return Format(Shown(IDS_TILED_OPEN_REFUSED), {why});
    return Format(Shown(IDS_TILED_OPEN_REFUSED_AT), {Number(line), Number(column), why});
}

std::string MessageText::TiledAskLosses(std::string_view format, std::string_view losses) {
    return Format(Shown(IDS_TILED_ASK_LOSSES), {format, losses});
}

std::string MessageText::TiledAskLossesOrTmx(std::string_view format, std::string_view losses) {
    return Format(Shown(IDS_TILED_ASK_LOSSES_OR_TMX), {format, losses});
}

std::string MessageText::TilesetTooLarge(uint64_t maxGigabytes) {
    return Format(Shown(IDS_TILESET_TOO_LARGE), {Number(maxGigabytes)});
}

// The reason goes through Shown as well, so the lookup applies to it just as to the pattern around
// it.
std::string MessageText::TilesetImageUnreadable(std::string_view fileName, unsigned reasonId) {
    return Format(Shown(IDS_TILESET_IMAGE_UNREADABLE), {fileName, Shown(reasonId)});
}

std::string MessageText::ImageDamagedBecause(std::string_view detail) {
    return Format(Shown(IDS_IMAGE_DAMAGED_BECAUSE), {detail});
}

std::string MessageText::ImageTooLarge(uint64_t width, uint64_t height, uint64_t maxPixels) {
    return Format(Shown(IDS_IMAGE_TOO_LARGE), {Number(width), Number(height), Number(maxPixels)});
}

std::string MessageText::HeaderTooLarge(uint64_t maxCells) {
    return Format(Shown(IDS_HEADER_TOO_LARGE), {Number(maxCells)});
}

std::string MessageText::MapDamaged(uint64_t line, uint64_t column) {
    return Format(Shown(IDS_MAP_DAMAGED), {Number(line), Number(column)});
}

// The reason is a finished message. Format does not scan it again, so a percent sign in it is
// harmless.
std::string MessageText::RefusedMapUnchanged(std::string_view why) {
    return Format(Shown(IDS_REFUSED_MAP_UNCHANGED), {why});
}

std::string MessageText::RefusedEnterAgain(std::string_view why) {
    return Format(Shown(IDS_REFUSED_ENTER_AGAIN), {why});
}

std::string MessageText::AskRecovery(std::string_view title) {
    return Format(Shown(IDS_RECOVERY_ASK), {title});
}

std::string MessageText::AskPutBackEarlier(std::string_view file, std::string_view copy) {
    return Format(Shown(IDS_EARLIER_ASK), {file, copy});
}

std::string MessageText::EarlierLeft(std::string_view file, std::string_view copy) {
    return Format(Shown(IDS_EARLIER_LEFT), {file, copy});
}

std::string MessageText::EarlierNotPutBack(std::string_view why, std::string_view file,
                                           std::string_view copy) {
    return Format(Shown(IDS_EARLIER_NOT_PUT_BACK), {why, file, copy});
}

std::string MessageText::AskOverwriteChangedMap(std::string_view path) {
    return Format(Shown(IDS_OVERWRITE_CHANGED_MAP), {path});
}

std::string MessageText::AskReloadChangedMap(std::string_view path, bool losesChanges) {
    return Format(Shown(losesChanges ? IDS_RELOAD_CHANGED_MAP_LOSING : IDS_RELOAD_CHANGED_MAP),
                  {path});
}

std::string MessageText::CliMapTooLarge(uint64_t maxCells) {
    return Format(Shown(IDS_CLI_MAP_TOO_LARGE), {Number(maxCells)});
}

std::string MessageText::CliIoFailed(int errorNumber) {
    return Format(Shown(IDS_CLI_IO_FAILED), {std::to_string(errorNumber)});
}

std::string MessageText::CliCsvRagged(uint64_t cells, uint64_t firstLineCells) {
    return Format(Shown(IDS_CLI_CSV_RAGGED), {Number(cells), Number(firstLineCells)});
}

std::string MessageText::CliPngTooLarge(uint64_t width, uint64_t height, uint64_t maxSide) {
    return Format(Shown(IDS_CLI_PNG_TOO_LARGE), {Number(width), Number(height), Number(maxSide)});
}

std::string MessageText::CliPngFailed(std::string_view why) {
    return Format(Shown(IDS_CLI_PNG_FAILED), {why});
}

std::string MessageText::CliBadScale(uint64_t maxScale) {
    return Format(Shown(IDS_CLI_BAD_SCALE), {Number(maxScale)});
}

std::string MessageText::CliTileSizeRefused(uint64_t imageWidth, uint64_t imageHeight,
                                            uint64_t tileWidth, uint64_t tileHeight) {
    return Format(Shown(IDS_CLI_TILE_SIZE_REFUSED),
                  {Number(imageWidth), Number(imageHeight), Number(tileWidth), Number(tileHeight)});
}

// For patterns whose only marker is %1, such as IDS_CLI_UNKNOWN_COMMAND. A higher marker would
// stay in the text as written.
std::string MessageText::CliWithArgument(unsigned patternId, std::string_view argument) {
    return Format(Shown(patternId), {argument});
}

std::string MessageText::CliNotRewritten(std::string_view folder, std::string_view cause) {
    return Format(Shown(IDS_CLI_NOT_REWRITTEN), {folder, cause});
}

std::string MessageText::CliInfoLayer(uint64_t index, std::string_view name, uint64_t columns,
                                      uint64_t rows, bool visible, double opacity,
                                      uint64_t painted) {
    std::ostringstream alpha;
    alpha << opacity;
    return Format(Shown(IDS_CLI_INFO_LAYER),
                  {Number(index), name, Number(columns), Number(rows),
                   Shown(visible ? IDS_CLI_SHOWN : IDS_CLI_HIDDEN), alpha.str(), Number(painted)});
}

std::string MessageText::CliInfoTileset(uint64_t index, std::string_view name,
                                        std::string_view image, std::string_view tileSize,
                                        uint64_t margin, uint64_t spacing, uint64_t firstGid,
                                        uint64_t tileCount) {
    return Format(Shown(IDS_CLI_INFO_TILESET),
                  {Number(index), name, image, tileSize, Number(margin), Number(spacing),
                   Number(firstGid), Number(tileCount)});
}

// Seven arguments for %1 to %7. The last is text rather than a number, so that a caller can pass
// words, such as those of IDS_CLI_NO_TILE, when there is no tile number to give.
std::string MessageText::CliInfo(uint64_t columns, uint64_t rows, uint64_t usedColumns,
                                 uint64_t usedRows, uint64_t painted, uint64_t distinct,
                                 std::string_view largest) {
    return Format(Shown(IDS_CLI_INFO),
                  {Number(columns), Number(rows), Number(usedColumns), Number(usedRows),
                   Number(painted), Number(distinct), largest});
}

std::string MessageText::TiledOrientationUnknown(std::string_view orientation) {
    return Format(Shown(IDS_TILED_ORIENTATION_UNKNOWN), {orientation});
}

std::string MessageText::TiledOrientationShownSquare(std::string_view orientation) {
    return Format(Shown(IDS_TILED_ORIENTATION_SHOWN_SQUARE), {orientation});
}

std::string MessageText::CliRenderNotOrthogonal(std::string_view orientation) {
    return Format(Shown(IDS_CLI_RENDER_NOT_ORTHOGONAL), {orientation});
}

std::string MessageText::TiledNotOrthogonal(std::string_view orientation) {
    return Format(Shown(IDS_TILED_NOT_ORTHOGONAL), {orientation});
}

std::string MessageText::TiledLayerNotFound(std::string_view name) {
    return Format(Shown(IDS_TILED_LAYER_NOT_FOUND), {name});
}

std::string MessageText::TiledBadNumber(std::string_view what, int64_t least, int64_t most) {
    return Format(Shown(IDS_TILED_BAD_NUMBER), {what, std::to_string(least), std::to_string(most)});
}

std::string MessageText::TiledLayerTooLarge(uint64_t columns, uint64_t rows, uint64_t maxCells) {
    return Format(Shown(IDS_TILED_LAYER_TOO_LARGE),
                  {Number(columns), Number(rows), Number(maxCells)});
}

std::string MessageText::TiledBadEncoding(std::string_view encoding) {
    return Format(Shown(IDS_TILED_BAD_ENCODING), {encoding});
}

std::string MessageText::TiledBadCompression(std::string_view compression) {
    return Format(Shown(IDS_TILED_BAD_COMPRESSION), {compression});
}

std::string MessageText::TiledDataTooLong(uint64_t cells) {
    return Format(Shown(IDS_TILED_DATA_TOO_LONG), {Number(cells)});
}

std::string MessageText::TiledDataTooShort(uint64_t cells, uint64_t found) {
    return Format(Shown(IDS_TILED_DATA_TOO_SHORT), {Number(cells), Number(found)});
}

std::string MessageText::TiledDataCannotFill(uint64_t cells) {
    return Format(Shown(IDS_TILED_DATA_CANNOT_FILL), {Number(cells)});
}

std::string MessageText::TiledFlippedCell(int64_t x, int64_t y, uint64_t gid) {
    return Format(Shown(IDS_TILED_FLIPPED_CELL),
                  {std::to_string(x), std::to_string(y), Number(gid)});
}

std::string MessageText::TiledInfiniteRead(uint64_t columns, uint64_t rows, int64_t x, int64_t y) {
    return Format(Shown(IDS_TILED_INFINITE_READ),
                  {Number(columns), Number(rows), std::to_string(x), std::to_string(y)});
}

std::string MessageText::TiledTilesetUnread(std::string_view source) {
    return Format(Shown(IDS_TILED_TILESET_UNREAD), {source});
}

std::string MessageText::TiledTilesetSkipped(uint64_t firstGid) {
    return Format(Shown(IDS_TILED_TILESET_SKIPPED), {Number(firstGid)});
}

std::string MessageText::TiledHexTurnsDropped(uint64_t cells) {
    return Format(Shown(IDS_TILED_HEX_TURNS_DROPPED), {Number(cells)});
}

std::string MessageText::TiledLosesComments(uint64_t count, std::string_view format) {
    return Format(Shown(IDS_TILED_LOSES_COMMENTS), {Number(count), format});
}

std::string MessageText::TiledLosesJsonValue(std::string_view key, uint64_t count) {
    return Format(Shown(IDS_TILED_LOSES_JSON_VALUE), {key, Number(count)});
}

std::string MessageText::TiledLosesRepeated(std::string_view element, uint64_t count) {
    return Format(Shown(IDS_TILED_LOSES_REPEATED), {element, Number(count)});
}

std::string MessageText::TiledLosesText(std::string_view element, uint64_t count) {
    return Format(Shown(IDS_TILED_LOSES_TEXT), {element, Number(count)});
}

std::string MessageText::TiledLosesDataName(std::string_view attribute, uint64_t count) {
    return Format(Shown(IDS_TILED_LOSES_DATA_NAME), {attribute, Number(count)});
}

std::string MessageText::TiledLosesNotUtf8(uint64_t count) {
    return Format(Shown(IDS_TILED_LOSES_NOT_UTF8), {Number(count)});
}

std::string MessageText::TiledRepeatedAttribute(std::string_view name) {
    return Format(Shown(IDS_TILED_REPEATED_ATTRIBUTE), {name});
}

std::string MessageText::TiledLosesControls(uint64_t count) {
    return Format(Shown(IDS_TILED_LOSES_CONTROLS), {Number(count)});
}

std::string MessageText::TiledOtherTileset(int64_t x, int64_t y, uint64_t gid) {
    return Format(Shown(IDS_TILED_OTHER_TILESET),
                  {std::to_string(x), std::to_string(y), Number(gid)});
}

std::string MessageText::TiledCellTooLarge(uint64_t x, uint64_t y, int64_t cell) {
    return Format(Shown(IDS_TILED_CELL_TOO_LARGE), {Number(x), Number(y), std::to_string(cell)});
}

void MessageText::SetTextLookup(TextLookup lookup) { g_textLookup = lookup; }

// A lookup that is set answers for every id, with no fallback to the table here. Without one, an
// id missing from the table gives an empty string, and so an empty message.
std::string MessageText::Shown(unsigned id) {
    if (g_textLookup != nullptr) return g_textLookup(id);
    return std::string(StringTable::LoadString(id));
}

std::string MessageText::Format(std::string_view pattern,
                                std::initializer_list<std::string_view> args) {
    // Copied to a vector because an initializer_list has no index operator. Only the views are
    // copied, not the text.
    const std::vector<std::string_view> values(args);
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // The '\0' stands in for the character after the last one, so a '%' at the very end is
        // kept as plain text.
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        // Below '1' this wraps to a huge value, which is not used, since the digit test below
        // fails first.
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // A marker is one digit and needs an argument: "%10" is argument 1 followed by "0", and
        // "%3" with two arguments stays as it is. There is no escape for '%'. With "150", the
        // pattern "%1%" gives "150%", as its second '%' has no digit after it.
        if (pattern[at] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            text.append(values[index]);
            // Skips the digit; the loop's own step then moves past it.
            ++at;
        } else {
            text.push_back(pattern[at]);
        }
    }
    return text;
}

std::string MessageText::ZoomOnly(int percent) {
    return Format(Shown(IDS_ZOOM_ONLY), {std::to_string(percent)});
}

// With 150, 3 and 7 this gives "150%  列 3, 行 7": the '%' after %1 is followed by a space and so is
// copied.
std::string MessageText::ZoomMapCell(int percent, uint64_t column, uint64_t row) {
    return Format(Shown(IDS_ZOOM_MAP_CELL), {std::to_string(percent), Number(column), Number(row)});
}

std::string MessageText::ZoomPaletteTile(int percent, int64_t tile) {
    return Format(Shown(IDS_ZOOM_PALETTE_TILE), {std::to_string(percent), std::to_string(tile)});
}
