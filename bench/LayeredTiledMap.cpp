/*
 * Builds the map text by parsing a one-cell seed document, enlarging its model to full size,
 * painting the layers into that model and writing it through the same parsed document. The
 * document supplies the tileset and layer definitions, while the painter changes only cells. One
 * random generator runs through all the painting steps, so reordering or adding a draw changes
 * everything painted after it. Roads and houses must precede the decoration, which reads their
 * layer to find free cells.
 */
#include "LayeredTiledMap.h"

#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "MapModel.h"
#include "TiledDocument.h"

namespace {

constexpr uint32_t kSide = LayeredTiledMap::kSide;
// Must agree with the seed's tileset: 512 pixels of 16 each give 32 columns.
constexpr uint32_t kTilesetColumns = 32;

// Each kind of tile has a row of the tileset.
constexpr int32_t kGroundRow = 0;  // one row for each terrain
constexpr int32_t kTerrains = 4;
constexpr int32_t kRoadRow = 4;
constexpr int32_t kWallRow = 5;
constexpr int32_t kFloorRow = 6;
constexpr int32_t kDecorationRow = 8;
constexpr int32_t kTreeTopRow = 9;
// The first 8 of the 24 decoration columns are trees, and each has its top in the same column of
// the next row.
constexpr int32_t kTrees = 8;
constexpr int32_t kDecorations = 24;

// Row-major index into the tileset: row 9, column 5 gives 9 * 32 + 5 = 293. A column of 32 or more
// would spill into the next row.
constexpr int32_t Tile(int32_t row, int32_t column) { return row * kTilesetColumns + column; }

// Used as layer indexes of the model, so the order must match that of the layers in the seed text.
enum Layer : std::size_t { kGround, kBuilt, kDecoration, kOverhead };

// The smallest map of the four layers, which the model takes its document from.
std::string SeedText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" "
        "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"1\" height=\"1\" "
        "tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"5\" "
        "nextobjectid=\"1\">\n <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"16\" "
        "tileheight=\"16\" tilecount=\"1024\" columns=\"32\">\n  <image source=\"" +
        std::string(LayeredTiledMap::kTilesetImage) +
        "\" width=\"512\" height=\"512\"/>\n </tileset>\n";
    const char* names[] = {"ground", "roads and houses", "decoration", "overhead"};
    for (int l = 0; l < LayeredTiledMap::kLayers; ++l) {
        text += " <layer id=\"" + std::to_string(l + 1) + "\" name=\"" + names[l] +
                "\" width=\"1\" height=\"1\">\n  <data encoding=\"base64\" "
                "compression=\"zlib\">eJxjYGBgAAAABAAB</data>\n </layer>\n";
    }
    return text + "</map>\n";
}

class Painter {
public:
    // The fixed seed makes the generator repeatable, but the standard leaves the distributions'
    // algorithms open, so another standard library may paint a different map.
    explicit Painter(MapModel& model) : m_model(model), m_random(20250101) {}

