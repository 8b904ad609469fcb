/*
 * Parses the subcommand's arguments, then tests each named file in turn and folds the results into
 * one exit status. Run settles help and usage errors before it opens a file, and CheckFile gives
 * the verdict on one path. A file passes when its path is readable, no earlier copy of it is
 * waiting from a broken save, and the map text parses to the end without an error.
 */
#include "CheckCommand.h"

#include <iostream>

#include "CommandLine.h"
#include "Diagnostics.h"
#include "InputFile.h"
#include "InterruptedSave.h"
#include "MapTextFormat.h"
#include "MessageText.h"
#include "ReadMapText.h"
#include "resource.h"

int CheckCommand::Run(const std::vector<std::string>& args) {
    CommandLine line;
    if (auto error = line.Parse(args, {{"--help", "--quiet"}, {}}))
        return Diagnostics::Usage(*error);
    if (line.Has("--help")) {
        std::cout << MessageText::Shown(IDS_CLI_HELP_CHECK);
        return kExitOk;
    }
    if (line.Positional().empty()) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_ARGUMENT_COUNT));
    }
    bool allSound = true;
    bool readStdin = false;
    // Standard input can be read through once, so a second "-" would find it empty. This pass over
    // the paths comes first so that the usage error appears before any file is checked.
    for (const std::string& path : line.Positional()) {
        if (InputFile::IsStandardInput(path)) {
            if (readStdin) {
                return Diagnostics::Usage(MessageText::Shown(IDS_CLI_STDIN_TWICE));
            }
            readStdin = true;
        }
    }
    for (const std::string& path : line.Positional()) {
        // CheckFile has to stand left of &&. The other way round, the first unsound file would
        // short-circuit the call and the files after it would go unreported.
        allSound = CheckFile(path, line.Has("--quiet")) && allSound;
    }
    return allSound ? kExitOk : kExitFailed;
}

// A file whose save was cut short is no sound map, however it reads: it may have ended early.
bool CheckCommand::CheckFile(const std::string& path, bool quiet) {
    if (auto refusal = InputFile::Refusal(path)) {
        if (!quiet) Diagnostics::Report(path, *refusal);
        return false;
    }
    // Kept apart from the parse result, so a file that is both interrupted and malformed gets both
    // messages.
    const bool interrupted = InterruptedSave::Report(path, quiet);
    FormatError error;
    bool sound = false;
    if (InputFile::IsStandardInput(path)) {
        ReadMapText reader(std::cin);
        sound = MapTextFormat::ReadFrom(reader, error).has_value();
    } else {
        ReadMapText reader(path);
        if (!reader.IsOpen()) {
            error = {MessageText::Shown(IDS_CLI_ACCESS_DENIED)};
        } else {
            sound = MapTextFormat::ReadFrom(reader, error).has_value();
        }
    }
    if (!sound && !quiet) Diagnostics::ReportAt(path, error.line, error.column, error.message);
    return sound && !interrupted;
}
