#pragma once

#include <string>

// Small questions about file names and files that the document machinery asks.

// The path made absolute against the current folder, with "." and ".." steps removed;
// an empty path stays empty.
std::string FullPath(const std::string& path);

// The file's title as the user sees it: the name without its folder.
std::string FileTitle(const std::string& path);

bool FileExists(const std::string& path);

// An existing file this user may not write, or one that nobody may write (no write permission
// bit at all, which protects it even from a user whom permissions do not stop).
bool IsReadOnlyFile(const std::string& path);
