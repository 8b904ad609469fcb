#pragma once

#include <string>

// A file whose save in place (into a folder that takes no new file) was cut short, by the editor
// or by this program: the file may end early and still read as sound, while its earlier
// contents lie in the state folder until the editor puts them back.
class InterruptedSave {
public:
    // Says on standard error, unless quiet, where the earlier contents of the file at path lie;
    // whether any do. Standard input has none.
    static bool Report(const std::string& path, bool quiet = false);
};
