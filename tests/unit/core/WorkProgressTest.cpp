// The reader, the writer and an enlargement report how far they are, every few rows; only the
// reader stops when asked, and none reads or writes anything else for being watched.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"
#include "MapTextWriter.h"
#include "ReadMapText.h"
#include "WorkProgress.h"

namespace {

// Fills the buffer before reading, so a cell that still holds it was not written.
constexpr int32_t E = kEmptyCell;

// Notes every report; answers "stop" from the report numbered stopAt on.
class RecordingProgress : public WorkProgress {
public:
    // The default limit is beyond reach, so such a progress lets the work run to its end.
    explicit RecordingProgress(std::size_t stopAt = SIZE_MAX) : m_stopAt(stopAt) {}
    // True means go on. The report is noted before the answer is worked out, so the one that asks
    // to stop is in the list too: with stopAt 2 the first two calls give true and the third, also
    // noted, gives false.
    bool Report(uint64_t done, uint64_t total) override {
        m_reports.emplace_back(done, total);
        return m_reports.size() <= m_stopAt;
    }
    std::vector<std::pair<uint64_t, uint64_t>> m_reports;

private:
    std::size_t m_stopAt;
};

// Builds map text without a line end after the last row: MapOf(3, 2) is
// "3|2\r\n10|11|12\r\n11|12|13". The values stay within 10..89, so each has two digits and none is
// the 00 of an empty cell.
std::string MapOf(int32_t columns, int32_t rows) {
    std::string text = std::to_string(columns) + "|" + std::to_string(rows) + "\r\n";
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < columns; ++x) {
            text += std::to_string(10 + (x + y) % 80);
            if (x + 1 < columns) text += '|';
        }
        if (y + 1 < rows) text += "\r\n";
    }
    return text;
}

struct Reading {
    std::vector<int32_t> cells;
    CellsResult result;
};

// The header must be read first: it moves the reader on to the cells and gives the size of the
// buffer they go into. A null progress means reading unwatched.
Reading Read(const std::string& text, WorkProgress* progress) {
    ReadMapText reader = ReadMapText::FromBytes(text);
    const MapHeader header = reader.ReadHeader();
    Reading reading;
    // Widened before multiplying, so the product is not formed in 32-bit int.
    reading.cells.assign(static_cast<std::size_t>(header.columns) * header.rows, E);
    // Set after the header, so the reports noted are those of ReadCells.
    reader.SetProgress(progress);
    const auto columns = static_cast<uint32_t>(header.columns);
    const auto rows = static_cast<uint32_t>(header.rows);
    reading.result =
        reader.ReadCells({reading.cells.data(), columns, rows, 0, 0}, header.columns, header.rows);
    return reading;
}

// Rows 0, 16, 32 and so on below the row count, then one report of the end. For 16 rows that is 0
// and 16, without a double; for 17 it is 0, 16 and 17.
std::vector<std::pair<uint64_t, uint64_t>> ReportsEvery16Rows(uint64_t rows) {
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    for (uint64_t y = 0; y < rows; y += 16) reports.emplace_back(y, rows);
    reports.emplace_back(rows, rows);
    return reports;
}

TEST(WorkProgress, ReaderReportsEveryFewRowsAndReadsAsUnwatched) {
    // The row counts lie below, at and just past one step of 16, and at 40 beyond several.
    for (const int32_t rows : {1, 16, 17, 40}) {
        const std::string text = MapOf(5, rows);
        RecordingProgress progress;
        const Reading watched = Read(text, &progress);
        const Reading unwatched = Read(text, nullptr);
        EXPECT_EQ(watched.cells, unwatched.cells) << rows;
        EXPECT_FALSE(watched.result.stopped) << rows;
        EXPECT_EQ(progress.m_reports, ReportsEvery16Rows(static_cast<uint64_t>(rows))) << rows;
    }
}

TEST(WorkProgress, ReaderAskedToStopLeavesTheRestOfTheGridAlone) {
    const std::string text = MapOf(3, 40);
    RecordingProgress progress(2);  // goes on twice, then asks to stop at row 32
    const Reading reading = Read(text, &progress);
    const Reading whole = Read(text, nullptr);

    EXPECT_TRUE(reading.result.stopped);
    // Being stopped is not damage: the text was sound as far as it was read.
    EXPECT_FALSE(reading.result.damaged);
    ASSERT_EQ(progress.m_reports.size(), 3u);
    EXPECT_EQ(progress.m_reports.back(), std::make_pair(uint64_t{32}, uint64_t{40}));
    // Rows 0..31 were finished before the report at row 32, which makes 96 cells. They must equal
    // a full reading, and the 24 cells after them must still be E.
    const auto readPart = static_cast<std::ptrdiff_t>(32 * 3);
    EXPECT_TRUE(
        std::equal(whole.cells.begin(), whole.cells.begin() + readPart, reading.cells.begin()));
    EXPECT_EQ(std::vector<int32_t>(reading.cells.begin() + readPart, reading.cells.end()),
              std::vector<int32_t>(40 * 3 - 32 * 3, E));
}

std::string SavedText(CTessaryDoc& doc, WorkProgress* progress) {
    CMemoryArchiveStream stream;
    {
        // The archive lives in an inner block and is destroyed before the bytes are taken, so
        // nothing it might still hold back is lost from the result.
        CArchive ar(stream, CArchive::store);
        MapTextWriter writer(ar, progress);
        writer.WriteUsedBlock(doc.Grid(), doc.LastUsedColumn(), doc.LastUsedRow());
    }
    return stream.Bytes();
}

// A save is never cut short: a progress that asks to stop is told, not obeyed.
TEST(WorkProgress, WriterReportsEveryFewRowsAndWritesEverything) {
    CTessaryDoc doc;
    ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 4, 33, RowAnchor::Top), GridResult::Ok);
    // The tile in the last cell and the used block up to it make the writer go through all 33
    // rows.
    doc.SetCell(3, 32, 7);
    doc.RestoreUsedBlock(3, 32);
    // With a limit of 0 even the first report is answered with stop.
    RecordingProgress stopping(0);
    EXPECT_EQ(SavedText(doc, &stopping), SavedText(doc, nullptr));
    EXPECT_EQ(stopping.m_reports, ReportsEvery16Rows(33));
}

// The grid grows in place in one go, so the enlargement tells only its start and its end.
TEST(WorkProgress, EnlargementReportsItsStartAndEnd) {
    for (const RowAnchor anchor : {RowAnchor::Top, RowAnchor::Bottom}) {
        CTessaryDoc watched;
        CTessaryDoc unwatched;
        // Two documents are needed, as ResizeGrid changes its document: one grows watched, the
        // other unwatched, and both must end up equal.
        for (CTessaryDoc* doc : {&watched, &unwatched}) {
            ASSERT_EQ(doc->ResizeGrid(GridKeep::Fresh, 3, 20, RowAnchor::Top), GridResult::Ok);
            doc->SetCell(2, 19, 5);
        }
        RecordingProgress progress;
        ASSERT_EQ(watched.ResizeGrid(GridKeep::Enlarge, 4, 30, anchor, &progress), GridResult::Ok);
        ASSERT_EQ(unwatched.ResizeGrid(GridKeep::Enlarge, 4, 30, anchor), GridResult::Ok);
        EXPECT_EQ(watched.Grid(), unwatched.Grid());
        // Done and total are 0 of 1 and 1 of 1, not rows, whichever edge the old rows are anchored
        // to.
        EXPECT_EQ(progress.m_reports, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 1}, {1, 1}}));
    }
}

}  // namespace
