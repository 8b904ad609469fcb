/*
 * Walks a Tiled JSON map with simdjson's on-demand parser and builds the element tree its XML form
 * would have, plus a source for each tile layer's cells. Field sends each value by its JSON type
 * to Array, Scalar or Object, and nested objects come back to Field. Cell data is not decoded
 * during the walk: it stays as views into the caller's bytes, and each block carries a fill
 * function for later, so the bytes and the reader must outlive the blocks. A failed step returns
 * false up the whole chain once the reader has been told why.
 */
#include "TmjFileReader.h"
#include "TiledDocument.h"

#include <simdjson.h>

#include <charconv>
#include <limits>
#include <utility>

#include "MessageText.h"
#include "TiledJsonShape.h"
#include "TiledTextWriter.h"
#include "resource.h"

namespace json = simdjson::ondemand;

namespace {

// The top of 32 bits, so that a width or height that passed the check survives the cast in
// AddBlock unchanged.
constexpr int64_t kLargestCount = std::numeric_limits<uint32_t>::max();

std::string Text(unsigned id) { return MessageText::Shown(id); }

std::string_view Trimmed(std::string_view token) {
    // simdjson's raw tokens reach up to the next token, so 12 followed by a blank and a comma
    // arrives with the blank.
    while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' ||
                              token.back() == '\t')) {
        token.remove_suffix(1);
    }
    return token;
}

std::string_view MemberType(const TiledAttribute& value) {
    if (value.kind == TiledValueKind::Bool) return "bool";
    if (value.kind != TiledValueKind::Number) return {};
    // The spelling decides: 10 is an int, while 10.0 and 1e3 are floats although their values are
    // whole.
    return value.value.find_first_of(".eE") == std::string::npos ? "int" : "float";
}

// A base64 string as it stands in the file, between its quotes.
std::string_view RawString(std::string_view token) {
    token = Trimmed(token);
    if (token.size() < 2) return token.substr(0, 0);
    return token.substr(1, token.size() - 2);
}

// The data of a layer or a chunk: an array of gids or a base64 string, as the file holds it.
struct Data {
    // A view into the file's bytes, without quotes or brackets; it is decoded only when the block
    // is filled.
    std::string_view text;
    bool isArray = false;
    const char* at = nullptr;
};

// The fields of a tile layer or chunk that say where its cells lie.
struct Cells {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 1;
    int64_t height = 1;
    // A layer that names no encoding holds its gids as a plain array, which counts as csv.
    std::string encoding = "csv";
    std::string compression;
    bool hasData = false;
    Data data;
    // Each chunk with its place in the file for messages. Only position, size and data are set in
    // it; encoding and compression come from the layer.
    std::vector<std::pair<Cells, const char*>> chunks;
    bool hasChunks = false;
};

// Calls take(key, value) for each field in order; false when the JSON breaks or take says so.
template <class Take>
bool EachField(json::object object, bool& broken, Take take) {
    // broken keeps two kinds of failure apart: the JSON itself gave way and nobody has reported it
    // yet, or take returned false after its own reason was reported. Callers add NotJson for the
    // first alone, so that a precise message is not replaced.
    for (auto item : object) {
        json::field field;
        std::string_view key;
        if (std::move(item).get(field) != simdjson::SUCCESS || field.unescaped_key().get(key)) {
            broken = true;
            return false;
        }
        if (!take(std::string(key), field.value())) return false;
    }
    return true;
}

// One pass over one document. On-demand values are meant to be read once and in file order, so a
// value's place is taken before the value is consumed, and what depends on several keys waits in
// Cells until the object ends.
class Walk {
public:
    Walk(json::document& doc, TiledFileRead& read, LayerBlockReader& reader)
        : m_doc(doc), m_read(read), m_reader(reader) {}

