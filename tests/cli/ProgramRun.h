#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One run of the program: what it printed and how it ended.
struct ProgramRun {
    // How the program is started, beyond its arguments.
    struct Setup {
        std::string input;       // the bytes on standard input
        std::string outputPath;  // where standard output goes; empty to keep it in out
        // The largest file the program may write, with SIGXFSZ ignored so that a longer write
        // fails with EFBIG; 0 for the system's limit.
        uint64_t fileSizeLimit = 0;
        // A command that starts the program, given the program and its arguments after these.
        std::vector<std::string> launcher;
        // The locale variables the program sees in place of the test's own LC_ALL, LC_MESSAGES
        // and LANG, each "NAME=value": Chinese, whatever the test runs under, unless a test asks
        // for another language.
        std::vector<std::string> locale = {"LC_ALL=zh_CN.UTF-8"};
    };

    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;

    // Runs the program with these arguments in folder, standard input from the given bytes.
    static ProgramRun Start(const std::vector<std::string>& args, const std::string& folder,
                            const std::string& input = {});
    static ProgramRun Start(const std::vector<std::string>& args, const std::string& folder,
                            const Setup& setup);
};
