#pragma once

// The editing tools' tests share these: maps drawn as text, events at cell positions and a
// document whose reports are kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CTessaryDoc.h"
#include "EditTool.h"
#include "GridTestSupport.h"

constexpr int32_t kTile = 3;
constexpr int32_t kLetterTile = 20;

// A cell as a letter: '#' for kTile, 'a' to 'z' for the tiles from kLetterTile on, '.' for
// empty, '?' for any other.
inline int32_t ValueOf(char letter) {
    if (letter == '#') return kTile;
    if (letter >= 'a' && letter <= 'z') return kLetterTile + (letter - 'a');
    return kEmptyCell;
}

inline char LetterOf(int32_t value) {
    if (value == kTile) return '#';
    if (value == kEmptyCell) return '.';
    if (value >= kLetterTile && value <= kLetterTile + ('z' - 'a'))
        return static_cast<char>('a' + (value - kLetterTile));
    return '?';
}

// A fresh grid drawn as text, one line per row, as a map just opened: no history, unmodified.
inline void Draw(CTessaryDoc& doc, const std::vector<std::string>& lines) {
    const auto columns = static_cast<uint32_t>(lines.at(0).size());
    const auto rows = static_cast<uint32_t>(lines.size());
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top), GridResult::Ok);
    for (uint32_t y = 0; y < rows; ++y) {
        for (uint32_t x = 0; x < columns; ++x) doc.CellsToFill().Set(x, y, ValueOf(lines[y].at(x)));
    }
    doc.SetModifiedFlag(false);
}

inline std::vector<std::string> Drawn(const CTessaryDoc& doc) {
    std::vector<std::string> lines;
    for (const std::vector<int32_t>& row : CellsOf(doc)) {
        lines.emplace_back();
        for (const int32_t cell : row) lines.back() += LetterOf(cell);
    }
    return lines;
}

// A block of cells as columns and rows, last ones included: "1-4 x 0-2".
inline std::string Block(const CellRange& cells) {
    return std::to_string(cells.firstColumn) + "-" + std::to_string(cells.endColumn - 1) + " x " +
           std::to_string(cells.firstRow) + "-" + std::to_string(cells.endRow - 1);
}

// An event with the pointer at a cell position, which may lie beside the grid.
inline ToolInput At(const CTessaryDoc& doc, int64_t column, int64_t row, ToolButton button,
                    unsigned modifiers = kToolNoModifier, int32_t value = kTile) {
    ToolInput input;
    input.button = button;
    input.modifiers = modifiers;
    input.pointer = {column, row};
    if (column >= 0 && row >= 0 && column < doc.Columns() && row < doc.Rows())
        input.cell = TileCoord{static_cast<uint32_t>(column), static_cast<uint32_t>(row)};
    input.value = value;
    return input;
}

class EditTools : public testing::Test {
protected:
    // The blocks of cells the map reported as changed since the last call.
    std::vector<std::string> TakeReported() { return std::exchange(m_reported, {}); }

    ToolRepaint Press(EditTool& tool, int64_t column, int64_t row, unsigned modifiers = 0) {
        return tool.Press(m_doc, At(m_doc, column, row, ToolButton::Left, modifiers));
    }
    ToolRepaint Move(EditTool& tool, int64_t column, int64_t row) {
        return tool.Move(m_doc, At(m_doc, column, row, ToolButton::None));
    }
    ToolRepaint Release(EditTool& tool, int64_t column, int64_t row, unsigned modifiers = 0) {
        return tool.Release(m_doc, At(m_doc, column, row, ToolButton::Left, modifiers));
    }
    int UndoAll() {
        int steps = 0;
        while (m_doc.Undo()) ++steps;
        return steps;
    }

    CTessaryDoc m_doc;
    std::vector<std::string> m_reported;
    const MapSubscription m_reports = m_doc.Map().Subscribe([this](const MapChange& change) {
        if (change.kind == MapChange::Kind::Cells) m_reported.push_back(Block(change.cells));
    });
};
