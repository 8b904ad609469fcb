// The reader's fast path for the common shape must read every file exactly as its general rules
// do: the same cells, the same damage report, in place and through buffers of every size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CTessaryDoc.h"
#include "GridTestSupport.h"
#include "ReadMapText.h"

namespace {

constexpr int32_t E = kEmptyCell;

using Reading = MapReading;

Reading ReadWithGeneralRules(const std::string& text) {
    ReadMapText reader = ReadMapText::FromBytes(text);
    reader.UseGeneralRulesOnly();
    return ReadAll(reader);
}

// Reads text with the fast path in place and through buffers that cut it everywhere, from one
// byte (no room for the fast path at all) to sizes around its window; each reading must match
// the general rules'.
void ExpectFastPathAgrees(const std::string& text) {
    const Reading expected = ReadWithGeneralRules(text);
    {
        SCOPED_TRACE("in place");
        ReadMapText reader = ReadMapText::FromBytes(text);
        ExpectSameReading(ReadAll(reader), expected);
    }
    for (const std::size_t bufferSize : {1, 5, 31, 32, 33, 47, 64, 100, 4096}) {
        SCOPED_TRACE("buffer of " + std::to_string(bufferSize));
        std::istringstream in(text);
        ReadMapText reader(in, bufferSize);
        ExpectSameReading(ReadAll(reader), expected);
    }
}

// Rows of cells, each the text that cell(x, y) gives, joined by "|" and the line end.
std::string Rows(int columns, int rows, const std::function<std::string(int, int)>& cell,
                 const std::string& lineEnd = "\r\n") {
    std::string text;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) text += cell(x, y) + (x + 1 < columns ? "|" : "");
        if (y + 1 < rows) text += lineEnd;
    }
    return text;
}

// The header and the rows.
std::string MapText(int columns, int rows, const std::function<std::string(int, int)>& cell,
                    const std::string& lineEnd = "\r\n") {
    return std::to_string(columns) + "|" + std::to_string(rows) + lineEnd +
           Rows(columns, rows, cell, lineEnd);
}

std::string TwoDigits(int x, int y) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", (x * 7 + y * 13) % 100);
    return text;
}

std::string ThreeDigits(int x, int y) { return std::to_string(100 + (x * 37 + y * 11) % 900); }

// One, two and three digits in an irregular order, as maps of many tiles hold them.
std::string MixedDigits(int x, int y) {
    const int value = (x * 53 + y * 29) % 1000;
    return (x + y) % 4 == 0 ? std::to_string(value) : TwoDigits(x, y);
}

std::string Signed(int x, int) { return x % 3 == 0 ? "+5" : x % 2 == 0 ? "-3" : "-0"; }
std::string LeadingZeros(int x, int) { return x % 2 == 0 ? "0007" : "000"; }
std::string FourDigitsAndMore(int x, int y) { return std::to_string(1000 + x * 997 + y * 100003); }

std::string TwoByteLimits(int x, int) {
    static const char* const kValues[] = {"32767",  "32768",  "32769",  "65535", "65536", "65537",
                                          "-32767", "-32768", "-32769", "99",    "999",   "1000"};
    return kValues[x];
}

// Common rows, then a row with spaces, one of one-digit cells, and one that turns to signs.
std::string SwitchingShapes(int x, int y) {
    if (y == 2) return " " + ThreeDigits(x, y) + " ";
    if (y == 3) return std::to_string(x);
    return y == 4 && x > 8 ? "+" + TwoDigits(x, y) : TwoDigits(x, y);
}

struct ShapeCase {
    const char* name;
    std::string text;
};

