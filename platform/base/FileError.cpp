/*
 * Builds the message in two steps: the error number picks a pattern with a slot for the path, and
 * when there is no such pattern, or no path to put in it, the operation alone picks a complete
 * sentence.
 */
#include "FileError.h"

#include <cerrno>
#include <string_view>

#include "FrameworkStrings.h"

namespace {

std::string_view FallbackText(FileOperation operation) {
    switch (operation) {
        case FileOperation::Create:
            return FrameworkStrings::kInvalidFileName;
        case FileOperation::Write:
            return FrameworkStrings::kFailedToSaveDoc;
        case FileOperation::Open:
            return FrameworkStrings::kFailedToOpenDoc;
    }
    // Reached when operation holds a value that is none of the enumerators, as a cast can produce;
    // without it the function would run off its end.
    return FrameworkStrings::kFailedToSaveDoc;
}

// The text with a %1 for the cause, or an empty view when no text fits it.
std::string_view CauseText(FileOperation operation, int error) {
    using namespace FrameworkStrings;
    switch (error) {
        // A missing name when creating means a folder on the way is missing.
        case ENOENT:
            return operation == FileOperation::Create ? kFileBadPath : kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kFileBadPath;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kFileAccessDenied;
        case EMFILE:
        case ENFILE:
            return kFileTooManyOpen;
        case ENOSPC:
        case EDQUOT:
            return kFileDiskFull;
        case EIO:
            return kFileHardwareError;
        case EBUSY:
        case ETXTBSY:
            return kFileSharingViolation;
        default:
            // The empty view is the signal on which FileErrorMessage falls back to the operation's
            // text.
            return {};
    }
}

}  // namespace

// For "/a.txt" and ENOENT, Open gives "/a.txt was not found." and Create gives "/a.txt contains an
// invalid path."
std::string FileErrorMessage(FileOperation operation, int error, const std::string& path) {
    const std::string_view cause = CauseText(operation, error);
    if (cause.empty() || path.empty()) return std::string(FallbackText(operation));
    return FormatString1(cause, path);
}
