#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/CommandChecks.h"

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
        const auto message = CheckTileSize(c.tileWidth, c.tileHeight, c.imageWidth, c.imageHeight);
        EXPECT_EQ(!message.has_value(), c.taken) << c.tileWidth << " x " << c.tileHeight;
    }
}

TEST(CheckTileSize, NamesTheImageSizeAndTheTypedSize) {
    const auto message = CheckTileSize(0, 40, 320, 64);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("320 × 64"), std::string::npos) << *message;
    EXPECT_NE(message->find("0 × 40"), std::string::npos) << *message;
}

TEST(CheckMapSize, TakesCountsFromOneUpToTheGridsLimit) {
    constexpr uint32_t kMax = CTessaryDoc::kMaxGridCells;
    struct Case {
        uint32_t columns, rows;
        bool taken;
    };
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
    for (HeaderStatus status :
         {HeaderStatus::Unreadable, HeaderStatus::NotPositive, HeaderStatus::TooLarge}) {
        const std::string message = HeaderRefusalMessage(status);
        EXPECT_NE(message.find("地图没有改变"), std::string::npos) << message;
    }
    EXPECT_TRUE(HeaderRefusalMessage(HeaderStatus::Ok).empty());

    for (GridResult result : {GridResult::TooLarge, GridResult::NoMemory, GridResult::BadCount}) {
        EXPECT_NE(GridRefusalMessage(result).find("地图没有改变"), std::string::npos);
    }
    EXPECT_TRUE(GridRefusalMessage(GridResult::Ok).empty());
    EXPECT_TRUE(GridRefusalMessage(GridResult::WouldShrink).empty());

    const std::string damaged = DamagedMapMessage({true, 3, 7});
    EXPECT_NE(damaged.find("第 3 行第 7 列"), std::string::npos) << damaged;
    EXPECT_NE(damaged.find("保存时将只保存已载入的内容"), std::string::npos) << damaged;
}

}  // namespace