    bool Map(json::object root);

private:
    bool NotJson();
    // at: where the object stands, told for its tile layer's problems.
    bool Object(json::object object, TiledElement& element, int depth, const char* at = nullptr);
    bool Layer(json::object object, TiledElement& element, int depth, const char* at);
    bool Field(std::string_view key, json::value value, TiledElement& element, Cells& cells,
               int depth);
    bool Scalar(std::string_view key, json::value value, TiledElement& element, Cells& cells);
    bool ScalarOf(json::value value, TiledAttribute& attribute);
    bool Array(std::string_view key, json::value value, TiledElement& element, Cells& cells,
               int depth);
    bool Items(json::array array, TiledElement& holder, std::string_view item, int depth);
    bool Points(json::array array, TiledElement& element, std::string_view name);
    bool ClassValue(json::object object, TiledElement& property, int depth);
    bool ReadData(json::value value, Data& data);
    bool Number(json::value value, std::string_view what, int64_t least, int64_t most,
                int64_t& number);
    bool Chunk(json::value value, Cells& layer);
    bool TileLayer(const Cells& cells, TiledElement& element, const char* at);
    bool AddBlock(const Cells& cells, const Data& data, TiledLayerSource& source, int64_t x,
                  int64_t y, const char* at);

    json::document& m_doc;
    TiledFileRead& m_read;
    LayerBlockReader& m_reader;
};

bool Walk::NotJson() {
    const char* at = nullptr;
    if (m_doc.current_location().get(at) != simdjson::SUCCESS) at = nullptr;
    return m_reader.Fail(Text(IDS_TILED_NOT_JSON), at);
}

bool Walk::Map(json::object root) {
    bool sawLayers = false;
    bool broken = false;
    const bool read = EachField(root, broken, [&](const std::string& name, json::value value) {
        const char* at = value.raw_json_token().data();
        // Field asks for a Cells, yet the map element has no cells of its own, so nothing is put
        // in it.
        Cells unused;
        if (name == "type" || name == "orientation") {
            std::string_view text;
            if (value.get_string().get(text) != simdjson::SUCCESS) return NotJson();
            if (name == "type" && text != "map") return m_reader.Fail(Text(IDS_TILED_NO_MAP), at);
            if (name == "orientation" && !TiledDocument::IsTiledOrientation(text))
                return m_reader.Fail(MessageText::TiledOrientationUnknown(text), at);
            if (name == "orientation")
                m_read.map.Set(name, std::string(text), TiledValueKind::String);
            return true;
        }
        sawLayers = sawLayers || name == "layers";
        return Field(name, value, m_read.map, unused, 0);
    });
    if (!read) return broken ? NotJson() : false;
    // This can be told only after the whole walk, as the keys of a JSON object come in no fixed
    // order.
    if (!sawLayers) return m_reader.Fail(Text(IDS_TILED_NO_TILE_LAYER), nullptr);
    return true;
}

bool Walk::Object(json::object object, TiledElement& element, int depth, const char* at) {
    // Groups, object fields and array items all recurse through here, so the limit keeps a deeply
    // nested file from exhausting the stack.
    if (depth > kMaxTiledDepth) return m_reader.Fail(Text(IDS_TILED_GROUPS_TOO_DEEP), nullptr);
    Cells cells;
    bool broken = false;
    if (!EachField(object, broken, [&](const std::string& name, json::value value) {
            if (at == nullptr) at = value.raw_json_token().data();
            return Field(name, value, element, cells, depth);
        })) {
        return broken ? NotJson() : false;
    }
    // Only now are encoding, compression, size and data all known, since JSON may give them in any
    // order.
    if (element.Is("layer")) return TileLayer(cells, element, at);
    return true;
}

// The layer's type names its element, which tells how its other fields read.
bool Walk::Layer(json::object object, TiledElement& element, int depth, const char* at) {
    json::value type;
    std::string_view text;
    if (object.find_field_unordered("type").get(type) != simdjson::SUCCESS ||
        type.get_string().get(text) != simdjson::SUCCESS) {
        return m_reader.Fail(Text(IDS_TILED_NO_MAP), at);
    }
    // The name has to be set before the other fields are read: Scalar and Array ask for it to tell
    // a tile layer's data from other keys.
    element.name = TiledJsonShape::LayerElement(text);
    // Finding type has moved past the fields before it; without the reset Object would miss them.
    if (object.reset().error()) return NotJson();
    return Object(object, element, depth, at);
}

