/*
 * Looks in the state folder for earlier copies of a file, which a save that was cut short leaves
 * behind, and names each one on standard error.
 */
#include "InterruptedSave.h"

#include <vector>

#include "CEarlierCopy.h"
#include "Diagnostics.h"
#include "InputFile.h"
#include "MessageText.h"
#include "ProgramFolders.h"
#include "resource.h"

bool InterruptedSave::Report(const std::string& path, bool quiet) {
    if (InputFile::IsStandardInput(path) || path.empty()) return false;
    const std::vector<std::string> copies = CEarlierCopy::CopiesOf(ProgramFolders::State(), path);
    if (!quiet) {
        for (const std::string& copy : copies) {
            Diagnostics::Report(path, MessageText::CliWithArgument(IDS_CLI_EARLIER_KEPT, copy));
        }
    }
    // The answer does not depend on quiet, which silences only the messages.
    return !copies.empty();
}
