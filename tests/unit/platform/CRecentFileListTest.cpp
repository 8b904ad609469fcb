/*
 * Checks the list of recent files on its own and against an in-memory profile that stands in for
 * stored settings. Paths go in through Add or ReadList, and the tests look at the resulting order
 * through the Paths helper, at the stored entries directly in the profile's sections, and at the
 * menu texts one position at a time. Position 0 is the newest file, while the stored keys and the
 * menu numbers count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CRecentFileList.h"
#include "MemoryProfile.h"

namespace {

// Copies the entries out in list order, so one comparison covers content, order and length
// together.
std::vector<std::string> Paths(const CRecentFileList& list) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < list.GetCount(); ++i) paths.push_back(list[i]);
    return paths;
}

TEST(CRecentFileList, NewestFirstWithoutDuplicatesAndAtMostFour) {
    CRecentFileList list("Recent File List", 4);
    // After /c the list is c, b, a. The second /b moves to the front instead of being added again,
    // /d makes it d, b, c, a, and /e pushes /a off the end.
    for (const char* path : {"/a", "/b", "/c", "/b", "/d", "/e"}) list.Add(path);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/e", "/d", "/b", "/c"}));

    list.Add("/c");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
    // Names differing only in case are different files here.
    list.Add("/C");
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/C", "/c", "/e", "/d"}));
}

TEST(CRecentFileList, RoundTripsThroughTheProfile) {
    MemoryProfile profile;
    CRecentFileList written("Recent File List", 4);
    for (const char* path : {"/one", "/two", "/three"}) written.Add(path);
    written.WriteList(profile);

    EXPECT_EQ(profile.m_sections["Recent File List"],
              (std::map<std::string, std::string>{
                  {"File1", "/three"}, {"File2", "/two"}, {"File3", "/one"}}));
    CRecentFileList read("Recent File List", 4);
    read.ReadList(profile);
    EXPECT_EQ(Paths(read), Paths(written));
}

TEST(CRecentFileList, ReadingSkipsGapsDuplicatesAndEntriesPastTheLimit) {
    MemoryProfile profile;
    // File2 is empty, File3 repeats File1 and File5 lies past the limit of 4, so just /a and /b
    // remain. The gap at File2 must not end the reading, or /b would be lost.
    profile.m_sections["Recent File List"] = {
        {"File1", "/a"}, {"File2", ""}, {"File3", "/a"}, {"File4", "/b"}, {"File5", "/c"}};
    CRecentFileList list("Recent File List", 4);
    list.ReadList(profile);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a", "/b"}));
}

TEST(CRecentFileList, WritingAShorterListLeavesNoOldEntries) {
    MemoryProfile profile;
    profile.m_sections["Recent File List"] = {
        {"File1", "/old1"}, {"File2", "/old2"}, {"File3", "/old3"}, {"File4", "/old4"}};
    CRecentFileList list("Recent File List", 4);
    list.Add("/new");
    list.WriteList(profile);
    EXPECT_EQ(profile.m_sections["Recent File List"],
              (std::map<std::string, std::string>{{"File1", "/new"}}));
}

}  // namespace

TEST(CRecentFileList, RemovingAnEntryMovesTheOthersUp) {
    CRecentFileList list("Recent File List", 4);
    for (const char* path : {"/a", "/b", "/c"}) list.Add(path);
    // Adding left c, b, a, so position 1 is /b.
    list.Remove(1);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/c", "/a"}));
    // A position past the end must leave the list as it was.
    list.Remove(7);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/c", "/a"}));
    list.Remove(0);
    list.Remove(0);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(CRecentFileList, MenuTextsAreNumberedShortenedInTheMiddleAndShowAmpersands) {
    struct Case {
        const char* path;
        std::size_t maxChars;
        const char* text;
    };
    const Case cases[] = {
        {"/maps/level.map", 48, "&1 /maps/level.map"},
        {"/maps/R&D/a&&b.map", 48, "&1 /maps/R&&D/a&&&&b.map"},
        {"/home/someone/projects/game/maps/level.map", 30, "&1 /home/someone/pro.../level.map"},
        // Characters, not bytes, are counted, and none is cut apart.
        {"/地图/第一关/第二关/第三关/关卡.map", 14, "&1 /地图/.../关卡.map"},
        {"/a/very-long-file-name-of-a-map.map", 20, "&1 .../very-long-file-name-of-a-map.map"},
    };
    for (const Case& c : cases) {
        CRecentFileList list("Recent File List", 4);
        list.Add(c.path);
        // The limit covers the path without the "&1 " in front: 17 characters, the dots and
        // "/level.map" make exactly 30. The file name is kept whole even when it alone is longer
        // than the limit, as in the last case.
        EXPECT_EQ(list.GetMenuText(0, c.maxChars), c.text) << c.path;
    }
    CRecentFileList list("Recent File List", 4);
    for (const char* path : {"/a", "/b", "/c", "/d"}) list.Add(path);
    // Position 3 holds the oldest path and is shown as number 4.
    EXPECT_EQ(list.GetMenuText(3), "&4 /a");
}
