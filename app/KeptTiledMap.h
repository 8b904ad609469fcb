#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TiledDocument.h"

class CArchive;
class MapModel;

// The Tiled map (TMX or TMJ) the document was opened from, kept beside it so that a save in a
// Tiled format writes back all the file held, in either format and into any folder. Nothing
// kept: a save in a Tiled format writes a fresh Tiled map of the model.
class KeptTiledMap {
public:
    // folder: the file's, where the paths it holds start.
    void Keep(TiledDocument document, std::string folder);
    // Also for a map whose tileset paths are as the user gave them, not a file's.
    void Forget();
    bool Holds() const { return m_document.has_value(); }

    // What the reader wants said after opening; none when nothing is kept.
    const std::vector<std::string>& Notes() const;
    // What writing in that format would not keep; empty when it keeps all.
    std::vector<std::string> Losses(TiledFileFormat format) const;
    // Writes the map in that format into the archive, as the file at pathName: the paths it
    // holds still name the same files from there. Throws std::runtime_error with the writer's
    // reason when it cannot, so that the save fails with nothing written.
    void Write(const MapModel& map, TiledFileFormat format, const std::string& pathName,
               CArchive& ar) const;

    // Tiled's names of its formats, for the messages.
    static const char* FormatName(TiledFileFormat format);

private:
    std::optional<TiledDocument> m_document;
    std::string m_folder;
};
