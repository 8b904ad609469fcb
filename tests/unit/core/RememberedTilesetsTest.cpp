/*
 * Checks the list that remembers which tileset and tile size go with a map, kept newest first and
 * stored in a profile. The profile lives in memory, so a second list built on it stands for a
 * restart of the program, and its section can be inspected or filled with damaged entries by hand.
 * An entry takes three numbered keys there: Map, Tileset and TileSize. The tests cover
 * replacement, the size limit, paths with awkward bytes, damaged entries and different spellings
 * of one path.
 */
#include "RememberedTilesets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "MemoryProfile.h"
#include "TempFolder.h"

namespace {

const char* const kSection = "Remembered Tilesets";

}  // namespace

TEST(RememberedTilesets, RemembersReplacesAndSurvivesARestart) {
    MemoryProfile profile;
    {
        RememberedTilesets remembered(profile);
        remembered.Remember("/maps/a.map", "/tiles/a.bmp", 16, 24);
        remembered.Remember("/maps/b.map", "/tiles/b.bmp", 32, 32);
        remembered.Remember("/maps/a.map", "/tiles/c.bmp", 8, 8);  // replaces, moves first
    }
    const RememberedTilesets again(profile);
    ASSERT_EQ(again.Entries().size(), 2u);
    EXPECT_EQ(again.Entries()[0].mapPath, "/maps/a.map");
    EXPECT_EQ(again.Entries()[1].mapPath, "/maps/b.map");
    const auto a = again.Find("/maps/a.map");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->tilesetPath, "/tiles/c.bmp");
    EXPECT_EQ(a->tileWidth, 8u);
    EXPECT_EQ(a->tileHeight, 8u);
    EXPECT_FALSE(again.Find("/maps/none.map"));
    // Two entries of three keys each. Nine would mean that the first entry for a.map was still
    // stored.
    EXPECT_EQ(profile.m_sections[kSection].size(), 6u) << "no entry of the replaced one is left";
}

TEST(RememberedTilesets, TheOldestFallsOffBeyondTheLimit) {
    MemoryProfile profile;
    // With a limit of 200, the 205 maps numbered 0 to 204 leave 204 down to 5, so map 4 is the
    // newest one dropped.
    RememberedTilesets remembered(profile, 200);
    for (int i = 0; i < 205; ++i) {
        remembered.Remember("/maps/" + std::to_string(i) + ".map", "/t.bmp", 16, 16);
    }
    ASSERT_EQ(remembered.Entries().size(), 200u);
    EXPECT_EQ(remembered.Entries().front().mapPath, "/maps/204.map");
    EXPECT_EQ(remembered.Entries().back().mapPath, "/maps/5.map");
    EXPECT_FALSE(remembered.Find("/maps/4.map"));
    // Using an old entry again keeps it: it becomes the newest.
    remembered.Remember("/maps/5.map", "/t.bmp", 16, 16);
    // Map 5 was the oldest until it was remembered again just before, so this new entry pushes out
    // map 6 instead.
    remembered.Remember("/maps/new.map", "/t.bmp", 16, 16);
    EXPECT_TRUE(remembered.Find("/maps/5.map"));
    EXPECT_FALSE(remembered.Find("/maps/6.map"));
    EXPECT_EQ(RememberedTilesets(profile, 200).Entries().size(), 200u);
    // Keys count from 1, so Map201 would be the first one beyond the limit.
    EXPECT_FALSE(profile.m_sections[kSection].count("Map201"));
}

