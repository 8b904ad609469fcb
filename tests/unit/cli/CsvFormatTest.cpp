// CSV maps: what is read, what is refused and where, and what is written.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CsvFormat.h"
#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

namespace {

std::optional<TileMap> ReadCsv(std::string bytes, FormatError& error) {
    return CsvFormat().Read(bytes, {}, error);
}

// A failed write is reported but does not stop the test, so the caller still gets whatever reached
// the stream.
std::string WriteCsv(const TileMap& map) {
    std::ostringstream out;
    FormatError error;
    EXPECT_TRUE(CsvFormat().Write(map, nullptr, out, error)) << error.message;
    return out.str();
}

}  // namespace

TEST(CsvFormat, ReadsRowsWithEitherLineEndAndBlanksAroundCells) {
    // All four texts spell the same 3 x 2 grid: plain line ends, carriage returns, no final line
    // end, and blanks or tabs around cells with blank lines after the last row.
    for (const std::string text : {"0,-1,5\n-1,12,-1\n", "0,-1,5\r\n-1,12,-1\r\n",
                                   "0,-1,5\n-1,12,-1", " 0 ,\t-1, 5\n-1 ,12,-1\n\n \n"}) {
        FormatError error;
        const auto map = ReadCsv(text, error);
        ASSERT_TRUE(map) << text << ": " << error.message;
        EXPECT_EQ(map->columns, 3u);
        EXPECT_EQ(map->rows, 2u);
        EXPECT_EQ(map->cells, (std::vector<int32_t>{0, -1, 5, -1, 12, -1})) << text;
    }
}

TEST(CsvFormat, RefusesWhatIsNoGridOfIntegersNamingThePlace) {
    const std::string notANumber(StringTable::LoadString(IDS_CLI_CSV_NOT_A_NUMBER));
    struct Case {
        std::string text;
        std::string message;
        // Both count from 1 and point at the character that stops the reading: in "0,1.5" that is
        // the point, column 4. A number too large is placed at its first digit, a ragged row at
        // column 1, and an empty text has no place, so 0 and 0.
        uint64_t line, column;
    } cases[] = {
        {"0,1\n2,x\n", notANumber, 2, 3},
        {"0,1\n2,\n", notANumber, 2, 3},        // a cell left out at the end of a line
        {"0,,1\n", notANumber, 1, 3},           // and in the middle
        {"0,1.5\n", notANumber, 1, 4},          // no fractions
        {"0;1\n", notANumber, 1, 2},            // no other separator
        {"0,99999999999\n", notANumber, 1, 3},  // beyond a cell
        {"0,1\n\n2,3\n", notANumber, 2, 1},     // blank lines only at the end
        {"0,1,2\n3,4\n", MessageText::CliCsvRagged(2, 3), 2, 1},
        {"0\n1,2\n", MessageText::CliCsvRagged(2, 1), 2, 1},
        {"", std::string(StringTable::LoadString(IDS_CLI_CSV_EMPTY)), 0, 0},
        {"\n \n", std::string(StringTable::LoadString(IDS_CLI_CSV_EMPTY)), 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh error for each case keeps the place of the case before from passing for this
        // one's.
        FormatError error;
        EXPECT_FALSE(ReadCsv(c.text, error)) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
    }
}

TEST(CsvFormat, WritesEveryCellAsItIsOneLineARow) {
    const TileMap map{3, 2, {0, -1, 5, -7, 12, INT32_MAX}};
    // Nothing is shifted or clamped on the way out: -7 stays -7, and the last row ends its line
    // like the others.
    EXPECT_EQ(WriteCsv(map), "0,-1,5\n-7,12,2147483647\n");
    FormatError error;
    const auto back = ReadCsv(WriteCsv(map), error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cells, map.cells);
}
