#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TiledDocument.h"

class CArchive;
class MapModel;

// The Tiled map (TMX or TMJ) the document was opened from, kept beside it so that a save
// writes back all the file held: its own format into its own file, and a file named .tmx,
// .tmj or .json in that format. Nothing kept: every save is map text.
class KeptTiledMap {
public:
    void Keep(TiledDocument document, std::string pathName);
    void Forget() { m_document.reset(); }
    bool Holds() const { return m_document.has_value(); }

    // The format a save to that file writes; none for map text.
    std::optional<TiledFileFormat> FormatFor(const std::string& pathName) const;
    // What the reader wants said after opening; none when nothing is kept.
    const std::vector<std::string>& Notes() const;
    // What writing in that format would not keep; empty when it keeps all.
    std::vector<std::string> Losses(TiledFileFormat format) const;
    // Writes the map in that format into the archive; throws std::runtime_error with the
    // writer's reason when it cannot, so that the save fails with nothing written.
    void Write(const MapModel& map, TiledFileFormat format, CArchive& ar) const;
    // A save in a Tiled format went to that file: it is the kept map's own from now on.
    void SavedTo(const std::string& pathName) { m_pathName = pathName; }

    // Tiled's names of its formats, for the messages.
    static const char* FormatName(TiledFileFormat format);

private:
    std::optional<TiledDocument> m_document;
    std::string m_pathName;
};
