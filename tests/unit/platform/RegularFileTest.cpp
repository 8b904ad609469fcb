#include "RegularFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "LateWriterPipe.h"
#include "TempFolder.h"

namespace {

TEST(RegularFile, ReadsARegularFileFromItsOpenDescriptor) {
    TempFolder folder;
    const std::string path = folder.Path("map.txt");
    WriteTextFile(path, "2|1\r\n03|04");
    RegularFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Error(), 0);
    EXPECT_EQ(file.Size(), 10u);
    std::string bytes(32, '\0');
    EXPECT_EQ(file.Read(bytes.data(), bytes.size()), 10);
    EXPECT_EQ(bytes.substr(0, 10), "2|1\r\n03|04");
    EXPECT_EQ(file.Read(bytes.data(), bytes.size()), 0);
}

// The open step itself is handed each kind of path: none waits, only the regular file opens.
// A pipe's writer turns up late, so an open that waited would show as a pipe taken for a file.
TEST(RegularFile, RefusesAnythingButARegularFileWithoutWaiting) {
    TempFolder folder;
    LateWriterPipe pipe(folder.Path("pipe"));
    ASSERT_TRUE(pipe.Made());
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {pipe.Path(), EACCES},
        {"/dev/null", EACCES},
        {folder.Path(), EISDIR},
        {folder.Path("missing"), ENOENT},
    };
    for (const auto& c : cases) {
        RegularFile file(c.path);
        EXPECT_FALSE(file.IsOpen()) << c.path;
        EXPECT_EQ(file.Error(), c.error) << c.path;
        char byte = 0;
        EXPECT_EQ(file.Read(&byte, 1), -1) << c.path;
    }
}

}  // namespace
