// tessary2d-map: checks, inspects, converts and renders map files from a shell.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CheckCommand.h"
#include "ConvertCommand.h"
#include "Diagnostics.h"
#include "InfoCommand.h"
#include "MessageLanguage.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "RenderCommand.h"
#include "VersionInfo.h"
#include "resource.h"

namespace {

void PrintVersion() {
    const auto& v = VersionInfo::kProductVersion;
    std::cout << "tessary2d-map " << v[0] << '.' << v[1] << '.' << v[2] << '.' << v[3] << '\n';
}

// Runs the subcommand that the arguments name; its status.
int RunCommand(const std::vector<std::string>& all) {
    if (all.empty()) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_MISSING_COMMAND));
    }
    const std::string& command = all[0];
    const std::vector<std::string> args(all.begin() + 1, all.end());
    if (command == "--help" || command == "-h") {
        std::cout << MessageText::Shown(IDS_CLI_USAGE);
        return kExitOk;
    }
    if (command == "--version") {
        PrintVersion();
        return kExitOk;
    }
    if (command == "check") return CheckCommand::Run(args);
    if (command == "info") return InfoCommand::Run(args);
    if (command == "convert") return ConvertCommand::Run(args);
    if (command == "render") return RenderCommand::Run(args);
    return Diagnostics::Usage(MessageText::CliWithArgument(IDS_CLI_UNKNOWN_COMMAND, command));
}

}  // namespace

int main(int argc, char** argv) {
    MessageLanguage::Use(MessageLanguage::FromEnvironment());
    // Messages go out as they are made; the data on standard output is buffered, by the
    // companion's own output rather than std::cout's, which keeps no cause when a write fails.
    std::ios::sync_with_stdio(false);
    OutputFile standardOutput;
    standardOutput.Open("-", false);
    std::streambuf* const coutBuffer = std::cout.rdbuf(standardOutput.Stream().rdbuf());
    int status = RunCommand(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    const std::optional<std::string> failure = standardOutput.Commit();
    std::cout.rdbuf(coutBuffer);
    if (failure) {
        Diagnostics::Report("-", *failure);
        if (status == kExitOk) status = kExitFailed;
    }
    return status;
}
