/*
 * Checks the message for a failed file operation, which depends on both the operation and the
 * errno value, and the filling of %1 placeholders in message texts.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "FileError.h"
#include "FrameworkStrings.h"

namespace {

TEST(FileErrorMessage, NamesTheCauseWithThePath) {
    struct Case {
        FileOperation operation;
        int error;
        const char* text;
    };
    // The same cause can read differently by operation: ENOENT is an invalid path on Create but a
    // missing file on Open. Causes without a text of their own, such as EFBIG, EOVERFLOW or the
    // non-errno value -1, get the general message of their operation.
    const Case cases[] = {
        {FileOperation::Create, ENOENT, "/m/a.map contains an invalid path."},
        {FileOperation::Open, ENOENT, "/m/a.map was not found."},
        {FileOperation::Open, ENOTDIR, "/m/a.map contains an invalid path."},
        {FileOperation::Create, ENAMETOOLONG, "/m/a.map contains an invalid path."},
        {FileOperation::Create, EACCES, "Access to /m/a.map was denied."},
        {FileOperation::Create, EROFS, "Access to /m/a.map was denied."},
        {FileOperation::Open, EISDIR, "Access to /m/a.map was denied."},
        {FileOperation::Create, EMFILE,
         "/m/a.map could not be opened because there are too many open files."},
        {FileOperation::Write, ENOSPC, "Disk full while accessing /m/a.map."},
        {FileOperation::Write, EDQUOT, "Disk full while accessing /m/a.map."},
        {FileOperation::Write, EIO, "A hardware I/O error was reported while accessing /m/a.map."},
        {FileOperation::Create, ETXTBSY, "A sharing violation occurred while accessing /m/a.map."},
        {FileOperation::Create, EINVAL, "Invalid filename."},
        {FileOperation::Write, EFBIG, "Failed to save document."},
        {FileOperation::Write, -1, "Failed to save document."},
        {FileOperation::Open, EOVERFLOW, "Failed to open document."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileErrorMessage(c.operation, c.error, "/m/a.map"), c.text) << c.error;
    }
}

TEST(FileErrorMessage, WithoutAPathGivesTheGeneralText) {
    // Both causes have a text of their own in the table above, but those texts are built around
    // the path, so an empty path gives the operation's general message.
    EXPECT_EQ(FileErrorMessage(FileOperation::Open, ENOENT, ""), "Failed to open document.");
    EXPECT_EQ(FileErrorMessage(FileOperation::Create, EACCES, ""), "Invalid filename.");
}

TEST(FormatString1, ReplacesEveryPlaceholderButNeverInsideTheArgument) {
    EXPECT_EQ(FormatString1("%1 and %1", "x"), "x and x");
    // The argument itself contains %1 and must come out unchanged, so inserted text may not be
    // scanned again for placeholders.
    EXPECT_EQ(FormatString1(FrameworkStrings::kAskToSaveChanges, "100%1.map"),
              "Save changes to 100%1.map?");
    EXPECT_EQ(FormatString1("no placeholder", "x"), "no placeholder");
}

}  // namespace
