#pragma once

#include <string>
#include <string_view>

// The framework's own English texts, with their string-table numbers. "%1" stands for the
// argument that FormatString1 puts in.
namespace FrameworkStrings {

inline constexpr std::string_view kSaveAsCaption = "Save As";           // 61441
inline constexpr std::string_view kAllFilesFilter = "All Files (*.*)";  // 61442
inline constexpr std::string_view kAllFilesPattern = "*.*";
inline constexpr std::string_view kUntitled = "Untitled";                         // 61443
inline constexpr std::string_view kInvalidFileName = "Invalid filename.";         // 61696
inline constexpr std::string_view kFailedToOpenDoc = "Failed to open document.";  // 61697
inline constexpr std::string_view kFailedToSaveDoc = "Failed to save document.";  // 61698
inline constexpr std::string_view kAskToSaveChanges = "Save changes to %1?";      // 61699
inline constexpr std::string_view kFailedToCreateDoc = "Failed to create empty document.";
inline constexpr std::string_view kAskToOverwriteChangedFile =
    "%1 has been changed by another program since it was opened or saved.\n"
    "Do you want to overwrite it?";
// The open dialog's own caption, and dialog data exchange's refusal of a field.
inline constexpr std::string_view kOpenCaption = "Open";
inline constexpr std::string_view kParseUnsigned = "Please enter a positive integer.";
inline constexpr std::string_view kUnregisterDone =
    "System registry entries have been removed and the INI file (if any) was deleted.";

// File-error texts, %1 being the path.
inline constexpr std::string_view kFileNotFound = "%1 was not found.";
inline constexpr std::string_view kFileBadPath = "%1 contains an invalid path.";
inline constexpr std::string_view kFileTooManyOpen =
    "%1 could not be opened because there are too many open files.";
inline constexpr std::string_view kFileAccessDenied = "Access to %1 was denied.";
inline constexpr std::string_view kFileHardwareError =
    "A hardware I/O error was reported while accessing %1.";
inline constexpr std::string_view kFileSharingViolation =
    "A sharing violation occurred while accessing %1.";
inline constexpr std::string_view kFileDiskFull = "Disk full while accessing %1.";
inline constexpr std::string_view kFileGeneric = "An unexpected error occurred while accessing %1.";
// Saving into a folder that takes no new file rewrites the file in place, its earlier contents
// kept aside first. Follows the failure text when they could not be put back (%1 the file, %2
// the copy); or, when they could not be kept, says that nothing was written.
inline constexpr std::string_view kFileLeftIncomplete =
    "%1 now holds only part of the document; its earlier contents are kept in %2.";
inline constexpr std::string_view kFileNotRewritten =
    "%1 was left as it was: its folder takes no new file, and its earlier contents could not be "
    "kept aside to rewrite it in place.";
// Stands for the cause when the user's state folder is not known at all.
inline constexpr std::string_view kNoStateFolder =
    "There is no folder to keep the earlier contents in.";

}  // namespace FrameworkStrings

// Puts arg in place of every "%1" of pattern. The argument itself is never scanned, so a path
// that holds "%1" comes out as it is.
std::string FormatString1(std::string_view pattern, std::string_view arg);
// The same with a second argument for every "%2".
std::string FormatString2(std::string_view pattern, std::string_view arg1, std::string_view arg2);
