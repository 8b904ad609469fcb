/*
 * Turns a tree of Tiled elements into indented JSON text. The walk starts at the map: Object
 * writes an element's default keys, its attributes and its text, then hands its children to Child,
 * which picks the JSON shape for each, and keeps layers back for one array at the end. Cells are
 * not in the tree: TileData takes the next grid from the output's list each time it meets a tile
 * layer's data, so that list must follow the order of the walk. The methods that write keys of one
 * object share a flag, passed by reference, that tells whether a key came before. A failed layer
 * lowers m_ok, which Document joins with the stream's own result.
 */
#include "TmjFileWriter.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "TiledJsonShape.h"
#include "TiledTextWriter.h"

namespace {

// Tested before the number check in KindOf, so that visible="0" becomes false and not the number
// 0.
const std::set<std::string_view> kBoolKeys = {
    "visible", "locked", "infinite", "repeatx",   "repeaty",
    "wrap",    "bold",   "italic",   "underline", "strikeout",
    "kerning", "hflip",  "vflip",    "rotate",    "preferuntransformed"};
// Whole numbers the readers of either format take as such, whichever way TMX wrote them.
const std::set<std::string_view> kWholeNumberKeys = {
    "width",       "height",       "tilewidth",        "tileheight", "x",       "y",
    "id",          "firstgid",     "margin",           "spacing",    "columns", "tilecount",
    "nextlayerid", "nextobjectid", "compressionlevel", "startx",     "starty"};
// These stay quoted even when they look like numbers: a layer named "12" stays "12", and version
// "1.10" does not turn into a number.
const std::set<std::string_view> kStringKeys = {
    "name",         "class",           "type",
    "source",       "image",           "color",
    "tintcolor",    "backgroundcolor", "transparentcolor",
    "trans",        "encoding",        "compression",
    "orientation",  "renderorder",     "version",
    "tiledversion", "staggeraxis",     "staggerindex",
    "draworder",    "objectalignment", "tilerendersize",
    "fillmode",     "halign",          "valign",
    "fontfamily",   "template",        "target",
    "format",       "propertytype"};

// A whole number as the TMX reader takes it, "09" say, as JSON writes it; nothing when the
// text is no such number.
std::optional<std::string> AsJsonNumber(std::string_view text) {
    // Text that is a JSON number already keeps its spelling, fractions and exponents included.
    if (TiledTextWriter::IsJsonNumber(text)) return std::string(text);
    const std::string_view digits = text;
    int64_t whole = 0;
    // Leading zeros and a minus sign are taken, a plus sign or a leading space is not.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    // The parse must reach the end of the text, so "12px" is refused, as is a number too large for
    // 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    // Writing the parsed number afresh drops the zeros JSON forbids: "-007" comes out as "-7".
    return std::to_string(whole);
}

// "0,1,2": what JSON can write as an array of numbers; a damaged list stays text.
bool IsNumberList(std::string_view text) {
    // Ends at the first item that is no number, or after the last one. With "1," the second start
    // equals the text's size, which substr still allows, giving an empty item.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // For the last item comma is npos, so the count is huge and substr cuts it at the end of
        // the text.
        const std::string_view item = text.substr(start, comma - start);
        if (!TiledTextWriter::IsJsonNumber(item)) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

// A property's value by its type, as a TMX file wrote it.
TiledValueKind PropertyKind(const TiledElement& property) {
    // A property without a type counts as a string, in step with the "type" that Properties writes
    // for it. An object property holds an object's id, hence a number; types not named here, such
    // as color or file, stay strings.
    const std::string_view type = property.Value("type", "string");
    if (type == "int" || type == "float" || type == "object") return TiledValueKind::Number;
    if (type == "bool") return TiledValueKind::Bool;
    return TiledValueKind::String;
}

class Writer {
public:
    // Keeps a reference, so the output must outlive the writer.
    Writer(const TiledOutput& output, std::ostream& out) : m_output(output), m_w(out) {}

    // Good for one call, since m_layer moves on through the grids and is not set back.
    bool Document() {
        Object(m_output.map, 0);
        m_w.Text("\n");
        // Flush stands first so that it runs even when a layer has failed and m_ok is false.
        return m_w.Flush() && m_ok;
    }

private:
    void NewLine(int depth) {
        m_w.Text("\n");
        m_w.Text(std::string(static_cast<std::size_t>(depth), ' '));
    }

    // Opens the next key of an object.
    void Key(std::string_view key, int depth, bool& first) {
        // An object's opening brace is written by its first key, which is why Close has to know
        // whether a key ever came.
        m_w.Text(first ? "{" : ",");
        first = false;
        NewLine(depth + 1);
        m_w.Text("\"");
        // Keys can be names from the map, such as the members of a class property, so they are
        // escaped like values.
        m_w.JsonEscaped(key);
        m_w.Text("\":");
    }

    void String(std::string_view text) {
        m_w.Text("\"");
        m_w.JsonEscaped(text);
        m_w.Text("\"");
    }

    // Writes text in the form its kind asks for. A Number that does not parse falls through to the
    // quoted string, so "abc" comes out as "abc" in quotes and the JSON stays valid.
    void Value(std::string_view text, TiledValueKind kind) {
        switch (kind) {
            case TiledValueKind::Number:
                if (const std::optional<std::string> number = AsJsonNumber(text)) {
                    m_w.Text(*number);
                    return;
                }
                break;
            case TiledValueKind::Bool:
                // Anything but "1" and "true" is false, empty text too.
                m_w.Text(text == "1" || text == "true" ? "true" : "false");
                return;
            case TiledValueKind::Null:
                m_w.Text("null");
                return;
            case TiledValueKind::Json:
                // Already JSON, so it goes out without quotes or escaping.
                m_w.Text(text);
                return;
            default:
                break;
        }
        String(text);
    }

    void Scalar(const TiledElement& element, const TiledAttribute& a, int depth, bool& first) {
        Key(a.name, depth, first);
        // "0,1,0,2" becomes [0,1,0,2]. A list with a damaged item goes on to Value and, if it came
        // as text, ends up as a string.
        if (a.name == "wangid" && IsNumberList(a.value)) {
            m_w.Text("[");
            m_w.Text(a.value);
            m_w.Text("]");
            return;
        }
        Value(a.value, TmjFileWriter::KindOf(element, a));
    }

    void Close(int depth, bool first) {
        // No key was written, so no brace is open yet: both are written here.
        if (first) {
            m_w.Text("{}");
            return;
        }
        NewLine(depth);
        m_w.Text("}");
    }

    // Writes the elements as an array of objects, "[]" when there are none. Items stand two levels
    // below the key's object: for the map at depth 0 the key is indented by 1, an item by 2 and
    // its own keys by 3.
    void Array(std::string_view key, const std::vector<const TiledElement*>& items, int depth,
               bool& first) {
        Key(key, depth, first);
        m_w.Text("[");
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) m_w.Text(",");
            NewLine(depth + 2);
            Object(*items[i], depth + 2);
        }
        m_w.Text("]");
    }

