#pragma once

#include <string>

// Where the editor and the command-line companion keep what they keep for the user, named
// alike in both: the settings' organization beside the program's title.
class ProgramFolders {
public:
    // The folder the settings file is kept in, beside the application's name.
    static constexpr const char* kOrganization = "应用程序向导生成的本地应用程序";

    // The program's title as the settings and the state folder are filed under it.
    static std::string Application();
    // $XDG_STATE_HOME (else ~/.local/state)/organization/application: the unsaved maps kept
    // aside and the earlier contents of files being rewritten in place. Empty when no home
    // folder is known.
    static std::string State();
};
