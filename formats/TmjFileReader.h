#pragma once

#include <string>

#include "LayerBlockReader.h"
#include "TiledFileRead.h"

// Reads a whole TMJ map into elements shaped as TMX shapes them, finding where each tile
// layer's cells lie: every block fills from the file's bytes, after the parse.
class TmjFileReader {
public:
    // The bytes must have room for the parser's padding and outlive the blocks.
    static bool Read(std::string& bytes, TiledFileRead& read, LayerBlockReader& reader);
};