    // The pointers lead into holder's children, so they hold only while the tree stays unchanged.
    std::vector<const TiledElement*> Named(const TiledElement& holder, std::string_view item) {
        std::vector<const TiledElement*> items;
        for (const TiledElement& child : holder.children) {
            if (child.Is(item)) items.push_back(&child);
        }
        return items;
    }

    // Writes each property as an object whose value comes last. The value is kept out of the
    // attribute loop because it may come from an attribute, from the element's text or from nested
    // members.
    void Properties(const TiledElement& holder, int depth, bool& first) {
        Key("properties", depth, first);
        m_w.Text("[");
        bool firstItem = true;
        for (const TiledElement* property : Named(holder, "property")) {
            if (!firstItem) m_w.Text(",");
            firstItem = false;
            NewLine(depth + 2);
            bool inner = true;
            for (const TiledAttribute& a : property->attributes) {
                if (a.name != "value") Scalar(*property, a, depth + 2, inner);
            }
            // TMX leaves the type out for strings; here it is spelled out.
            if (property->Find("type") == nullptr) {
                Key("type", depth + 2, inner);
                String("string");
            }
            Key("value", depth + 2, inner);
            PropertyValue(*property, depth + 2);
            Close(depth + 2, inner);
        }
        m_w.Text("]");
    }

