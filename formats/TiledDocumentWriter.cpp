/*
 * Merges a model's current layers, tilesets and sizes into a copy of the element tree read from a
 * file, then hands tree and cells to the TMX or TMJ writer. Write first refuses cells that no gid
 * can hold, then has Output build the tree, rebases its paths and picks the writer by format.
 * Within Output, Arranging must run first, as it makes the tree that the sizes and tilesets go
 * into. The output points at the model's own grids, so the model must outlive it. Losses works
 * apart from this and walks only the document.
 */
#include "TiledDocumentWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "MessageText.h"
#include "TiledGids.h"
#include "TiledJsonShape.h"
#include "TiledTextWriter.h"
#include "TmjFileWriter.h"
#include "TmxFileWriter.h"
#include "resource.h"

namespace {

// The whole text must be digits that fit 64 bits: "16" gives 16, while "", "-3", "16px" and an
// overflowing number all give the fallback.
uint64_t Unsigned(std::string_view text, uint64_t fallback = 0) {
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Fifteen digits hide binary rounding, so 0.1 + 0.2 is written as 0.3 and 1.0 as 1.
std::string Decimal(double value) {
    std::ostringstream text;
    text.precision(15);
    text << value;
    return text.str();
}

void SetNumber(TiledElement& element, std::string_view name, uint64_t value) {
    element.Set(name, std::to_string(value), TiledValueKind::Number);
}

// What the content that no format change touches would lose, counted over the elements.
struct LossCount {
    uint64_t comments = 0;
    std::map<std::string, uint64_t> jsonValues;
    // Counts parents, not children: three like-named children under one parent add 1.
    std::map<std::string, uint64_t> repeated;
    std::map<std::string, uint64_t> texts;
    std::map<std::string, uint64_t> dataNames;
    uint64_t notUtf8 = 0;
    uint64_t controls = 0;

    // Tallies the losses of both directions in one recursive walk, and Losses then reports only
    // those of the target format. Comments are counted by their parent and not walked into.
    void Count(const TiledElement& element) {
        std::map<std::string, uint64_t> names;
        std::set<std::string_view> attributeNames;
        for (const TiledAttribute& a : element.attributes) {
            // XML allows an attribute name once per element, so every later copy counts. A Json
            // copy is left to the next test, which would otherwise count it twice.
            if (!attributeNames.insert(a.name).second && a.kind != TiledValueKind::Null &&
                a.kind != TiledValueKind::Json)
                ++jsonValues[a.name];
            if ((a.kind == TiledValueKind::Json && a.name != "wangid") ||
                !TiledTextWriter::IsXmlName(a.name))
                ++jsonValues[a.name];
            // TMJ keeps a tile layer's cells and their encoding as keys of the layer object
            // itself, where TMX has a data element, so a layer attribute of such a name would
            // clash with them.
            if (element.Is("layer") && TiledJsonShape::IsTileDataKey(a.name)) ++dataNames[a.name];
            if (!TiledTextWriter::IsUtf8(a.name) || !TiledTextWriter::IsUtf8(a.value)) ++notUtf8;
            if (TiledTextWriter::HasXmlControl(a.value)) ++controls;
        }
        if (!TiledTextWriter::IsUtf8(element.name) || !TiledTextWriter::IsUtf8(element.text))
            ++notUtf8;
        if (TiledTextWriter::HasXmlControl(element.text)) ++controls;
        // The text of these two elements has a place in TMJ: a property's value and a text
        // object's words.
        if (!element.text.empty() && !element.Is("property") && !element.Is("text"))
            ++texts[element.name];
        if (!element.IsComment() && !TiledTextWriter::IsXmlName(element.name))
            ++jsonValues[element.name];
        for (const TiledElement& child : element.children) {
            if (child.IsComment()) {
                ++comments;
                continue;
            }
            TiledJsonShape::ArrayShape shape;
            // Children that TMJ puts in an array, or that have a form of their own there, may
            // repeat. Any other child becomes a single key, which can stand only once in its
            // parent.
            const bool inArray = IsTiledLayer(child) || child.Is("properties") ||
                                 child.Is("image") || child.Is("data") || child.Is("polygon") ||
                                 child.Is("polyline") || child.Is("ellipse") || child.Is("point") ||
                                 TiledJsonShape::IsArrayItem(child.name) ||
                                 TiledJsonShape::ItemsOf(element.name, child.name, shape);
            // Testing for exactly 2 counts the name once per parent, however many more follow.
            if (!inArray && ++names[child.name] == 2) ++repeated[child.name];
            Count(child);
        }
    }
};

// The places of the file's tile layers, filled with the model's layers in the model's order.
class Arranging {
public:
    Arranging(const TiledDocument& document, const MapModel& model, TiledOutput& output)
        : m_document(document), m_model(model), m_output(output) {}

    // Sorts the model's layers into known ones, whose ids the file has, and new ones, then fills
    // the file's places in order. With file layers 1, 2, 3 and model layers 3, new, 1, the first
    // place gets 3 and the new layer, the second gets 1 and the third stays empty.
    void Run() {
        std::set<uint32_t> fileIds;
        CollectIds(m_document.Map(), fileIds);
        m_nextId = Unsigned(m_document.Map().Value("nextlayerid"), 1);
        // New ids start past the largest tile layer id even when nextlayerid is missing or too
        // low. The sum is made in 64 bits, so the largest 32-bit id does not wrap to 0.
        for (uint32_t id : fileIds) m_nextId = std::max<uint64_t>(m_nextId, uint64_t{id} + 1);
        std::vector<std::size_t> newAfter;  // for each place, the new layers after it
        m_after.clear();
        m_after.resize(1);  // before the first place
        for (std::size_t i = 0; i < m_model.LayerCount(); ++i) {
            const uint32_t id = m_model.Layer(i).Id();
            // Unsigned gives 0 for a missing id, so 0 identifies no layer and such a model layer
            // counts as new.
            if (id != 0 && fileIds.count(id) != 0) {
                m_known.push_back(i);
                m_after.emplace_back();
            } else {
                m_after.back().push_back(i);
            }
        }
        // Has to come before nextlayerid is set, because Emit advances m_nextId and sets m_added
        // on the way.
        m_output.map = Rebuild(m_document.Map());
        // Without a tile layer in the file, Place is never called. No model layer is known then,
        // so all of them wait in the first list and go to the end of the map.
        if (m_places == 0) {
            for (std::size_t i : m_after[0]) Emit(m_output.map, i, nullptr);
        }
        if (m_output.map.Find("nextlayerid") != nullptr || m_added)
            m_output.map.Set("nextlayerid", std::to_string(m_nextId), TiledValueKind::Number);
    }

private:
    static void CollectIds(const TiledElement& parent, std::set<uint32_t>& ids) {
        for (const TiledElement& child : parent.children) {
            if (child.Is("layer")) ids.insert(static_cast<uint32_t>(Unsigned(child.Value("id"))));
            if (child.Is("group")) CollectIds(child, ids);
        }
    }

    // Searches groups depth first. The pointer leads into the document, which stays unchanged
    // while the copy is built, so it remains valid through Emit.
    const TiledElement* FileLayer(const TiledElement& parent, uint32_t id) const {
        for (const TiledElement& child : parent.children) {
            if (child.Is("layer") && Unsigned(child.Value("id")) == id) return &child;
            if (child.Is("group")) {
                if (const TiledElement* found = FileLayer(child, id)) return found;
            }
        }
        return nullptr;
    }

    // Copies everything but tile layers as it stands. Each tile layer only marks a place, and the
    // layer put there may be another one; groups are rebuilt so that the places inside them count
    // too.
    TiledElement Rebuild(const TiledElement& element) {
        TiledElement copy;
        copy.name = element.name;
        copy.kind = element.kind;
        copy.attributes = element.attributes;
        copy.text = element.text;
        for (const TiledElement& child : element.children) {
            if (child.Is("layer")) {
                Place(copy);
            } else if (child.Is("group")) {
                copy.children.push_back(Rebuild(child));
            } else {
                copy.children.push_back(child);
            }
        }
        return copy;
    }

    // One place of a tile layer: the new layers below the first known one come before it.
    void Place(TiledElement& parent) {
        // Places are numbered in file order across groups. A reordered layer therefore takes the
        // group of the place it lands in, and the groups themselves do not move.
        const std::size_t place = m_places++;
        // Done before the return below, so new layers are still written when the model has none of
        // the file's layers left.
        if (place == 0) {
            for (std::size_t i : m_after[0]) Emit(parent, i, nullptr);
        }
        // Fewer known layers than places means layers were removed; the last places then stay
        // empty.
        if (place >= m_known.size()) return;
        const std::size_t index = m_known[place];
        Emit(parent, index, FileLayer(m_document.Map(), m_model.Layer(index).Id()));
        // The index is in range because m_after has one list more than m_known has entries.
        for (std::size_t i : m_after[place + 1]) Emit(parent, i, nullptr);
    }

    // A kept layer starts from its file element, so attributes, properties and data encoding
    // survive. A null kept makes a new layer with the next free id and CSV data; that id is not
    // stored in the model.
    void Emit(TiledElement& parent, std::size_t index, const TiledElement* kept) {
        const MapLayer& layer = m_model.Layer(index);
        TiledElement element = kept != nullptr ? *kept : TiledElement("layer");
        if (kept == nullptr) {
            m_added = true;
            element.Set("id", std::to_string(m_nextId++), TiledValueKind::Number);
            element.Add("data").Set("encoding", "csv", TiledValueKind::String);
        }
        element.Set("name", layer.Name(), TiledValueKind::String);
        ShownValues(element, layer, kept != nullptr);
        // A finite layer always has the map's size. For an infinite map the file's values stay,
        // which is why Output sets infinite before Run.
        if (!m_output.infinite) {
            SetNumber(element, "width", m_model.Columns());
            SetNumber(element, "height", m_model.Rows());
        }
        parent.children.push_back(std::move(element));
        // Pushed together with the element, so the n-th grid belongs to the n-th tile layer
        // element in document order, groups included.
        m_output.layers.push_back(&layer.Cells());
    }

    // The layer's own values, less what the groups around it give, unless left as read.
    void ShownValues(TiledElement& element, const MapLayer& layer, bool kept) {
        const auto& shown = m_document.ShownAsRead();
        const auto read = std::find_if(shown.begin(), shown.end(),
                                       [&](const auto& s) { return s.id == layer.Id(); });
        double groups = 1.0;
        if (kept && read != shown.end()) {
            // An untouched layer keeps its attributes. Without this, a visible layer inside a
            // hidden group would be written as hidden itself.
            if (read->visible == layer.IsVisible() && read->opacity == layer.Opacity()) return;
            std::string_view own = element.Value("opacity", "1");
            const double ownOpacity = std::strtod(std::string(own).c_str(), nullptr);
            // With either opacity at 0 the groups' share can't be worked out, so it stays 1 and
            // the model's value is written directly.
            if (ownOpacity > 0 && read->opacity > 0) groups = read->opacity / ownOpacity;
        }
        // A missing attribute means visible, so it is added only for a hidden layer but updated
        // wherever it stands.
        if (!layer.IsVisible() || element.Find("visible") != nullptr) {
            element.Set("visible", layer.IsVisible() ? "true" : "false", TiledValueKind::Bool);
        }
        // Capped at 1, since a layer can't make up for its groups: with a share of 0.5, a shown
        // 0.8 would need 1.6.
        const double opacity =
            groups > 0 ? std::min(1.0, layer.Opacity() / groups) : layer.Opacity();
        if (opacity != 1.0 || element.Find("opacity") != nullptr) {
            element.Set("opacity", Decimal(opacity), TiledValueKind::Number);
        }
    }

    const TiledDocument& m_document;
    const MapModel& m_model;
    TiledOutput& m_output;
    // Model indices of the layers whose ids the file has, in model order; entry n goes to place n.
    std::vector<std::size_t> m_known;
    // New layers by model index: list 0 comes before the first known layer, list n + 1 right after
    // known layer n.
    std::vector<std::vector<std::size_t>> m_after;
    std::size_t m_places = 0;
    uint64_t m_nextId = 1;
    bool m_added = false;
};

// Tiled's counts are written where the file has them, as old files have not.
void SetTileset(TiledElement& element, const Tileset& tileset, bool added = false) {
    SetNumber(element, "firstgid", tileset.FirstGid());
    // An external tileset keeps its sizes and image in its own file, so only its first gid is
    // written here.
    if (element.Find("source") != nullptr || tileset.ImagePath().empty()) return;
    SetNumber(element, "tilewidth", tileset.TileWidth());
    SetNumber(element, "tileheight", tileset.TileHeight());
    // Zero is the default: it is written only to replace a value that the element already has.
    if (tileset.Spacing() != 0 || element.Find("spacing") != nullptr)
        SetNumber(element, "spacing", tileset.Spacing());
    if (tileset.Margin() != 0 || element.Find("margin") != nullptr)
        SetNumber(element, "margin", tileset.Margin());
    if (added || element.Find("tilecount") != nullptr)
        SetNumber(element, "tilecount", tileset.TileCount());
    if (added || element.Find("columns") != nullptr)
        SetNumber(element, "columns", tileset.Columns());
    TiledElement* image = element.Child("image");
    if (image == nullptr) image = &element.Add("image");
    image->Set("source", tileset.ImagePath(), TiledValueKind::String);
    SetNumber(*image, "width", tileset.ImageWidth());
    SetNumber(*image, "height", tileset.ImageHeight());
}

// The file's tilesets that the model still has, then the ones it added, before the layers.
void ArrangeTilesets(TiledElement& map, const MapModel& model) {
    std::vector<TiledElement> kept;
    std::set<uint32_t> written;
    // Holds the index of the first tileset element; the child count stands for none found.
    std::size_t at = map.children.size();
    for (std::size_t i = 0; i < map.children.size(); ++i) {
        TiledElement& child = map.children[i];
        if (!child.Is("tileset")) continue;
        at = std::min(at, i);
        const auto firstGid = static_cast<uint32_t>(Unsigned(child.Value("firstgid"), 1));
        for (std::size_t t = 0; t < model.TilesetCount(); ++t) {
            // Tilesets are matched by first gid alone. The insert runs only on a match, so a gid
            // is marked just when an element takes it, and a second element with the same gid is
            // dropped.
            if (model.TilesetAt(t).FirstGid() != firstGid || !written.insert(firstGid).second)
                continue;
            SetTileset(child, model.TilesetAt(t));
            kept.push_back(child);
        }
    }
    for (std::size_t t = 0; t < model.TilesetCount(); ++t) {
        const Tileset& tileset = model.TilesetAt(t);
        if (written.count(tileset.FirstGid()) != 0) continue;
        TiledElement element("tileset");
        SetNumber(element, "firstgid", tileset.FirstGid());
        element.Set("name", std::string(TiledTextWriter::TilesetName(tileset.ImagePath())),
                    TiledValueKind::String);
        SetTileset(element, tileset, true);
        kept.push_back(std::move(element));
    }
    // With no tileset to go by, the new ones go after the leading properties and editor settings,
    // ahead of the layers.
    if (at == map.children.size()) {
        at = 0;
        while (at < map.children.size() &&
               (map.children[at].Is("properties") || map.children[at].Is("editorsettings")))
            ++at;
    }
    map.children.erase(std::remove_if(map.children.begin(), map.children.end(),
                                      [](const TiledElement& e) { return e.Is("tileset"); }),
                       map.children.end());
    // No tileset stood before this index, so the removal has not shifted it: properties, tileset,
    // layer, tileset becomes properties, layer, and both tilesets go in at 1.
    map.children.insert(
        map.children.begin() + static_cast<std::ptrdiff_t>(std::min(at, map.children.size())),
        kept.begin(), kept.end());
}

// The external tilesets' files and every image, the tilesets' among them.
void MovePaths(TiledElement& element, const MovedPaths& moved) {
    // Set is called without a kind, so the attribute keeps the one it had.
    if (element.Is("tileset") || element.Is("image")) {
        if (const TiledAttribute* source = element.Find("source"))
            element.Set("source", moved.Rebased(source->value));
    }
    for (TiledElement& child : element.children) MovePaths(child, moved);
}

// A gid is the cell plus 1 and must stay below the flip bits: cell 268435454 still fits as gid
// 268435455, the next one is refused. Negative cells are empty and pass.
bool CellsFit(const MapModel& model, FormatError& error) {
    for (std::size_t l = 0; l < model.LayerCount(); ++l) {
        const CellGrid& grid = model.Layer(l).Cells();
        for (uint32_t y = 0; y < grid.Rows(); ++y) {
            for (uint32_t x = 0; x < grid.Columns(); ++x) {
                const int32_t value = grid.Get(x, y);
                if (value >= 0 && static_cast<uint32_t>(value) >= TiledGids::kLargestGid) {
                    error.message = MessageText::TiledCellTooLarge(x, y, value);
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

// Chunks at the right and bottom edges are cut to the grid: 40 columns in chunks of 16 give widths
// 16, 16 and 8. Chunks without tiles are left out. Both chunk sizes must be at least 1 or the
// loops would not end.
std::vector<CellBlock> TiledOutput::ChunksOf(const CellGrid& grid) const {
    std::vector<CellBlock> chunks;
    for (uint32_t top = 0; top < grid.Rows(); top += chunkHeight) {
        for (uint32_t left = 0; left < grid.Columns(); left += chunkWidth) {
            const CellBlock chunk{left, top, std::min(chunkWidth, grid.Columns() - left),
                                  std::min(chunkHeight, grid.Rows() - top)};
            if (TiledCellsWriter::HasTiles(grid, chunk)) chunks.push_back(chunk);
        }
    }
    return chunks;
}

std::vector<std::string> TiledDocumentWriter::Losses(const TiledDocument& document,
                                                     TiledFileFormat format) {
    std::vector<std::string> losses;
    // These were dropped whatever the target format is, so they are told before the return for an
    // unchanged format.
    if (document.HexTurnsDropped() != 0)
        losses.push_back(MessageText::TiledHexTurnsDropped(document.HexTurnsDropped()));
    if (format == document.Format()) return losses;
    LossCount count;
    count.Count(document.Map());
    if (format == TiledFileFormat::Tmj) {
        if (count.comments != 0)
            losses.push_back(MessageText::TiledLosesComments(count.comments, "TMJ"));
        for (const auto& [name, n] : count.repeated)
            losses.push_back(MessageText::TiledLosesRepeated(name, n));
        for (const auto& [name, n] : count.texts)
            losses.push_back(MessageText::TiledLosesText(name, n));
        for (const auto& [name, n] : count.dataNames)
            losses.push_back(MessageText::TiledLosesDataName(name, n));
        if (count.notUtf8 != 0) losses.push_back(MessageText::TiledLosesNotUtf8(count.notUtf8));
    } else {
        for (const auto& [name, n] : count.jsonValues)
            losses.push_back(MessageText::TiledLosesJsonValue(name, n));
        if (count.controls != 0) losses.push_back(MessageText::TiledLosesControls(count.controls));
    }
    return losses;
}

TiledOutput TiledDocumentWriter::Output(const TiledDocument& document, const MapModel& model) {
    TiledOutput output;
    output.infinite = document.IsInfinite();
    output.originX = document.OriginX();
    output.originY = document.OriginY();
    if (const TiledElement* settings = document.Map().Child("editorsettings")) {
        if (const TiledElement* chunk = settings->Child("chunksize")) {
            // The lower bound of 1 keeps ChunksOf moving forward when the file says 0; a missing
            // or unreadable size gives 16.
            output.chunkWidth = static_cast<uint32_t>(
                std::clamp<uint64_t>(Unsigned(chunk->Value("width"), 16), 1, 1u << 16));
            output.chunkHeight = static_cast<uint32_t>(
                std::clamp<uint64_t>(Unsigned(chunk->Value("height"), 16), 1, 1u << 16));
        }
    }
    const std::string_view level = document.Map().Value("compressionlevel", "-1");
    // A value that does not parse leaves the output's preset level as it is.
    std::from_chars(level.data(), level.data() + level.size(), output.compressionLevel);
    Arranging(document, model, output).Run();
    TiledElement& map = output.map;
    if (!output.infinite) {
        SetNumber(map, "width", model.Columns());
        SetNumber(map, "height", model.Rows());
    } else {
        // Chunks make a map infinite however the file said it; written back, it says so. Its
        // size is only a note then, kept as read unless it is no size, when the block's is.
        map.Set("infinite", "true", TiledValueKind::Bool);
        const std::pair<const char*, uint32_t> sizes[] = {{"width", model.Columns()},
                                                          {"height", model.Rows()}};
        for (const auto& [name, count] : sizes) {
            // A missing, unreadable or zero size reads as 0 and is replaced by the model's; a read
            // width of 100 stays, even if the model has 120 columns.
            const uint64_t read = Unsigned(map.Value(name));
            if (read < 1 || read > UINT32_MAX) SetNumber(map, name, count);
        }
    }
    // A model without a tile size leaves the file's values alone.
    if (model.TileWidth() != 0) SetNumber(map, "tilewidth", model.TileWidth());
    if (model.TileHeight() != 0) SetNumber(map, "tileheight", model.TileHeight());
    ArrangeTilesets(map, model);
    return output;
}

bool TiledDocumentWriter::Write(const TiledDocument& document, const MapModel& model,
                                TiledFileFormat format, std::ostream& out, FormatError& error,
                                const MovedPaths& moved) {
    error = {};
    // Both checks come before anything goes to the stream. CellsFit names the bad cell in its
    // message, so a message still empty here means that the model has no cells.
    if (!model.HasCells() || !CellsFit(model, error)) {
        if (error.message.empty()) error.message = MessageText::Shown(IDS_TILED_WRITE_FAILED);
        return false;
    }
    TiledOutput output = Output(document, model);
    MovePaths(output.map, moved);
    const bool written = format == TiledFileFormat::Tmx ? TmxFileWriter::Write(output, out)
                                                        : TmjFileWriter::Write(output, out);
    if (written) return true;
    error.message = MessageText::Shown(IDS_TILED_WRITE_FAILED);
    return false;
}
