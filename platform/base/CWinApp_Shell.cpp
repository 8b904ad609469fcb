/*
 * Turns the program's arguments into a start-up command and carries it out. ParseCommandLine feeds
 * the arguments one by one to the CCommandLineInfo, which gathers the command and file name;
 * ProcessShellCommand then acts on them, so parsing has to come first. Its result tells the caller
 * whether to go on running, not whether the command succeeded.
 */
#include <optional>

#include "CCommandLineInfo.h"
#include "CWinApp.h"
#include "FrameworkStrings.h"
#include "IProfile.h"
#include "IUserDialogs.h"

void CWinApp::ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    ParseCommandLine(info, args);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<std::string> flag = CCommandLineInfo::FlagName(args[i]);
        // The last parameter marks the final argument: of two, the one at index 1, since 1 + 1 ==
        // 2. With no arguments ParseParam is not called and info stays as it was.
        info.ParseParam(flag ? *flag : args[i], flag.has_value(), i + 1 == args.size());
    }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            return NewDocument() != nullptr;
        case CCommandLineInfo::FileOpen:
            // A file that cannot be opened ends the program instead of starting it with an empty
            // document.
            return OpenDocumentFile(info.m_strFileName) != nullptr;
        case CCommandLineInfo::FilePrint:
        case CCommandLineInfo::FilePrintTo:
            // Printing from the shell ends the program; its window is never shown.
            if (OpenDocumentFile(info.m_strFileName) != nullptr) PrintFromShell(info);
            return false;
        case CCommandLineInfo::FileDDE:
            // No shell requests are served: with no window to wait in, the program ends.
            return false;
        case CCommandLineInfo::AppRegister:
            m_bSaveSettings = false;
            return false;
        case CCommandLineInfo::AppUnregister:
            // Cleared along with emptying the profile, so that SaveStdProfileSettings does not
            // fill it again at exit.
            m_bSaveSettings = false;
            if (m_pProfile != nullptr) m_pProfile->RemoveAll();
            if (m_pUserDialogs != nullptr) {
                m_pUserDialogs->ShowMessage(std::string(FrameworkStrings::kUnregisterDone));
            }
            return false;
    }
    return false;
}