    // A class property's value is an object of its members' values.
    void PropertyValue(const TiledElement& property, int depth) {
        // Members recurse, so classes may nest: hp of type int and a class pos give
        // {"hp":3,"pos":{"x":1}}. A member's type is not written, it only decides the form of its
        // value. An empty member list gives {}.
        if (const TiledElement* members = property.Child("properties")) {
            bool first = true;
            for (const TiledElement* member : Named(*members, "property")) {
                Key(member->Value("name"), depth, first);
                PropertyValue(*member, depth + 1);
            }
            Close(depth, first);
            return;
        }
        const TiledAttribute* value = property.Find("value");
        // TMX puts a string with line breaks between the tags instead of in the attribute. It is
        // written as a string whatever the type, and as an empty one when there is no text.
        if (value == nullptr) {
            Value(property.text, TiledValueKind::String);
            return;
        }
        // A kind already known from the source wins; the declared type is asked only for plain
        // text.
        Value(value->value,
              value->kind == TiledValueKind::Text ? PropertyKind(property) : value->kind);
    }

    // Splits a TMX point list into objects: "0,0 16,8" gives x 0, y 0 and then x 16, y 8.
    void Points(const TiledElement& shape, int depth, bool& first) {
        Key(shape.name, depth, first);
        m_w.Text("[");
        const std::string_view points = shape.Value("points");
        std::size_t at = 0;
        bool firstPoint = true;
        while (at < points.size()) {
            std::size_t end = points.find(' ', at);
            if (end == std::string_view::npos) end = points.size();
            const std::string_view point = points.substr(at, end - at);
            // After the last point this lies past the end of the text, which ends the loop.
            at = end + 1;
            const std::size_t comma = point.find(',');
            // Doubled spaces give empty points; those and points without a comma are dropped, and
            // no JSON comma is written for them.
            if (point.empty() || comma == std::string_view::npos) continue;
            if (!firstPoint) m_w.Text(",");
            firstPoint = false;
            NewLine(depth + 2);
            m_w.Text("{\"x\":");
            Value(point.substr(0, comma), TiledValueKind::Number);
            m_w.Text(", \"y\":");
            Value(point.substr(comma + 1), TiledValueKind::Number);
            m_w.Text("}");
        }
        m_w.Text("]");
    }

    // Writes the image's attributes as keys of the parent's own object, with no object for the
    // image. In each pair the first is the JSON key and the second the TMX attribute; an attribute
    // that is missing leaves its key out.
    void Image(const TiledElement& image, int depth, bool& first) {
        for (const auto& pair : TiledJsonShape::kImageKeys) {
            const TiledAttribute* a = image.Find(pair[1]);
            if (a == nullptr) continue;
            Key(pair[0], depth, first);
            Value(a->value, a->kind != TiledValueKind::Text             ? a->kind
                            : pair[1] == "width" || pair[1] == "height" ? TiledValueKind::Number
                                                                        : TiledValueKind::String);
        }
    }

