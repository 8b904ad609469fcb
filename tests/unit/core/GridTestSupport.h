/*
 * Turns grids, saves and readings into plain values that the tests can compare. FillGrid makes a
 * document from literal rows and CellsOf turns a document back into rows. SavedText gives the
 * bytes of a save, while ReadAll takes header, cells and damage from a reader into one MapReading
 * for ExpectSameReading to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"
#include "ReadMapText.h"

// A grid spelled out row by row, for building documents and comparing them in readable form.
using CellRows = std::vector<std::vector<int32_t>>;

inline CellRows CellsOf(const CTessaryDoc& doc) {
    CellRows rows;
    // A document without a grid gives no rows at all, which is not equal to a grid of empty cells.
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
    // The first row sets the width. at() throws on an empty list or on a later row that is
    // shorter, and cells past the width are ignored.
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
        // The archive goes out of scope before the bytes are taken, so that nothing it still holds
        // back is missing from them.
        CArchive ar(stream, CArchive::store);
        doc.Serialize(ar);
    }
    return stream.Bytes();
}

// Everything a reading yields, as the open command would go through it.
struct MapReading {
    HeaderStatus header = HeaderStatus::Unreadable;
    int32_t columns = 0;
    int32_t rows = 0;
    CellRows cells;
    CellsResult damage;
};

inline MapReading ReadAll(ReadMapText& reader) {
    MapReading reading;
    const MapHeader header = reader.ReadHeader();
    reading.header = header.status;
    reading.columns = header.columns;
    reading.rows = header.rows;
    // A refused header keeps its status and counts but gets no grid, so the counts are never used
    // as a size.
    if (!header.Ok()) return reading;
    CTessaryDoc doc;
    EXPECT_EQ(doc.ResizeGrid(GridKeep::Fresh, static_cast<uint32_t>(header.columns),
                             static_cast<uint32_t>(header.rows), RowAnchor::Top),
              GridResult::Ok);
    reading.damage = reader.ReadCells(doc.CellsToFill(), header.columns, header.rows);
    reading.cells = CellsOf(doc);
    return reading;
}

inline void ExpectSameReading(const MapReading& actual, const MapReading& expected) {
    EXPECT_EQ(actual.header, expected.header);
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_EQ(actual.rows, expected.rows);
    EXPECT_EQ(actual.cells, expected.cells);
    EXPECT_EQ(actual.damage.damaged, expected.damage.damaged);
    EXPECT_EQ(actual.damage.line, expected.damage.line);
    EXPECT_EQ(actual.damage.column, expected.damage.column);
}
