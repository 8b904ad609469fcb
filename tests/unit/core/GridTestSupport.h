#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"

// A grid spelled out row by row, for building documents and comparing them in readable form.
using CellRows = std::vector<std::vector<int32_t>>;

inline CellRows CellsOf(const CTessaryDoc& doc) {
    CellRows rows;
    if (!doc.HasGrid()) return rows;
    for (uint32_t y = 0; y < doc.Rows(); ++y) {
        rows.emplace_back();
        for (uint32_t x = 0; x < doc.Columns(); ++x) rows.back().push_back(doc.Cell(x, y));
    }
    return rows;
}

inline CellRows EmptyCells(uint32_t columns, uint32_t rows) {
    return CellRows(rows, std::vector<int32_t>(columns, kEmptyCell));
}

// A fresh grid holding the given cells, marked unmodified.
inline void FillGrid(CTessaryDoc& doc, const CellRows& cells) {
    const auto columns = static_cast<uint32_t>(cells.at(0).size());
    const auto rows = static_cast<uint32_t>(cells.size());
    if (doc.ResizeGrid(GridKeep::Fresh, columns, rows, RowAnchor::Top) != GridResult::Ok) {
        ADD_FAILURE() << "no grid of " << columns << " x " << rows;
        return;
    }
    for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < columns; ++x) doc.SetCell(x, y, cells[y].at(x));
    doc.SetModifiedFlag(false);
}

// What a save of the document writes.
inline std::string SavedText(CTessaryDoc& doc) {
    CMemoryArchiveStream stream;
    {
        CArchive ar(stream, CArchive::store);
        doc.Serialize(ar);
    }
    return stream.Bytes();
}