    // Writes keys that TMX omits when they hold their default. Object writes the attributes right
    // after this, so visible, opacity, x and y are added only where the element has none;
    // otherwise the key would stand twice.
    void Defaults(const TiledElement& element, int depth, bool& first) {
        const bool layer = IsTiledLayer(element);
        if (layer) {
            Key("type", depth, first);
            String(TiledJsonShape::LayerType(element.name));
        }
        if (element.Is("map") && element.Find("type") == nullptr) {
            Key("type", depth, first);
            String("map");
        }
        if ((layer || element.Is("object")) && element.Find("visible") == nullptr) {
            Key("visible", depth, first);
            m_w.Text("true");
        }
        if (layer && element.Find("opacity") == nullptr) {
            Key("opacity", depth, first);
            m_w.Text("1");
        }
        if (layer) {
            for (const char* axis : {"x", "y"}) {
                if (element.Find(axis) != nullptr) continue;
                Key(axis, depth, first);
                m_w.Text("0");
            }
        }
    }

    void TileData(const TiledElement& data, int depth, bool& first) {
        // Each tile layer's data has its grid; a write that finds more of them fails.
        if (m_layer >= m_output.layers.size()) {
            m_ok = false;
            return;
        }
        // Grids are matched by order alone. A layer without a data child takes none, so the list
        // must not hold one for it.
        const CellGrid& grid = *m_output.layers[m_layer++];
        // Data without an encoding is written as a plain array.
        const std::string_view encoding = data.Value("encoding", "csv");
        Key("encoding", depth, first);
        String(encoding);
        if (const TiledAttribute* compression = data.Find("compression")) {
            Key("compression", depth, first);
            String(compression->value);
        }
        // A finite map's data is a single block that covers the whole grid.
        if (!m_output.infinite) {
            Key("data", depth, first);
            Cells(grid, {0, 0, grid.Columns(), grid.Rows()}, encoding, data.Value("compression"));
            return;
        }
        Key("chunks", depth, first);
        m_w.Text("[");
        bool firstChunk = true;
        for (const CellBlock& chunk : m_output.ChunksOf(grid)) {
            if (!firstChunk) m_w.Text(",");
            firstChunk = false;
            NewLine(depth + 2);
            // A chunk's left and top count from the grid's corner, so the origin is added: with
            // origin -16, a chunk at left 16 gets x 0.
            m_w.Text("{\"x\":" + std::to_string(m_output.originX + chunk.left) +
                     ", \"y\":" + std::to_string(m_output.originY + chunk.top) +
                     ", \"width\":" + std::to_string(chunk.width) +
                     ", \"height\":" + std::to_string(chunk.height) + ",");
            NewLine(depth + 3);
            m_w.Text("\"data\":");
            Cells(grid, chunk, encoding, data.Value("compression"));
            m_w.Text("}");
        }
        m_w.Text("]");
        Key("startx", depth, first);
        m_w.Text(std::to_string(m_output.originX));
        Key("starty", depth, first);
        m_w.Text(std::to_string(m_output.originY));
    }

    void Cells(const CellGrid& grid, const CellBlock& block, std::string_view encoding,
               std::string_view compression) {
        if (encoding == "base64") {
            m_w.Text("\"");
            // Base64 stands before m_ok so that this layer is still written after an earlier one
            // failed, and so that an earlier failure is not forgotten.
            m_ok = TiledCellsWriter::Base64(m_w, grid, block, compression,
                                            m_output.compressionLevel) &&
                   m_ok;
            m_w.Text("\"");
            return;
        }
        m_w.Text("[");
        TiledCellsWriter::Csv(m_w, grid, block, ", ", ",\n");
        m_w.Text("]");
    }

