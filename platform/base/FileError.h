#pragma once

#include <string>

// What was being done to a file when it failed; the same cause can read differently.
enum class FileOperation {
    Create,  // creating the file a document is saved to
    Write,   // writing, flushing or putting the saved file in place
    Open,    // opening a file to read a document from
};

// The message the user sees for a failed file operation: the framework's text for the cause
// (errno) with the path in it, or the operation's general text when the cause is unknown or the
// path is empty.
std::string FileErrorMessage(FileOperation operation, int error, const std::string& path);
