// The companion's words for why a file could not be written: a full disk is said to be one
// whatever the system's name for it, and other causes keep their own number.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Diagnostics.h"
#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

TEST(Diagnostics, CauseTextNamesAFullDiskAndKeepsOtherCausesApart) {
    const std::string diskFull(StringTable::LoadString(IDS_CLI_DISK_FULL));
    const struct {
        int errorNumber;
        std::string text;
    } cases[] = {
        {ENOSPC, diskFull},
        {EDQUOT, diskFull},  // a full quota is a full disk to its owner, as in the editor
        {EIO, MessageText::CliIoFailed(EIO)},
        {EFBIG, MessageText::CliIoFailed(EFBIG)},  // a file size limit leaves room on the disk
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Diagnostics::CauseText(c.errorNumber), c.text) << c.errorNumber;
    }
}