    // Picks the JSON shape by parent and child, the special shapes before the general ones. seen
    // holds the keys already written for this parent by the last two branches, so that repeated
    // children do not repeat a key.
    void Child(const TiledElement& parent, const TiledElement& child, int depth, bool& first,
               std::set<std::string>& seen) {
        TiledJsonShape::ArrayShape shape;
        if (child.Is("properties")) {
            Properties(child, depth, first);
        } else if (child.Is("image") && TiledJsonShape::HasImage(parent.name)) {
            Image(child, depth, first);
        } else if (parent.Is("layer") && child.Is("data")) {
            TileData(child, depth, first);
        } else if (parent.Is("object") && (child.Is("ellipse") || child.Is("point"))) {
            Key(child.name, depth, first);
            m_w.Text("true");
        } else if (parent.Is("object") && (child.Is("polygon") || child.Is("polyline"))) {
            Points(child, depth, first);
        } else if (TiledJsonShape::ItemsOf(parent.name, child.name, shape)) {
            // Items standing right in the parent were written with the first of them.
            if (!seen.insert(std::string(shape.key)).second) return;
            // With no holder the items are the parent's own children, all gathered at the first
            // one; otherwise child is the holder and its items fill the array.
            Array(shape.key,
                  shape.holder.empty() ? Named(parent, child.name) : Named(child, shape.item),
                  depth, first);
        } else if (seen.insert(child.name).second) {
            // An element with no shape of its own becomes one nested object; a second of the same
            // name is dropped.
            Key(child.name, depth, first);
            Object(child, depth + 1);
        }
    }

    void Object(const TiledElement& element, int depth) {
        bool first = true;
        Defaults(element, depth, first);
        const bool tileLayer = element.Is("layer");
        for (const TiledAttribute& a : element.attributes) {
            // The data keys of a tile layer are TileData's to write, from the cells.
            if (tileLayer && TiledJsonShape::IsTileDataKey(a.name)) continue;
            if (a.kind != TiledValueKind::Json || a.name == "wangid") {
                Scalar(element, a, depth, first);
            } else {
                // Text that is JSON already is copied as it stands; wangid goes through Scalar for
                // its list form.
                Key(a.name, depth, first);
                m_w.Text(a.value);
            }
        }
        if (element.Is("text") && !element.text.empty()) {
            Key("text", depth, first);
            String(element.text);
        }
        std::set<std::string> seen;
        // Layers of different kinds are different elements in TMX but share one array in JSON, so
        // they are gathered in document order, which is also their drawing order.
        std::vector<const TiledElement*> layers;
        for (const TiledElement& child : element.children) {
            if (child.IsComment()) continue;
            if (IsTiledLayer(child) && (element.Is("map") || element.Is("group"))) {
                layers.push_back(&child);
                continue;
            }
            Child(element, child, depth, first, seen);
        }
        // A map or a group gets the array even when it holds no layer.
        if (!layers.empty() || element.Is("map") || element.Is("group"))
            Array("layers", layers, depth, first);
        Close(depth, first);
    }

    const TiledOutput& m_output;
    TiledTextWriter m_w;
    // The next grid to write; only TileData moves it.
    std::size_t m_layer = 0;
    bool m_ok = true;
};

}  // namespace

// Settles the kind in a fixed order: the source's own kind, a property's declared type, the key
// lists, then the look of the text. An unlisted key goes by its text, so opacity "0.5" becomes a
// number.
TiledValueKind TmjFileWriter::KindOf(const TiledElement& element, const TiledAttribute& attribute) {
    if (attribute.kind != TiledValueKind::Text) return attribute.kind;
    if (element.Is("property") && attribute.name == "value") return PropertyKind(element);
    if (kBoolKeys.count(attribute.name) != 0) return TiledValueKind::Bool;
    if (kStringKeys.count(attribute.name) != 0) return TiledValueKind::String;
    if (TiledTextWriter::IsJsonNumber(attribute.value)) return TiledValueKind::Number;
    // Only these keys may be respelled: width "09" becomes 9, while "09" under an unlisted key
    // stays a string.
    const bool wholeNumber =
        kWholeNumberKeys.count(attribute.name) != 0 && AsJsonNumber(attribute.value).has_value();
    return wholeNumber ? TiledValueKind::Number : TiledValueKind::String;
}

bool TmjFileWriter::Write(const TiledOutput& output, std::ostream& out) {
    Writer writer(output, out);
    return writer.Document();
}