bool Walk::Field(std::string_view key, json::value value, TiledElement& element, Cells& cells,
                 int depth) {
    json::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return NotJson();
    if (type == json::json_type::array) return Array(key, value, element, cells, depth);
    if (type != json::json_type::object) return Scalar(key, value, element, cells);
    json::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS) return NotJson();
    // Inside a property the object is the value of a class. It keeps the property's depth here,
    // and ClassValue counts the classes nested in it.
    if (element.Is("property") && key == "value") return ClassValue(object, element, depth);
    // Any other object is a child element of its key's name: a tile's object group, an
    // object's text, a tileset's tile offset or grid, the map's editor settings.
    return Object(object, element.Add(std::string(key)), depth + 1);
}

bool Walk::ScalarOf(json::value value, TiledAttribute& attribute) {
    json::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return NotJson();
    switch (type) {
        case json::json_type::string: {
            std::string_view text;
            if (value.get_string().get(text) != simdjson::SUCCESS) return NotJson();
            attribute.value = text;
            attribute.kind = TiledValueKind::String;
            return true;
        }
        case json::json_type::number:
            // The number is kept as written, so 1.50 does not become 1.5 and a long integer loses
            // no digits.
            attribute.value = Trimmed(value.raw_json_token());
            attribute.kind = TiledValueKind::Number;
            // The parser finds a number's end at the next comma, bracket or brace; what it kept
            // must be a number as JSON writes it, or a write of it would be no number either.
            return TiledTextWriter::IsJsonNumber(attribute.value) || NotJson();
        case json::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag) != simdjson::SUCCESS) return NotJson();
            attribute.value = flag ? "true" : "false";
            attribute.kind = TiledValueKind::Bool;
            return true;
        }
        default: {
            // Asked as a result, never as a bool: a damaged value would throw.
            bool isNull = false;
            if (value.is_null().get(isNull) != simdjson::SUCCESS || !isNull) return NotJson();
            attribute.kind = TiledValueKind::Null;
            return true;
        }
    }
}

bool Walk::Scalar(std::string_view key, json::value value, TiledElement& element, Cells& cells) {
    const bool tileLayer = element.Is("layer");
    if (key == "data" && (tileLayer || element.Is("chunk"))) {
        cells.hasData = true;
        return ReadData(value, cells.data);
    }
    TiledAttribute attribute{std::string(key), {}, TiledValueKind::Text};
    if (!ScalarOf(value, attribute)) return false;
    if (key == "type" && IsTiledLayer(element)) return true;  // the element's name
    // Held back for TileLayer, which checks them and puts them on the data element rather than on
    // the layer.
    if (tileLayer && (key == "encoding" || key == "compression")) {
        (key == "encoding" ? cells.encoding : cells.compression) = attribute.value;
        return true;
    }
    if (tileLayer && (key == "startx" || key == "starty")) return true;  // written from the chunks
    if (TiledJsonShape::HasImage(element.name)) {
        for (const auto& pair : TiledJsonShape::kImageKeys) {
            if (pair[0] != key) continue;
            // Whichever image key comes first creates the child and the others find it: imagewidth
            // 256 followed by image a.png gives one image with width 256 and source a.png.
            TiledElement* image = element.Child("image");
            if (image == nullptr) image = &element.Add("image");
            image->attributes.push_back({std::string(pair[1]), attribute.value, attribute.kind});
            return true;
        }
    }
    if (element.Is("object") && (key == "ellipse" || key == "point")) {
        // The flag becomes an empty child element; false adds none and leaves no attribute either.
        if (attribute.value == "true") element.Add(std::string(key));
        return true;
    }
    if (element.Is("text") && key == "text") {
        element.text = attribute.value;
        return true;
    }
    element.attributes.push_back(std::move(attribute));
    return true;
}

