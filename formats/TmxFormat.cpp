/*
 * Reads one orthogonal tile layer of a TMX file into a TileMap, and writes a TileMap as a TMX file
 * with one tileset and one CSV layer. Reading parses the bytes in place, works out the gid range
 * from the tilesets, finds the wanted layer and checks its encoding, and only then allocates and
 * fills cells, either as one block or chunk by chunk. The line index, the block reader and the
 * document all refer to the same bytes, so a failure at any step can point at its place in the
 * file. Each step reports its own failure through the reader, and the callers just return empty.
 */
#include "TmxFormat.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "LayerBlockReader.h"
#include "LineIndex.h"
#include "MessageText.h"
#include "TileGeometry.h"
#include "TiledGids.h"
#include "TiledTextWriter.h"
#include "TmxNodes.h"
#include "resource.h"

using namespace TmxNodes;

namespace {

// In place and without entity or line-end translation, so that every name and text the
// document holds still points at its own bytes of the file and so has a line and column.
// Entities of a DTD are never expanded.
constexpr unsigned kParseOptions = pugi::parse_minimal | pugi::parse_cdata;

std::string Text(unsigned id) { return MessageText::Shown(id); }

// The lowest first gid of the map's tilesets, and the first gid of the tileset after it.
bool ReadTilesets(pugi::xml_node map, bool dropFlips, TiledGids& gids, LayerBlockReader& reader) {
    // Tilesets may come in any order, so all first gids are gathered before choosing.
    std::vector<uint32_t> firstGids;
    for (pugi::xml_node tileset : map.children("tileset")) {
        int64_t firstGid = 0;
        if (!ReadNumber(tileset.attribute("firstgid"), 1, TiledGids::kLargestGid, 1, firstGid,
                        reader)) {
            return false;
        }
        firstGids.push_back(static_cast<uint32_t>(firstGid));
    }
    uint32_t first = 1;
    // Zero means that no tileset follows, which is free to use because gids start at 1.
    uint32_t next = 0;
    if (!firstGids.empty()) {
        first = *std::min_element(firstGids.begin(), firstGids.end());
        for (uint32_t gid : firstGids) {
            // Strictly greater, so a repeat of the lowest gid is not taken for the next tileset.
            // First gids 257, 1 and 101 give first 1 and next 101.
            if (gid > first && (next == 0 || gid < next)) next = gid;
        }
    }
    gids = TiledGids(first, next, dropFlips);
    return true;
}

// The node after this one in document order, inside top, not entering this one's children.
pugi::xml_node NextOutside(pugi::xml_node node, pugi::xml_node top) {
    while (node != top && !node.next_sibling()) node = node.parent();
    // Having climbed back to top means nothing is left; the null node ends the caller's loop.
    return node == top ? pugi::xml_node() : node.next_sibling();
}

// The first tile layer in document order, groups included, with that name (any when empty).
// Walked without recursion: a file may nest groups as deep as it likes.
pugi::xml_node FindLayer(pugi::xml_node map, const std::string& name) {
    pugi::xml_node node = map.first_child();
    while (node) {
        // The stored name still has its entities, so it is translated before comparing: a layer
        // asked for as A&B is written A&amp;B in the file.
        if (IsNamed(node, "layer") &&
            (name.empty() || Unescaped(node.attribute("name").value()) == name)) {
            return node;
        }
        // Only groups are entered. An empty group has no first child and is stepped over like any
        // other node.
        node = IsNamed(node, "group") && node.first_child() ? node.first_child()
                                                            : NextOutside(node, map);
    }
    return {};
}

// The holder is the data element for a finite layer and a chunk for an infinite one. CheckEncoding
// has run before, so what is neither csv nor base64 is taken as tile elements.
bool FillBlock(pugi::xml_node holder, const Encoding& encoding, const LayerBlock& block,
               TileMap& map, LayerBlockReader& reader) {
    if (encoding.encoding == "csv") return reader.ReadCsv(TextOf(holder), block, map);
    if (encoding.encoding == "base64") {
        return reader.ReadBase64(TextOf(holder), encoding.compression, false, block, map);
    }
    return ReadTiles(holder, block, map, reader);
}

std::optional<TileMap> ReadFinite(pugi::xml_node map, pugi::xml_node layer, pugi::xml_node data,
                                  const Encoding& encoding, LayerBlockReader& reader) {
    uint64_t width = 0;
    uint64_t height = 0;
    TileMap result;
    // Each step needs the one before: the size is read, then the data is checked against that many
    // cells, and only then is memory taken.
    if (!ReadLayerSize(map, layer, width, height, reader) ||
        !CanFill(data, encoding, width * height, reader) ||
        !reader.Allocate(result, width, height, layer.name())) {
        return std::nullopt;
    }
    const LayerBlock block{0, 0, result.columns, result.rows, 0, 0};
    if (!FillBlock(data, encoding, block, result, reader)) return std::nullopt;
    return result;
}

// An infinite layer becomes the block that holds all its chunks, empty where none lies.
std::optional<TileMap> ReadInfinite(pugi::xml_node data, const Encoding& encoding,
                                    LayerBlockReader& reader) {
    // Two passes are needed, because a chunk's offset in the result is known only once the
    // leftmost and topmost chunks are.
    std::vector<Chunk> chunks;
    // The bounds start at the wrong ends so that the first chunk sets all four. The caller makes
    // sure there is at least one; without it the subtractions below would overflow.
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = left;
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = right;
    for (pugi::xml_node node : data.children("chunk")) {
        Chunk chunk;
        if (!ReadChunk(node, encoding, chunk, reader)) return std::nullopt;
        left = std::min(left, chunk.x);
        top = std::min(top, chunk.y);
        // Right and bottom are one past the last cell. Chunks 16 wide at x -16 and x 16 give left
        // -16 and right 32, so 48 columns, of which the middle 16 stay empty.
        right = std::max(right, chunk.x + chunk.width);
        bottom = std::max(bottom, chunk.y + chunk.height);
        chunks.push_back(chunk);
    }
    TileMap result;
    if (!reader.Allocate(result, static_cast<uint64_t>(right - left),
                         static_cast<uint64_t>(bottom - top), data.name())) {
        return std::nullopt;
    }
    // Every chunk lies inside the block, now known to fit in a map: its offsets fit too.
    for (const Chunk& chunk : chunks) {
        // The first pair is the place in the result, the last pair the place in the map. In the
        // example above, the chunk at x 16 goes to column 32.
        const LayerBlock block{static_cast<uint32_t>(chunk.x - left),
                               static_cast<uint32_t>(chunk.y - top),
                               static_cast<uint32_t>(chunk.width),
                               static_cast<uint32_t>(chunk.height),
                               chunk.x,
                               chunk.y};
        if (!FillBlock(chunk.node, encoding, block, result, reader)) return std::nullopt;
    }
    return result;
}

// Stands for an infinite layer without chunks, which has no bounds to take a size from.
TileMap OneEmptyCell() { return TileMap{1, 1, {kEmptyCell}}; }

}  // namespace

