/*
 * Turns a parsed TMX document into a tree of elements and, for each tile layer, a list of blocks
 * whose cells are decoded later. The walk goes down from the map element, copying names,
 * attributes, text and comments, and branches off at a layer to check its data and record its
 * blocks. A block holds a fill function that keeps a node of the parsed document and a reference
 * to the block reader, so the document, the bytes under it and that reader must all outlive the
 * last fill. The first failure is reported through the reader, and its false result ends the whole
 * walk.
 */
#include "TmxFileReader.h"
#include "TiledDocument.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "MessageText.h"
#include "TmxNodes.h"
#include "resource.h"

using namespace TmxNodes;

namespace {

// Comments are kept, to be written back; entities of a DTD are never expanded.
constexpr unsigned kParseOptions = pugi::parse_minimal | pugi::parse_cdata | pugi::parse_comments;

std::string Text(unsigned id) { return MessageText::Shown(id); }

// Lives only for one call of TmxFileReader::Read, so nothing stored in the result may refer to it;
// what outlasts it is the document and the block reader.
class Walk {
public:
    Walk(pugi::xml_node map, TiledFileRead& read, LayerBlockReader& reader)
        : m_map(map), m_read(read), m_reader(reader) {}

    bool Element(pugi::xml_node node, TiledElement& element, int depth);

private:
    bool KeepAttributes(pugi::xml_node node, TiledElement& element);
    bool TileLayer(pugi::xml_node layer, TiledElement& element, int depth);
    void Comment(pugi::xml_node node, TiledElement& element);
    bool FiniteBlock(pugi::xml_node layer, pugi::xml_node data, const Encoding& encoding,
                     TiledLayerSource& source);
    bool Chunks(pugi::xml_node data, const Encoding& encoding, TiledLayerSource& source);
    bool ChunkedLayerSize(pugi::xml_node layer);

    pugi::xml_node m_map;
    TiledFileRead& m_read;
    LayerBlockReader& m_reader;
};

bool Walk::Element(pugi::xml_node node, TiledElement& element, int depth) {
    // The map itself is depth 0 and each nested element of whatever name adds one, so this bounds
    // the recursion by the file's nesting and keeps a deep file from exhausting the stack.
    if (depth > kMaxTiledDepth) return m_reader.Fail(Text(IDS_TILED_GROUPS_TOO_DEEP), node.name());
    element.name = node.name();
    if (!KeepAttributes(node, element)) return false;
    // A layer leaves here with its attributes already kept; the loop below would copy its cell
    // text into the tree.
    if (IsNamed(node, "layer")) return TileLayer(node, element, depth);
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
            case pugi::node_element:
                // The reference to the new child stays good through the recursion, since the call
                // appends to the child's own list and not to this one.
                element.children.emplace_back();
                if (!Element(child, element.children.back(), depth + 1)) return false;
                break;
            case pugi::node_comment:
                Comment(child, element);
                break;
            case pugi::node_pcdata:
                // The parser was told not to translate entities, so it is done here; CDATA below
                // is literal and must not be translated. Text that is only white space between
                // elements is dropped by the parser and never arrives.
                element.text += Unescaped(child.value());
                break;
            case pugi::node_cdata:
                element.text += child.value();
                break;
            default:
                break;
        }
    }
    return true;
}

// XML allows an attribute once an element; read twice, one reader of the file could take the
// first and another the last, so such a file is refused.
bool Walk::KeepAttributes(pugi::xml_node node, TiledElement& element) {
    // The views point at names inside the parsed document, which does not change during the loop.
    std::unordered_set<std::string_view> names;
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (!names.insert(attribute.name()).second) {
            return m_reader.Fail(MessageText::TiledRepeatedAttribute(attribute.name()),
                                 attribute.name());
        }
        element.attributes.push_back({attribute.name(), Unescaped(attribute.value())});
    }
    return true;
}

// A tile layer keeps its other children; its data keeps only how it is written.
void Walk::Comment(pugi::xml_node node, TiledElement& element) {
    element.children.emplace_back(std::string(), TiledElement::Kind::Comment);
    element.children.back().text = node.value();
}

