#include "TiledDocument.h"

#include "TiledDocumentReader.h"
#include "TiledDocumentWriter.h"

std::optional<TiledFileFormat> TiledDocument::FormatOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return std::nullopt;
    if (bytes[start] == '<') return TiledFileFormat::Tmx;
    if (bytes[start] == '{') return TiledFileFormat::Tmj;
    return std::nullopt;
}

std::optional<TiledDocument> TiledDocument::Read(std::string& bytes, const std::string& folder,
                                                 MapModel& model, FormatError& error) {
    return TiledDocumentReader::Read(bytes, folder, model, error);
}

std::vector<std::string> TiledDocument::Losses(TiledFileFormat format) const {
    return TiledDocumentWriter::Losses(*this, format);
}

bool TiledDocument::Write(const MapModel& model, TiledFileFormat format, std::ostream& out,
                          FormatError& error) const {
    return TiledDocumentWriter::Write(*this, model, format, out, error);
}
