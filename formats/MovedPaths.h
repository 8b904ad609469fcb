#pragma once

#include <string>

// The paths a map file holds (its tilesets' images and files), each relative to the map's
// folder, made to name the same files once the map is written into another folder: relative to
// the new folder when they can be, else absolute. A default one moves nothing.
class MovedPaths {
public:
    // What becomes of a path that is absolute already.
    enum class Absolute { Kept, MadeRelative };

    MovedPaths() = default;
    // from: where the relative paths start now (empty: the current folder); to: the folder of
    // the file being written.
    MovedPaths(const std::string& from, const std::string& to, Absolute absolute = Absolute::Kept);

    // The path unchanged when nothing moves, as it was written.
    std::string Rebased(const std::string& path) const;

private:
    std::string m_from;
    std::string m_to;
    bool m_moves = false;
    bool m_relativeAbsolute = false;
};
