#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "LayerBlockReader.h"

// What the TMX readers share: the attributes and the layer data of a document parsed in place,
// without entity or line-end translation, so that every name and text the document holds still
// points at its own bytes of the file and so has a line and column.
namespace TmxNodes {

constexpr int64_t kLargestCount = std::numeric_limits<uint32_t>::max();

// The value of an attribute with its character references replaced, as XML reads it.
std::string Unescaped(std::string_view raw);

// A whole-number attribute within [least, most]; fallback when it is absent.
bool ReadNumber(pugi::xml_attribute attribute, int64_t least, int64_t most, int64_t fallback,
                int64_t& value, LayerBlockReader& reader);

bool IsNamed(pugi::xml_node node, const char* name);

// A finite layer's size, the map's where the layer gives none; checked to fit in a map.
bool ReadLayerSize(pugi::xml_node map, pugi::xml_node layer, uint64_t& columns, uint64_t& rows,
                   LayerBlockReader& reader);

// The text of data or of a chunk; where there is none, an empty view at the element.
std::string_view TextOf(pugi::xml_node holder);

struct Encoding {
    std::string_view encoding;
    std::string_view compression;
};

bool CheckEncoding(pugi::xml_node data, Encoding& chosen, LayerBlockReader& reader);

// Whether the data can give that many cells at all, asked before they are allocated.
bool CanFill(pugi::xml_node holder, const Encoding& encoding, uint64_t cells,
             LayerBlockReader& reader);

struct Chunk {
    pugi::xml_node node;
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// A chunk's place and size, each checked, and whether its data can fill it.
bool ReadChunk(pugi::xml_node node, const Encoding& encoding, Chunk& chunk,
               LayerBlockReader& reader);

// The block's cells from the holder's data, into a TileMap or a CellGrid.
template <class Target>
bool ReadTiles(pugi::xml_node holder, const LayerBlock& block, Target& target,
               LayerBlockReader& reader) {
    reader.Begin(block, target);
    for (pugi::xml_node tile : holder.children("tile")) {
        int64_t gid = 0;
        if (!ReadNumber(tile.attribute("gid"), 0, kLargestCount, 0, gid, reader) ||
            !reader.Put(static_cast<uint64_t>(gid), tile.name())) {
            return false;
        }
    }
    return reader.End(holder.name());
}

template <class Target>
bool FillBlock(pugi::xml_node holder, const Encoding& encoding, const LayerBlock& block,
               Target& target, LayerBlockReader& reader) {
    if (encoding.encoding == "csv") return reader.ReadCsv(TextOf(holder), block, target);
    if (encoding.encoding == "base64") {
        return reader.ReadBase64(TextOf(holder), encoding.compression, false, block, target);
    }
    return ReadTiles(holder, block, target, reader);
}

}  // namespace TmxNodes
