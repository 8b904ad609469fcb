/*
 * Reads one tile layer of a TMJ map into a TileMap, and writes a TileMap as a TMJ map with one
 * layer and one tileset. Reading goes over the root twice: first for the map's own fields, because
 * the gids must be set up before cells are read, then for the layers. FindLayer and
 * ReadLayerFields call each other down through the groups until a layer matches; ReadLayer then
 * fills the map from its data or its chunks. The parser moves forward over the file's bytes as
 * values are asked for, so each second look needs a rewind or a reset. Problems are told through
 * the block reader, which the shared Reading carries along with the document and the options.
 */
#include "TmjFormat.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "LayerBlockReader.h"
#include "LineIndex.h"
#include "MessageText.h"
#include "TileGeometry.h"
#include "TiledGids.h"
#include "TiledTextWriter.h"
#include "resource.h"

namespace json = simdjson::ondemand;

namespace {

// With both sides at most 4294967295, columns times rows still fits in 64 bits, so the products
// below cannot wrap.
constexpr int64_t kLargestCount = std::numeric_limits<uint32_t>::max();

std::string Text(unsigned id) { return MessageText::Shown(id); }

// What a read works with: the file, the document and where to tell a problem.
struct Reading {
    // All three members are references, so a Reading must not outlive the Read call that made it.
    json::document& doc;
    LayerBlockReader& reader;
    const ReadOptions& options;

