#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The program's messages that carry numbers or another message, each built in one place from
// its string-table pattern, for the code that shows it and the tests that expect it.
class MessageText {
public:
    static std::string TileSizeRefused(uint64_t imageWidth, uint64_t imageHeight,
                                       uint64_t tileWidth, uint64_t tileHeight);
    static std::string MapSizeRefused(uint64_t maxCells, uint64_t columns, uint64_t rows);
    // An added tileset's tiles must be of the map's cell size, and its cut hold a whole tile.
    static std::string TilesetNotCellSize(uint64_t cellWidth, uint64_t cellHeight,
                                          uint64_t tileWidth, uint64_t tileHeight);
    static std::string TilesetNoWholeTile(uint64_t imageWidth, uint64_t imageHeight,
                                          uint64_t tileWidth, uint64_t tileHeight, uint64_t margin,
                                          uint64_t spacing);
    // The palette's tab of the tileset at this place (from 1) when it has no image file.
    static std::string TilesetTabUnnamed(uint64_t place);
    static std::string GridTooLarge(uint64_t maxCells);
    static std::string HeaderTooLarge(uint64_t maxCells);
    static std::string TilesetTooLarge(uint64_t maxGigabytes);
    // An image file of another format than BMP that does not load, and the reason's string id.
    static std::string TilesetImageUnreadable(std::string_view fileName, unsigned reasonId);
    // Reasons of the display-free image reader: its decoder's own words, and an image of more
    // pixels than a tileset may have.
    static std::string ImageDamagedBecause(std::string_view detail);
    static std::string ImageTooLarge(uint64_t width, uint64_t height, uint64_t maxPixels);
    // Line and column are 1-based.
    static std::string MapDamaged(uint64_t line, uint64_t column);
    // The command-line companion's messages.
    static std::string CliMapTooLarge(uint64_t maxCells);
    // errno is the cause's number.
    static std::string CliIoFailed(int errorNumber);
    static std::string CliCsvRagged(uint64_t cells, uint64_t firstLineCells);
    static std::string CliPngTooLarge(uint64_t width, uint64_t height, uint64_t maxSide);
    static std::string CliPngFailed(std::string_view why);
    static std::string CliBadScale(uint64_t maxScale);
    static std::string CliTileSizeRefused(uint64_t imageWidth, uint64_t imageHeight,
                                          uint64_t tileWidth, uint64_t tileHeight);
    static std::string CliWithArgument(unsigned patternId, std::string_view argument);
    // A rewrite in place refused because the file's earlier contents could not be kept in
    // folder first, for the cause given.
    static std::string CliNotRewritten(std::string_view folder, std::string_view cause);
    static std::string CliInfoLayer(uint64_t index, std::string_view name, uint64_t columns,
                                    uint64_t rows, bool visible, double opacity, uint64_t painted);
    static std::string CliInfoTileset(uint64_t index, std::string_view name, std::string_view image,
                                      std::string_view tileSize, uint64_t margin, uint64_t spacing,
                                      uint64_t firstGid, uint64_t tileCount);
    static std::string CliInfo(uint64_t columns, uint64_t rows, uint64_t usedColumns,
                               uint64_t usedRows, uint64_t painted, uint64_t distinct,
                               std::string_view largest);

