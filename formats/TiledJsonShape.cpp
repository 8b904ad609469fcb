/*
 * Maps names between the TMX and TMJ shapes of a Tiled map through two fixed tables. The layer
 * table serves both directions, and the array table is searched by JSON key when going to elements
 * and by element name when going to JSON.
 */
#include "TiledJsonShape.h"

namespace TiledJsonShape {

namespace {

// JSON type first, element name second; only the tile layer's two names differ.
constexpr std::string_view kLayers[][2] = {{"tilelayer", "layer"},
                                           {"objectgroup", "objectgroup"},
                                           {"imagelayer", "imagelayer"},
                                           {"group", "group"}};

struct Array {
    std::string_view parent;  // empty for any
    ArrayShape shape;
};

// Each shape gives holder, item and key. An empty holder means the items lie directly in the
// parent, as tile does in tileset, while wangset items sit inside a wangsets element.
constexpr Array kArrays[] = {
    {"", {"properties", "property", "properties"}},
    {"map", {"", "tileset", "tilesets"}},
    {"objectgroup", {"", "object", "objects"}},
    {"tileset", {"", "tile", "tiles"}},
    {"tileset", {"wangsets", "wangset", "wangsets"}},
    {"tileset", {"terraintypes", "terrain", "terrains"}},
    {"tile", {"animation", "frame", "animation"}},
    {"wangset", {"", "wangcolor", "colors"}},
    {"wangset", {"", "wangtile", "wangtiles"}},
};

}  // namespace

// An unknown type comes back unchanged, and LayerType does the same for elements.
std::string_view LayerElement(std::string_view type) {
    for (const auto& pair : kLayers) {
        if (pair[0] == type) return pair[1];
    }
    return type;
}

std::string_view LayerType(std::string_view element) {
    for (const auto& pair : kLayers) {
        if (pair[1] == element) return pair[0];
    }
    return element;
}

// The parent matters: "tiles" is an array under tileset and nowhere else. The shape is written
// only on a match.
bool ArrayOf(std::string_view parent, std::string_view key, ArrayShape& shape) {
    for (const Array& array : kArrays) {
        if ((array.parent.empty() || array.parent == parent) && array.shape.key == key) {
            shape = array.shape;
            return true;
        }
    }
    return false;
}

bool ItemsOf(std::string_view parent, std::string_view child, ArrayShape& shape) {
    for (const Array& array : kArrays) {
        if (!array.parent.empty() && array.parent != parent) continue;
        // The child to look for is the holder if there is one: under tileset, "wangsets" matches
        // but "wangset" does not.
        const std::string_view name =
            array.shape.holder.empty() ? array.shape.item : array.shape.holder;
        if (name == child) {
            shape = array.shape;
            return true;
        }
    }
    return false;
}

// Looks at item names under any parent, so "wangset" matches here.
bool IsArrayItem(std::string_view element) {
    for (const Array& array : kArrays) {
        if (array.shape.item == element) return true;
    }
    return false;
}

bool IsTileDataKey(std::string_view key) {
    for (const std::string_view name :
         {"encoding", "compression", "data", "chunks", "startx", "starty"}) {
        if (key == name) return true;
    }
    return false;
}

bool HasImage(std::string_view element) {
    return element == "tileset" || element == "tile" || element == "imagelayer";
}

}  // namespace TiledJsonShape