    // A document that stops being JSON is told where the parser stands.
    bool NotJson() {
        const char* at = nullptr;
        // The parser may have no place to give, at the end of the document for one; the message
        // then goes out with a null place.
        if (doc.current_location().get(at) != simdjson::SUCCESS) at = nullptr;
        return reader.Fail(Text(IDS_TILED_NOT_JSON), at);
    }
};

// Points into the file's own bytes. Asking for the token does not consume the value, so callers
// take the place first and parse afterwards.
const char* TokenStart(json::value& value) { return value.raw_json_token().data(); }

// Takes whole numbers from least to most, both included; 16.0 and "16" in quotes are refused. On
// failure number may already hold the value that was out of range, so callers must not use it.
bool ReadNumber(json::value value, std::string_view what, int64_t least, int64_t most,
                int64_t& number, Reading& r) {
    const char* at = TokenStart(value);
    if (value.get_int64().get(number) == simdjson::SUCCESS && number >= least && number <= most) {
        return true;
    }
    return r.reader.Fail(MessageText::TiledBadNumber(what, least, most), at);
}

bool ReadString(json::value value, std::string& text, Reading& r) {
    std::string_view view;
    if (value.get_string().get(view) != simdjson::SUCCESS) return r.NotJson();
    // The view lies in the parser's string buffer, so the text is copied out of it.
    text = view;
    return true;
}

// The tileset list: the lowest first gid and the one after it.
bool ReadTilesets(json::value value, TiledGids& gids, Reading& r) {
    json::array tilesets;
    if (value.get_array().get(tilesets) != simdjson::SUCCESS) return r.NotJson();
    std::vector<uint32_t> firstGids;
    for (auto element : tilesets) {
        json::object tileset;
        json::value firstGid;
        int64_t number = 0;
        if (element.get_object().get(tileset) != simdjson::SUCCESS) return r.NotJson();
        // The keys of a JSON object may stand in any order, so the search is the unordered one.
        if (tileset.find_field_unordered("firstgid").get(firstGid) != simdjson::SUCCESS) {
            return r.reader.Fail(MessageText::TiledBadNumber("firstgid", 1, TiledGids::kLargestGid),
                                 nullptr);
        }
        if (!ReadNumber(firstGid, "firstgid", 1, TiledGids::kLargestGid, number, r)) return false;
        firstGids.push_back(static_cast<uint32_t>(number));
    }
    // The list may stand in any order: first gids 257, 1 and 513 give first 1 and next 257. With a
    // single tileset next stays 0, and with none first stays 1.
    uint32_t first = 1;
    uint32_t next = 0;
    if (!firstGids.empty()) {
        first = *std::min_element(firstGids.begin(), firstGids.end());
        for (uint32_t gid : firstGids) {
            // Only gids above the lowest count, so a tileset listed twice with the same first gid
            // is not taken for the next one.
            if (gid > first && (next == 0 || gid < next)) next = gid;
        }
    }
    // Replaces the start value that Read passed to the block reader, so it has to happen before
    // any cell is read.
    gids = TiledGids(first, next, r.options.dropFlips);
    return true;
}

// The map's own fields: its type, its orientation and its tilesets.
bool ReadMapFields(json::object root, TiledGids& gids, Reading& r) {
    // Goes through every field once and skips those it does not name. A type or an orientation is
    // checked only where it is present; a file that leaves them out passes.
    for (auto item : root) {
        json::field field;
        std::string_view key;
        // An error code other than SUCCESS is not zero, so it counts as true in this condition.
        if (std::move(item).get(field) != simdjson::SUCCESS || field.unescaped_key().get(key)) {
            return r.NotJson();
        }
        json::value value = field.value();
        // Taken before ReadString consumes the value, so that a refusal can point at it.
        const char* at = TokenStart(value);
        std::string text;
        if (key == "type") {
            if (!ReadString(value, text, r)) return false;
            if (text != "map") return r.reader.Fail(Text(IDS_TILED_NO_MAP), at);
        } else if (key == "orientation") {
            if (!ReadString(value, text, r)) return false;
            if (text != "orthogonal") {
                return r.reader.Fail(MessageText::TiledNotOrthogonal(text), at);
            }
        } else if (key == "tilesets") {
            if (!ReadTilesets(value, gids, r)) return false;
        }
    }
    return true;
}

// One layer's fields but its data, chunks and sublayers.
struct Layer {
    // The start values stand for keys the layer leaves out: no encoding means a plain array of
    // gids, and a missing width or height means 1.
    std::string type;
    std::string name;
    std::string encoding = "csv";
    std::string compression;
    int64_t width = 1;
    int64_t height = 1;
    // Where the layer begins in the file, for problems that have no closer place.
    const char* at = nullptr;
};

// NotFound lets the search go on to the next layer; Found and Failed both end it at every level.
enum class Search { NotFound, Found, Failed };

// Each group is one more call below, and two more levels of JSON, of which the parser follows
// at most 1024; the levels left over hold the map, the layer and its chunks.
constexpr int kMaxGroupDepth = 400;

// Declared ahead because it and ReadLayerFields call each other.
Search FindLayer(json::array layers, std::optional<TileMap>& map, Reading& r, int depth);

// One layer's fields but its data and chunks. A group's sublayers are searched where they
// stand, so that each layer is gone through once however deep the groups nest.
Search ReadLayerFields(json::object object, Layer& layer, std::optional<TileMap>& map, Reading& r,
                       int depth) {
    // The type or the name may come after the other fields, so all are gathered here and FindLayer
    // decides afterwards whether this is the layer.
    for (auto item : object) {
        json::field field;
        std::string_view key;
        if (std::move(item).get(field) != simdjson::SUCCESS || field.unescaped_key().get(key)) {
            // The comma reports the problem first and then gives Failed as the result.
            return r.NotJson(), Search::Failed;
        }
        json::value value = field.value();
        bool ok = true;
        if (key == "type") {
            ok = ReadString(value, layer.type, r);
        } else if (key == "name") {
            ok = ReadString(value, layer.name, r);
        } else if (key == "encoding") {
            ok = ReadString(value, layer.encoding, r);
        } else if (key == "compression") {
            ok = ReadString(value, layer.compression, r);
        } else if (key == "width") {
            ok = ReadNumber(value, "width", 1, kLargestCount, layer.width, r);
        } else if (key == "height") {
            ok = ReadNumber(value, "height", 1, kLargestCount, layer.height, r);
        } else if (key == "layers") {
            json::array sublayers;
            if (value.get_array().get(sublayers) != simdjson::SUCCESS) {
                return r.NotJson(), Search::Failed;
            }
            // Searched while the parser stands on the group's list. When this finds the layer or
            // fails, the group's remaining fields are left unread.
            const Search found = FindLayer(sublayers, map, r, depth + 1);
            if (found != Search::NotFound) return found;
        }
        if (!ok) return Search::Failed;
    }
    return Search::NotFound;
}

// Called for the chosen layer only, so an odd encoding in another layer does not stop the read.
bool CheckEncoding(Layer& layer, Reading& r) {
    if (layer.encoding != "csv" && layer.encoding != "base64") {
        return r.reader.Fail(MessageText::TiledBadEncoding(layer.encoding), layer.at);
    }
    // Compression applies to base64 alone; clearing it keeps a leftover value on a plain array
    // from being refused below. Base64 with no compression is accepted.
    if (layer.encoding != "base64") layer.compression.clear();
    if (!layer.compression.empty() && layer.compression != "zlib" && layer.compression != "gzip") {
        return r.reader.Fail(MessageText::TiledBadCompression(layer.compression), layer.at);
    }
    return true;
}

// A base64 string as it stands in the file, between its quotes.
std::string_view RawString(json::value& value) {
    // The token may carry white space after the closing quote, so that quote is looked for from
    // the end. The view stays inside the file's bytes, with no copy and no escapes undone.
    std::string_view token = value.raw_json_token();
    const std::size_t close = token.rfind('"');
    // A value that is no string, such as 12, has no quotes and gives an empty view.
    if (token.empty() || close == 0 || close == std::string_view::npos) return token.substr(0, 0);
    return token.substr(1, close - 1);
}

// A layer's or a chunk's data: an array of gids, counted, or a base64 string.
struct Data {
    // The layer's encoding tells which is in use: array and count for plain gids, base64 for a
    // string.
    json::array array;
    std::string_view base64;
    std::size_t count = 0;  // of the array's elements
    const char* at = nullptr;
};

// Takes the data apart once, and says whether it can hold the cells, before any allocation.
bool OpenData(json::value value, const Layer& layer, uint64_t cells, Data& data, Reading& r) {
    // Noted first, because counting or reading the value moves the parser on.
    data.at = TokenStart(value);
    bool fits = false;
    if (layer.encoding == "base64") {
        data.base64 = RawString(value);
        fits = LayerBlockReader::CanFill("base64", layer.compression, data.base64.size(), cells);
    } else {
        // Counting walks the whole array and then puts it back at its start, so that FillFromArray
        // can still go through it.
        if (value.get_array().get(data.array) != simdjson::SUCCESS ||
            data.array.count_elements().get(data.count) != simdjson::SUCCESS) {
            return r.NotJson();
        }
        // The count must match exactly: a layer of 10 by 10 needs 100 elements, and 99 or 101 are
        // refused.
        fits = data.count == cells;
    }
    return fits || r.reader.Fail(MessageText::TiledDataCannotFill(cells), data.at);
}

bool FillFromArray(Data& data, const LayerBlock& block, TileMap& map, Reading& r) {
    // The block reader is told of the block, then gets its gids one by one in file order, and is
    // closed with End, whose answer is the result.
    r.reader.Begin(block, map);
    for (auto item : data.array) {
        json::value element;
        if (item.get(element) != simdjson::SUCCESS) return r.NotJson();
        const char* const place = TokenStart(element);
        uint64_t gid = 0;
        // Negative numbers, fractions and strings fail here. The gid stays 64 bits wide, so one
        // too large for 32 bits reaches Put uncut.
        if (element.get_uint64().get(gid) != simdjson::SUCCESS) {
            return r.reader.Fail(Text(IDS_TILED_BAD_GID), place);
        }
        if (!r.reader.Put(gid, place)) return false;
    }
    return r.reader.End(data.at);
}

bool FillBlock(Data& data, const Layer& layer, const LayerBlock& block, TileMap& map, Reading& r) {
    if (layer.encoding == "base64") {
        return r.reader.ReadBase64(data.base64, layer.compression, true, block, map);
    }
    return FillFromArray(data, block, map, r);
}

std::optional<TileMap> ReadFinite(json::value data, const Layer& layer, Reading& r) {
    // ReadNumber let nothing below 1 through, so the casts to unsigned keep the value.
    const uint64_t columns = static_cast<uint64_t>(layer.width);
    const uint64_t rows = static_cast<uint64_t>(layer.height);
    TileMap map;
    Data opened;
    // The order matters: the size is checked, then the data is measured against it, and only then
    // is memory taken. A small file that claims a huge layer fails before the allocation.
    if (!r.reader.CheckSize(columns, rows, layer.at) ||
        !OpenData(data, layer, columns * rows, opened, r) ||
        !r.reader.Allocate(map, columns, rows, layer.at)) {
        return {};
    }
    // One block at offset 0, 0 that covers the whole map.
    const LayerBlock block{0, 0, map.columns, map.rows, 0, 0};
    if (!FillBlock(opened, layer, block, map, r)) return {};
    return map;
}

struct Chunk {
    // A chunk that leaves out its place lies at 0, 0; one that leaves out a size is one cell wide
    // or high.
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 1;
    int64_t height = 1;
};

// A chunk's place and size, and whether its data can fill it.
bool ReadChunk(json::object object, const Layer& layer, Chunk& chunk, Reading& r) {
    // Places are held to 32 bits so that place plus size stays far from overflow: at most
    // 2147483647 + 4294967295 = 6442450942 in an int64_t.
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    for (auto item : object) {
        json::field field;
        std::string_view key;
        if (std::move(item).get(field) != simdjson::SUCCESS || field.unescaped_key().get(key)) {
            return r.NotJson();
        }
        json::value value = field.value();
        bool ok = true;
        if (key == "x")
            ok = ReadNumber(value, "x", kLeast, kMost, chunk.x, r);
        else if (key == "y")
            ok = ReadNumber(value, "y", kLeast, kMost, chunk.y, r);
        else if (key == "width")
            ok = ReadNumber(value, "width", 1, kLargestCount, chunk.width, r);
        else if (key == "height")
            ok = ReadNumber(value, "height", 1, kLargestCount, chunk.height, r);
        if (!ok) return false;
    }
    const auto width = static_cast<uint64_t>(chunk.width);
    const auto height = static_cast<uint64_t>(chunk.height);
    json::value data;
    // The loop has used up the object, so it is set back to find the data. It could not be
    // measured inside the loop, since the width or height may come after it.
    if (object.reset().error() || object.find_field_unordered("data").get(data)) {
        return r.reader.Fail(Text(IDS_TILED_NO_DATA), layer.at);
    }
    if (!r.reader.CheckSize(width, height, layer.at)) return false;
    // Used for the check alone and then dropped; FillChunk opens the data again on the second
    // pass.
    Data opened;
    return OpenData(data, layer, width * height, opened, r);
}

bool FillChunk(json::object object, const Layer& layer, const LayerBlock& block, TileMap& map,
               Reading& r) {
    json::value value;
    Data data;
    // The object is fresh from the second pass over the array, so it needs no reset first.
    if (object.find_field_unordered("data").get(value)) return r.NotJson();
    if (!OpenData(value, layer, block.Cells(), data, r)) return false;
    return FillBlock(data, layer, block, map, r);
}

// An infinite layer becomes the block that holds all its chunks, empty where none lies.
std::optional<TileMap> ReadInfinite(json::array chunks, const Layer& layer, Reading& r) {
    // Two passes: the first checks the chunks and finds their bounds, the second fills the map.
    // Chunks 16 wide at x -16 and x 16 give left -16 and right 32, so the map has 48 columns and
    // the chunks go to offsets 0 and 32.
    std::vector<Chunk> places;
    // Opposite extremes, so that the first chunk replaces all four.
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = left;
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = right;
    for (auto item : chunks) {
        json::object object;
        Chunk chunk;
        if (item.get_object().get(object) != simdjson::SUCCESS) {
            r.NotJson();
            return {};
        }
        if (!ReadChunk(object, layer, chunk, r)) return {};
        left = std::min(left, chunk.x);
        top = std::min(top, chunk.y);
        // One past the chunk's last column, so that right - left is the width.
        right = std::max(right, chunk.x + chunk.width);
        bottom = std::max(bottom, chunk.y + chunk.height);
        places.push_back(chunk);
    }
    // No chunks at all is an empty layer and not an error; it becomes a map of one empty cell.
    if (places.empty()) return TileMap{1, 1, {kEmptyCell}};
    TileMap map;
    if (!r.reader.Allocate(map, static_cast<uint64_t>(right - left),
                           static_cast<uint64_t>(bottom - top), layer.at) ||
        chunks.reset().error()) {
        return {};
    }
    // Every chunk lies inside the block, now known to fit in a map: its offsets fit too.
    std::size_t index = 0;
    for (auto item : chunks) {
        json::object object;
        if (item.get_object().get(object) != simdjson::SUCCESS) {
            r.NotJson();
            return {};
        }
        // Both passes see the chunks in the same order, so counting along finds each one's place.
        const Chunk& chunk = places[index++];
        // left and top are the smallest places, so neither difference can be negative.
        const LayerBlock block{static_cast<uint32_t>(chunk.x - left),
                               static_cast<uint32_t>(chunk.y - top),
                               static_cast<uint32_t>(chunk.width),
                               static_cast<uint32_t>(chunk.height),
                               chunk.x,
                               chunk.y};
        if (!FillChunk(object, layer, block, map, r)) return {};
    }
    return map;
}

// The chosen layer's cells, from its data or its chunks.
std::optional<TileMap> ReadLayer(json::object object, Layer& layer, Reading& r) {
    if (!CheckEncoding(layer, r)) return {};
    json::value value;
    // ReadLayerFields has gone through the object, which must be set back before its keys can be
    // looked up again.
    if (object.reset().error()) return {};
    // The presence of chunks decides how the layer is read; the map's "infinite" key is not asked.
    if (object.find_field_unordered("chunks").get(value) == simdjson::SUCCESS) {
        json::array chunks;
        if (value.get_array().get(chunks) != simdjson::SUCCESS) {
            r.NotJson();
            return {};
        }
        return ReadInfinite(chunks, layer, r);
    }
    // The failed search for chunks has moved through the object, so it is set back once more.
    if (object.reset().error() || object.find_field_unordered("data").get(value)) {
        r.reader.Fail(Text(IDS_TILED_NO_DATA), layer.at);
        return {};
    }
    return ReadFinite(value, layer, r);
}

// The first tile layer in document order, groups included, with the wanted name (any when
// none is given).
Search FindLayer(json::array layers, std::optional<TileMap>& map, Reading& r, int depth) {
    // The map's own list is depth 0, so lists down to depth 400 are searched and the next one
    // fails, before the nesting can use up the stack.
    if (depth > kMaxGroupDepth) {
        r.reader.Fail(Text(IDS_TILED_GROUPS_TOO_DEEP), nullptr);
        return Search::Failed;
    }
    for (auto item : layers) {
        json::value element;
        json::object object;
        Layer layer;
        if (item.get(element) != simdjson::SUCCESS) return r.NotJson(), Search::Failed;
        layer.at = TokenStart(element);
        if (element.get_object().get(object) != simdjson::SUCCESS) {
            return r.NotJson(), Search::Failed;
        }
        const Search inside = ReadLayerFields(object, layer, map, r, depth);
        // A layer inside a group comes before the group's later siblings, which keeps to document
        // order.
        if (inside != Search::NotFound) return inside;
        // Names are compared exactly. A group's name is not looked at, since its type is not
        // tilelayer.
        if (layer.type == "tilelayer" &&
            (r.options.layer.empty() || layer.name == r.options.layer)) {
            // The first match is final: if it cannot be read the whole search fails, and no later
            // layer of the same name is tried.
            map = ReadLayer(object, layer, r);
            return map ? Search::Found : Search::Failed;
        }
    }
    return Search::NotFound;
}

std::optional<TileMap> ReadDocument(json::document& doc, TiledGids& gids, Reading& r) {
    json::object root;
    const simdjson::error_code opened = doc.get_object().get(root);
    if (opened != simdjson::SUCCESS) {
        // Valid JSON that is no object is no map; anything else is no JSON.
        r.reader.Fail(
            Text(opened == simdjson::INCORRECT_TYPE ? IDS_TILED_NO_MAP : IDS_TILED_NOT_JSON),
            nullptr);
        return {};
    }
    if (!ReadMapFields(root, gids, r)) return {};
    json::array layers;
    // The layers may stand before the tilesets, as they do in what Write puts out, so they wait
    // for a second pass. Rewinding makes the objects taken from the first pass unusable, hence the
    // root is fetched anew.
    if (doc.rewind(), doc.get_object().get(root) != simdjson::SUCCESS ||
                          root.find_field_unordered("layers").get(layers) != simdjson::SUCCESS) {
        r.reader.Fail(Text(IDS_TILED_NO_TILE_LAYER), nullptr);
        return {};
    }
    std::optional<TileMap> map;
    switch (FindLayer(layers, map, r, 0)) {
        case Search::Found:
            return map;
        case Search::Failed:
            return {};
        case Search::NotFound:
            break;
    }
    // With a name given, the message tells which layer was missing; without one, the map has no
    // tile layer at all.
    r.reader.Fail(r.options.layer.empty() ? Text(IDS_TILED_NO_TILE_LAYER)
                                          : MessageText::TiledLayerNotFound(r.options.layer),
                  nullptr);
    return {};
}

}  // namespace

