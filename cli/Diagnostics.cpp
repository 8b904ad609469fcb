/*
 * Formats messages as single lines on standard error and turns errno values into readable causes.
 * Report, ReportAt and Usage all go through WriteLine.
 */
#include "Diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "MessageText.h"
#include "resource.h"

namespace {

void WriteLine(const std::string& line) {
    // Written by length and not as a format string, so a "%" in a file name comes out unchanged.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void Diagnostics::Report(const std::string& file, const std::string& text) {
    WriteLine(file + ": " + text);
}

void Diagnostics::ReportAt(const std::string& file, uint64_t line, uint64_t column,
                           const std::string& text) {
    if (line == 0 || column == 0) {
        Report(file, text);
        return;
    }
    WriteLine(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + text);
}

int Diagnostics::Usage(const std::string& text) {
    WriteLine("tessary2d-map: " + text);
    return kExitUsage;
}

std::string Diagnostics::CauseText(int errorNumber) {
    unsigned id = 0;
    // Related errors share one text: a read-only file system (EROFS) reads as access denied, for
    // example. An errno without a case of its own goes to the general message, which takes the
    // number.
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            id = IDS_CLI_NOT_FOUND;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            id = IDS_CLI_ACCESS_DENIED;
            break;
        case EISDIR:
            id = IDS_CLI_IS_FOLDER;
            break;
        case ENOSPC:
        case EDQUOT:
            id = IDS_CLI_DISK_FULL;
            break;
        default:
            return MessageText::CliIoFailed(errorNumber);
    }
    return MessageText::Shown(id);
}
