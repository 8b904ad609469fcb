/*
 * Tells a map file's format from its first bytes and builds the element tree for a map that has no
 * file. Reading is handed to TiledDocumentReader, and writing and the list of losses to
 * TiledDocumentWriter, so the document mainly holds the kept state that the one fills and the
 * other takes.
 */
#include "TiledDocument.h"

#include <iterator>
#include <utility>

#include "TiledDocumentReader.h"
#include "TiledDocumentWriter.h"

std::optional<TiledFileFormat> TiledDocument::FormatOf(std::string_view bytes) {
    // A UTF-8 byte order mark is dropped from the local view alone; the caller's bytes still start
    // with it.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    // Bytes that are empty or all white space match neither format.
    if (start == std::string_view::npos) return std::nullopt;
    if (bytes[start] == '<') return TiledFileFormat::Tmx;
    if (bytes[start] == '{') return TiledFileFormat::Tmj;
    return std::nullopt;
}

std::optional<TiledDocument> TiledDocument::Read(std::string& bytes, const std::string& folder,
                                                 MapModel& model, FormatError& error) {
    return TiledDocumentReader::Read(bytes, folder, model, error);
}

// The map's attributes in the order Tiled writes them; the writer fills in the sizes.
TiledDocument TiledDocument::Fresh(TiledFileFormat format) {
    TiledDocument document;
    document.m_format = format;
    const std::pair<const char*, TiledValueKind> attributes[] = {
        {"version", TiledValueKind::String},     {"orientation", TiledValueKind::String},
        {"renderorder", TiledValueKind::String}, {"width", TiledValueKind::Number},
        {"height", TiledValueKind::Number},      {"tilewidth", TiledValueKind::Number},
        {"tileheight", TiledValueKind::Number},  {"infinite", TiledValueKind::Bool},
        {"nextlayerid", TiledValueKind::Number}, {"nextobjectid", TiledValueKind::Number}};
    // Paired with attributes by index, so the two arrays must change together: the loop runs over
    // attributes and would read past the end of a shorter list of values.
    const char* const values[] = {"1.10", "orthogonal", "right-down", "0", "0",
                                  "0",    "0",          "false",      "1", "1"};
    for (std::size_t i = 0; i < std::size(attributes); ++i)
        document.m_map.Set(attributes[i].first, values[i], attributes[i].second);
    return document;
}

bool TiledDocument::IsTiledOrientation(std::string_view orientation) {
    return orientation == "orthogonal" || orientation == "isometric" ||
           orientation == "staggered" || orientation == "hexagonal";
}

std::string_view TiledDocument::Orientation() const {
    return Map().Value("orientation", "orthogonal");
}

std::vector<std::string> TiledDocument::Losses(TiledFileFormat format) const {
    return TiledDocumentWriter::Losses(*this, format);
}

bool TiledDocument::Write(const MapModel& model, TiledFileFormat format, std::ostream& out,
                          FormatError& error, const MovedPaths& moved) const {
    return TiledDocumentWriter::Write(*this, model, format, out, error, moved);
}