std::optional<TileMap> TmxFormat::Read(std::string& bytes, const ReadOptions& options,
                                       FormatError& error) const {
    error = {};
    const std::string_view file(bytes);
    // Must be built before parsing: pugixml ends names and values with zero bytes in the buffer,
    // which can overwrite the line end after a tag name.
    const LineIndex lines(file);
    // A stand-by value, as the reader needs the object now; ReadTilesets replaces it before any
    // cell is read.
    TiledGids gids(1, 0, options.dropFlips);
    LayerBlockReader reader(file, lines, gids, error);

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        // The view still covers the parsed buffer, so the parser's offset gives the place of the
        // error.
        reader.Fail(Text(IDS_TILED_NOT_XML), file.data() + parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node map = doc.child("map");
    if (!map) {
        reader.Fail(Text(IDS_TILED_NO_MAP), nullptr);
        return std::nullopt;
    }
    const pugi::xml_attribute orientation = map.attribute("orientation");
    // A missing orientation counts as orthogonal.
    if (orientation && std::strcmp(orientation.value(), "orthogonal") != 0) {
        reader.Fail(MessageText::TiledNotOrthogonal(orientation.value()), orientation.value());
        return std::nullopt;
    }
    if (!ReadTilesets(map, options.dropFlips, gids, reader)) return std::nullopt;

    const pugi::xml_node layer = FindLayer(map, options.layer);
    if (!layer) {
        reader.Fail(options.layer.empty() ? Text(IDS_TILED_NO_TILE_LAYER)
                                          : MessageText::TiledLayerNotFound(options.layer),
                    nullptr);
        return std::nullopt;
    }
    const pugi::xml_node data = layer.child("data");
    if (!data) {
        reader.Fail(Text(IDS_TILED_NO_DATA), layer.name());
        return std::nullopt;
    }
    Encoding encoding;
    if (!CheckEncoding(data, encoding, reader)) return std::nullopt;
    // Chunks are looked for first, even if the map does not call itself infinite. The finite path
    // would ask for cells directly inside data.
    if (data.child("chunk")) return ReadInfinite(data, encoding, reader);
    if (std::strcmp(map.attribute("infinite").value(), "1") == 0) return OneEmptyCell();
    return ReadFinite(map, layer, data, encoding, reader);
}

bool TmxFormat::Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
                      FormatError& error) const {
    // Has to come first: the lines below dereference the tileset and divide by its tile height.
    if (!TiledTextWriter::CanWrite(map, tileset, error)) return false;
    const uint32_t columns = TilesPerRow(tileset->imageWidth, tileset->tileWidth);
    // Whole rows only, so pixels left at the bottom do not count: 8 columns and an image 100 high
    // with tiles 32 high give 3 rows and 24 tiles. Widened before multiplying so that the product
    // does not wrap at 32 bits.
    const uint64_t tileCount = uint64_t{columns} * (tileset->imageHeight / tileset->tileHeight);

    TiledTextWriter w(out);
    w.Text(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"");
    w.Number(map.columns);
    w.Text("\" height=\"");
    w.Number(map.rows);
    w.Text("\" tilewidth=\"");
    w.Number(tileset->tileWidth);
    w.Text("\" tileheight=\"");
    w.Number(tileset->tileHeight);
    // The next ids are the first unused ones: the only layer takes id 1, and there are no objects.
    w.Text(
        "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
        " <tileset firstgid=\"1\" name=\"");
    // The name and the path below are free text and may hold quotes or ampersands, which would
    // break the attribute unescaped.
    w.XmlEscaped(TiledTextWriter::TilesetName(tileset->imagePath));
    w.Text("\" tilewidth=\"");
    w.Number(tileset->tileWidth);
    w.Text("\" tileheight=\"");
    w.Number(tileset->tileHeight);
    w.Text("\" tilecount=\"");
    w.Number(tileCount);
    w.Text("\" columns=\"");
    w.Number(columns);
    w.Text("\">\n  <image source=\"");
    w.XmlEscaped(tileset->imagePath);
    w.Text("\" width=\"");
    w.Number(tileset->imageWidth);
    w.Text("\" height=\"");
    w.Number(tileset->imageHeight);
    w.Text("\"/>\n </tileset>\n <layer id=\"1\" name=\"Tile Layer 1\" width=\"");
    w.Number(map.columns);
    w.Text("\" height=\"");
    w.Number(map.rows);
    w.Text("\">\n  <data encoding=\"csv\">\n");
    // The second separator puts a comma and a line end between rows; the text after it supplies
    // the line end of the last row.
    w.Gids(map, ",", ",\n");
    w.Text("\n</data>\n </layer>\n</map>\n");
    // The writes above are not checked one by one; a failed stream shows here.
    if (w.Flush()) return true;
    error.message = Text(IDS_TILED_WRITE_FAILED);
    return false;
}
