#pragma once

#include <pugixml.hpp>

#include <string>

#include "LayerBlockReader.h"
#include "TiledFileRead.h"

// Reads a whole TMX map into elements, finding where each tile layer's cells lie. The parsed
// document stays until the reader goes, for the blocks to fill their cells from.
class TmxFileReader {
public:
    // The bytes are parsed in place and must outlive the reader.
    bool Read(std::string& bytes, TiledFileRead& read, LayerBlockReader& reader);

private:
    pugi::xml_document m_doc;
};
