/*
 * Checks how a path stored in a file is rewritten when that file moves to another folder. Each
 * table row gives the old folder, the new folder, the rule for absolute paths, a path and the
 * result wanted, and one loop runs the rows through a fresh MovedPaths.
 */
#include "MovedPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Absolute = MovedPaths::Absolute;

// Each path names the same file from the new folder, relative to it; an absolute one stays
// unless asked otherwise; nothing moves within one folder, so the path stays as it was written.
TEST(MovedPaths, NameTheSameFileFromTheNewFolder) {
    // An empty old folder makes a relative path count from the working folder, so the rows that
    // use it need the real one to work out their result.
    const std::string cwd = std::filesystem::current_path().generic_string();
    const struct {
        const char* from;
        // The row that points into cwd's buffer needs cwd to outlive the table.
        const char* to;
        Absolute absolute;
        std::string path;
        std::string moved;
    } cases[] = {
        {"/maps/a", "/maps/a", Absolute::Kept, "./art/../tiles.png", "./art/../tiles.png"},
        {"/maps/a", "/maps/a/", Absolute::Kept, "tiles.png", "tiles.png"},
        {"/maps/a", "/maps/b", Absolute::Kept, "tiles.png", "../a/tiles.png"},
        {"/maps/a", "/maps/b", Absolute::Kept, "art/sheet.tsx", "../a/art/sheet.tsx"},
        {"/maps/a", "/maps/b", Absolute::Kept, "../b/tiles.png", "tiles.png"},
        {"/maps/a", "/maps/b", Absolute::Kept, "../shared/地图.png", "../shared/地图.png"},
        {"/maps", "/maps/deep/er", Absolute::Kept, "tiles.png", "../../tiles.png"},
        {"/maps/a/", "/maps", Absolute::Kept, "tiles.png", "a/tiles.png"},
        {"/maps/a", "/maps/b", Absolute::Kept, "/art/tiles.png", "/art/tiles.png"},
        {"/maps/a", "/maps/b", Absolute::Kept, "", ""},
        {"", "/art/maps", Absolute::MadeRelative, "/art/tiles.png", "../tiles.png"},
        {"", "/art", Absolute::MadeRelative, "/art/tiles.png", "tiles.png"},
        {"", "/", Absolute::MadeRelative, "/art/tiles.png", "art/tiles.png"},
        {"", cwd.c_str(), Absolute::MadeRelative, "art/tiles.png", "art/tiles.png"},
        {"", "/elsewhere", Absolute::Kept, "tiles.png",
         std::filesystem::path(cwd + "/tiles.png").lexically_relative("/elsewhere").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + ": " + c.path);
        EXPECT_EQ(MovedPaths(c.from, c.to, c.absolute).Rebased(c.path), c.moved);
    }
    // With no folders given, even "./" stays in the path.
    EXPECT_EQ(MovedPaths().Rebased("../a/./b.png"), "../a/./b.png");
}

}  // namespace