bool Walk::Array(std::string_view key, json::value value, TiledElement& element, Cells& cells,
                 int depth) {
    if (key == "data" && element.Is("layer")) {
        cells.hasData = true;
        return ReadData(value, cells.data);
    }
    json::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) return NotJson();
    if (key == "chunks" && element.Is("layer")) {
        cells.hasChunks = true;
        // Chunks are only collected at this point, because the layer's encoding may stand after
        // them.
        for (auto item : array) {
            json::value chunk;
            if (item.get(chunk) != simdjson::SUCCESS) return NotJson();
            if (!Chunk(chunk, cells)) return false;
        }
        return true;
    }
    // Layers stand in the map and in its groups only; elsewhere the key is no layer of the map
    // and is kept as its JSON text below.
    if (key == "layers" && (element.Is("map") || element.Is("group"))) {
        for (auto item : array) {
            json::value layer;
            json::object object;
            if (item.get(layer) != simdjson::SUCCESS) return NotJson();
            const char* at = layer.raw_json_token().data();
            if (layer.get_object().get(object) != simdjson::SUCCESS) return NotJson();
            if (!Layer(object, element.Add(std::string()), depth + 1, at)) return false;
        }
        return true;
    }
    if (key == "polygon" || key == "polyline") return Points(array, element, key);
    if (key == "wangid") {
        std::string ids;
        // The array becomes a single attribute with commas and no blanks: [0, 1, 0, 2] gives
        // 0,1,0,2.
        for (auto item : array) {
            json::value id;
            if (item.get(id) != simdjson::SUCCESS) return NotJson();
            if (!ids.empty()) ids += ',';
            ids += Trimmed(id.raw_json_token());
        }
        element.attributes.push_back({"wangid", ids, TiledValueKind::Text});
        return true;
    }
    TiledJsonShape::ArrayShape shape;
    if (TiledJsonShape::ArrayOf(element.name, key, shape)) {
        TiledElement& holder =
            shape.holder.empty() ? element : element.Add(std::string(shape.holder));
        return Items(array, holder, shape.item, depth);
    }
    // No XML form: kept as its JSON text, for a JSON file to have it back.
    std::string_view raw;
    if (array.raw_json().get(raw) != simdjson::SUCCESS) return NotJson();
    element.attributes.push_back(
        {std::string(key), std::string(Trimmed(raw)), TiledValueKind::Json});
    return true;
}

bool Walk::Items(json::array array, TiledElement& holder, std::string_view item, int depth) {
    for (auto each : array) {
        json::object object;
        // An item that is not an object ends the read, since it has no keys to make attributes or
        // children from.
        if (each.get_object().get(object) != simdjson::SUCCESS) return NotJson();
        if (!Object(object, holder.Add(std::string(item)), depth + 1)) return false;
    }
    return true;
}

bool Walk::Points(json::array array, TiledElement& element, std::string_view name) {
    std::string points;
    // x and y are found in either order and copied as written: a point with x 0, y 0 and one with
    // x 16.5, y 8 give "0,0 16.5,8".
    for (auto each : array) {
        json::object point;
        json::value x;
        json::value y;
        if (each.get_object().get(point) != simdjson::SUCCESS ||
            point.find_field_unordered("x").get(x) != simdjson::SUCCESS)
            return NotJson();
        const std::string xText(Trimmed(x.raw_json_token()));
        if (point.find_field_unordered("y").get(y) != simdjson::SUCCESS) return NotJson();
        if (!points.empty()) points += ' ';
        points += xText + ',' + std::string(Trimmed(y.raw_json_token()));
    }
    element.Add(std::string(name)).attributes.push_back({"points", points});
    return true;
}

// A class property's members become properties of its own, as TMX nests them.
bool Walk::ClassValue(json::object object, TiledElement& property, int depth) {
    // Classes within classes come here without passing through Object, so the depth is checked
    // again.
    if (depth > kMaxTiledDepth) return m_reader.Fail(Text(IDS_TILED_GROUPS_TOO_DEEP), nullptr);
    TiledElement& members = property.Add("properties");
    bool broken = false;
    const bool read = EachField(object, broken, [&](const std::string& key, json::value value) {
        TiledElement& member = members.Add("property");
        member.attributes.push_back({"name", key, TiledValueKind::String});
        json::object inner;
        // A failed get_object leaves the value unread, so ScalarOf can still take it when the
        // member is no nested class.
        if (value.get_object().get(inner) == simdjson::SUCCESS)
            return ClassValue(inner, member, depth + 1);
        TiledAttribute attribute{"value", {}, TiledValueKind::Text};
        if (!ScalarOf(value, attribute)) return false;
        // JSON gives a member's type by its value alone; TMX names it.
        const std::string_view type = MemberType(attribute);
        // Strings and null get no type attribute. A member hp of 10 becomes name hp, type int,
        // value 10.
        if (!type.empty())
            member.attributes.push_back({"type", std::string(type), TiledValueKind::String});
        member.attributes.push_back(std::move(attribute));
        return true;
    });
    return read || (broken && NotJson());
}

