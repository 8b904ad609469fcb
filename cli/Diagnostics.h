#pragma once

#include <cstdint>
#include <string>

// Exit statuses: success, a damaged file or a failed conversion, a usage error.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Messages on standard error, each starting with the file it is about so that editors and CI
// logs can jump to it: "FILE: text" or, where a place is meant, "FILE:LINE:COLUMN: text".
class Diagnostics {
public:
    static void Report(const std::string& file, const std::string& text);
    // A line or column of 0 leaves the place out.
    static void ReportAt(const std::string& file, uint64_t line, uint64_t column,
                         const std::string& text);
    // A usage error: the text, then how to get help. Returns kExitUsage.
    static int Usage(const std::string& text);
    // The cause of a failed file operation (an errno), in the program's language.
    static std::string CauseText(int errorNumber);
};
