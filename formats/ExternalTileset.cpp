/*
 * Loads a tileset kept in a file of its own, as XML or JSON, into a Tileset. ExternalTileset::Read
 * finds the file relative to the map's folder, picks the parser by the first meaningful character,
 * and rewrites the image path to be relative to that folder too. Both parsers fill the same Read
 * struct; an unreadable file gives no tileset, while missing fields become 0 or empty.
 */
#include "ExternalTileset.h"

#include <simdjson.h>
#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestTilesetFile = 64u << 20;

// Takes the leading digits and ignores what follows, so "32px" gives 32; text with no number, or
// one too large, leaves 0.
uint32_t Unsigned(std::string_view text) {
    uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Written as ::Read inside ExternalTileset::Read, where the plain name finds the member function.
struct Read {
    std::string image;
    PixelSize imageSize;
    TileCut cut;
};

bool FromTsx(const std::string& bytes, Read& read) {
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node tileset = doc.child("tileset");
    if (!tileset) return false;
    read.cut = {Unsigned(tileset.attribute("tilewidth").value()),
                Unsigned(tileset.attribute("tileheight").value()),
                Unsigned(tileset.attribute("margin").value()),
                Unsigned(tileset.attribute("spacing").value())};
    const pugi::xml_node image = tileset.child("image");
    read.image = image.attribute("source").value();
    read.imageSize = {Unsigned(image.attribute("width").value()),
                      Unsigned(image.attribute("height").value())};
    return true;
}

// Gives 0 for a key that is absent, negative, not an integer, or past 32 bits.
uint32_t Field(simdjson::dom::object object, const char* key) {
    uint64_t value = 0;
    if (object[key].get_uint64().get(value) != simdjson::SUCCESS || value > UINT32_MAX) return 0;
    return static_cast<uint32_t>(value);
}

bool FromTsj(const std::string& bytes, Read& read) {
    simdjson::dom::parser parser;
    simdjson::dom::object tileset;
    if (parser.parse(bytes).get_object().get(tileset) != simdjson::SUCCESS) return false;
    read.cut = {Field(tileset, "tilewidth"), Field(tileset, "tileheight"), Field(tileset, "margin"),
                Field(tileset, "spacing")};
    // The view points into the parser's memory, so it is copied to read.image before the parser
    // goes.
    std::string_view image;
    if (tileset["image"].get_string().get(image) == simdjson::SUCCESS) read.image = image;
    read.imageSize = {Field(tileset, "imagewidth"), Field(tileset, "imageheight")};
    return true;
}

}  // namespace

std::optional<Tileset> ExternalTileset::Read(const std::string& mapFolder,
                                             const std::string& source, uint32_t firstGid) {
    const fs::path path = fs::path(mapFolder.empty() ? "." : mapFolder) / source;
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kLargestTilesetFile)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return std::nullopt;
    ::Read read;
    const std::string text = bytes.str();
    // Skips white space and the bytes of a UTF-8 byte order mark; a "<" then means XML, whatever
    // the file's extension. An empty file goes to the JSON parser, which refuses it.
    const std::size_t start = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    const bool xml = start != std::string::npos && text[start] == '<';
    if (!(xml ? FromTsx(text, read) : FromTsj(text, read))) return std::nullopt;
    // The image's path starts at the tileset's folder; the map's starts at its own.
    std::string image;
    if (!read.image.empty()) {
        // With source "sets/a.tsx" and image "../img/a.png", the joined "sets/../img/a.png"
        // normalises to "img/a.png".
        image = (fs::path(source).parent_path() / read.image).lexically_normal().generic_string();
    }
    return Tileset(image, read.imageSize, read.cut, firstGid);
}