bool Walk::ReadData(json::value value, Data& data) {
    data.at = value.raw_json_token().data();
    json::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return NotJson();
    if (type == json::json_type::string) {
        data.text = RawString(value.raw_json_token());
        // The decoded string is thrown away; asking for it makes the parser check the string and
        // move past it.
        std::string_view check;
        return value.get_string().get(check) == simdjson::SUCCESS || NotJson();
    }
    json::array array;
    std::string_view raw;
    if (value.get_array().get(array) != simdjson::SUCCESS ||
        array.raw_json().get(raw) != simdjson::SUCCESS) {
        return NotJson();
    }
    raw = Trimmed(raw);
    data.isArray = true;
    // Cuts off the brackets: [1,2,3] becomes 1,2,3, which ReadCsv takes as its text. An empty
    // array gives empty text, left for CanFill to judge.
    data.text = raw.size() >= 2 ? raw.substr(1, raw.size() - 2) : raw.substr(0, 0);
    return true;
}

bool Walk::Number(json::value value, std::string_view what, int64_t least, int64_t most,
                  int64_t& number) {
    const char* at = value.raw_json_token().data();
    // get_int64 refuses 12.5 and a quoted 12 as well, so a fraction or a string gets the same
    // message as a number out of range.
    if (value.get_int64().get(number) == simdjson::SUCCESS && number >= least && number <= most)
        return true;
    return m_reader.Fail(MessageText::TiledBadNumber(what, least, most), at);
}

bool Walk::Chunk(json::value value, Cells& layer) {
    // Chunks may lie left of or above the origin, so positions can be negative, while sizes start
    // at 1.
    constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    json::object object;
    const char* at = value.raw_json_token().data();
    if (value.get_object().get(object) != simdjson::SUCCESS) return NotJson();
    Cells chunk;
    bool broken = false;
    const bool read = EachField(object, broken, [&](const std::string& key, json::value v) {
        if (key == "x") return Number(v, "x", kLeast, kMost, chunk.x);
        if (key == "y") return Number(v, "y", kLeast, kMost, chunk.y);
        if (key == "width") return Number(v, "width", 1, kLargestCount, chunk.width);
        if (key == "height") return Number(v, "height", 1, kLargestCount, chunk.height);
        if (key != "data") return true;
        chunk.hasData = true;
        return ReadData(v, chunk.data);
    });
    if (!read) return broken ? NotJson() : false;
    if (!chunk.hasData) return m_reader.Fail(Text(IDS_TILED_NO_DATA), at);
    layer.chunks.emplace_back(std::move(chunk), at);
    return true;
}

bool Walk::AddBlock(const Cells& cells, const Data& data, TiledLayerSource& source, int64_t x,
                    int64_t y, const char* at) {
    // Both sides are at least 1 and at most kLargestCount by now, so the casts keep their value
    // and the product fits 64 bits: (2^32 - 1)^2 is below 2^64.
    const auto width = static_cast<uint64_t>(cells.width);
    const auto height = static_cast<uint64_t>(cells.height);
    if (!m_reader.CheckSize(width, height, at)) return false;
    // An array goes with csv and a string with base64; a mix is refused. CanFill weighs the text's
    // length against the number of cells, so a size the data cannot fill fails before the block is
    // kept.
    if ((data.isArray ? cells.encoding != "csv" : cells.encoding != "base64") ||
        !LayerBlockReader::CanFill(cells.encoding, cells.compression, data.text.size(),
                                   width * height)) {
        return m_reader.Fail(MessageText::TiledDataCannotFill(width * height), data.at);
    }
    TiledBlockSource block;
    block.x = x;
    block.y = y;
    block.width = static_cast<uint32_t>(width);
    block.height = static_cast<uint32_t>(height);
    // Blocks outlive this Walk, so fill must not capture this. It holds the reader by reference,
    // and copies of the compression and of the view, whose bytes belong to the caller.
    LayerBlockReader& reader = m_reader;
    const std::string compression = cells.compression;
    block.fill = [data, compression, &reader](const LayerBlock& place, CellGrid& grid) {
        if (data.isArray) return reader.ReadCsv(data.text, place, grid);
        return reader.ReadBase64(data.text, compression, true, place, grid);
    };
    source.blocks.push_back(std::move(block));
    return true;
}