    // A refusal of the settings after the dialog was cancelled, and after OK.
    static std::string RefusedMapUnchanged(std::string_view why);
    static std::string RefusedEnterAgain(std::string_view why);
    // The held-tile pane's text for a tile number.
    static std::string HeldTile(int64_t tileNumber);
    // The held-tile pane's text for a stamp of columns x rows cells.
    static std::string HeldStamp(uint64_t columns, uint64_t rows);
    // What the held-tile pane shows, followed by the active layer's name.
    static std::string HeldOnLayer(std::string_view held, std::string_view layer, bool locked);
    // The name of the layer at a place counted from 1 at the bottom, when it has none of its own.
    static std::string LayerName(uint64_t place);
    static std::string LayerCopyName(std::string_view name);
    static std::string AskSaveOneLayer(uint64_t layerCount, std::string_view layer);
    static std::string AskSaveOneLayerAsCsv(uint64_t layerCount, std::string_view layer);
    // A tileset's image that could not be loaded, and why.
    static std::string TilesetImageMissing(std::string_view file, std::string_view why);
    // A Tiled map the editor could not open: the reader's reason, at its place when it has one.
    static std::string TiledOpenRefused(std::string_view why, uint64_t line, uint64_t column);
    // Whether to save in that format, which cannot keep what the lines name.
    static std::string TiledAskLosses(std::string_view format, std::string_view losses);
    // The same, offering to save as TMX instead: Yes writes that format, No saves as TMX.
    static std::string TiledAskLossesOrTmx(std::string_view format, std::string_view losses);
    // Whether to restore the unsaved map of that title kept from the last run.
    static std::string AskRecovery(std::string_view title);
    // The earlier contents of file, kept in copy when a save in place of it was cut short: whether
    // to put them back, that they were left where they are, and that putting them back failed.
    static std::string AskPutBackEarlier(std::string_view file, std::string_view copy);
    static std::string EarlierLeft(std::string_view file, std::string_view copy);
    static std::string EarlierNotPutBack(std::string_view why, std::string_view file,
                                         std::string_view copy);
    // The map file at that path was changed by another program: whether a save is to write over
    // it, and whether to read it again, losing the unsaved changes when there are some.
    static std::string AskOverwriteChangedMap(std::string_view path);
    static std::string AskReloadChangedMap(std::string_view path, bool losesChanges);

    // The outside map formats (TMX, TMJ).
    static std::string TiledNotOrthogonal(std::string_view orientation);
    static std::string TiledOrientationUnknown(std::string_view orientation);
    static std::string TiledOrientationShownSquare(std::string_view orientation);
    static std::string CliRenderNotOrthogonal(std::string_view orientation);
    static std::string TiledLayerNotFound(std::string_view name);
    static std::string TiledBadNumber(std::string_view what, int64_t least, int64_t most);
    static std::string TiledLayerTooLarge(uint64_t columns, uint64_t rows, uint64_t maxCells);
    static std::string TiledBadEncoding(std::string_view encoding);
    static std::string TiledBadCompression(std::string_view compression);
    static std::string TiledDataTooLong(uint64_t cells);
    static std::string TiledDataTooShort(uint64_t cells, uint64_t found);
    static std::string TiledDataCannotFill(uint64_t cells);
    static std::string TiledFlippedCell(int64_t x, int64_t y, uint64_t gid);
    static std::string TiledOtherTileset(int64_t x, int64_t y, uint64_t gid);
    static std::string TiledCellTooLarge(uint64_t x, uint64_t y, int64_t cell);
    static std::string TiledInfiniteRead(uint64_t columns, uint64_t rows, int64_t x, int64_t y);
    static std::string TiledTilesetUnread(std::string_view source);
    static std::string TiledTilesetSkipped(uint64_t firstGid);
    static std::string TiledHexTurnsDropped(uint64_t cells);
    static std::string TiledLosesComments(uint64_t count, std::string_view format);
    static std::string TiledLosesJsonValue(std::string_view key, uint64_t count);
    static std::string TiledLosesRepeated(std::string_view element, uint64_t count);
    static std::string TiledLosesText(std::string_view element, uint64_t count);
    static std::string TiledLosesDataName(std::string_view attribute, uint64_t count);
    static std::string TiledLosesNotUtf8(uint64_t count);
    static std::string TiledRepeatedAttribute(std::string_view name);
    static std::string TiledLosesControls(uint64_t count);

    // The zoom pane of the status bar: the zoom alone, with the map cell under the pointer, or
    // with the palette's tile under it.
    static std::string ZoomOnly(int percent);
    static std::string ZoomMapCell(int percent, uint64_t column, uint64_t row);
    static std::string ZoomPaletteTile(int percent, int64_t tile);

    // The text of a string-table entry as the program shows it, and the source of every
    // pattern above. A program that shows its texts translated gives the lookup that does it;
    // without one (nullptr) the table's own text is shown.
    using TextLookup = std::string (*)(unsigned id);
    static void SetTextLookup(TextLookup lookup);
    static std::string Shown(unsigned id);

    // The pattern with the n-th argument in place of each "%n" (n from 1 to 9). The arguments
    // themselves are never scanned, so a "%1" inside one comes out as it is.
    static std::string Format(std::string_view pattern,
                              std::initializer_list<std::string_view> args);
};
