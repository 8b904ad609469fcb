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
#include "resource.h"

namespace {

// In place and without entity or line-end translation, so that every name and text the
// document holds still points at its own bytes of the file and so has a line and column.
// Entities of a DTD are never expanded.
constexpr unsigned kParseOptions = pugi::parse_minimal | pugi::parse_cdata;

constexpr int64_t kLargestCount = std::numeric_limits<uint32_t>::max();

std::string Text(unsigned id) { return MessageText::Shown(id); }

// The value of an attribute with its character references replaced, as XML reads it.
std::string Unescaped(std::string_view raw) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    for (std::size_t at = 0; at < raw.size();) {
        bool replaced = false;
        for (const auto& [name, c] : kNamed) {
            if (raw.compare(at, name.size(), name) == 0) {
                text.push_back(c);
                at += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced && raw.compare(at, 2, "&#") == 0) {
            const bool hex = raw.compare(at, 3, "&#x") == 0;
            const std::size_t digits = at + (hex ? 3 : 2);
            const std::size_t end = raw.find(';', digits);
            uint32_t code = 0;
            const char* first = raw.data() + digits;
            const char* last = end == std::string_view::npos ? first : raw.data() + end;
            const auto [ptr, ec] = std::from_chars(first, last, code, hex ? 16 : 10);
            if (ec == std::errc() && ptr == last && last != first && code <= 0x10FFFF) {
                if (code < 0x80) {
                    text.push_back(static_cast<char>(code));
                } else if (code < 0x800) {
                    text.push_back(static_cast<char>(0xC0 | code >> 6));
                    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else if (code < 0x10000) {
                    text.push_back(static_cast<char>(0xE0 | code >> 12));
                    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
                    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else {
                    text.push_back(static_cast<char>(0xF0 | code >> 18));
                    text.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
                    text.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
                    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                }
                at = end + 1;
                replaced = true;
            }
        }
        if (!replaced) text.push_back(raw[at++]);
    }
    return text;
}

// A whole-number attribute within [least, most]; fallback when it is absent.
bool ReadNumber(pugi::xml_attribute attribute, int64_t least, int64_t most, int64_t fallback,
                int64_t& value, LayerBlockReader& reader) {
    if (!attribute) {
        value = fallback;
        return true;
    }
    const char* first = attribute.value();
    const char* last = first + std::strlen(first);
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last && value >= least && value <= most) return true;
    return reader.Fail(MessageText::TiledBadNumber(attribute.name(), least, most), first);
}

// The lowest first gid of the map's tilesets, and the first gid of the tileset after it.
bool ReadTilesets(pugi::xml_node map, bool dropFlips, TiledGids& gids, LayerBlockReader& reader) {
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
    uint32_t next = 0;
    if (!firstGids.empty()) {
        first = *std::min_element(firstGids.begin(), firstGids.end());
        for (uint32_t gid : firstGids) {
            if (gid > first && (next == 0 || gid < next)) next = gid;
        }
    }
    gids = TiledGids(first, next, dropFlips);
    return true;
}

bool IsNamed(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// The node after this one in document order, inside top, not entering this one's children.
pugi::xml_node NextOutside(pugi::xml_node node, pugi::xml_node top) {
    while (node != top && !node.next_sibling()) node = node.parent();
    return node == top ? pugi::xml_node() : node.next_sibling();
}

// The first tile layer in document order, groups included, with that name (any when empty).
// Walked without recursion: a file may nest groups as deep as it likes.
pugi::xml_node FindLayer(pugi::xml_node map, const std::string& name) {
    pugi::xml_node node = map.first_child();
    while (node) {
        if (IsNamed(node, "layer") &&
            (name.empty() || Unescaped(node.attribute("name").value()) == name)) {
            return node;
        }
        node = IsNamed(node, "group") && node.first_child() ? node.first_child()
                                                            : NextOutside(node, map);
    }
    return {};
}

// The text of data or of a chunk; where there is none, an empty view at the element.
std::string_view TextOf(pugi::xml_node holder) {
    const char* text = holder.text().get();
    if (*text == '\0') return std::string_view(holder.name(), 0);
    return std::string_view(text, std::strlen(text));
}

std::size_t CountTiles(pugi::xml_node holder) {
    std::size_t count = 0;
    for (pugi::xml_node tile : holder.children("tile")) {
        (void)tile;
        ++count;
    }
    return count;
}

struct Encoding {
    std::string_view encoding;
    std::string_view compression;
};

bool CheckEncoding(pugi::xml_node data, Encoding& chosen, LayerBlockReader& reader) {
    chosen.encoding = data.attribute("encoding").value();
    chosen.compression = data.attribute("compression").value();
    if (chosen.encoding != "csv" && chosen.encoding != "base64" && !chosen.encoding.empty()) {
        return reader.Fail(MessageText::TiledBadEncoding(chosen.encoding),
                           data.attribute("encoding").value());
    }
    if (chosen.encoding != "base64") chosen.compression = {};
    if (chosen.compression != "zlib" && chosen.compression != "gzip" &&
        !chosen.compression.empty()) {
        return reader.Fail(MessageText::TiledBadCompression(chosen.compression),
                           data.attribute("compression").value());
    }
    return true;
}

bool CanFill(pugi::xml_node holder, const Encoding& encoding, uint64_t cells,
             LayerBlockReader& reader) {
    const bool fits = encoding.encoding.empty()
                          ? CountTiles(holder) == cells
                          : LayerBlockReader::CanFill(encoding.encoding, encoding.compression,
                                                      TextOf(holder).size(), cells);
    if (fits) return true;
    return reader.Fail(MessageText::TiledDataCannotFill(cells), holder.name());
}

bool ReadTiles(pugi::xml_node holder, const LayerBlock& block, TileMap& map,
               LayerBlockReader& reader) {
    reader.Begin(block, map);
    for (pugi::xml_node tile : holder.children("tile")) {
        int64_t gid = 0;
        if (!ReadNumber(tile.attribute("gid"), 0, kLargestCount, 0, gid, reader) ||
            !reader.Put(static_cast<uint64_t>(gid), tile.name())) {
            return false;
        }
    }
    return reader.End(holder.name());
}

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
    int64_t mapColumns = 0;
    int64_t mapRows = 0;
    int64_t columns = 0;
    int64_t rows = 0;
    if (!ReadNumber(map.attribute("width"), 1, kLargestCount, 1, mapColumns, reader) ||
        !ReadNumber(map.attribute("height"), 1, kLargestCount, 1, mapRows, reader) ||
        !ReadNumber(layer.attribute("width"), 1, kLargestCount, mapColumns, columns, reader) ||
        !ReadNumber(layer.attribute("height"), 1, kLargestCount, mapRows, rows, reader)) {
        return std::nullopt;
    }
    const auto width = static_cast<uint64_t>(columns);
    const auto height = static_cast<uint64_t>(rows);
    TileMap result;
    if (!reader.CheckSize(width, height, layer.name()) ||
        !CanFill(data, encoding, width * height, reader) ||
        !reader.Allocate(result, width, height, layer.name())) {
        return std::nullopt;
    }
    const LayerBlock block{0, 0, result.columns, result.rows, 0, 0};
    if (!FillBlock(data, encoding, block, result, reader)) return std::nullopt;
    return result;
}

struct Chunk {
    pugi::xml_node node;
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;
};

bool ReadChunk(pugi::xml_node node, const Encoding& encoding, Chunk& chunk,
               LayerBlockReader& reader) {
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    chunk.node = node;
    if (!ReadNumber(node.attribute("x"), kLeast, kMost, 0, chunk.x, reader) ||
        !ReadNumber(node.attribute("y"), kLeast, kMost, 0, chunk.y, reader) ||
        !ReadNumber(node.attribute("width"), 1, kLargestCount, 1, chunk.width, reader) ||
        !ReadNumber(node.attribute("height"), 1, kLargestCount, 1, chunk.height, reader)) {
        return false;
    }
    const auto width = static_cast<uint64_t>(chunk.width);
    const auto height = static_cast<uint64_t>(chunk.height);
    return reader.CheckSize(width, height, node.name()) &&
           CanFill(node, encoding, width * height, reader);
}

// An infinite layer becomes the block that holds all its chunks, empty where none lies.
std::optional<TileMap> ReadInfinite(pugi::xml_node data, const Encoding& encoding,
                                    LayerBlockReader& reader) {
    std::vector<Chunk> chunks;
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = left;
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = right;
    for (pugi::xml_node node : data.children("chunk")) {
        Chunk chunk;
        if (!ReadChunk(node, encoding, chunk, reader)) return std::nullopt;
        left = std::min(left, chunk.x);
        top = std::min(top, chunk.y);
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

TileMap OneEmptyCell() { return TileMap{1, 1, {kEmptyCell}}; }

}  // namespace

std::optional<TileMap> TmxFormat::Read(std::string& bytes, const ReadOptions& options,
                                       FormatError& error) const {
    error = {};
    const std::string_view file(bytes);
    const LineIndex lines(file);
    TiledGids gids(1, 0, options.dropFlips);
    LayerBlockReader reader(file, lines, gids, error);

    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        reader.Fail(Text(IDS_TILED_NOT_XML), file.data() + parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node map = doc.child("map");
    if (!map) {
        reader.Fail(Text(IDS_TILED_NO_MAP), nullptr);
        return std::nullopt;
    }
    const pugi::xml_attribute orientation = map.attribute("orientation");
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
    if (data.child("chunk")) return ReadInfinite(data, encoding, reader);
    if (std::strcmp(map.attribute("infinite").value(), "1") == 0) return OneEmptyCell();
    return ReadFinite(map, layer, data, encoding, reader);
}

bool TmxFormat::Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
                      FormatError& error) const {
    if (!TiledTextWriter::CanWrite(map, tileset, error)) return false;
    const uint32_t columns = TilesPerRow(tileset->imageWidth, tileset->tileWidth);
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
    w.Text(
        "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
        " <tileset firstgid=\"1\" name=\"");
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
    w.Gids(map, ",", ",\n");
    w.Text("\n</data>\n </layer>\n</map>\n");
    if (w.Flush()) return true;
    error.message = Text(IDS_TILED_WRITE_FAILED);
    return false;
}
