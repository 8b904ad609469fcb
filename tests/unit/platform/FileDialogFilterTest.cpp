/*
 * Checks how a string of names and patterns, separated by bars, becomes a list of filter entries,
 * and how an initial name acts on that list. By default an initial name with a wildcard selects an
 * entry or adds one, while a plain name goes into the name field. With NameKind::FileName the name
 * is kept as given and the list stays as it was.
 */
#include "FileDialogFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Patterns = std::vector<std::string>;

TEST(FileDialogFilter, ReadsNamePatternPairsUpToTheDoubleBar) {
    // The double bar ends the list, so the pair after it adds no entry. The blank after the
    // semicolon does not become part of the second pattern.
    FileDialogFilter filter("Maps (*.txt;*.map)|*.txt; *.map|All Files (*.*)|*.*||Ignored|*.x|",
                            "");
    // An ASSERT, because the lines below index the entries and must not run when one is missing.
    ASSERT_EQ(filter.Entries().size(), 2u);
    EXPECT_EQ(filter.Entries()[0].name, "Maps (*.txt;*.map)");
    EXPECT_EQ(filter.Entries()[0].patterns, (Patterns{"*.txt", "*.map"}));
    EXPECT_EQ(filter.Entries()[1].name, "All Files (*.*)");
    // "*.*" stands for every file, names without a dot included.
    EXPECT_EQ(filter.Entries()[1].patterns, Patterns{"*"});
    EXPECT_EQ(filter.SelectedEntry(), 0u);
}

TEST(FileDialogFilter, ToleratesMissingOrBrokenEnds) {
    struct Case {
        std::string filter;
        std::size_t entries;
    };
    // A name with no pattern after it gives no entry, and neither does a pattern list of only
    // blanks and semicolons, so the last case keeps just its Text entry.
    for (const Case& c : std::vector<Case>{{"", 0},
                                           {"||", 0},
                                           {"Text|*.txt", 1},
                                           {"Text|*.txt|Orphan", 1},
                                           {"Text|*.txt|Orphan|", 1},
                                           {"Blank|;  ;|Text|*.txt||", 1}}) {
        EXPECT_EQ(FileDialogFilter(c.filter, "").Entries().size(), c.entries) << c.filter;
    }
}

TEST(FileDialogFilter, PlainInitialNameGoesIntoTheNameField) {
    FileDialogFilter filter("All Files (*.*)|*.*||", "/home/u/maps/level 1");
    EXPECT_EQ(filter.InitialName(), "/home/u/maps/level 1");
    EXPECT_TRUE(filter.InitialFolder().empty());
    EXPECT_EQ(filter.Entries().size(), 1u);
}

TEST(FileDialogFilter, WildcardInitialNameSelectsTheMatchingFilterAndLeavesTheNameEmpty) {
    FileDialogFilter filter("All Files (*.*)|*.*|BMP Files (*.bmp)|*.bmp||", "*.bmp");
    EXPECT_TRUE(filter.InitialName().empty());
    ASSERT_EQ(filter.Entries().size(), 2u);
    // Entry 1 already has this pattern, so it is selected and the list does not grow.
    EXPECT_EQ(filter.SelectedEntry(), 1u);
}

TEST(FileDialogFilter, WildcardInitialNameWithoutMatchingFilterBecomesTheFirstFilter) {
    // No entry has the pattern tile?.png, so one is put in front and selected, which moves the BMP
    // entry to index 1. The part of the path before the last slash becomes the initial folder.
    FileDialogFilter filter("BMP Files (*.bmp)|*.bmp||", "/data/tiles/tile?.png");
    EXPECT_TRUE(filter.InitialName().empty());
    EXPECT_EQ(filter.InitialFolder(), "/data/tiles");
    ASSERT_EQ(filter.Entries().size(), 2u);
    EXPECT_EQ(filter.Entries()[0].patterns, Patterns{"tile?.png"});
    EXPECT_EQ(filter.Entries()[1].name, "BMP Files (*.bmp)");
    EXPECT_EQ(filter.SelectedEntry(), 0u);

    FileDialogFilter noFilter("", "*.bmp");
    ASSERT_EQ(noFilter.Entries().size(), 1u);
    EXPECT_EQ(noFilter.Entries()[0].patterns, Patterns{"*.bmp"});
}

// "*" and "?" are legal in file names here: a file's own name is shown as it is and changes no
// filter, however much it looks like a pattern.
TEST(FileDialogFilter, AFilesNameIsNeverTakenForAPattern) {
    const std::string filter = "All Files (*.*)|*.*|BMP Files (*.bmp)|*.bmp||";
    // Under the default kind "*.bmp" would select entry 1 and empty the name field; here entry 0
    // must stay selected.
    for (const std::string name :
         {"a?b.map", "/home/u/maps/a?b.map", "*.bmp", "/data/*", "/", "plain.map", ""}) {
        FileDialogFilter fileName(filter, name, FileDialogFilter::NameKind::FileName);
        EXPECT_EQ(fileName.InitialName(), name);
        EXPECT_TRUE(fileName.InitialFolder().empty()) << name;
        ASSERT_EQ(fileName.Entries().size(), 2u) << name;
        EXPECT_EQ(fileName.Entries()[0].name, "All Files (*.*)");
        EXPECT_EQ(fileName.SelectedEntry(), 0u) << name;
    }
}

}  // namespace