std::optional<TileMap> TmjFormat::Read(std::string& bytes, const ReadOptions& options,
                                       FormatError& error) const {
    // Clears what an earlier call may have left there.
    error = {};
    // The parser reads a little past the end; room for it avoids a copy of the file.
    if (bytes.capacity() - bytes.size() < simdjson::SIMDJSON_PADDING) {
        // This may move the bytes, so it has to come before the view, the line index and the
        // parser take their pointers.
        bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
    }
    const std::string_view file(bytes);
    const LineIndex lines(file);
    // Start values that hold when the map lists no tilesets; ReadTilesets replaces them otherwise.
    TiledGids gids(1, 0, options.dropFlips);
    LayerBlockReader reader(file, lines, gids, error);

    // Declared before the document, which uses the parser's buffers and so must be destroyed
    // first.
    json::parser parser;
    json::document doc;
    // This only indexes the file. Many errors in the JSON show up later, when the values are read,
    // which is why every read below checks for them.
    if (parser.iterate(bytes.data(), bytes.size(), bytes.capacity()).get(doc) !=
        simdjson::SUCCESS) {
        reader.Fail(Text(IDS_TILED_NOT_JSON), nullptr);
        return std::nullopt;
    }
    Reading reading{doc, reader, options};
    return ReadDocument(doc, gids, reading);
}

