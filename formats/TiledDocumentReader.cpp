/*
 * Turns the bytes of a Tiled map into a document and a filled map model. The format's own parser
 * fills a TiledFileRead with the element tree and the layers' cell sources; Placing then works out
 * the size, gives the layers ids, fills their grids and adds the tilesets. Size must come before
 * Layers, and on an infinite map the origin must be set between the two. Cells are decoded as late
 * as Layers, so the bytes must not move before then. The model is built apart and swapped in at
 * the end, so a failure leaves the caller's as it was.
 */
#include "TiledDocumentReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>

#include <simdjson.h>

#include "ExternalTileset.h"
#include "LayerBlockReader.h"
#include "LineIndex.h"
#include "MessageText.h"
#include "TiledFileRead.h"
#include "TiledGids.h"
#include "TmjFileReader.h"
#include "TmxFileReader.h"
#include "resource.h"

namespace {

std::string Text(unsigned id) { return MessageText::Shown(id); }

// The whole text must be a number that fits: an empty text, "-1", "12px" and an overflow all give
// the fallback, since from_chars takes no sign here and must stop right at the end.
uint64_t Unsigned(std::string_view text, uint64_t fallback = 0) {
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

double Real(std::string_view text, double fallback) {
    if (text.empty()) return fallback;
    // strtod needs a terminating zero, which a view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() ? value : fallback;
}

bool IsTrue(std::string_view text) { return text == "1" || text == "true"; }

// Anything but "0" or "false" counts as shown, the opposite leaning to IsTrue, where an unknown
// text is false.
bool IsVisible(const TiledElement& layer) {
    const std::string_view visible = layer.Value("visible", "1");
    return visible != "0" && visible != "false";
}

// A tile layer and how the groups around it show it.
struct PlacedLayer {
    // Points into the element tree being read, so no children may be added or removed there while
    // these are in use.
    TiledElement* element = nullptr;
    bool visible = true;
    double opacity = 1.0;
};

// Walks depth first, which keeps file order, and carries down what the groups give: a layer of
// opacity 0.5 in a group of 0.5 is found with 0.25, and a hidden group hides whatever is inside
// it.
void FindTileLayers(TiledElement& parent, bool visible, double opacity,
                    std::vector<PlacedLayer>& found) {
    for (TiledElement& child : parent.children) {
        if (!IsTiledLayer(child)) continue;
        const bool shown = visible && IsVisible(child);
        const double alpha = opacity * Real(child.Value("opacity"), 1.0);
        if (child.Is("layer")) found.push_back({&child, shown, alpha});
        if (child.Is("group")) FindTileLayers(child, shown, alpha, found);
    }
}

// The block that holds every chunk of every layer, in Tiled's coordinates.
struct Bounds {
    // The limits start crossed over, so that the first block added sets all four, and left > right
    // tells that none was. Right and bottom are exclusive: a block at x -16 that is 16 wide ends
    // at 0.
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = std::numeric_limits<int64_t>::max();
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = std::numeric_limits<int64_t>::min();

    bool Empty() const { return left > right; }
    void Add(const TiledBlockSource& block) {
        left = std::min(left, block.x);
        top = std::min(top, block.y);
        right = std::max(right, block.x + block.width);
        bottom = std::max(bottom, block.y + block.height);
    }
};

class Placing {
public:
    Placing(TiledDocument& document, std::vector<TiledDocument::Shown>& shown,
            std::vector<std::string>& notes, TiledFileRead& read, LayerBlockReader& reader)
        : m_document(document), m_shown(shown), m_notes(notes), m_read(read), m_reader(reader) {}

    // Tiled's coordinates of the grid's cell (0, 0). They stay 0 for a finite map; for an infinite
    // one Read sets them after Size and before Layers.
    int64_t originX = 0;
    int64_t originY = 0;

    bool Size(uint64_t& columns, uint64_t& rows);
    bool Layers(MapModel& model, uint64_t columns, uint64_t rows);
    void Tilesets(const std::string& folder, MapModel& model);

private:
    void GiveIds(const std::vector<PlacedLayer>& layers);

    TiledDocument& m_document;
    // Handed in apart from the document because they are private there, and TiledDocument
    // befriends TiledDocumentReader but not this class.
    std::vector<TiledDocument::Shown>& m_shown;
    std::vector<std::string>& m_notes;
    TiledFileRead& m_read;
    LayerBlockReader& m_reader;
};

bool Placing::Size(uint64_t& columns, uint64_t& rows) {
    const TiledElement& map = m_read.map;
    if (m_document.IsInfinite()) {
        // Each layer's own block first, told at the layer; then the one that holds them all.
        Bounds all;
        // Where the first layer with blocks stands in the file, as the place to report when the
        // layers fit one by one but their union does not.
        const char* first = nullptr;
        for (const TiledLayerSource& layer : m_read.layers) {
            Bounds bounds;
            for (const TiledBlockSource& block : layer.blocks) bounds.Add(block);
            if (bounds.Empty()) continue;
            if (first == nullptr) first = layer.at;
            if (!m_reader.CheckSize(static_cast<uint64_t>(bounds.right - bounds.left),
                                    static_cast<uint64_t>(bounds.bottom - bounds.top), layer.at))
                return false;
            for (const TiledBlockSource& block : layer.blocks) all.Add(block);
        }
        if (all.Empty()) {
            // An infinite map with no chunks still gets one cell.
            columns = rows = 1;
            return true;
        }
        // Chunks 16 wide at x -16 and x 16 span -16 to 32, so the grid gets 48 columns, the gap
        // between them included.
        columns = static_cast<uint64_t>(all.right - all.left);
        rows = static_cast<uint64_t>(all.bottom - all.top);
        return m_reader.CheckSize(columns, rows, first);
    }
    columns = std::max<uint64_t>(1, Unsigned(map.Value("width"), 1));
    rows = std::max<uint64_t>(1, Unsigned(map.Value("height"), 1));
    for (const TiledLayerSource& layer : m_read.layers) {
        // A layer larger than the map widens it, so that no cells are cut off: a 10 x 10 map with
        // a 12 x 8 layer becomes 12 x 10.
        columns = std::max(columns, layer.width);
        rows = std::max(rows, layer.height);
    }
    return m_reader.CheckSize(columns, rows, nullptr);
}

// Layers without an id, or with one another layer has, get fresh ones, as Tiled gives them.
void Placing::GiveIds(const std::vector<PlacedLayer>& layers) {
    TiledElement& map = m_read.map;
    std::set<uint64_t> taken;
    // Starts above the ids in use, so a fresh id cannot meet one that a later layer holds. With
    // ids 3, 3 and none, next starts at 4: the first layer keeps 3, the others get 4 and 5, and
    // nextlayerid becomes 6.
    uint64_t next = Unsigned(map.Value("nextlayerid"), 1);
    for (const PlacedLayer& layer : layers)
        next = std::max(next, Unsigned(layer.element->Value("id")) + 1);
    for (const PlacedLayer& layer : layers) {
        const uint64_t id = Unsigned(layer.element->Value("id"));
        // The insert fails for an id already taken, so of two layers with the same id the first in
        // the file keeps it.
        if (id != 0 && id <= UINT32_MAX && taken.insert(id).second) continue;
        layer.element->Set("id", std::to_string(next), TiledValueKind::Number);
        taken.insert(next++);
    }
    if (map.Find("nextlayerid") != nullptr) map.Set("nextlayerid", std::to_string(next));
}

bool Placing::Layers(MapModel& model, uint64_t columns, uint64_t rows) {
    std::vector<PlacedLayer> layers;
    FindTileLayers(m_read.map, true, 1.0, layers);
    GiveIds(layers);
    // Elements and cell sources are paired by index, so the parsers must list layers in the order
    // in which FindTileLayers meets them.
    for (std::size_t i = 0; i < layers.size() && i < m_read.layers.size(); ++i) {
        const TiledLayerSource& source = m_read.layers[i];
        CellGrid grid;
        if (!m_reader.Allocate(grid, columns, rows, source.at)) return false;
        for (const TiledBlockSource& block : source.blocks) {
            // Every block lies inside the grid, which Size made to hold them all.
            if (block.x < originX || block.y < originY ||
                block.x - originX + block.width > static_cast<int64_t>(columns) ||
                block.y - originY + block.height > static_cast<int64_t>(rows)) {
                return m_reader.Fail(MessageText::TiledDataCannotFill(columns * rows), source.at);
            }
            // Holds the block's place twice: first in the grid, then in Tiled's own coordinates.
            // With the origin at -16, a block at x 0 goes to column 16.
            const LayerBlock place{static_cast<uint32_t>(block.x - originX),
                                   static_cast<uint32_t>(block.y - originY),
                                   block.width,
                                   block.height,
                                   block.x,
                                   block.y};
            if (!block.fill(place, grid)) return false;
        }
        const TiledElement& element = *layers[i].element;
        MapLayer layer(std::string(element.Value("name")), std::move(grid));
        layer.SetVisible(layers[i].visible);
        layer.SetOpacity(layers[i].opacity);
        layer.SetId(static_cast<uint32_t>(Unsigned(element.Value("id"))));
        // Taken back from the layer after the setters, so a later comparison is with just what the
        // model was given. It must come before the layer is moved away.
        m_shown.push_back({layer.Id(), layer.IsVisible(), layer.Opacity()});
        model.InsertLayer(model.LayerCount(), std::move(layer));
    }
    return true;
}

// In ascending order of first gid, as the model keeps them; one it cannot take is noted.
void Placing::Tilesets(const std::string& folder, MapModel& model) {
    std::vector<Tileset> tilesets;
    for (const TiledElement& element : m_read.map.children) {
        if (!element.Is("tileset")) continue;
        // A missing first gid counts as 1, and a huge one is capped while still 64 bits wide,
        // before the cast could wrap it.
        const auto firstGid = static_cast<uint32_t>(
            std::min<uint64_t>(Unsigned(element.Value("firstgid"), 1), TiledGids::kLargestGid));
        const std::string source(element.Value("source"));
        if (!source.empty()) {
            std::optional<Tileset> read = ExternalTileset::Read(folder, source, firstGid);
            if (!read) {
                m_notes.push_back(MessageText::TiledTilesetUnread(source));
                // An empty tileset with the same first gid stands in for the unreadable one, so
                // the map still opens and the gid range keeps its start.
                read = Tileset({}, {}, {}, firstGid);
            }
            tilesets.push_back(std::move(*read));
            continue;
        }
        const TiledElement* image = element.Child("image");
        // A missing or malformed number becomes 0, and one too large for 32 bits becomes the
        // largest that fits.
        const auto number = [&](const TiledElement& e, const char* name) {
            return static_cast<uint32_t>(std::min<uint64_t>(Unsigned(e.Value(name)), UINT32_MAX));
        };
        TileCut cut{number(element, "tilewidth"), number(element, "tileheight"),
                    number(element, "margin"), number(element, "spacing")};
        if (image == nullptr) {
            tilesets.emplace_back(std::string(), PixelSize{}, cut, firstGid);
        } else {
            tilesets.emplace_back(std::string(image->Value("source")),
                                  PixelSize{number(*image, "width"), number(*image, "height")}, cut,
                                  firstGid);
        }
    }
    // Stable, so tilesets with the same first gid stay in file order.
    std::stable_sort(tilesets.begin(), tilesets.end(), [](const Tileset& a, const Tileset& b) {
        return a.FirstGid() < b.FirstGid();
    });
    for (Tileset& tileset : tilesets) {
        // Read before the move below, which may leave the tileset without it, as the note needs
        // it.
        const uint32_t firstGid = tileset.FirstGid();
        if (!model.AddTileset(std::move(tileset)))
            m_notes.push_back(MessageText::TiledTilesetSkipped(firstGid));
    }
}

}  // namespace

std::optional<TiledDocument> TiledDocumentReader::Read(std::string& bytes,
                                                       const std::string& folder, MapModel& model,
                                                       FormatError& error) {
    // Cleared first, because an empty message is the sign further down that no step has told its
    // own reason.
    error = {};
    const std::optional<TiledFileFormat> format = TiledDocument::FormatOf(bytes);
    if (!format) {
        error.message = Text(IDS_TILED_NO_MAP);
        return std::nullopt;
    }
    if (*format == TiledFileFormat::Tmj &&
        bytes.capacity() - bytes.size() < simdjson::SIMDJSON_PADDING) {
        // simdjson may read past the end of its input by this padding. Growing the string can move
        // its bytes, so it must be done before the views and the line index below are made.
        bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
    }
    const std::string_view file(bytes);
    const LineIndex lines(file);
    const TiledGids gids(1, 0, false);
    LayerBlockReader reader(file, lines, gids, error);
    TiledFileRead read;
    TmxFileReader tmx;  // its parsed document lives until the cells are read
    const bool parsed = *format == TiledFileFormat::Tmx ? tmx.Read(bytes, read, reader)
                                                        : TmjFileReader::Read(bytes, read, reader);
    if (!parsed) return std::nullopt;

    TiledDocument document;
    document.m_format = *format;
    // A layer of chunks makes the map infinite, whatever the map says.
    document.m_infinite = IsTrue(read.map.Value("infinite")) ||
                          std::any_of(read.layers.begin(), read.layers.end(),
                                      [](const TiledLayerSource& l) { return l.chunked; });
    Placing placing(document, document.m_shown, document.m_notes, read, reader);
    uint64_t columns = 0;
    uint64_t rows = 0;
    if (!placing.Size(columns, rows)) return std::nullopt;
    if (document.m_infinite) {
        // The same union of blocks that Size measured, so that its left and top corner matches the
        // columns and rows found there. With no blocks the origin stays at 0, 0.
        Bounds bounds;
        for (const TiledLayerSource& layer : read.layers) {
            for (const TiledBlockSource& block : layer.blocks) bounds.Add(block);
        }
        if (!bounds.Empty()) {
            document.m_originX = bounds.left;
            document.m_originY = bounds.top;
        }
        placing.originX = document.m_originX;
        placing.originY = document.m_originY;
        document.m_notes.push_back(
            MessageText::TiledInfiniteRead(columns, rows, document.m_originX, document.m_originY));
    }
    const std::string_view orientation = read.map.Value("orientation", "orthogonal");
    if (orientation != "orthogonal")
        document.m_notes.push_back(MessageText::TiledOrientationShownSquare(orientation));
    // Filled in place of the caller's model, which the failures below must leave untouched.
    MapModel fresh;
    fresh.SetCellSize(static_cast<uint32_t>(
                          std::min<uint64_t>(Unsigned(read.map.Value("tilewidth")), UINT32_MAX)),
                      static_cast<uint32_t>(
                          std::min<uint64_t>(Unsigned(read.map.Value("tileheight")), UINT32_MAX)));
    if (!fresh.Reset(static_cast<uint32_t>(columns), static_cast<uint32_t>(rows)) ||
        !placing.Layers(fresh, columns, rows)) {
        // A step that failed with its own message keeps it; otherwise the failure is told as a
        // lack of memory.
        if (error.message.empty()) error.message = Text(IDS_TILED_NO_MEMORY);
        return std::nullopt;
    }
    placing.Tilesets(folder, fresh);
    // Asked for after Layers, since the cells are decoded there.
    document.m_hexTurnsDropped = reader.HexTurnsDropped();
    if (document.m_hexTurnsDropped != 0)
        document.m_notes.push_back(MessageText::TiledHexTurnsDropped(document.m_hexTurnsDropped));
    // Moved out after Layers and Tilesets, which still work on this tree; the ids that GiveIds set
    // go along with it.
    document.m_map = std::move(read.map);
    model.SwapContent(fresh);
    return document;
}
