/*
 * Reads one map and prints its size, its used area and its tile counts, as text or as one JSON
 * object. A Tiled map is read whole, and one of its layers is copied into a plain grid, so that
 * MapUsage works on the same type for every format. Its layers and tilesets are then listed after
 * the counts, through a TiledListing that stays empty for other formats. The tileset lines join
 * two sources, the model and the file's own elements, which are matched by position.
 */
#include "InfoCommand.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Diagnostics.h"
#include "MapFormats.h"
#include "MapInput.h"
#include "MapUsage.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// What info tells of a Tiled map's layers and tilesets.
struct TiledListing {
    // Both pointers are set together and borrow Run's local objects, so a listing must not outlive
    // them. A null model marks a map that is not Tiled, and nothing is listed for it.
    const MapModel* model = nullptr;
    const TiledDocument* document = nullptr;
};

uint64_t PaintedCells(const CellGrid& cells) {
    uint64_t painted = 0;
    for (uint32_t y = 0; y < cells.Rows(); ++y) {
        // A cell is empty when its value is negative. Tile 0 is a real tile and counts as painted.
        for (uint32_t x = 0; x < cells.Columns(); ++x) painted += cells.Get(x, y) >= 0 ? 1 : 0;
    }
    return painted;
}

// The file's tileset elements in ascending order of first gid, as the model holds them.
std::vector<const TiledElement*> TilesetElements(const TiledDocument& document) {
    // The pointers lead into the document's own children, so they hold only while the document
    // lives and its map element is not changed.
    std::vector<const TiledElement*> tilesets;
    for (const TiledElement& child : document.Map().children) {
        if (child.Is("tileset")) tilesets.push_back(&child);
    }
    // The order has to match the model's, because the callers pair element i with tileset i. A
    // stable sort leaves elements with equal first gids in file order.
    std::stable_sort(tilesets.begin(), tilesets.end(), [](const auto* a, const auto* b) {
        // The leading "0" lets a missing firstgid parse as 0, where std::stoull would throw on an
        // empty string. It does not alter a number: "0" + "17" is read in base 10 as 17.
        return std::stoull("0" + std::string(a->Value("firstgid"))) <
               std::stoull("0" + std::string(b->Value("firstgid")));
    });
    return tilesets;
}

// An image collection's count is the file's: the model counts the tiles of one image.
uint64_t TileCount(const Tileset& tileset, const TiledElement* element) {
    // Without an element to ask, the model's count is used even for an image collection.
    if (!tileset.ImagePath().empty() || element == nullptr) return tileset.TileCount();
    const std::string count(element->Value("tilecount"));
    // A missing tilecount gives 0, and so does text that does not start with a number.
    return count.empty() ? 0 : std::strtoull(count.c_str(), nullptr, 10);
}

std::string TilesetName(const TiledElement* element) {
    if (element == nullptr) return {};
    const std::string_view name = element->Value("name");
    // A tileset without a name of its own, such as a reference to an external file, is shown by
    // its source.
    return std::string(name.empty() ? element->Value("source") : name);
}

void PrintListing(const TiledListing& listing) {
    const MapModel& model = *listing.model;
    for (std::size_t i = 0; i < model.LayerCount(); ++i) {
        const MapLayer& layer = model.Layer(i);
        // Layers are numbered from 1 for the reader, while the model counts from 0. The size is
        // the map's, shared by its layers.
        std::cout << MessageText::CliInfoLayer(i + 1, layer.Name(), model.Columns(), model.Rows(),
                                               layer.IsVisible(), layer.Opacity(),
                                               PaintedCells(layer.Cells()));
    }
    const std::vector<const TiledElement*> elements = TilesetElements(*listing.document);
    for (std::size_t i = 0; i < model.TilesetCount(); ++i) {
        const Tileset& t = model.TilesetAt(i);
        const std::string size =
            std::to_string(t.TileWidth()) + "x" + std::to_string(t.TileHeight());
        std::cout << MessageText::CliInfoTileset(
            i + 1, TilesetName(i < elements.size() ? elements[i] : nullptr), t.ImagePath(), size,
            t.Margin(), t.Spacing(), t.FirstGid(),
            TileCount(t, i < elements.size() ? elements[i] : nullptr));
    }
}