bool Walk::TileLayer(pugi::xml_node layer, TiledElement& element, int depth) {
    for (pugi::xml_node child : layer.children()) {
        if (child.type() == pugi::node_comment) {
            Comment(child, element);
        } else if (child.type() == pugi::node_element && !IsNamed(child, "data")) {
            element.children.emplace_back();
            if (!Element(child, element.children.back(), depth + 1)) return false;
        }
    }
    const pugi::xml_node data = layer.child("data");
    if (!data) return m_reader.Fail(Text(IDS_TILED_NO_DATA), layer.name());
    // Added after the loop, so data comes last among the layer's children wherever it stood in the
    // file. Nothing is added to the layer after this, which keeps the reference valid.
    TiledElement& kept = element.Add("data");
    if (!KeepAttributes(data, kept)) return false;
    Encoding encoding;
    if (!CheckEncoding(data, encoding, m_reader)) return false;
    TiledLayerSource source;
    source.at = layer.name();
    // Chunks decide first, whatever the map's infinite attribute says. An infinite map's layer
    // without chunks is still marked chunked but gets no blocks, and anything else is one block of
    // the layer's full size.
    if (data.child("chunk")) {
        source.at = data.name();  // an infinite layer's block is told at its data
        if (!ChunkedLayerSize(layer) || !Chunks(data, encoding, source)) return false;
    } else if (std::strcmp(m_map.attribute("infinite").value(), "1") == 0) {
        if (!ChunkedLayerSize(layer)) return false;
        source.chunked = true;
    } else if (!FiniteBlock(layer, data, encoding, source)) {
        return false;
    }
    // Reached only when every check has passed. Layers side by side or in groups are thus listed
    // in document order.
    m_read.layers.push_back(std::move(source));
    return true;
}

bool Walk::FiniteBlock(pugi::xml_node layer, pugi::xml_node data, const Encoding& encoding,
                       TiledLayerSource& source) {
    // The order matters: the product in the second check uses the width and height that the first
    // one reads.
    if (!ReadLayerSize(m_map, layer, source.width, source.height, m_reader) ||
        !CanFill(data, encoding, source.width * source.height, m_reader)) {
        return false;
    }
    TiledBlockSource block;
    block.width = static_cast<uint32_t>(source.width);
    block.height = static_cast<uint32_t>(source.height);
    // The lambda runs after this Walk is gone, so it must not capture this. The local reference
    // lets it bind to the block reader itself, while the node and the encoding are copied.
    LayerBlockReader& reader = m_reader;
    block.fill = [data, encoding, &reader](const LayerBlock& at, CellGrid& grid) {
        return FillBlock(data, encoding, at, grid, reader);
    };
    source.blocks.push_back(std::move(block));
    return true;
}

// The chunks give an infinite layer its cells, but its size is written back as read, so it
// must be one that either format can hold.
bool Walk::ChunkedLayerSize(pugi::xml_node layer) {
    // Overwritten for each of the four attributes and then dropped; only the range check counts.
    int64_t size = 0;
    for (pugi::xml_node node : {m_map, layer}) {
        for (const char* name : {"width", "height"}) {
            if (!ReadNumber(node.attribute(name), 1, kLargestCount, 1, size, m_reader))
                return false;
        }
    }
    return true;
}

bool Walk::Chunks(pugi::xml_node data, const Encoding& encoding, TiledLayerSource& source) {
    source.chunked = true;
    LayerBlockReader& reader = m_reader;
    for (pugi::xml_node node : data.children("chunk")) {
        Chunk chunk;
        if (!ReadChunk(node, encoding, chunk, m_reader)) return false;
        TiledBlockSource block;
        // These are the chunk's own map coordinates, not offsets from a common corner.
        block.x = chunk.x;
        block.y = chunk.y;
        block.width = static_cast<uint32_t>(chunk.width);
        block.height = static_cast<uint32_t>(chunk.height);
        // Each chunk's cells are read from its own node, but with the encoding given once at the
        // data element.
        block.fill = [node, encoding, &reader](const LayerBlock& at, CellGrid& grid) {
            return FillBlock(node, encoding, at, grid, reader);
        };
        source.blocks.push_back(std::move(block));
    }
    return true;
}

}  // namespace

bool TmxFileReader::Read(std::string& bytes, TiledFileRead& read, LayerBlockReader& reader) {
    // The document's strings point into these bytes, which parsing changes. That is also why an
    // error can be placed by a pointer into them.
    const pugi::xml_parse_result parsed =
        m_doc.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed) return reader.Fail(Text(IDS_TILED_NOT_XML), bytes.data() + parsed.offset);
    const pugi::xml_node map = m_doc.child("map");
    if (!map) return reader.Fail(Text(IDS_TILED_NO_MAP), nullptr);
    const pugi::xml_attribute orientation = map.attribute("orientation");
    // A map without an orientation passes; only one that is given and unknown is refused.
    if (orientation && !TiledDocument::IsTiledOrientation(orientation.value())) {
        return reader.Fail(MessageText::TiledOrientationUnknown(orientation.value()),
                           orientation.value());
    }
    Walk walk(map, read, reader);
    return walk.Element(map, read.map, 0);
}
