#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a value of a Tiled file is known to be. A TMX file writes every value as text; a TMJ file
// tells numbers, booleans and strings apart, and Json holds a value that has no XML form (an
// array or object under a key the formats do not share) as its JSON text.
enum class TiledValueKind : uint8_t { Text, String, Number, Bool, Null, Json };

struct TiledAttribute {
    std::string name;
    std::string value;  // unescaped; a number as the file wrote it; a boolean as true or false
    TiledValueKind kind = TiledValueKind::Text;
};

// A piece of a Tiled map as TMX shapes it, whichever format it was read from: an element with
// its attributes in order, its children in order and its text, or an XML comment. A map document
// keeps all of the file this way but the cells, which the map model holds.
class TiledElement {
public:
    enum class Kind : uint8_t { Element, Comment };

    TiledElement() = default;
    explicit TiledElement(std::string elementName, Kind elementKind = Kind::Element)
        : name(std::move(elementName)), kind(elementKind) {}

    bool IsComment() const { return kind == Kind::Comment; }
    bool Is(std::string_view elementName) const { return !IsComment() && name == elementName; }

    const TiledAttribute* Find(std::string_view attribute) const;
    // The attribute's value; fallback when there is none.
    std::string_view Value(std::string_view attribute, std::string_view fallback = {}) const;
    // Replaces the value where the attribute stands, else adds it last.
    void Set(std::string_view attribute, std::string value,
             TiledValueKind valueKind = TiledValueKind::Text);
    void Remove(std::string_view attribute);

    // The first child element so named; null when there is none.
    const TiledElement* Child(std::string_view elementName) const;
    TiledElement* Child(std::string_view elementName);
    TiledElement& Add(std::string elementName);

    std::string name;  // a comment's is empty
    Kind kind = Kind::Element;
    std::vector<TiledAttribute> attributes;
    std::vector<TiledElement> children;
    std::string text;  // unescaped; a comment's words
};

// Every layer element of Tiled's maps: tile, object, image and group layers.
bool IsTiledLayer(const TiledElement& element);
