/*
 * Turns size limits and failure codes into the text a user is shown, leaving the telling to the
 * caller. The checks return no value when the sizes are accepted and the refusal's message
 * otherwise, so an empty optional means success. The message functions translate a result reached
 * elsewhere and return an empty string where there is nothing to tell.
 */
#include "CommandChecks.h"

#include "MessageText.h"
#include "resource.h"

namespace {

std::string Text(unsigned id) { return MessageText::Shown(id); }

}  // namespace

std::optional<std::string> CheckTileSize(uint32_t tileWidth, uint32_t tileHeight,
                                         uint32_t imageWidth, uint32_t imageHeight) {
    // Only the width is limited by the image: a taller tile shows its part below the image in
    // the missing-tile colour, as a partial tile does.
    if (tileWidth >= 1 && tileHeight >= 1 && tileWidth <= imageWidth) return std::nullopt;
    return MessageText::TileSizeRefused(imageWidth, imageHeight, tileWidth, tileHeight);
}

std::optional<std::string> CheckAddedTilesetCut(const TileCut& cut, uint32_t cellWidth,
                                                uint32_t cellHeight, PixelSize image) {
    if (cut.tileWidth != cellWidth || cut.tileHeight != cellHeight) {
        return MessageText::TilesetNotCellSize(cellWidth, cellHeight, cut.tileWidth,
                                               cut.tileHeight);
    }
    // A temporary tileset without an image path does the counting, so margin and spacing weigh in
    // as they do for a real one; a count of zero is refused.
    if (Tileset(std::string(), image, cut).TileCount() != 0) return std::nullopt;
    return MessageText::TilesetNoWholeTile(image.width, image.height, cut.tileWidth, cut.tileHeight,
                                           cut.margin, cut.spacing);
}

std::optional<std::string> CheckMapSize(uint32_t columns, uint32_t rows) {
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    if (columns >= 1 && rows >= 1 &&
        uint64_t{columns} * uint64_t{rows} <= CTessaryDoc::kMaxGridCells) {
        return std::nullopt;
    }
    return MessageText::MapSizeRefused(CTessaryDoc::kMaxGridCells, columns, rows);
}

std::string GridRefusalMessage(GridResult result) {
    switch (result) {
        case GridResult::TooLarge:
            return MessageText::GridTooLarge(CTessaryDoc::kMaxGridCells);
        case GridResult::NoMemory:
            return Text(IDS_GRID_NO_MEMORY);
        case GridResult::BadCount:
            return Text(IDS_GRID_BAD_COUNT);
        case GridResult::WouldShrink:  // the map view has said so itself
        case GridResult::Ok:
            break;
    }
    return {};
}

std::string GridRefusalMessage(GridResult result, uint32_t columns, uint32_t rows) {
    // A count above INT32_MAX is told as too large, not as a bad count: 3000000000 x 1 gives the
    // size limit, while 3000000000 x 0 stays a bad count.
    const bool countBeyondSigned = columns > INT32_MAX || rows > INT32_MAX;
    if (result == GridResult::BadCount && columns != 0 && rows != 0 && countBeyondSigned) {
        return GridRefusalMessage(GridResult::TooLarge);
    }
    return GridRefusalMessage(result);
}

std::string HeaderRefusalMessage(HeaderStatus status) {
    switch (status) {
        case HeaderStatus::Unreadable:
            return Text(IDS_HEADER_UNREADABLE);
        case HeaderStatus::NotPositive:
            return Text(IDS_HEADER_NOT_POSITIVE);
        case HeaderStatus::TooLarge:
            return MessageText::HeaderTooLarge(CTessaryDoc::kMaxGridCells);
        case HeaderStatus::Ok:
            break;
    }
    return {};
}

std::string DamagedMapMessage(const CellsResult& damage) {
    return MessageText::MapDamaged(damage.line, damage.column);
}
