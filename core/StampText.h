#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MapGridView.h"
#include "TileStamp.h"

// Why a clipboard text was or was not read into a stamp.
enum class StampTextStatus {
    Ok,
    NotStampText,  // not the format's first line, or not its version
    BadSize,       // the counts are not two numbers from 1 up
    TooLarge,      // more cells than a map may have
    BadCell,       // a cell that holds no number of a tile, or flips beyond the three kept
    WrongCount,    // fewer or more cells than the counts say
    NoMemory,      // the stamp's cells could not be obtained
};

struct StampTextReading {
    StampTextStatus status = StampTextStatus::NotStampText;
    TileStamp stamp;

    bool Ok() const { return status == StampTextStatus::Ok; }
};

// The two texts a block of cells travels as between windows and programs.
//
// Map text: the cells as a map text file of exactly their block, the bytes a save writes for a
// map of them; flips are not in it.
//
// Cells text, the editor's own, which keeps the flips:
//   tessary2d-cells 1
//   W H
// then H lines of W cells separated by one space, each its value + 1 (0 for empty) followed by
// ":" and its flips (TileFlips, 1 to 7) when it has any. Lines end with LF.
class StampText {
public:
    static constexpr std::string_view kCellsHeader = "tessary2d-cells 1";

    // Both throw std::bad_alloc when the text could not be obtained. An empty stamp gives the
    // text of a single empty cell.
    static std::string MapText(const TileStamp& stamp);
    static std::string CellsText(const TileStamp& stamp);

    // Either text back into a stamp of at most maxCells cells; on a refusal the stamp is empty.
    // Counts are believed only once the text is long enough to hold their cells, so that a few
    // bytes never make a large allocation. Map text is read as a map file is, white space and
    // either line end included, but it must hold exactly its counts' cells.
    static StampTextReading FromMapText(std::string_view text, uint64_t maxCells = kMaxMapCells);
    static StampTextReading FromCellsText(std::string_view text, uint64_t maxCells = kMaxMapCells);

    // Cheap tests of a text's start, for deciding whether a paste could read it: map text
    // starts with "digits|digits" after any white space.
    static bool StartsLikeMapText(std::string_view head);
};