TEST(ReadMapTextPaths, EveryShapeReadsAsTheGeneralRulesReadIt) {
    const ShapeCase cases[] = {
        {"two digits, CR LF", MapText(40, 5, TwoDigits)},
        {"three digits, CR LF", MapText(30, 4, ThreeDigits)},
        {"one, two and three digits mixed", MapText(37, 6, MixedDigits)},
        {"LF-only rows", MapText(33, 4, MixedDigits, "\n")},
        {"a final row end", MapText(20, 3, TwoDigits) + "\r\n"},
        {"one column", MapText(1, 12, ThreeDigits)},
        {"eight and nine columns", MapText(8, 3, TwoDigits) + "\r\n" + MapText(9, 3, TwoDigits)},
        {"other separators",
         MapText(12, 3, [](int x, int y) { return TwoDigits(x, y) + (x % 3 ? ";" : ",x"); })},
        {"white space around separators",
         MapText(12, 3, [](int x, int y) { return (x % 2 ? " \t" : "") + TwoDigits(x, y) + " "; })},
        {"blank lines and CR alone between rows", MapText(12, 4, TwoDigits, "\r\r\n\n\v\f")},
        {"a row end that is CR alone", MapText(12, 3, TwoDigits, "\r")},
        {"signs", MapText(12, 3, Signed)},
        {"leading zeros", MapText(12, 3, LeadingZeros)},
        {"four digits and more", MapText(12, 3, FourDigitsAndMore)},
        {"the 2-byte limits and beyond", MapText(12, 1, TwoByteLimits)},
        {"the 4-byte limits", "4|1\r\n2147483648|-2147483647|2147483647|01"},
        {"beyond the greatest cell", MapText(12, 2, TwoDigits) + "|2147483649"},
        {"below the smallest cell", "3|1\r\n01|-2147483648|02"},
        {"digits past any limit", "2|1\r\n01|99999999999999999999"},
        {"damage at the first cell", "20|2\r\nx1|" + Rows(20, 2, TwoDigits)},
        {"damage at the last cell",
         MapText(20, 3, [](int x, int y) { return x == 19 && y == 2 ? "?" : TwoDigits(x, y); })},
        {"damage after a run of common cells",
         MapText(30, 3, [](int x, int y) { return x == 17 && y == 1 ? "1x" : ThreeDigits(x, y); })},
        {"an empty cell",
         MapText(20, 2, [](int x, int y) { return x == 11 ? "" : TwoDigits(x, y); })},
        {"a separator after the row's last cell", MapText(20, 3, TwoDigits) + "|"},
        {"rows longer than the header says", "10|3\r\n" + Rows(12, 3, TwoDigits)},
        {"rows shorter than the header says", "14|3\r\n" + Rows(12, 3, TwoDigits)},
        {"ends in a row", MapText(20, 3, TwoDigits).substr(0, 100)},
        {"ends after a separator", MapText(20, 3, TwoDigits).substr(0, 99)},
        {"ends inside a number", MapText(20, 3, ThreeDigits).substr(0, 98)},
        {"ends at a row end", MapText(20, 3, TwoDigits).substr(0, 6 + 59 + 2)},
        {"the header's row end missing", "20|2 " + Rows(20, 2, TwoDigits)},
        {"switches shape in the middle", MapText(16, 6, SwitchingShapes)},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFastPathAgrees(c.text);
    }
}

// Rows of a file far larger than the reader's buffer, so that the fast path tops the buffer up
// in every kind of place, including inside rows that the general rules read.
TEST(ReadMapTextPaths, AFileLargerThanTheBufferReadsAsTheGeneralRulesReadIt) {
    const std::string text = MapText(301, 250, [](int x, int y) {
        if (y % 7 == 3 && x % 50 == 0) return " " + MixedDigits(x, y);
        return MixedDigits(x, y);
    });
    ASSERT_GT(text.size(), 2 * ReadMapText::kBufferSize);
    std::mt19937 random(std::random_device{}());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessary-paths-" + std::to_string(random()));
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "large.map";
    std::ofstream(file, std::ios::binary) << text;
    {
        ReadMapText reader(file.string());
        ASSERT_TRUE(reader.IsOpen());
        const Reading read = ReadAll(reader);
        EXPECT_FALSE(read.damage.damaged);
        ExpectSameReading(read, ReadWithGeneralRules(text));
    }
    std::filesystem::remove_all(folder);
}

// The agreement above would hide a fault that both readings share: these pin what is read.
TEST(ReadMapTextPaths, CommonShapesGiveTheirCellsAndDamageWhereItIs) {
    ReadMapText mixed = ReadMapText::FromBytes(
        "10|2\r\n1|02|003|04|999|06|07|08|09|10\n"
        "11|12|13|14|15|16|17|18|19|20");
    const Reading read = ReadAll(mixed);
    EXPECT_FALSE(read.damage.damaged);
    EXPECT_EQ(read.cells, (CellRows{{0, 1, 2, 3, 998, 5, 6, 7, 8, 9},
                                    {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}));

    ReadMapText damaged = ReadMapText::FromBytes(
        "10|2\r\n01|02|03|04|05|06|07|08|09|10\r\n11|12|13|14|15|16|17|18|19|?9");
    const Reading atLast = ReadAll(damaged);
    EXPECT_TRUE(atLast.damage.damaged);
    EXPECT_EQ(atLast.damage.line, 3u);
    EXPECT_EQ(atLast.damage.column, 28u);
    EXPECT_EQ(atLast.cells[1], (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, E}));
}

}  // namespace