bool TmjFormat::Write(const TileMap& map, const TilesetInfo* tileset, std::ostream& out,
                      FormatError& error) const {
    // Nothing is written until this agrees. Below, tileset is used without a further check.
    if (!TiledTextWriter::CanWrite(map, tileset, error)) return false;
    const uint32_t columns = TilesPerRow(tileset->imageWidth, tileset->tileWidth);
    // Only whole rows of tiles count: an image 100 high with tiles 16 high has 6 rows, so 8
    // columns give 48 tiles. The product is taken in 64 bits so that it cannot wrap.
    const uint64_t tileCount = uint64_t{columns} * (tileset->imageHeight / tileset->tileHeight);

    // The pieces below form one object whose keys run in alphabetical order, so a new key belongs
    // at its sorted place, with its comma in the neighbouring text.
    TiledTextWriter w(out);
    w.Text("{ \"compressionlevel\":-1,\n \"height\":");
    w.Number(map.rows);
    w.Text(",\n \"infinite\":false,\n \"layers\":[\n        {\n         \"data\":[");
    // The separators stand between gids and between rows, and carry the indent of the next row.
    w.Gids(map, ", ", ",\n            ");
    w.Text("],\n         \"height\":");
    w.Number(map.rows);
    w.Text(
        ",\n         \"id\":1,\n         \"name\":\"Tile Layer 1\",\n"
        "         \"opacity\":1,\n         \"type\":\"tilelayer\",\n"
        "         \"visible\":true,\n         \"width\":");
    w.Number(map.columns);
    // The one layer has id 1, so the next free layer id is 2; the map holds no objects, so the
    // next object id is 1.
    w.Text(
        ",\n         \"x\":0,\n         \"y\":0\n        }],\n"
        " \"nextlayerid\":2,\n \"nextobjectid\":1,\n \"orientation\":\"orthogonal\",\n"
        " \"renderorder\":\"right-down\",\n \"tileheight\":");
    w.Number(tileset->tileHeight);
    w.Text(",\n \"tilesets\":[\n        {\n         \"columns\":");
    w.Number(columns);
    w.Text(",\n         \"firstgid\":1,\n         \"image\":\"");
    // Paths may hold backslashes or quotes, which would break the string if they were not escaped.
    w.JsonEscaped(tileset->imagePath);
    w.Text("\",\n         \"imageheight\":");
    w.Number(tileset->imageHeight);
    w.Text(",\n         \"imagewidth\":");
    w.Number(tileset->imageWidth);
    w.Text(",\n         \"margin\":0,\n         \"name\":\"");
    w.JsonEscaped(TiledTextWriter::TilesetName(tileset->imagePath));
    w.Text("\",\n         \"spacing\":0,\n         \"tilecount\":");
    w.Number(tileCount);
    w.Text(",\n         \"tileheight\":");
    w.Number(tileset->tileHeight);
    w.Text(",\n         \"tilewidth\":");
    w.Number(tileset->tileWidth);
    w.Text("\n        }],\n \"tilewidth\":");
    w.Number(tileset->tileWidth);
    w.Text(",\n \"type\":\"map\",\n \"version\":\"1.10\",\n \"width\":");
    w.Number(map.columns);
    w.Text("\n}\n");
    // The stream is checked once, here at the end, so a failure may leave part of the map written.
    if (w.Flush()) return true;
    error.message = Text(IDS_TILED_WRITE_FAILED);
    return false;
}
