/*
 * Checks how the command line is split into the editor's own options, --tileset, --tile-size and
 * --open, and the arguments left over for others. Each test runs a table of argument lists through
 * EditorOptions::Parse and compares the resulting object: the values it holds, the rest in its old
 * order, and the error text, which is empty on success. Expected errors are built from the same
 * string table ids, so rewording a message needs no change here. The last test also covers parsing
 * while Qt's options are still among the arguments.
 */
#include "EditorOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

namespace {

std::string Text(unsigned id) { return std::string(StringTable::LoadString(id)); }

// A width of 0 can stand for "no tile size" because Parse refuses a zero side, as the 0x5 case
// below shows, so no accepted size looks like it.
struct GoodCase {
    std::vector<std::string> args;
    const char* tileset;  // null: none
    uint32_t width;       // 0: no tile size
    uint32_t height;
    std::vector<std::string> rest;
};

// Only the error is compared; what the other accessors return after a refusal is left open.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

}  // namespace

TEST(EditorOptions, TakesItsOptionsOutAndLeavesTheRestInOrder) {
    // The sizes cover both spellings of the separator, x and X, and 4294967295, the largest value
    // a uint32_t holds.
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
        // The "(none)" text stands in on both sides so that neither an empty optional nor a null
        // pointer is read as a string. The check before it keeps a missing tileset apart from a
        // file of that name.
        EXPECT_EQ(options.Tileset().value_or("(none)"), c.tileset ? c.tileset : "(none)");
        EXPECT_EQ(options.HasTileSize(), c.width != 0);
        EXPECT_EQ(options.TileWidth(), c.width);
        EXPECT_EQ(options.TileHeight(), c.height);
        EXPECT_EQ(options.Rest(), c.rest);
    }
}

TEST(EditorOptions, RefusesBadValuesWithTheirReason) {
    const std::string badSize = Text(IDS_CLI_BAD_TILE_SIZE);
    const std::string needsTileset = Text(IDS_TILE_SIZE_NEEDS_TILESET);
    // The message names the option, so a case fails if Parse blames the wrong one.
    const auto missing = [](const char* name) {
        return MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {name});
    };
    // 0x5 is a width of 0 and a height of 5, not a hexadecimal number. 4294967296 is one past the
    // uint32_t range, and the twenty-digit width exceeds 64 bits too, so a parser that wraps
    // around instead of checking the range fails here. The last case has a well-formed size and is
    // refused only because no tileset comes with it.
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

TEST(EditorOptions, TakesTheMapToOpenAndABareOpenAtTheEndAsNone) {
    struct OpenCase {
        std::vector<std::string> args;
        const char* open;  // null: none
        std::vector<std::string> rest;
    };
    // In "--open=/maps/a=b.map" the name ends at the first equals sign, so the value may contain
    // more of them. Names must match exactly: -OPEN goes to the rest together with the argument
    // after it.
    const OpenCase cases[] = {
        {{"--open", "/maps/a.map"}, "/maps/a.map", {}},
        {{"--open=/maps/a=b.map"}, "/maps/a=b.map", {}},
        {{"--open", "-odd.map", "/Register"}, "-odd.map", {"/Register"}},
        {{"--open", "a.map", "--tileset", "t.bmp"}, "a.map", {}},
        // What "--open %f" becomes when the desktop entry is started without a file.
        {{"--open"}, nullptr, {}},
        {{"--tileset", "t.bmp", "--open"}, nullptr, {}},
        {{"-OPEN", "a.map"}, nullptr, {"-OPEN", "a.map"}},
    };
    for (const OpenCase& c : cases) {
        const EditorOptions options = EditorOptions::Parse(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(options.Error(), "");
        EXPECT_EQ(options.Open().value_or("(none)"), c.open ? c.open : "(none)");
        EXPECT_EQ(options.Rest(), c.rest);
    }
}

TEST(EditorOptions, RefusesOpenTwiceOrBesideAFile) {
    const std::string twice = MessageText::Format(Text(IDS_OPTION_GIVEN_TWICE), {"--open"});
    const std::string besideFile = Text(IDS_OPEN_BESIDE_FILE);
    // A bare --open yields no map but still counts as given: it makes a second --open an error,
    // and so does a file beside it. An equals sign with nothing after it is a missing value,
    // unlike the bare form.
    const BadCase cases[] = {
        {{"--open", "a.map", "--open", "b.map"}, twice},
        {{"--open=a.map", "--open"}, twice},
        {{"--open", "a.map", "b.map"}, besideFile},
        {{"b.map", "--open"}, besideFile},
        {{"--open="}, MessageText::Format(Text(IDS_CLI_MISSING_VALUE), {"--open"})},
    };
    for (const BadCase& c : cases) {
        EXPECT_EQ(EditorOptions::Parse(c.args).Error(), c.error) << testing::PrintToString(c.args);
    }

    // Before Qt took its options out, a value of one is no file; a flag never is.
    const std::vector<std::string> withQt = {"-platform", "offscreen", "--open", "a.map"};
    // With StillIn, "offscreen" may be the value of -platform and is let pass. The next line
    // parses the same arguments with the default, which takes Qt's options as already removed, so
    // "offscreen" counts as a file beside --open.
    EXPECT_EQ(EditorOptions::Parse(withQt, EditorOptions::QtOptions::StillIn).Error(), "");
    EXPECT_EQ(EditorOptions::Parse(withQt).Error(), besideFile);
    EXPECT_EQ(EditorOptions::Parse({"--open", "a.map", "/Unregister", "-x", ""}).Error(), "");
    // With nothing that may be one of Qt's options, a file beside --open is told at once.
    EXPECT_EQ(EditorOptions::Parse({"--open", "a.map", "b.map"}, EditorOptions::QtOptions::StillIn)
                  .Error(),
              besideFile);
    // Twice is told before Qt's options are out too.
    EXPECT_EQ(
        EditorOptions::Parse({"--open=a", "--open=b"}, EditorOptions::QtOptions::StillIn).Error(),
        twice);
}
