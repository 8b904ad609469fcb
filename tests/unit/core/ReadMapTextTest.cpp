/*
 * Checks that a map text gives the same header status, cells and damage report whichever way the
 * bytes reach the reader. One table pairs each fixture with its expected reading, and three
 * parameterised tests run it from the file, from bytes in memory and through a stream with very
 * small buffers. The remaining tests cover what the table cannot: sources that must not open, the
 * caller's cell limit, counts that don't fit the grid, and the flag for a text that stops early.
 * In each of them the header is read before the cells, except where a test supplies the counts
 * itself.
 */
#include "ReadMapText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "CTessaryDoc.h"
#include "GridTestSupport.h"
#include "LateWriterPipe.h"

namespace {

// A number in the text is one more than the cell it stands for, so 00 in a map is this empty cell
// and 03 is cell 2. The expected tables hold cells, not the numbers of the text.
constexpr int32_t E = kEmptyCell;
const std::filesystem::path kFixtures = TESSARY_MAP_FIXTURES;

std::string FixtureBytes(const std::string& name) {
    std::ifstream in(kFixtures / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Outcome = MapReading;

struct FixtureCase {
    const char* file;
    Outcome expected;
};

// Builds the reading expected after a good header. The counts come from the nested list, so it
// needs at least one row, and the first row sets the width: {{0, E, 5}, {E, 12, E}} gives 3
// columns and 2 rows. Without a second argument the cells count as undamaged.
Outcome Cells(CellRows cells, CellsResult damage = {}) {
    Outcome outcome;
    outcome.header = HeaderStatus::Ok;
    outcome.columns = static_cast<int32_t>(cells.at(0).size());
    outcome.rows = static_cast<int32_t>(cells.size());
    outcome.cells = std::move(cells);
    outcome.damage = damage;
    return outcome;
}

// Sets the status alone; counts, cells and damage keep the defaults of a fresh reading, so a
// refused header is also expected to deliver nothing else.
Outcome Refused(HeaderStatus status) {
    Outcome outcome;
    outcome.header = status;
    return outcome;
}

const CellRows kWorkedExample = {{0, E, 5}, {E, 12, E}};

// Cells read before an early end or a damaged spot are kept and the rest stay empty. In
// damaged-out-of-range.map the first row 0, E, 5 survives and the whole second row is empty. A
// text that just stops, as in ends-after-digits.map, expects the same cells but no damage. A
// refused header has no cells at all, and a count beyond int32 is reported as too large, not as
// unreadable.
const FixtureCase kFixtureCases[] = {
    {"worked-example.map", Cells(kWorkedExample)},
    {"worked-example-lf.map", Cells(kWorkedExample)},
    {"one-line-any-separator.map", Cells(kWorkedExample)},
    {"final-line-end.map", Cells(kWorkedExample)},
    {"ends-after-digits.map", Cells({{0, E, 5}, {E, E, E}})},
    {"ends-with-line-end.map", Cells({{0, E, 5}, {E, 12, E}, {E, E, E}})},
    {"text-after-last-cell.map", Cells({{4}})},
    {"empty-map.map", Cells({{E}})},
    {"leading-zeros-and-signs.map", Cells({{7, 8, 9}, {0, E, E}})},
    {"below-minus-one.map", Cells({{-5, -2, E}})},
    {"extreme-values.map", Cells({{INT32_MAX, INT32_MIN}, {E, 0}})},
    {"damaged-text.map", Cells({{0, E, E}, {E, E, E}}, {true, 2, 4})},
    {"damaged-out-of-range.map", Cells({{0, E, 5}, {E, E, E}}, {true, 3, 4})},
    {"damaged-below-smallest.map", Cells({{E, E}}, {true, 2, 1})},
    {"damaged-sign-only.map", Cells({{0, E, E}}, {true, 2, 4})},
    {"digits-run-together.map", Cells({{0, 202}, {E, E}}, {true, 2, 8})},
    {"empty.map", Refused(HeaderStatus::Unreadable)},
    {"white-space-only.map", Refused(HeaderStatus::Unreadable)},
    {"header-text.map", Refused(HeaderStatus::Unreadable)},
    {"header-one-number.map", Refused(HeaderStatus::Unreadable)},
    {"header-zero.map", Refused(HeaderStatus::NotPositive)},
    {"header-negative.map", Refused(HeaderStatus::NotPositive)},
    {"header-too-many-cells.map", Refused(HeaderStatus::TooLarge)},
    {"header-beyond-int32.map", Refused(HeaderStatus::TooLarge)},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixtureCase. Without it a failing case would be printed as raw bytes instead of its file name.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

class ReadMapTextFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ReadMapTextFixture, FromTheFile) {
    ReadMapText reader((kFixtures / GetParam().file).string());
    ASSERT_TRUE(reader.IsOpen());
    ExpectSameReading(ReadAll(reader), GetParam().expected);
}

TEST_P(ReadMapTextFixture, FromBytesInPlace) {
    // The bytes stay in a local variable that outlives the reader made from them.
    const std::string bytes = FixtureBytes(GetParam().file);
    ReadMapText reader = ReadMapText::FromBytes(bytes);
    ExpectSameReading(ReadAll(reader), GetParam().expected);
}

// Tiny buffers put a refill inside every number, separator and line end.
TEST_P(ReadMapTextFixture, ThroughTinyBuffers) {
    const std::string bytes = FixtureBytes(GetParam().file);
    for (const std::size_t bufferSize : {1, 2, 3, 7}) {
        SCOPED_TRACE(bufferSize);
        // Each buffer size needs a fresh stream, because the reader of the previous round has
        // consumed the last one.
        std::istringstream in(bytes);
        ReadMapText reader(in, bufferSize);
        ExpectSameReading(ReadAll(reader), GetParam().expected);
    }
}

// Test names may hold only letters, digits and underscores, so the extension is cut off and
// hyphens are replaced: worked-example-lf.map becomes worked_example_lf. Two fixtures whose names
// differ only in what this drops would clash.
INSTANTIATE_TEST_SUITE_P(Maps, ReadMapTextFixture, testing::ValuesIn(kFixtureCases),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(ReadMapText, FileThatCannotBeOpenedIsReportedToTheCreator) {
    const std::filesystem::path missing = kFixtures / "no-such-map.map";
    ReadMapText reader(missing.string());
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader);
    // A folder needs a case of its own, since on POSIX systems opening one for reading succeeds
    // and only a look at its type or a later read tells it from a file.
    EXPECT_FALSE(ReadMapText(kFixtures.string()).IsOpen());
}

TEST(ReadMapText, OpensANameInChineseWithoutAnExtension) {
    // The random number keeps test runs that share the temporary folder from meeting in the same
    // subfolder.
    std::mt19937 random(std::random_device{}());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessary-core-" + std::to_string(random()));
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "第一关 地图";
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the reader opens it. They say 2 columns, 1 row, and the numbers 03 and 04 for
    // cells 2 and 3.
    std::ofstream(file, std::ios::binary) << "2|1\r\n03|04";
    {
        // The inner block ends the reader before its folder is removed.
        ReadMapText reader(file.string());
        ASSERT_TRUE(reader.IsOpen());
        ExpectSameReading(ReadAll(reader), Cells({{2, 3}}));
    }
    std::filesystem::remove_all(folder);
}

// A named pipe holds no map, and opening it for reading would wait for a writer forever. A
// helper plays that writer after a while, so that a reader that waits fails the test late
// instead of hanging it.
TEST(ReadMapText, ANamedPipeIsRefusedWithoutWaiting) {
    std::mt19937 random(std::random_device{}());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessary-core-" + std::to_string(random()));
    std::filesystem::create_directory(folder);
    // Starts as true, so the check at the end passes only if the reader really reported a refusal.
    bool opened = true;
    {
        LateWriterPipe pipe((folder / "pipe.map").string());
        ASSERT_TRUE(pipe.Made());
        opened = ReadMapText(pipe.Path()).IsOpen();
    }
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(opened);
    // Opening this device does not block and it reads as empty, yet it must be refused at opening.
    // An empty regular file is different: empty.map opens and fails at its header.
    EXPECT_FALSE(ReadMapText("/dev/null").IsOpen());
}

TEST(ReadMapText, HeaderCellLimitIsTheCallers) {
    struct Case {
        const char* text;
        HeaderStatus expected;
    };
    // With a limit of 12, 4 x 3 = 12 cells still pass, so the limit is inclusive, and 4 x 4 = 16
    // do not. The last case guards the multiplication: cut to 32 bits, 2147483647 squared would be
    // 1 and slip under the limit.
    const Case cases[] = {
        {"4|3", HeaderStatus::Ok},
        {"4|4", HeaderStatus::TooLarge},
        {"13|1", HeaderStatus::TooLarge},
        {"2147483647|2147483647", HeaderStatus::TooLarge},
    };
    for (const Case& c : cases) {
        ReadMapText reader = ReadMapText::FromBytes(c.text);
        EXPECT_EQ(reader.ReadHeader(12).status, c.expected) << c.text;
    }
}

TEST(ReadMapText, CellsAreNotReadIntoAGridSmallerThanTheCounts) {
    // The grid is 2 x 2, so the first two pairs exceed it by a column or a row and the last two
    // are not positive. ReadCells must turn down all four before writing a cell, and must not
    // blame the text for them.
    for (const auto& [columns, rows] : {std::pair{3, 2}, {2, 3}, {0, 2}, {-1, 2}}) {
        CTessaryDoc doc;
        ASSERT_EQ(doc.ResizeGrid(GridKeep::Fresh, 2, 2, RowAnchor::Top), GridResult::Ok);
        // This text has no header line: the counts passed to ReadCells take its place.
        ReadMapText reader = ReadMapText::FromBytes("01|02|03|04|05|06");
        const CellsResult result = reader.ReadCells(doc.CellsToFill(), columns, rows);
        EXPECT_FALSE(result.damaged);
        EXPECT_EQ(CellsOf(doc), EmptyCells(2, 2)) << columns << " x " << rows;
        EXPECT_FALSE(doc.IsModified());
    }
}

// A text that merely ends early is not damaged, but says that it ended, in place and through
// buffers that end inside a cell, and with a wide value that widens the grid on the way.
TEST(ReadMapText, AnEarlyEndIsToldApartFromACompleteText) {
    // The flag is about missing cells, not about the last byte: a line end after the last cell
    // changes nothing, while a missing 04 sets it. In the last text x4 is damage, which must not
    // be reported as an early end.
    const std::pair<std::string, bool> texts[] = {
        {"2|2\r\n01|02\r\n03|04", false}, {"2|2\r\n01|02\r\n03|04\r\n", false},
        {"2|2\r\n01|02\r\n03", true},     {"2|2\r\n01|02\r\n", true},
        {"2|2\r\n01|02", true},           {"2|2\r\n", true},
        {"2|2\n1|70000\n3|4", false},     {"2|2\n1|70000\n3", true},
        {"2|2\r\n01|02\r\n03|x4", false},
    };
    for (const auto& [text, early] : texts) {
        SCOPED_TRACE(text);
        // At 1 and 3 bytes the refills fall inside cells and line ends; 64 bytes hold any of these
        // texts whole.
        for (const std::size_t bufferSize : {1, 3, 64}) {
            std::istringstream in(text);
            ReadMapText reader(in, bufferSize);
            ASSERT_TRUE(reader.ReadHeader().Ok());
            CellGrid grid;
            ASSERT_TRUE(grid.Reset(2, 2));
            EXPECT_EQ(reader.ReadCells(grid, 2, 2).endedEarly, early) << bufferSize;
        }
        ReadMapText inPlace = ReadMapText::FromBytes(text);
        ASSERT_TRUE(inPlace.ReadHeader().Ok());
        CellGrid grid;
        ASSERT_TRUE(grid.Reset(2, 2));
        EXPECT_EQ(inPlace.ReadCells(grid, 2, 2).endedEarly, early);
    }
}

}  // namespace