bool Walk::TileLayer(const Cells& cells, TiledElement& element, const char* at) {
    if (cells.encoding != "csv" && cells.encoding != "base64")
        return m_reader.Fail(MessageText::TiledBadEncoding(cells.encoding), at);
    // As in TMX, plain CSV cells ignore a compression they cannot have, which is kept as read.
    if (cells.encoding == "base64" && !cells.compression.empty() && cells.compression != "zlib" &&
        cells.compression != "gzip")
        return m_reader.Fail(MessageText::TiledBadCompression(cells.compression), at);
    // The cells go into source; this element just keeps how they were written. csv is the default
    // and is left unsaid.
    TiledElement& data = element.Add("data");
    if (cells.encoding != "csv")
        data.attributes.push_back({"encoding", cells.encoding, TiledValueKind::String});
    if (!cells.compression.empty())
        data.attributes.push_back({"compression", cells.compression, TiledValueKind::String});
    TiledLayerSource source;
    source.at = at;
    // A copy takes the parsed sizes, as cells is const; a missing width or height stays at 1.
    Cells sized = cells;
    for (auto [name, number] :
         {std::pair{"width", &sized.width}, std::pair{"height", &sized.height}}) {
        const TiledAttribute* a = element.Find(name);
        if (a == nullptr) continue;
        const std::string_view text = a->value;
        // from_chars stops at the first character that is no digit, so comparing end refuses 10.5
        // and 1e3, whose start would parse.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *number);
        if (ec != std::errc() || end != text.data() + text.size() || *number < 1 ||
            *number > kLargestCount) {
            return m_reader.Fail(MessageText::TiledBadNumber(name, 1, kLargestCount), at);
        }
    }
    source.width = static_cast<uint64_t>(sized.width);
    source.height = static_cast<uint64_t>(sized.height);
    // When a layer has both chunks and data, the chunks win. An empty chunks array is accepted and
    // gives a source without blocks.
    if (cells.hasChunks) {
        source.chunked = true;
        for (const auto& [chunk, chunkAt] : cells.chunks) {
            Cells sized = chunk;
            sized.encoding = cells.encoding;
            sized.compression = cells.compression;
            if (!AddBlock(sized, chunk.data, source, chunk.x, chunk.y, chunkAt)) return false;
        }
    } else if (!cells.hasData) {
        return m_reader.Fail(Text(IDS_TILED_NO_DATA), at);
    } else if (!AddBlock(sized, cells.data, source, 0, 0, at)) {
        return false;
    }
    // Added as each tile layer is finished, so the sources stand in the order of the layer
    // elements in the tree, those in groups included.
    m_read.layers.push_back(std::move(source));
    return true;
}

}  // namespace

bool TmjFileReader::Read(std::string& bytes, TiledFileRead& read, LayerBlockReader& reader) {
    // simdjson may read past the end of the text and wants this much capacity behind it. The
    // reserve has to come before parsing, since it may move the bytes that later views point into.
    if (bytes.capacity() - bytes.size() < simdjson::SIMDJSON_PADDING)
        bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
    json::parser parser;
    json::document doc;
    if (parser.iterate(bytes.data(), bytes.size(), bytes.capacity()).get(doc) != simdjson::SUCCESS)
        return reader.Fail(Text(IDS_TILED_NOT_JSON), nullptr);
    json::object root;
    const simdjson::error_code opened = doc.get_object().get(root);
    // A root of another type is JSON but no map; other errors mean that the text is no JSON.
    if (opened != simdjson::SUCCESS) {
        return reader.Fail(
            Text(opened == simdjson::INCORRECT_TYPE ? IDS_TILED_NO_MAP : IDS_TILED_NOT_JSON),
            nullptr);
    }
    Walk walk(doc, read, reader);
    // Every call asks for a result; should one still throw on a damaged file, the file is
    // refused as the others are rather than ending the program.
    try {
        return walk.Map(root);
    } catch (const simdjson::simdjson_error&) {
        return reader.Fail(Text(IDS_TILED_NOT_JSON), nullptr);
    }
}