// Returns the text as a JSON string with its quotes, so callers add none. A name such as a"b comes
// out as "a\"b".
std::string JsonText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        // A control character may not stand raw in a JSON string, so each becomes one space. The
        // cast matters where char is signed: without it the bytes of UTF-8 text from 0x80 up would
        // be negative, fall below 0x20 and turn into spaces as well.
        if (static_cast<unsigned char>(c) < 0x20) {
            quoted += ' ';
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

void PrintListingJson(const TiledListing& listing) {
    const MapModel& model = *listing.model;
    // Starts with a comma because PrintJson has left its object open after the last count.
    // PrintJson also writes the closing brace, so this function must not.
    std::cout << ", \"layers\": [";
    for (std::size_t i = 0; i < model.LayerCount(); ++i) {
        const MapLayer& layer = model.Layer(i);
        std::cout << (i > 0 ? ", " : "") << "{\"name\": " << JsonText(layer.Name())
                  << ", \"columns\": " << model.Columns() << ", \"rows\": " << model.Rows()
                  << ", \"visible\": " << (layer.IsVisible() ? "true" : "false")
                  << ", \"opacity\": " << layer.Opacity()
                  << ", \"paintedCells\": " << PaintedCells(layer.Cells()) << "}";
    }
    std::cout << "], \"tilesets\": [";
    const std::vector<const TiledElement*> elements = TilesetElements(*listing.document);
    for (std::size_t i = 0; i < model.TilesetCount(); ++i) {
        const Tileset& t = model.TilesetAt(i);
        std::cout << (i > 0 ? ", " : "") << "{\"name\": "
                  << JsonText(TilesetName(i < elements.size() ? elements[i] : nullptr))
                  << ", \"image\": " << JsonText(t.ImagePath())
                  << ", \"tileWidth\": " << t.TileWidth() << ", \"tileHeight\": " << t.TileHeight()
                  << ", \"margin\": " << t.Margin() << ", \"spacing\": " << t.Spacing()
                  << ", \"firstGid\": " << t.FirstGid() << ", \"tileCount\": "
                  << TileCount(t, i < elements.size() ? elements[i] : nullptr) << "}";
    }
    std::cout << "]";
}

// The layer info's counts are about: the one named, else the first.
int ChosenLayer(const std::string& path, const MapModel& model, const std::string& name,
                TileMap& map) {
    for (std::size_t i = 0; i < model.LayerCount(); ++i) {
        const MapLayer& layer = model.Layer(i);
        // With no name given the first layer is taken at once. With a name, the first match in
        // model order wins, so later layers of the same name cannot be reached.
        if (!name.empty() && layer.Name() != name) continue;
        // The cells are copied into a grid of their own, so the counts do not depend on the model
        // afterwards.
        map = TileMap{model.Columns(), model.Rows(), layer.Cells().ToVector()};
        return kExitOk;
    }
    // Reached when no layer matched, or when the map has no tile layer at all; the message tells
    // the two apart.
    Diagnostics::Report(path, name.empty() ? MessageText::Shown(IDS_TILED_NO_TILE_LAYER)
                                           : MessageText::TiledLayerNotFound(name));
    return kExitFailed;
}

void PrintJson(const TileMap& map, const MapUsage& usage, const TiledListing& listing) {
    std::cout << "{\"columns\": " << map.columns << ", \"rows\": " << map.rows
              << ", \"usedColumns\": " << usage.usedColumns << ", \"usedRows\": " << usage.usedRows
              << ", \"paintedCells\": " << usage.paintedCells
              << ", \"distinctTiles\": " << usage.distinctTiles << ", \"largestTile\": ";
    // With nothing painted there is no largest tile, and 0 would be mistaken for tile 0, so JSON
    // gets null.
    if (usage.paintedCells == 0) {
        std::cout << "null";
    } else {
        std::cout << usage.largestTile;
    }
    if (listing.model != nullptr) PrintListingJson(listing);
    std::cout << "}\n";
}

}  // namespace

int InfoCommand::Run(const std::vector<std::string>& args) {
    CommandLine line;
    if (auto error = line.Parse(args, {{"--help", "--json", "--drop-flips"}, {"--layer"}})) {
        return Diagnostics::Usage(*error);
    }
    if (line.Has("--help")) {
        std::cout << MessageText::Shown(IDS_CLI_HELP_INFO);
        return kExitOk;
    }
    if (line.Positional().size() != 1) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_ARGUMENT_COUNT));
    }
    const std::string& path = line.Positional()[0];
    const MapFormatKind kind = FormatKindForPath(path);
    TileMap map;
    MapModel model;
    std::optional<TiledDocument> document;
    TiledListing listing;
    // Decided by the path's extension, not by the file's contents.
    if (kind == MapFormatKind::Tmx || kind == MapFormatKind::Tmj) {
        // A Tiled map is read whole, all its layers and tilesets told after the counts.
        if (const int status = MapInput::ReadDocument(path, model, document)) return status;
        if (const int status = ChosenLayer(path, model, line.Value("--layer"), map)) return status;
        // Set only after both reads succeeded. A listing left at its null defaults is what tells
        // the printing code below to skip layers and tilesets.
        listing = {&model, &*document};
    } else {
        ReadOptions options;
        options.layer = line.Value("--layer");
        options.dropFlips = line.Has("--drop-flips");
        if (const int status = MapInput::Read(path, options, map)) return status;
    }
    const MapUsage usage = MapUsage::Of(map);
    if (line.Has("--json")) {
        PrintJson(map, usage, listing);
        return kExitOk;
    }
    const std::string largest = usage.paintedCells == 0 ? MessageText::Shown(IDS_CLI_NO_TILE)
                                                        : std::to_string(usage.largestTile);
    std::cout << MessageText::CliInfo(map.columns, map.rows, usage.usedColumns, usage.usedRows,
                                      usage.paintedCells, usage.distinctTiles, largest);
    if (listing.model != nullptr) PrintListing(listing);
    return kExitOk;
}
