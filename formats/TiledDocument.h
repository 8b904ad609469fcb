#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "MapFormat.h"
#include "MapModel.h"
#include "MovedPaths.h"
#include "TiledElement.h"

enum class TiledFileFormat { Tmx, Tmj };

// A Tiled map (TMX or TMJ) read whole: the map model gets every tile layer (those inside groups
// too, in file order), every tileset and the cell size; the document keeps everything else of
// the file (object, image and group layers, properties, animations, wang sets, the attributes
// the model has no place for, each layer's encoding and compression, the order of it all), so
// that writing it back, in its own format or the other, loses nothing the target can hold.
//
// A tile layer inside groups is shown as the groups show it: the model's layer is visible only
// when it and every group around it are, and its opacity is its own times the groups'. The
// groups keep their own values; a layer whose shown values the editor left as they were is
// written with its own values as read, else with the shown ones less what its groups give.
//
// An infinite map becomes the block that holds all its chunks; written back, it is infinite
// again, as chunks of Tiled's size (or the size the file's editor settings give) around the
// painted cells, at the same place in Tiled's coordinates.
//
// The editor's changes find their place through the layer ids (MapLayer::Id) and the tilesets'
// first gids: a layer of the file that the model no longer has is left out; the layers the
// model has take the places of the file's tile layers in the model's order; a new layer (id 0
// or unknown) comes after the layer below it in the model, with a fresh id. A tileset the model
// has that the file had not is written embedded.
class TiledDocument {
public:
    // What a file's bytes begin with: XML for TMX, a JSON object for TMJ; nothing for neither.
    static std::optional<TiledFileFormat> FormatOf(std::string_view bytes);
    // Whether Tiled draws maps of that orientation. The model holds the cells of any of them;
    // only an orthogonal map shows them where Tiled does.
    static bool IsTiledOrientation(std::string_view orientation);
    // The map's orientation as read; "orthogonal" when the file says none.
    std::string_view Orientation() const;

    // Reads the bytes, which the reader may change, into model (left as it was on failure).
    // folder: the map file's folder, where the external tilesets' paths start.
    static std::optional<TiledDocument> Read(std::string& bytes, const std::string& folder,
                                             MapModel& model, FormatError& error);
    // A document of no file, for a map that was never a Tiled map: written, it is an orthogonal
    // map of the model's layers and tilesets alone, and loses nothing.
    static TiledDocument Fresh(TiledFileFormat format);

    TiledFileFormat Format() const { return m_format; }
    bool IsInfinite() const { return m_infinite; }
    // Where the model's cell (0, 0) lies in Tiled's coordinates (an infinite map's).
    int64_t OriginX() const { return m_originX; }
    int64_t OriginY() const { return m_originY; }
    // Sentences the editor shows after reading: an infinite map read as a block, a tileset
    // that could not be read, flips the model does not keep.
    const std::vector<std::string>& Notes() const { return m_notes; }
    // Sentences naming what writing in that format would not keep; empty when it keeps all.
    std::vector<std::string> Losses(TiledFileFormat format) const;

    // Writes the map in that format; says why not in error (nothing is lost silently: see
    // Losses, which the caller asks first). The tilesets' files and images are named as moved
    // says, for a file written into another folder than the one read.
    bool Write(const MapModel& model, TiledFileFormat format, std::ostream& out, FormatError& error,
               const MovedPaths& moved = MovedPaths()) const;

    // The kept elements, the map's own at the root.
    const TiledElement& Map() const { return m_map; }

    // A tile layer's shown values as read, by id, to tell whether the editor changed them.
    struct Shown {
        uint32_t id = 0;
        bool visible = true;
        double opacity = 1.0;
    };
    const std::vector<Shown>& ShownAsRead() const { return m_shown; }
    uint64_t HexTurnsDropped() const { return m_hexTurnsDropped; }

private:
    TiledDocument() = default;

    TiledElement m_map{"map"};
    TiledFileFormat m_format = TiledFileFormat::Tmx;
    bool m_infinite = false;
    int64_t m_originX = 0;
    int64_t m_originY = 0;
    std::vector<std::string> m_notes;
    uint64_t m_hexTurnsDropped = 0;
    std::vector<Shown> m_shown;

    friend class TiledDocumentReader;
};
