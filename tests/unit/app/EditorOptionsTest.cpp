/*
 * Feeds argument lists to EditorOptions::Parse and checks what it took out, what it left for
 * others and which error it reports. Good lists must give an empty error together with the
 * tileset, the tile size and the untouched arguments in their old order. Bad lists are compared by
 * their error text alone, so nothing here fixes what the other getters give after a failure.
 */
#include "EditorOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

namespace {

// Copies the table's text into a string of its own, ready to compare or to use as a pattern.
std::string Text(unsigned id) { return std::string(StringTable::LoadString(id)); }

struct GoodCase {
    std::vector<std::string> args;
    const char* tileset;  // null: none
    uint32_t width;       // 0: no tile size
    uint32_t height;
    std::vector<std::string> rest;
};

struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

}  // namespace

TEST(EditorOptions, TakesItsOptionsOutAndLeavesTheRestInOrder) {
    // In the third case "--tileset", "t.bmp", "--tile-size" and "16x24" are all consumed, which
    // leaves only "a.map" in the rest. The X between the numbers may be of either case, and
    // 4294967295 is the largest side that fits in 32 bits.
    const GoodCase cases[] = {
        {{}, nullptr, 0, 0, {}},
        {{"/maps/a.map"}, nullptr, 0, 0, {"/maps/a.map"}},
        {{"a.map", "--tileset", "t.bmp", "--tile-size", "16x24"}, "t.bmp", 16, 24, {"a.map"}},
        {{"--tileset=t.bmp", "--tile-size=16X8", "a.map"}, "t.bmp", 16, 8, {"a.map"}},
        {{"--tileset", "a=b.bmp"}, "a=b.bmp", 0, 0, {}},
        // The value after the name is taken even when it looks like an option or a flag.
        {{"--tileset", "-odd.bmp", "/Register"}, "-odd.bmp", 0, 0, {"/Register"}},
        {{"--tileset", "t.bmp", "--tile-size", "4294967295x1"}, "t.bmp", 4294967295u, 1, {}},
        // The last of a repeated option counts.
        {{"--tileset", "a.bmp", "--tileset=b.bmp"}, "b.bmp", 0, 0, {}},
        // Near misses are the framework's flags and names, as before.
        {{"--tilesets", "-tileset", "x"}, nullptr, 0, 0, {"--tilesets", "-tileset", "x"}},
    };
    for (const GoodCase& c : cases) {
        const EditorOptions options = EditorOptions::Parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(options.Error(), "");
        EXPECT_EQ(options.Tileset().has_value(), c.tileset != nullptr);
        // Both sides fall back to the same word, because a null pointer must not reach a string
        // comparison.
        EXPECT_EQ(options.Tileset().value_or("(none)"), c.tileset ? c.tileset : "(none)");
        // Zero can stand for "no tile size" in the table because a typed zero is refused, as "0x5"
        // shows in the next test.
        EXPECT_EQ(options.HasTileSize(), c.width != 0);
        EXPECT_EQ(options.TileWidth(), c.width);
        EXPECT_EQ(options.TileHeight(), c.height);
        EXPECT_EQ(options.Rest(), c.rest);
    }
}

TEST(EditorOptions, RefusesBadValuesWithTheirReason) {
    const std::string badSize = Text(IDS_CLI_BAD_TILE_SIZE);
    const std::string needsTileset = Text(IDS_TILE_SIZE_NEEDS_TILESET);
    const auto missing = [](const char* name) {
        return MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {name});
    };
    // 4294967296 is one more than 32 bits hold, and the twenty nines do not fit in 64 bits either,
    // so a side must be refused on overflow and not wrapped. The last case has a well-formed size
    // and fails only because no tileset goes with it.
    const BadCase cases[] = {
        {{"a.map", "--tileset", "t.bmp", "--tile-size", "0x5"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=16"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=16x"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=x16"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=-1x2"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=+1x2"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=16x16x16"}, badSize},
        {{"--tileset=t.bmp", "--tile-size= 16x16"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=4294967296x16"}, badSize},
        {{"--tileset=t.bmp", "--tile-size=99999999999999999999x16"}, badSize},
        {{"a.map", "--tileset"}, missing("--tileset")},
        {{"--tileset="}, missing("--tileset")},
        {{"--tileset=t.bmp", "--tile-size"}, missing("--tile-size")},
        {{"a.map", "--tile-size", "16x16"}, needsTileset},
    };
    for (const BadCase& c : cases) {
        EXPECT_EQ(EditorOptions::Parse(c.args).Error(), c.error) << testing::PrintToString(c.args);
    }
}
