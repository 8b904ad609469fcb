#pragma once

#include <string_view>

// How Tiled's JSON map shapes what its XML map holds, for both directions: the element each
// array's items become, and the keys that stand for attributes of a child element.
namespace TiledJsonShape {

// The layer element of a JSON layer type, and back; unknown names stay as they are.
std::string_view LayerElement(std::string_view type);
std::string_view LayerType(std::string_view element);

// The element that holds an array's items (empty when the items stand right in the parent),
// and the items' element; false for a key whose array has no XML form.
struct ArrayShape {
    std::string_view holder;
    std::string_view item;
    std::string_view key;
};
bool ArrayOf(std::string_view parent, std::string_view key, ArrayShape& shape);
// The same, found by a child element of the parent: an item or the items' holder.
bool ItemsOf(std::string_view parent, std::string_view child, ArrayShape& shape);

// Whether elements so named stand for the items of an array, which may repeat.
bool IsArrayItem(std::string_view element);

// An image's keys on a tileset, tile or image layer, and its attributes on <image>.
constexpr std::string_view kImageKeys[][2] = {{"image", "source"},
                                              {"imagewidth", "width"},
                                              {"imageheight", "height"},
                                              {"transparentcolor", "trans"}};
bool HasImage(std::string_view element);

// The keys of a JSON tile layer that say how its data is written (encoding, compression, the
// data, its chunks and their origin): an XML layer's attribute of such a name has no place.
bool IsTileDataKey(std::string_view key);

}  // namespace TiledJsonShape