    void Ground() {
        constexpr uint32_t kRegion = 64;
        constexpr uint32_t kJitterBlock = 8;
        constexpr uint32_t kRegions = kSide / kRegion;
        std::vector<int32_t> terrains(kRegions * kRegions);
        // Four weights yield terrains 0 to 3, which keeps the ground rows below the road row;
        // about half the regions get terrain 0.
        std::discrete_distribution<int32_t> terrain({50, 25, 15, 10});
        for (int32_t& t : terrains) t = terrain(m_random);
        // Each block of 8 x 8 cells takes its terrain from a point near it, so that the edges
        // of the regions are ragged.
        constexpr uint32_t kBlocks = kSide / kJitterBlock;
        std::vector<int32_t> blockTerrain(kBlocks * kBlocks);
        std::uniform_int_distribution<int32_t> jitter(-24, 24);
        for (uint32_t by = 0; by < kBlocks; ++by) {
            for (uint32_t bx = 0; bx < kBlocks; ++bx) {
                // Signed arithmetic lets a block near the edge go below zero before clamping.
                // Block 10 starts at 80, in region 1; a jitter of -20 moves its sample to 60, in
                // region 0.
                const uint32_t x = Clamped(int64_t{bx} * kJitterBlock + jitter(m_random));
                const uint32_t y = Clamped(int64_t{by} * kJitterBlock + jitter(m_random));
                blockTerrain[bx + by * kBlocks] = terrains[x / kRegion + y / kRegion * kRegions];
            }
        }
        std::uniform_int_distribution<int32_t> variant(1, 3);
        std::bernoulli_distribution varied(0.15);
        CellGrid& cells = m_model.CellsToFill(kGround);
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                const int32_t t = blockTerrain[x / kJitterBlock + y / kJitterBlock * kBlocks];
                cells.Set(x, y, Tile(kGroundRow + t, varied(m_random) ? variant(m_random) : 0));
            }
        }
    }

    void RoadsAndHouses() {
        CellGrid& cells = m_model.CellsToFill(kBuilt);
        std::uniform_int_distribution<uint32_t> offset(0, 200);
        // Roads are three cells wide and start 256 to 456 cells apart. Each position serves both a
        // horizontal and a vertical road, and where they cross the later write stays.
        for (uint32_t at = offset(m_random); at + 3 < kSide; at += 256 + offset(m_random)) {
            for (uint32_t across = at; across < at + 3; ++across) {
                for (uint32_t along = 0; along < kSide; ++along) {
                    cells.Set(along, across, Tile(kRoadRow, 0));
                    cells.Set(across, along, Tile(kRoadRow, 1));
                }
            }
        }
        std::uniform_int_distribution<uint32_t> size(6, 18);
        // The highest start is 4076 and the largest size 18, so a house ends by cell 4094, inside
        // the grid.
        std::uniform_int_distribution<uint32_t> place(0, kSide - 20);
        for (int house = 0; house < 6000; ++house) {
            const uint32_t left = place(m_random), top = place(m_random);
            const uint32_t width = size(m_random), height = size(m_random);
            for (uint32_t y = top; y < top + height; ++y) {
                for (uint32_t x = left; x < left + width; ++x) {
                    const bool wall =
                        x == left || y == top || x + 1 == left + width || y + 1 == top + height;
                    // Houses overwrite roads and earlier houses.
                    cells.Set(x, y, wall ? Tile(kWallRow, house % 4) : Tile(kFloorRow, 0));
                }
            }
        }
    }

    // Three cells in a hundred, beside the roads and houses; a tree's top is in the row above.
    void DecorationAndTreeTops() {
        const CellGrid& built = m_model.Layer(kBuilt).Cells();
        CellGrid& decoration = m_model.CellsToFill(kDecoration);
        CellGrid& overhead = m_model.CellsToFill(kOverhead);
        std::bernoulli_distribution decorated(0.03);
        std::uniform_int_distribution<int32_t> kind(0, kDecorations - 1);
        // Starts at row 1 because a tree writes to y - 1, which would wrap around at row 0.
        for (uint32_t y = 1; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                // The draw comes first, so it is made for each cell whether or not it is built on.
                // A value of zero or more means a road or house is there.
                if (!decorated(m_random) || built.Get(x, y) >= 0) continue;
                const int32_t k = kind(m_random);
                decoration.Set(x, y, Tile(kDecorationRow, k));
                if (k < kTrees) overhead.Set(x, y - 1, Tile(kTreeTopRow, k));
            }
        }
    }

private:
    static uint32_t Clamped(int64_t at) {
        return static_cast<uint32_t>(std::min<int64_t>(std::max<int64_t>(at, 0), kSide - 1));
    }

    MapModel& m_model;
    std::mt19937 m_random;
};

}  // namespace

std::string LayeredTiledMap::TmxText() {
    std::string seed = SeedText();
    MapModel model;
    FormatError error;
    const std::optional<TiledDocument> document = TiledDocument::Read(seed, "", model, error);
    if (!document || !model.Enlarge(kSide, kSide, RowAnchor::Top))
        throw std::runtime_error("the layered map could not be made: " + error.message);
    Painter painter(model);
    painter.Ground();
    painter.RoadsAndHouses();
    painter.DecorationAndTreeTops();
    std::ostringstream out;
    if (!document->Write(model, TiledFileFormat::Tmx, out, error))
        throw std::runtime_error("the layered map could not be written: " + error.message);
    return out.str();
}
