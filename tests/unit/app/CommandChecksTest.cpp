/*
 * Runs tables of typed tile and map sizes through the size checks, and header and grid statuses
 * through the functions that choose the user's message. A size check gives back an optional text,
 * and an empty optional means the size is taken, so the tables compare only whether a text came
 * and separate tests compare what it says. Most of the expected texts come from MessageText or
 * StringTable, so a reworded message leaves these tests standing while a wrongly chosen one fails
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CommandChecks.h"
#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

namespace {

TEST(CheckTileSize, TakesOnlyTilesThatFitAcrossTheImage) {
    struct Case {
        uint32_t tileWidth, tileHeight, imageWidth, imageHeight;
        bool taken;
    };
    const std::vector<Case> cases = {
        {32, 32, 320, 64, true},
        {1, 1, 1, 1, true},
        {320, 64, 320, 64, true},  // one tile as large as the image
        {0, 32, 320, 64, false},
        {32, 0, 320, 64, false},
        {321, 32, 320, 64, false},                 // no whole tile across: tiles per row would be 0
        {32, 65, 320, 64, true},                   // taller than the image: partly missing
        {320, UINT32_MAX, 320, 64, true},          // "-1" typed into the height only
        {UINT32_MAX, UINT32_MAX, 320, 64, false},  // "-1" typed into both fields
    };
    for (const Case& c : cases) {
        // The result holds a message when the size is refused, hence the negation in the
        // comparison below.
        const auto message = CheckTileSize(c.tileWidth, c.tileHeight, c.imageWidth, c.imageHeight);
        EXPECT_EQ(!message.has_value(), c.taken) << c.tileWidth << " x " << c.tileHeight;
    }
}

TEST(CheckTileSize, NamesTheImageSizeAndTheTypedSize) {
    // The message takes the image size before the typed size, the reverse of the check's own
    // order. All four are plain numbers, so a swapped pair would compile and only show in the
    // text.
    EXPECT_EQ(CheckTileSize(0, 40, 320, 64), MessageText::TileSizeRefused(320, 64, 0, 40));
}

TEST(CheckMapSize, NamesTheLimitAndTheTypedSize) {
    EXPECT_EQ(CheckMapSize(0, 6), MessageText::MapSizeRefused(CTessaryDoc::kMaxGridCells, 0, 6));
}

TEST(CheckMapSize, TakesCountsFromOneUpToTheGridsLimit) {
    constexpr uint32_t kMax = CTessaryDoc::kMaxGridCells;
    struct Case {
        uint32_t columns, rows;
        bool taken;
    };
    // The limit is on the product, so each side may reach kMax alone while the other is 1. The
    // last case would also slip through a 32-bit product: UINT32_MAX times itself wraps to 1,
    // which looks like a map of one cell.
    const std::vector<Case> cases = {
        {100, 6, true},
        {1, 1, true},
        {kMax, 1, true},
        {1, kMax, true},
        {kMax / 2, 2, true},
        {0, 6, false},
        {100, 0, false},
        {kMax, 2, false},
        {kMax + 1, 1, false},
        {65536, 65536, false},  // the product wraps to 0 in 32 bits
        {UINT32_MAX, UINT32_MAX, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!CheckMapSize(c.columns, c.rows).has_value(), c.taken)
            << c.columns << " x " << c.rows;
    }
}

TEST(CommandMessages, SayWhatWentWrongAndThatTheMapStays) {
    const uint32_t kMax = CTessaryDoc::kMaxGridCells;
    EXPECT_EQ(HeaderRefusalMessage(HeaderStatus::Unreadable),
              StringTable::LoadString(IDS_HEADER_UNREADABLE));
    EXPECT_EQ(HeaderRefusalMessage(HeaderStatus::NotPositive),
              StringTable::LoadString(IDS_HEADER_NOT_POSITIVE));
    EXPECT_EQ(HeaderRefusalMessage(HeaderStatus::TooLarge), MessageText::HeaderTooLarge(kMax));
    EXPECT_TRUE(HeaderRefusalMessage(HeaderStatus::Ok).empty());

    EXPECT_EQ(GridRefusalMessage(GridResult::TooLarge), MessageText::GridTooLarge(kMax));
    EXPECT_EQ(GridRefusalMessage(GridResult::NoMemory),
              StringTable::LoadString(IDS_GRID_NO_MEMORY));
    EXPECT_EQ(GridRefusalMessage(GridResult::BadCount),
              StringTable::LoadString(IDS_GRID_BAD_COUNT));
    EXPECT_TRUE(GridRefusalMessage(GridResult::Ok).empty());
    // An empty text means that this function has nothing to say for the status, not that the
    // resize went through.
    EXPECT_TRUE(GridRefusalMessage(GridResult::WouldShrink).empty());

    EXPECT_EQ(DamagedMapMessage({true, 3, 7}), MessageText::MapDamaged(3, 7));
}

// A count the grid refuses as negative when signed was typed as "-1" or the like: the user is
// told the map would have too many cells, not that it would have none.
TEST(CommandMessages, ARefusedResizeIsToldByTheCountsAskedFor) {
    const std::string tooLarge = GridRefusalMessage(GridResult::TooLarge);
    const std::string noCells = GridRefusalMessage(GridResult::BadCount);
    ASSERT_EQ(tooLarge, MessageText::GridTooLarge(CTessaryDoc::kMaxGridCells));
    // If both texts were equal, the table below could not tell which of them was chosen.
    ASSERT_NE(tooLarge, noCells);
    struct Case {
        GridResult result;
        uint32_t columns, rows;
        std::string expected;
    };
    // 0x80000000 is the first count that turns negative as a signed 32-bit number and 0x7FFFFFFF
    // the last that does not. A zero on either side wins over a huge count on the other, and only
    // BadCount is judged by the counts: NoMemory keeps its own text even with UINT32_MAX columns.
    const std::vector<Case> cases = {
        {GridResult::BadCount, UINT32_MAX, 6, tooLarge},  // "-1" as the width
        {GridResult::BadCount, 10, UINT32_MAX, tooLarge},
        {GridResult::BadCount, 0x80000000u, 1, tooLarge},
        {GridResult::BadCount, UINT32_MAX, UINT32_MAX, tooLarge},
        {GridResult::BadCount, 0, 6, noCells},
        {GridResult::BadCount, 0, UINT32_MAX, noCells},  // no cells at all whatever the other
        {GridResult::BadCount, 0x7FFFFFFFu, 0, noCells},
        {GridResult::TooLarge, 100000, 100000, tooLarge},
        {GridResult::NoMemory, UINT32_MAX, 6, GridRefusalMessage(GridResult::NoMemory)},
        {GridResult::WouldShrink, UINT32_MAX, 1, ""},
        {GridResult::Ok, UINT32_MAX, 6, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridRefusalMessage(c.result, c.columns, c.rows), c.expected)
            << static_cast<int>(c.result) << ": " << c.columns << " x " << c.rows;
    }
}

}  // namespace
