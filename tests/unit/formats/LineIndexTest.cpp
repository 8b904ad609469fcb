#include "LineIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Four lines, the third empty. Followed by a long last line, the text has so few line ends
// for its size that the index keeps their offsets; alone, it keeps a bit a byte. Both must
// place every byte alike.
const std::string kLines = "ab\ncd\n\nxyz";
const std::string kFewLineEnds = kLines + std::string(200, 'q');

struct Placed {
    std::size_t offset;
    uint64_t line;
    uint64_t column;
};

TEST(LineIndex, PlacesEachByteOnItsLineWhicheverWayTheLineEndsAreKept) {
    const Placed cases[] = {
        {0, 1, 1},             // the first byte
        {1, 1, 2}, {2, 1, 3},  // a line's end belongs to it
        {3, 2, 1},             // just after a line end
        {6, 3, 1},             // an empty line
        {7, 4, 1}, {9, 4, 3},
    };
    for (const std::string& text : {kLines, kFewLineEnds}) {
        const LineIndex index(text);
        for (const Placed& c : cases) {
            const LineIndex::Place place = index.PlaceOf(c.offset);
            EXPECT_EQ(place.line, c.line) << text.size() << " bytes, offset " << c.offset;
            EXPECT_EQ(place.column, c.column) << text.size() << " bytes, offset " << c.offset;
        }
    }
}

TEST(LineIndex, AnOffsetAtOrPastTheEndIsTheEndOfTheText) {
    for (const std::string& text : {kLines, kFewLineEnds, std::string("\n\n"), std::string()}) {
        const LineIndex index(text);
        const LineIndex::Place end = index.PlaceOf(text.size());
        const LineIndex::Place past = index.PlaceOf(text.size() + 1000);
        const std::size_t lastLineStart =
            text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
        EXPECT_EQ(end.line, std::count(text.begin(), text.end(), '\n') + 1u) << text.size();
        EXPECT_EQ(end.column, text.size() - lastLineStart + 1) << text.size();
        EXPECT_EQ(past.line, end.line);
        EXPECT_EQ(past.column, end.column);
    }
}

}  // namespace
