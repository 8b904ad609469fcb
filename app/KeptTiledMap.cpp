/*
 * Holds a Tiled document with the folder its paths start from, and writes the map through it, or
 * through a fresh document when none is held. Keep and Forget change both fields together, because
 * Write works out the moved paths from that folder.
 */
#include "KeptTiledMap.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "CArchive.h"
#include "MapModel.h"

void KeptTiledMap::Keep(TiledDocument document, std::string folder) {
    m_document = std::move(document);
    m_folder = std::move(folder);
}

void KeptTiledMap::Forget() {
    m_document.reset();
    m_folder.clear();
}

const std::vector<std::string>& KeptTiledMap::Notes() const {
    // The result is a reference, so the empty list must outlive the call; hence the static.
    static const std::vector<std::string> kNone;
    return m_document ? m_document->Notes() : kNone;
}

std::vector<std::string> KeptTiledMap::Losses(TiledFileFormat format) const {
    return m_document ? m_document->Losses(format) : std::vector<std::string>{};
}

// A map that was no Tiled map names its images as the user chose them, absolute: written as
// one, it names them from its own folder, as Tiled does.
void KeptTiledMap::Write(const MapModel& map, TiledFileFormat format, const std::string& pathName,
                         CArchive& ar) const {
    const std::string folder = std::filesystem::path(pathName).parent_path().string();
    const MovedPaths moved(
        m_folder, folder,
        m_document ? MovedPaths::Absolute::Kept : MovedPaths::Absolute::MadeRelative);
    // The whole text is built in memory and reaches the archive only after the writer has
    // succeeded, so a failure throws before ar is touched.
    std::ostringstream out;
    FormatError error;
    const bool written = m_document
                             ? m_document->Write(map, format, out, error, moved)
                             : TiledDocument::Fresh(format).Write(map, format, out, error, moved);
    if (!written) throw std::runtime_error(error.message);
    ar.WriteString(out.str());
}

const char* KeptTiledMap::FormatName(TiledFileFormat format) {
    return format == TiledFileFormat::Tmx ? "TMX" : "TMJ";
}
