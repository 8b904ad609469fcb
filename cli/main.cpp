// tessary2d-map: checks, inspects, converts and renders map files from a shell.

#include <iostream>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "ConvertCommand.h"
#include "Diagnostics.h"
#include "InfoCommand.h"
#include "MessageText.h"
#include "RenderCommand.h"
#include "StringTable.h"
#include "VersionInfo.h"
#include "resource.h"

namespace {

void PrintVersion() {
    const auto& v = VersionInfo::kProductVersion;
    std::cout << "tessary2d-map " << v[0] << '.' << v[1] << '.' << v[2] << '.' << v[3] << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    // Messages go out as they are made; the data on standard output is buffered.
    std::ios::sync_with_stdio(false);
    // The program's name is left out, so "info a.txt" after it makes two strings. With an argc of
    // 0 both ends are argv and the list is empty.
    const std::vector<std::string> all(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (all.empty()) {
        return Diagnostics::Usage(std::string(StringTable::LoadString(IDS_CLI_MISSING_COMMAND)));
    }
    const std::string& command = all[0];
    // The command word is dropped, so that a subcommand finds its first file at Positional()[0].
    const std::vector<std::string> args(all.begin() + 1, all.end());
    // Looked for in first place only; in "info --help" it is the subcommand that answers.
    if (command == "--help" || command == "-h") {
        std::cout << StringTable::LoadString(IDS_CLI_USAGE);
        return kExitOk;
    }
    if (command == "--version") {
        PrintVersion();
        return kExitOk;
    }
    int status = kExitUsage;
    if (command == "check") {
        status = CheckCommand::Run(args);
    } else if (command == "info") {
        status = InfoCommand::Run(args);
    } else if (command == "convert") {
        status = ConvertCommand::Run(args);
    } else if (command == "render") {
        status = RenderCommand::Run(args);
    } else {
        // Nothing has gone to std::cout by now, so this return can skip the flush below.
        return Diagnostics::Usage(MessageText::CliWithArgument(IDS_CLI_UNKNOWN_COMMAND, command));
    }
    // Sends out what the subcommand left in the buffer of std::cout before its status is returned.
    std::cout.flush();
    return status;
}