TEST(RememberedTilesets, OddPathsComeBackByteForByteAndNeverBecomeKeys) {
    // These would break a plain key=value line or a text that must be UTF-8: an equals sign, a
    // line break, bytes that occur in no UTF-8 text, a three-byte character cut after two bytes,
    // and an encoded surrogate. The literal %20 must not come back as a space, although a percent
    // sign starts an escape in the stored form.
    const std::string odd[] = {
        "/maps/a=b/c\\d.map",
        "/maps/line\nbreak.map",
        "/maps/第一关 [1]%20.map",
        "/maps/bad\xff\xfe.map",
        "/maps/cut\xe4\xb8.map",
        "/maps/tab\there;#.map",
        "/maps/surrogate\xed\xa0\x80.map",
    };
    MemoryProfile profile;
    {
        RememberedTilesets remembered(profile);
        for (const std::string& path : odd) remembered.Remember(path, path + ".bmp", 4, 5);
    }
    for (const auto& [entry, value] : profile.m_sections[kSection]) {
        // The set holds the letters of the three key names and the digits, so any other character
        // of a path in a key is found.
        EXPECT_EQ(entry.find_first_not_of("MapTilesetSizeT0123456789"), std::string::npos) << entry;
        EXPECT_EQ(value.find('\n'), std::string::npos) << value;
    }
    const RememberedTilesets again(profile);
    for (const std::string& path : odd) {
        const auto found = again.Find(path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(found->tilesetPath, path + ".bmp");
    }
    // Valid UTF-8 is stored as it is, without escapes.
    EXPECT_EQ(RememberedTilesets::Encode("/maps/第一关.map"), "/maps/第一关.map") << "readable";
}

TEST(RememberedTilesets, DamagedEntriesInTheProfileAreSkipped) {
    MemoryProfile profile;
    auto& section = profile.m_sections[kSection];
    // One fault per entry: a width of 0, a size without its second number, an escape with G as a
    // hex digit, a map already listed, an escape cut after one digit, and a width too large for 32
    // bits. Only the first entry remains.
    section = {{"Map1", "/maps/good.map"}, {"Tileset1", "/t.bmp"}, {"TileSize1", "16x8"},
               {"Map2", "/maps/zero.map"}, {"Tileset2", "/t.bmp"}, {"TileSize2", "0x8"},
               {"Map3", "/maps/text.map"}, {"Tileset3", "/t.bmp"}, {"TileSize3", "16"},
               {"Map4", "/maps/bad%G1"},   {"Tileset4", "/t.bmp"}, {"TileSize4", "16x8"},
               {"Map5", "/maps/good.map"}, {"Tileset5", "/u.bmp"}, {"TileSize5", "2x2"},
               {"Map6", "/maps/cut%4"},    {"Tileset6", "/t.bmp"}, {"TileSize6", "16x8"},
               {"Map7", "/maps/big.map"},  {"Tileset7", "/t.bmp"}, {"TileSize7", "99999999999x8"}};
    // Built after the section is filled, because the entries are loaded on construction.
    const RememberedTilesets remembered(profile);
    ASSERT_EQ(remembered.Entries().size(), 1u);
    EXPECT_EQ(remembered.Entries()[0].tilesetPath, "/t.bmp") << "the first of repeated entries";
    EXPECT_EQ(remembered.Entries()[0].tileWidth, 16u);
    EXPECT_EQ(remembered.Entries()[0].tileHeight, 8u);
}

TEST(RememberedTilesets, TwoSpellingsOfOneFileFindTheSameEntry) {
    TempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::filesystem::create_directory(folder.Path("real"));
    // The link gives the one file a second path that differs in its folder names, so comparing the
    // text of the paths would not match them.
    std::filesystem::create_directory_symlink(folder.Path("real"), folder.Path("link"));
    { std::ofstream(folder.Path("real/a.map")) << "1|1"; }
    MemoryProfile profile;
    RememberedTilesets remembered(profile);
    remembered.Remember(folder.Path("link/../real/./a.map"), "/t.bmp", 16, 16);
    EXPECT_TRUE(remembered.Find(folder.Path("link/a.map")));
    // The stored path is the canonical one. The expected value is resolved too, since the
    // temporary folder may itself lie behind a link.
    EXPECT_EQ(remembered.Entries()[0].mapPath,
              std::filesystem::canonical(folder.Path("real/a.map")).string());
}
