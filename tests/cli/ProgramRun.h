#pragma once

#include <string>
#include <vector>

// One run of the program: what it printed and how it ended.
struct ProgramRun {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;

    // Runs the program with these arguments in folder, standard input from the given bytes.
    static ProgramRun Start(const std::vector<std::string>& args, const std::string& folder,
                            const std::string& input = {});
};
