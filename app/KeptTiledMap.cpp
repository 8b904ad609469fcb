#include "KeptTiledMap.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "CArchive.h"
#include "MapModel.h"

namespace {

std::string LowerExtension(const std::string& pathName) {
    std::string extension = std::filesystem::path(pathName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

void KeptTiledMap::Keep(TiledDocument document, std::string pathName) {
    m_document = std::move(document);
    m_pathName = std::move(pathName);
}

std::optional<TiledFileFormat> KeptTiledMap::FormatFor(const std::string& pathName) const {
    if (!m_document) return std::nullopt;
    const std::string extension = LowerExtension(pathName);
    if (extension == ".tmx") return TiledFileFormat::Tmx;
    if (extension == ".tmj" || extension == ".json") return TiledFileFormat::Tmj;
    if (pathName == m_pathName) return m_document->Format();
    return std::nullopt;
}

const std::vector<std::string>& KeptTiledMap::Notes() const {
    static const std::vector<std::string> kNone;
    return m_document ? m_document->Notes() : kNone;
}

std::vector<std::string> KeptTiledMap::Losses(TiledFileFormat format) const {
    return m_document ? m_document->Losses(format) : std::vector<std::string>{};
}

void KeptTiledMap::Write(const MapModel& map, TiledFileFormat format, CArchive& ar) const {
    std::ostringstream out;
    FormatError error;
    if (!m_document || !m_document->Write(map, format, out, error))
        throw std::runtime_error(error.message);
    ar.WriteString(out.str());
}

const char* KeptTiledMap::FormatName(TiledFileFormat format) {
    return format == TiledFileFormat::Tmx ? "TMX" : "TMJ";
}
