/*
 * Reads Tiled maps in their XML (TMX) and JSON (TMJ) forms into a MapModel, writes them back and
 * compares what comes out. Cells, layers and tilesets are compared through a text made from the
 * model; the rest of the file is compared through a text made from the document's element tree. A
 * typical test reads, perhaps edits the model, writes, then reads the result into a second model,
 * so reader and writer check each other. Damaged input must be refused with a given message and
 * leave the model alone. Some tests also pass files through an installed Tiled and skip that part
 * when it is absent.
 */
#include "TiledDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MessageText.h"
#include "StringTable.h"
#include "TileFlips.h"
#include "TiledFormatTestSupport.h"
#include "resource.h"

namespace {

namespace fs = std::filesystem;

// The build must define the macro as a string. File names are joined to it with their own slash,
// and it is also the folder Read takes by default for resolving the paths in a map.
const std::string kFolder = TESSARY_TILED_FIXTURES;
// A fixed system path: the tests that walk it skip themselves when it is not a folder.
const fs::path kTiledExamples = "/usr/share/doc/tiled/examples";

// Binary mode keeps line ends and compressed data as they are on disk. A file that cannot be
// opened gives an empty string, so a missing fixture shows up as a failed read in the test that
// asked for it.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes are this function's own copy and are gone when it returns, while tests go on using the
// document. That works only as long as the document keeps no reference into the text it was read
// from.
std::optional<TiledDocument> Read(std::string bytes, MapModel& model, FormatError& error,
                                  const std::string& folder = kFolder) {
    return TiledDocument::Read(bytes, folder, model, error);
}

// A failed write is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The test then goes on with whatever was written so far. No MovedPaths is passed, so this
// suits output meant for the folder the map came from.
std::string Written(const TiledDocument& document, const MapModel& model, TiledFileFormat format) {
    std::ostringstream out;
    FormatError error;
    EXPECT_TRUE(document.Write(model, format, out, error)) << error.message;
    return out.str();
}

// The model as a text that tells every difference: size, layers with their cells and flips,
// tilesets.
std::string Describe(const MapModel& model) {
    std::ostringstream text;
    text << model.Columns() << "x" << model.Rows() << " cell " << model.TileWidth() << "x"
         << model.TileHeight() << "\n";
    for (std::size_t l = 0; l < model.LayerCount(); ++l) {
        const MapLayer& layer = model.Layer(l);
        text << "layer " << layer.Id() << " '" << layer.Name() << "' " << layer.IsVisible() << " "
             << layer.Opacity() << ":";
        // Cells follow one another row by row with no break between rows. The column and row
        // counts on the first line keep a 2x3 grid from passing for a 3x2 one.
        for (uint32_t y = 0; y < layer.Cells().Rows(); ++y) {
            for (uint32_t x = 0; x < layer.Cells().Columns(); ++x) {
                // The number is the gid less one, counted across all tilesets, and -1 is an empty
                // cell: gid 48 prints as 47, gid 0 as -1.
                text << " " << layer.Cells().Get(x, y);
                // Flips are added only when set, so tile 1 with flips 4 reads "1f4" and a plain
                // one reads "1". The int makes the stream print digits even if the flips are held
                // in a character type.
                if (layer.Cells().Flips(x, y) != 0) text << "f" << int{layer.Cells().Flips(x, y)};
            }
        }
        text << "\n";
    }
    for (std::size_t t = 0; t < model.TilesetCount(); ++t) {
        const Tileset& s = model.TilesetAt(t);
        text << "tileset " << s.FirstGid() << " '" << s.ImagePath() << "' " << s.ImageWidth() << "x"
             << s.ImageHeight() << " " << s.TileWidth() << "x" << s.TileHeight() << " m"
             << s.Margin() << " s" << s.Spacing() << " " << s.Columns() << "x" << s.Rows() << "\n";
    }
    return text.str();
}

// Tells whether an attribute says no more than its absence would. The name alone is not enough for
// some of them, so the element is looked at too. The value is compared as text: an opacity of "1"
// is a default, "1.0" is not.
bool IsDefault(const TiledElement& element, const TiledAttribute& a) {
    const std::string_view v = a.value;
    if (a.name == "visible") return v == "1" || v == "true";
    if (a.name == "opacity") return v == "1";
    // Only a layer's zero position can be dropped. An object at x 0 has a real position, and
    // losing it must show up as a difference.
    if (a.name == "x" || a.name == "y") return IsTiledLayer(element) && v == "0";
    if (a.name == "type" && element.Is("property")) return v == "string";
    if (a.name == "encoding" && element.Is("data")) return v == "csv";
    return false;
}

// The kept content as a text to compare across formats: attributes sorted, booleans as 0 or 1,
// the defaults one format writes and the other leaves out dropped, comments left out; the
// layers keep their order, the other children are sorted.
std::string Kept(const TiledElement& element, int depth = 0) {
    std::vector<std::string> attributes;
    for (const TiledAttribute& a : element.attributes) {
        // This has to come before the booleans are rewritten or at least accept both spellings, as
        // it does for "visible", because here the value is still as its format wrote it.
        if (IsDefault(element, a)) continue;
        std::string value = a.value;
        // The rewriting goes by the value alone, whatever the attribute is called, so a "true"
        // from JSON and a "1" from XML compare equal.
        if (value == "true") value = "1";
        if (value == "false") value = "0";
        attributes.push_back(a.name + "=" + value);
    }
    // The order of attributes carries no meaning in XML, nor that of keys in a JSON object, so a
    // different order must not count as a change.
    std::sort(attributes.begin(), attributes.end());
    // One space for each level keeps the nesting in the text: a child that moved up or down in the
    // tree starts with a different indent and no longer matches.
    std::string text(static_cast<std::size_t>(depth), ' ');
    text += element.name;
    for (const std::string& a : attributes) text += " " + a;
    // A property's text and its value attribute say the same.
    if (!element.text.empty())
        text += (element.Is("property") ? " value=" : " text=") + element.text;
    text += "\n";
    std::vector<std::string> others;
    for (const TiledElement& child : element.children) {
        if (child.IsComment()) continue;
        if (IsTiledLayer(child)) {
            // Layers go straight into the text in the order they stand, because that order is the
            // drawing order and a swap must be noticed.
            text += Kept(child, depth + 1);
        } else {
            others.push_back(Kept(child, depth + 1));
        }
    }
    // Each entry holds a child with its whole subtree, so sorting moves complete blocks and never
    // mixes lines of two children. They all come after the layers, so whether a format puts
    // tilesets before or after the layers makes no difference.
    std::sort(others.begin(), others.end());
    for (const std::string& other : others) text += other;
    return text;
}

// Tiled's own export of our file, as TMX.
bool ExportedByTiled(const fs::path& ours, const fs::path& theirs) {
    // The offscreen platform lets Tiled run without a display. Both paths stand in single quotes
    // for the shell, so they may hold spaces but not a single quote. Tiled picks the output format
    // from the extension of the second path.
    const std::string command = "QT_QPA_PLATFORM=offscreen /usr/bin/tiled --export-map '" +
                                ours.string() + "' '" + theirs.string() + "' >/dev/null 2>&1";
    // Tiled's own output is thrown away, so a failure is known only by the exit status; a command
    // that could not be started also gives a status other than 0.
    return std::system(command.c_str()) == 0;
}

// A map as the editor makes one from map text: one layer of the tileset named by its absolute
// path, at first gid 1.
void MakeMapTextModel(const std::string& imagePath, MapModel& model) {
    // The ASSERTs here return from this helper only, not from the test that called it. The failure
    // is still recorded, but the caller goes on with a model that is only partly built.
    model.SetCellSize(16, 16);
    ASSERT_TRUE(model.Reset(3, 2));
    ASSERT_TRUE(model.AddLayer({}));
    // Listed row by row for the 3 x 2 grid: entry 3, the 7, lands at column 3 % 3 = 0 of row 3 / 3
    // = 1.
    const int32_t cells[] = {0, 5, -1, 7, -1, 3};
    for (uint32_t i = 0; i < 6; ++i) ASSERT_TRUE(model.SetCell(0, i % 3, i / 3, cells[i]));
    // 64 x 32 pixels cut into 16 x 16 make 4 x 2 = 8 tiles, so the largest cell value, 7, is still
    // a tile of this set.
    ASSERT_TRUE(model.AddTileset(Tileset(imagePath, PixelSize{64, 32}, TileCut{16, 16}, 1)));
}

// The tilesets' images as files, for models read from different folders.
std::vector<std::string> ImageFiles(const MapModel& model, const fs::path& folder) {
    std::vector<std::string> files;
    for (std::size_t t = 0; t < model.TilesetCount(); ++t) {
        const std::string& image = model.TilesetAt(t).ImagePath();
        // An empty path is passed through, since joined to the folder it would name the folder
        // itself. Others are joined and normalised without touching the disk: "../art/tiles.png"
        // seen from "/s/maps" becomes "/s/art/tiles.png". An absolute path replaces the folder in
        // the join, so both kinds can be compared.
        files.push_back(image.empty() ? image : (folder / image).lexically_normal().string());
    }
    return files;
}

// A scratch folder of its own for each test, gone at its end.
class ScratchFolder {
public:
    // The process id keeps two test runs at the same time out of each other's folder.
    explicit ScratchFolder(const std::string& name)
        : m_path(fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        // A run that crashed may have left a folder under the same process id. It is emptied
        // first, so that no old file can stand in for one the test failed to write.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    // This also runs when an ASSERT leaves the test early, since that is a plain return.
    ~ScratchFolder() { fs::remove_all(m_path); }
    // A copy would delete the folder in its destructor while the first object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The gids of the first "data" array of a JSON map, as Tiled writes a layer's cells.
std::vector<uint32_t> JsonLayerGids(const std::string& json) {
    std::smatch data;
    // The pattern takes everything up to the first closing bracket, which is enough for a flat
    // list of numbers. When the data is a base64 string, or there is none, the result is empty and
    // the caller's check of the count fails.
    if (!std::regex_search(json, data, std::regex(R"("data"\s*:\s*\[([^\]]*)\])"))) return {};
    std::vector<uint32_t> gids;
    // The iterator below keeps references to the text and to the pattern, so both are named
    // variables that live through the loop, not temporaries.
    const std::string numbers = data[1];
    const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(numbers.begin(), numbers.end(), number);
         it != std::sregex_iterator(); ++it) {
        // A gid with a flip in bit 31 is above 2147483647, for which std::stoi would throw.
        gids.push_back(static_cast<uint32_t>(std::stoul(it->str())));
    }
    return gids;
}

// Cell n of one row of eight holds tile n with the flips whose bits make n: every combination
// of mirrored left to right, top to bottom and axes swapped, once.
void MakeEveryFlipMap(MapModel& model) {
    model.SetCellSize(16, 16);
    ASSERT_TRUE(model.Reset(8, 1));
    ASSERT_TRUE(model.AddLayer({}));
    for (uint32_t n = 0; n < 8; ++n) {
        // Tile and flips carry the same number, so a cell that is moved, or one whose flip bits
        // are exchanged, no longer matches its own column.
        ASSERT_TRUE(model.SetCell(0, n, 0, static_cast<int32_t>(n), static_cast<TileFlips>(n)));
    }
    // The image holds exactly the 8 tiles used, 0 to 7, so Tiled knows a tile for each gid from 1
    // to 8.
    ASSERT_TRUE(model.AddTileset(Tileset("tiles.png", PixelSize{64, 32}, TileCut{16, 16}, 1)));
}

// Looks through the whole tree below the element and stops at the first comment. The element
// itself is not tested, only what is under it.
bool HasComment(const TiledElement& element) {
    return std::any_of(element.children.begin(), element.children.end(),
                       [](const auto& c) { return c.IsComment() || HasComment(c); });
}

// The gids tie the expected cells to the tilesets. The first set has 8 x 6 = 48 tiles, gids 1 to
// 48, so the next starts at 49; its 4 tiles end at 52 and the collection starts at 53. Cell 47 is
// thus the last tile of the first set, 51 the last of the second and 52 the first of the
// collection.
TEST(TiledDocumentRead, GivesEveryTileLayerTilesetAndCellInFileOrder) {
    MapModel model;
    FormatError error;
    const auto document = Read(FileBytes(kFolder + "/everything.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    // Read is given no file name, so the format must have been told from the bytes alone.
    EXPECT_EQ(document->Format(), TiledFileFormat::Tmx);
    // Base64 with zlib, CSV with flips inside a hidden group at half opacity, plain base64,
    // gzip, and tile elements: all the same cells but the group's.
    EXPECT_EQ(Describe(model),
              "4x3 cell 32x32\n"
              "layer 1 'ground & sand' 1 1: 0 1 2 3 -1 -1 -1 -1 -1 -1 -1 47\n"
              "layer 4 'roof' 0 0.25: -1 -1 -1 -1 -1 1f4 2f2 -1 -1 -1 51f1 52\n"
              "layer 6 'plain' 1 1: 0 1 2 3 -1 -1 -1 -1 -1 -1 -1 47\n"
              "layer 7 'gzip' 0 1: 0 1 2 3 -1 -1 -1 -1 -1 -1 -1 47\n"
              "layer 8 'tiles' 1 1: 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 47\n"
              // Margin 1 and spacing 1 on 265 x 199 pixels: 8 x 6 tiles of 32.
              "tileset 1 'tmw_desert_spacing.png' 265x199 32x32 m1 s1 8x6\n"
              // The external tileset's image, seen from the map's folder.
              "tileset 49 'art/sheet.png' 32x32 16x16 m0 s0 2x2\n"
              // An image collection has no one image: its tiles show as missing.
              "tileset 53 '' 0x0 64x64 m0 s0 0x0\n");
    EXPECT_TRUE(document->Notes().empty());
    EXPECT_FALSE(document->IsInfinite());
}

// The model has no negative coordinates, so the block's top left corner becomes cell (0, 0) and
// the origin keeps where it was. Model cell (4, 2), which holds 4, is map cell (4 - 2, 2 - 2) =
// (2, 0).
TEST(TiledDocumentRead, InfiniteMapIsTheBlockOfAllChunksAndSaysSo) {
    for (const char* name : {"infinite.tmx", "infinite.tmj"}) {
        MapModel model;
        FormatError error;
        const auto document = Read(Fixture(name), model, error);
        ASSERT_TRUE(document) << name << ": " << error.message;
        EXPECT_TRUE(document->IsInfinite());
        EXPECT_EQ(document->OriginX(), -2);
        EXPECT_EQ(document->OriginY(), -2);
        EXPECT_EQ(model.Columns(), 6u);
        EXPECT_EQ(model.Rows(), 4u);
        // The list is four rows of six. Places in the block that no chunk covers must read as
        // empty, -1, just like a gid of 0 inside a chunk.
        EXPECT_EQ(model.Layer(0).Cells().ToVector(),
                  (std::vector<int32_t>{0,  1,  -1, -1, -1, -1, 2,  3,  -1, -1, -1, -1,  //
                                        -1, -1, -1, -1, 4,  -1, -1, -1, -1, -1, -1, 5}))
            << name;
        // ASSERT, because the next line takes the first note and must not do so on an empty list.
        ASSERT_FALSE(document->Notes().empty());
        EXPECT_EQ(document->Notes()[0], MessageText::TiledInfiniteRead(6, 4, -2, -2));
    }
}

TEST(TiledDocumentRead, HostileAndDamagedFilesAreRefusedWithTheirMessages) {
    struct Case {
        std::string bytes;
        std::string message;
    };
    const std::string notXml = std::string(StringTable::LoadString(IDS_TILED_NOT_XML));
    // Each input is paired with the one message it must give, so a file refused for another reason
    // fails too. The size case has 65536 x 65536 = 4294967296 cells, which would be 0 in 32 bits.
    // The JSON text with a zero byte is built with its length, 28, since a plain literal would end
    // at that byte.
    const std::vector<Case> cases = {
        {Fixture("truncated-base64.tmx"), MessageText::TiledDataTooShort(6, 5)},
        {Fixture("zlib-bomb.tmx"), MessageText::TiledDataTooLong(6)},
        {Fixture("huge-layer.tmx"), MessageText::TiledDataCannotFill(268435456)},
        {Fixture("size-overflow.tmx"), MessageText::TiledLayerTooLarge(65536, 65536, kMaxMapCells)},
        {Fixture("billion-laughs.tmx"), std::string(StringTable::LoadString(IDS_TILED_BAD_GID))},
        {"<map orientation=\"diagonal\" width=\"1\" height=\"1\"/>",
         MessageText::TiledOrientationUnknown("diagonal")},
        {R"({"type":"map","orientation":"round","layers":[]})",
         MessageText::TiledOrientationUnknown("round")},
        {"<map><layer", notXml},
        {"{\"type\":\"map\", \"layers\":[",
         std::string(StringTable::LoadString(IDS_TILED_NOT_JSON))},
        {"plain text", std::string(StringTable::LoadString(IDS_TILED_NO_MAP))},
        {std::string("{\"type\":\"map\",\"version\":1\x01\0}", 28),
         std::string(StringTable::LoadString(IDS_TILED_NOT_JSON))},
        {"{\"type\":\"map\",\"infinite\":true,\"layers\":[{\"type\":\"tilelayer\","
         "\"chunks\":[{\"data\":[1],\"x\":0,\"y\":0,\"width\":1,\"height\":1} 0]}]}",
         std::string(StringTable::LoadString(IDS_TILED_NOT_JSON))},
        {"{\"type\":\"map\",\"layers\":[{\"type\":\"tilelayer\",\"width\":nextlayerid=\"2\"}]}",
         std::string(StringTable::LoadString(IDS_TILED_NOT_JSON))},
        {"<map><group><layer width=\"1\" height=\"1\"/></group></map>",
         std::string(StringTable::LoadString(IDS_TILED_NO_DATA))},
        // An infinite layer's size is written back as read: it must be a size.
        {"<map orientation=\"orthogonal\" infinite=\"1\" width=\"4\" height=\"4\">"
         "<layer id=\"1\" width=\"4\" height=\"4<data\"><data encoding=\"csv\">"
         "<chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">1</chunk></data></layer></map>",
         MessageText::TiledBadNumber("height", 1, 4294967295)},
    };
    for (const Case& c : cases) {
        MapModel model;
        // A size no case uses for its own map: finding 2 columns afterwards shows that the refused
        // read did not replace the model.
        model.Reset(2, 2);
        FormatError error;
        // Only the first 60 bytes go into a failure report, as some of these inputs are large.
        EXPECT_FALSE(Read(c.bytes, model, error)) << c.bytes.substr(0, 60);
        EXPECT_EQ(error.message, c.message) << c.bytes.substr(0, 60);
        EXPECT_EQ(model.Columns(), 2u) << "the model is left as it was";
    }
    // 100000 nested groups, all properly closed, so depth is the only thing wrong with them. A
    // reader that calls itself for each level without a limit would run out of stack here instead
    // of returning a message.
    std::string deep = "<map>";
    for (int i = 0; i < 100000; ++i) deep += "<group>";
    for (int i = 0; i < 100000; ++i) deep += "</group>";
    deep += "</map>";
    MapModel model;
    FormatError error;
    EXPECT_FALSE(Read(deep, model, error));
    EXPECT_EQ(error.message, StringTable::LoadString(IDS_TILED_GROUPS_TOO_DEEP));
}

// A map of one 70 x 3 layer around the given <data> element.
std::string LayerOf70x3(const std::string& data) {
    // The tileset has 4096 / 16 = 256 columns and as many rows, 65536 tiles, which leaves room for
    // gids above the 2-byte range. A row is 70 x 4 = 280 bytes, one more than 93 base64 groups of
    // 3, so the second row starts inside a group.
    return "<map orientation=\"orthogonal\" width=\"70\" height=\"3\" tilewidth=\"16\" "
           "tileheight=\"16\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" "
           "tileheight=\"16\" tilecount=\"65536\" columns=\"256\"><image source=\"t.png\" "
           "width=\"4096\" height=\"4096\"/></tileset><layer id=\"1\" name=\"a\" width=\"70\" "
           "height=\"3\">" +
           data + "</layer></map>";
}

// Encodes the gids independently of the code under test. One gid of 1 is the bytes 1, 0, 0, 0 and
// gives "AQAAAA==".
std::string Base64Of(const std::vector<uint32_t>& gids) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    for (const uint32_t gid : gids) {
        // Tiled stores each gid as 4 bytes, lowest first, whatever the machine's own byte order;
        // shifting gives that order everywhere.
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>(gid >> 8 * b & 0xFF);
    }
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // The cast to an unsigned byte matters for values from 0x80 up, such as the top byte
            // of a flipped gid: a signed char would spread its sign over the rest of the group.
            // Bytes past the end count as 0.
            group = group << 8 | (i + k < bytes.size() ? static_cast<uint8_t>(bytes[i + k]) : 0);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 letters and the rest is padding: with 1 byte left, k = 0 and 1
            // give letters and 2 and 3 give "=". The unsigned subtraction cannot wrap, because i
            // is below the size inside the loop.
            text += k <= (bytes.size() - i) ? alphabet[group >> (18 - 6 * k) & 63] : '=';
        }
    }
    return text;
}

// Base64 data is read a row at a time while its gids are plain tiles that fit 2 bytes; a flipped
// cell, a tile that widens the grid, the ends of rows and data that runs past the layer must
// come out as the CSV reader, a cell at a time, gives them.
TEST(TiledDocumentRead, Base64CellsReadAsCsvGivesThemWhateverTheirMix) {
    std::vector<uint32_t> gids(210);
    // Every seventh cell is empty and the others run through gids 1 to 50, so all of them are
    // narrow, unflipped tiles until a case changes some.
    for (std::size_t i = 0; i < gids.size(); ++i) gids[i] = i % 7 == 0 ? 0 : i % 50 + 1;
    // Each change is a cell's index in the whole layer and its new gid. Index 69 ends the first
    // row and 70 starts the second; 110 and 111 share the second row, 141 and 150 the third. Gid
    // 32768 is tile 32767, the largest a signed 2-byte number holds, and 32769 is the first that
    // needs more.
    const struct {
        const char* what;
        std::vector<std::pair<std::size_t, uint32_t>> changed;
    } cases[] = {
        {"plain tiles only", {}},
        {"the largest narrow tile", {{69, 32768}, {70, 32768}}},
        {"a flipped cell", {{75, 0x80000000u | 3}}},
        {"a tile that widens the grid, then plain ones", {{110, 32769}, {111, 5}}},
        {"a flipped cell and a wide one in one row", {{141, 0x40000000u | 9}, {150, 70000}}},
        {"a hexagonal turn", {{5, 0x10000000u | 2}}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> mixed = gids;
        for (const auto& [at, gid] : c.changed) mixed[at] = gid;
        std::string csv;
        // The comma goes before each number but the first, as the text is empty only then; a
        // trailing comma would change what the CSV reader sees.
        for (const uint32_t gid : mixed) csv += (csv.empty() ? "" : ",") + std::to_string(gid);
        MapModel fromCsv, fromBase64;
        FormatError error;
        // The map names no external file, so it can be read with an empty folder.
        ASSERT_TRUE(
            Read(LayerOf70x3("<data encoding=\"csv\">" + csv + "</data>"), fromCsv, error, ""))
            << c.what << ": " << error.message;
        const auto document =
            Read(LayerOf70x3("<data encoding=\"base64\">" + Base64Of(mixed) + "</data>"),
                 fromBase64, error, "");
        ASSERT_TRUE(document) << c.what << ": " << error.message;
        EXPECT_EQ(Describe(fromBase64), Describe(fromCsv)) << c.what;
        // A check against the input itself, in case both readers go wrong in the same way. No case
        // changes cell 209, so it is always gid 209 % 50 + 1 = 10, tile 9.
        EXPECT_EQ(fromBase64.Layer(0).Cells().Get(69, 2), static_cast<int32_t>(mixed[209]) - 1);
    }
    // One gid too many, 211 for 210 cells, and a plain one, so the surplus starts exactly where
    // the last full row ends. It must be refused, not dropped.
    std::vector<uint32_t> longer = gids;
    longer.push_back(1);
    MapModel model;
    FormatError error;
    EXPECT_FALSE(Read(LayerOf70x3("<data encoding=\"base64\">" + Base64Of(longer) + "</data>"),
                      model, error, ""));
    EXPECT_EQ(error.message, MessageText::TiledDataTooLong(210));
}

TEST(TiledDocumentWrite, OwnFormatGivesBackTheSameDocument) {
    MapModel model;
    FormatError error;
    const auto document = Read(FileBytes(kFolder + "/everything.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    // Writing in the format it was read from must announce no loss at all.
    EXPECT_TRUE(document->Losses(TiledFileFormat::Tmx).empty());
    const std::string tmx = Written(*document, model, TiledFileFormat::Tmx);
    MapModel again;
    const auto reread = Read(tmx, again, error);
    ASSERT_TRUE(reread) << error.message << "\n" << tmx;
    EXPECT_EQ(Describe(again), Describe(model));
    EXPECT_EQ(Kept(reread->Map()), Kept(document->Map()));
    // The text from Kept leaves comments out, so the comparison above could not notice a lost one.
    EXPECT_TRUE(HasComment(reread->Map()));
    // What this writer writes it writes again byte for byte.
    EXPECT_EQ(Written(*reread, again, TiledFileFormat::Tmx), tmx);
}

TEST(TiledDocumentWrite, TmxToTmjAndBackKeepsEverythingButTheComment) {
    MapModel model;
    FormatError error;
    const auto document = Read(FileBytes(kFolder + "/everything.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    // Losses is asked before anything is written, and is expected to name the comment as the
    // single thing JSON has no place for. The whole list is compared, so an unexpected extra loss
    // fails as well.
    EXPECT_EQ(document->Losses(TiledFileFormat::Tmj),
              std::vector<std::string>{MessageText::TiledLosesComments(1, "TMJ")});
    const std::string tmj = Written(*document, model, TiledFileFormat::Tmj);
    MapModel json;
    const auto fromJson = Read(tmj, json, error);
    ASSERT_TRUE(fromJson) << error.message << "\n" << tmj;
    EXPECT_EQ(fromJson->Format(), TiledFileFormat::Tmj);
    EXPECT_EQ(Describe(json), Describe(model));
    // The comment is already gone from the JSON document, so the way back to TMX has nothing more
    // to lose.
    EXPECT_TRUE(fromJson->Losses(TiledFileFormat::Tmx).empty());
    const std::string tmx = Written(*fromJson, json, TiledFileFormat::Tmx);
    MapModel back;
    const auto reread = Read(tmx, back, error);
    ASSERT_TRUE(reread) << error.message << "\n" << tmx;
    EXPECT_EQ(Describe(back), Describe(model));
    EXPECT_EQ(Kept(reread->Map()), Kept(document->Map()));
    // The JSON tree is compared with the original directly too, so that two errors which cancel
    // out on the way there and back are still found.
    EXPECT_EQ(Kept(fromJson->Map()), Kept(document->Map()));
}

// What one format holds and the other cannot: each file, written in the other format, names
// what it changes, writes it as that format allows, and reads back as the same map.
TEST(TiledDocumentWrite, WhatTheOtherFormatCannotHoldIsNamedAndTheFileStillReads) {
    struct Case {
        const char* what;
        std::string input;
        TiledFileFormat target;
        std::vector<std::string> losses;
        std::string written;  // a piece the written file holds
        std::string left;     // a piece it leaves out
    };
    // The head ends with a comma and the layer part starts with a key and closes the object, so a
    // case can put its own members between the two.
    const std::string tmjHead =
        R"({"type":"map","version":"1.10","orientation":"orthogonal","renderorder":"right-down",)"
        R"("width":1,"height":1,"tilewidth":32,"tileheight":32,"infinite":false,)";
    const std::string tmjLayer =
        R"("layers":[{"type":"tilelayer","id":1,"name":"ground","width":1,"height":1,)"
        R"("x":0,"y":0,"opacity":1,"visible":true,"data":[1]}],"tilesets":[]})";
    // Closes the map it is added to, so the text before it must have opened <map> and left no
    // other element open.
    const std::string tmxLayer =
        "<layer id=\"1\" name=\"ground\" width=\"1\" height=\"1\"><data encoding=\"csv\">0"
        "</data></layer></map>";
    // Losses count values, not bytes: the first case has three stray bytes but only two texts that
    // hold them, so it expects 2. The control character case is a raw string, so the JSON reader
    // sees the escape itself. Its expected text is split before the "b", because b is a hex digit
    // and would otherwise join the escape in front of it.
    const std::vector<Case> cases = {
        {"XML keeps any bytes; JSON holds UTF-8 only",
         "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-d\xf0\xf0own\" "
         "width=\"1\" height=\"1\" tilewidth=\"32\" tileheight=\"32\"><properties>"
         "<property name=\"\xc3\xa9t\xc3\" value=\"caf\xc3\xa9\"/></properties>" +
             tmxLayer,
         TiledFileFormat::Tmj,
         {MessageText::TiledLosesNotUtf8(2)},
         "right-d\\ufffd\\ufffdown",
         "\xf0"},
        {"whole characters stay as they are",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"32\" "
         "tileheight=\"32\"><properties><property name=\"n\" value=\"caf\xc3\xa9\"/>"
         "</properties>" +
             tmxLayer,
         TiledFileFormat::Tmj,
         {},
         "caf\xc3\xa9",
         "\\ufffd"},
        {"a JSON key may be any text, an XML name may not",
         tmjHead + R"("t)le width":5,)" + tmjLayer,
         TiledFileFormat::Tmx,
         {MessageText::TiledLosesJsonValue("t)le width", 1)},
         "tilewidth",
         "t)le"},
        {"JSON escapes control characters, XML cannot hold them",
         tmjHead + R"("class":"a\u0001b",)" + tmjLayer,
         TiledFileFormat::Tmx,
         {MessageText::TiledLosesControls(1)},
         "a\xef\xbf\xbd"
         "b",
         "\x01"},
        {"JSON allows a key twice, XML an attribute once",
         tmjHead + R"("nextlayerid":2,"nextlayerid":5,)" + tmjLayer,
         TiledFileFormat::Tmx,
         {MessageText::TiledLosesJsonValue("nextlayerid", 1)},
         "nextlayerid",
         ""},
        {"a size TMX writes its own way becomes a JSON number; other text stays text",
         "<map version=\"1.10\" orientation=\"orthogonal\" width=\"09\" height=\"1\" "
         "tilewidth=\"32\" tileheight=\"32\" infinite=\"1\" code=\"007\">"
         "<layer id=\"1\" name=\"ground\" width=\"9\" height=\"1\"><data encoding=\"csv\">"
         "<chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">1</chunk></data></layer></map>",
         TiledFileFormat::Tmj,
         {},
         "\"code\":\"007\"",
         "\"width\":09"},
        {"a damaged wang id list stays text",
         "<map version=\"1.10\" orientation=\"orthogonal\" width=\"1\" height=\"1\" "
         "tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"t\" "
         "tilewidth=\"32\" tileheight=\"32\"><wangsets><wangset name=\"w\" type=\"corner\" "
         "tile=\"-1\"><wangtile tileid=\"0\" wangid=\"0,11,,0,0,1,0,1\"/></wangset></wangsets>"
         "</tileset>" +
             tmxLayer,
         TiledFileFormat::Tmj,
         {},
         "\"wangid\":\"0,11,,0,0,1,0,1\"",
         "[0,11,,"},
        {"a TMX layer's attribute that TMJ takes for how the data is written",
         "<map version=\"1.10\" orientation=\"orthogonal\" width=\"1\" height=\"1\" "
         "tilewidth=\"32\" tileheight=\"32\"><layer id=\"1\" name=\"ground\" width=\"1\" "
         "height=\"1\" compression=\"zlib\"><data encoding=\"base64\">AQAAAA==</data></layer>"
         "</map>",
         TiledFileFormat::Tmj,
         {MessageText::TiledLosesDataName("compression", 1)},
         "\"encoding\":\"base64\"",
         "\"compression\""},
        {"CSV cells ignore a compression they cannot have, in either format",
         "<map version=\"1.10\" orientation=\"orthogonal\" width=\"1\" height=\"1\" "
         "tilewidth=\"32\" tileheight=\"32\"><layer id=\"1\" name=\"ground\" width=\"1\" "
         "height=\"1\"><data encoding=\"csv\" compression=\"zstd\">1</data></layer></map>",
         TiledFileFormat::Tmj,
         {},
         "\"compression\":\"zstd\"",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapModel model;
        FormatError error;
        const auto document = Read(c.input, model, error);
        ASSERT_TRUE(document) << error.message;
        EXPECT_EQ(document->Losses(c.target), c.losses);
        const std::string written = Written(*document, model, c.target);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
        // An empty text is found at position 0 of any string, so a case with nothing to leave out
        // must not run this check.
        if (!c.left.empty()) {
            EXPECT_EQ(written.find(c.left), std::string::npos) << written;
        }
        // The written file is read as a stranger would read it, from its text alone, which shows
        // that the replacements still make a valid file.
        MapModel again;
        ASSERT_TRUE(Read(written, again, error)) << error.message << "\n" << written;
        EXPECT_EQ(Describe(again), Describe(model));
    }
}

// A map of another orientation reads with its cells, says how the editor shows them, and is
// written back in that orientation with its settings, in either format.
TEST(TiledDocumentRead, AMapOfAnotherOrientationReadsSaysSoAndKeepsIt) {
    for (const char* name : {"isometric.tmx", "isometric.tmj"}) {
        SCOPED_TRACE(name);
        MapModel model;
        FormatError error;
        const auto document = Read(Fixture(name), model, error);
        ASSERT_TRUE(document) << error.message;
        EXPECT_EQ(document->Orientation(), "isometric");
        ASSERT_FALSE(document->Notes().empty());
        EXPECT_EQ(document->Notes()[0], MessageText::TiledOrientationShownSquare("isometric"));
        EXPECT_TRUE(model.HasCells());
        // The document is written in both formats whichever it came from, so the two fixtures
        // cover four ways. The orientation has to come from the document, as the model's
        // description does not mention it.
        for (const TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
            MapModel again;
            const auto reread = Read(Written(*document, model, format), again, error);
            ASSERT_TRUE(reread) << error.message;
            EXPECT_EQ(reread->Orientation(), "isometric");
            EXPECT_EQ(Describe(again), Describe(model));
        }
    }
}

// Chunks make a map infinite though the file does not say so; written back, the map says it,
// with a size that is a size.
TEST(TiledDocumentWrite, AMapOfChunksIsWrittenInfiniteThoughItDidNotSaySo) {
    // The "infinite" key is left out on purpose of the case, and the chunk is the one sign of an
    // infinite map. The width -0 is a valid JSON number, but copied as it stands it would not be a
    // valid size.
    const std::string tmj =
        R"({"type":"map","version":"1.10","orientation":"orthogonal","width":-0,"height":10,)"
        R"("tilewidth":16,"tileheight":16,"layers":[{"type":"tilelayer","id":1,"name":"g",)"
        R"("width":10,"height":10,"x":0,"y":0,"opacity":1,"visible":true,)"
        R"("chunks":[{"data":[0],"x":0,"y":0,"width":1,"height":1}]}],"tilesets":[]})";
    MapModel model;
    FormatError error;
    const auto document = Read(tmj, model, error);
    ASSERT_TRUE(document) << error.message;
    EXPECT_TRUE(document->IsInfinite());
    for (const TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
        const std::string written = Written(*document, model, format);
        MapModel again;
        const auto reread = Read(written, again, error);
        // The reader refuses a bad size on an infinite layer, so being read again is itself a
        // check of the sizes written.
        ASSERT_TRUE(reread) << error.message << "\n" << written;
        EXPECT_TRUE(reread->IsInfinite());
    }
}

// Read twice, one reader could take the first value and another the last.
TEST(TiledDocumentRead, AnAttributeRepeatedInAnElementIsRefusedWhereItStands) {
    const std::string tmx =
        "<map version=\"1.10\" orientation=\"orthogonal\" width=\"2\" height=\"1\"\n"
        " tilewidth=\"32\" tileheight=\"32\" orientation=\"2\">"
        "<layer id=\"1\" name=\"ground\" width=\"2\" height=\"1\">"
        "<data encoding=\"csv\">0,0</data></layer></map>";
    MapModel model;
    FormatError error;
    EXPECT_FALSE(Read(tmx, model, error));
    EXPECT_EQ(error.message, MessageText::TiledRepeatedAttribute("orientation"));
    EXPECT_EQ(error.line, 2u);
    EXPECT_EQ(error.column, 33u);
    EXPECT_EQ(model.LayerCount(), 0u) << "the model is left as it was";
}

TEST(TiledDocumentWrite, InfiniteMapIsWrittenBackInfiniteAtTheSamePlace) {
    for (const char* name : {"infinite.tmx", "infinite.tmj"}) {
        for (TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
            MapModel model;
            FormatError error;
            const auto document = Read(Fixture(name), model, error);
            ASSERT_TRUE(document) << error.message;
            // Fills a cell that was empty, column 5 of the top row, which is map cell (3, -2). The
            // edit must be in the written chunks without shifting the origin.
            model.SetCell(0, 5, 0, 7);
            const std::string written = Written(*document, model, format);
            MapModel again;
            const auto reread = Read(written, again, error);
            ASSERT_TRUE(reread) << error.message << "\n" << written;
            EXPECT_TRUE(reread->IsInfinite());
            // Describe does not include the origin, so a map that came back shifted would
            // otherwise pass.
            EXPECT_EQ(reread->OriginX(), -2);
            EXPECT_EQ(reread->OriginY(), -2);
            EXPECT_EQ(Describe(again), Describe(model)) << name << "\n" << written;
        }
    }
}

TEST(TiledDocumentWrite, EditorsLayersTakeTheFilesPlacesAndNewOnesGetFreshIds) {
    MapModel model;
    FormatError error;
    const auto document = Read(Fixture("two-layers.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    // ground (1), top (2, inside the group); nextlayerid 4.
    model.MoveLayer(1, 0);  // top, ground
    // The new layer goes on top, at index 2. It has no id from the file, so it must be given the
    // next free one, 4, and the file's counter must move on to 5.
    model.AddLayer("new");  // top, ground, new
    // The index is the place after the move: 1 is now the ground layer, which must keep its id 1
    // under the new name.
    model.SetLayerName(1, "earth");
    model.SetCell(2, 1, 0, 4);
    const std::string written = Written(*document, model, TiledFileFormat::Tmx);
    MapModel again;
    const auto reread = Read(written, again, error);
    ASSERT_TRUE(reread) << error.message;
    EXPECT_EQ(Describe(again),
              "2x1 cell 16x16\n"
              "layer 2 'top' 1 1: -1 2\n"
              "layer 1 'earth' 1 1: 0 1\n"
              "layer 4 'new' 1 1: -1 4\n"
              "tileset 1 '' 0x0 0x0 m0 s0 0x0\n");
    EXPECT_NE(written.find("nextlayerid=\"5\""), std::string::npos) << written;
    // The new layer follows the one below it, inside the group.
    EXPECT_NE(written.find("<group id=\"3\" name=\"above\">\n  <layer id=\"1\" name=\"earth\""),
              std::string::npos)
        << written;
}

// A layer shown or hidden in the editor is written so in either format, whichever it was read
// from: JSON says "visible" of every layer, XML only of a hidden one.
TEST(TiledDocumentWrite, ALayerShownOrHiddenInTheEditorIsWrittenSo) {
    // One layer starts hidden and the other shown, and the test swaps them, so both directions are
    // covered: a stale "visible" must be replaced and a missing one added.
    const std::string tmj =
        R"({"type":"map","version":"1.10","orientation":"orthogonal","width":1,"height":1,)"
        R"("tilewidth":16,"tileheight":16,"infinite":false,"tilesets":[],"layers":[)"
        R"({"type":"tilelayer","id":1,"name":"a","width":1,"height":1,"x":0,"y":0,)"
        R"("opacity":1,"visible":false,"data":[1]},)"
        R"({"type":"tilelayer","id":2,"name":"b","width":1,"height":1,"x":0,"y":0,)"
        R"("opacity":1,"visible":true,"data":[1]}]})";
    for (const TiledFileFormat target : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
        SCOPED_TRACE(target == TiledFileFormat::Tmx ? "TMX" : "TMJ");
        MapModel model;
        FormatError error;
        const auto document = Read(tmj, model, error);
        ASSERT_TRUE(document) << error.message;
        model.SetLayerVisible(0, true);
        model.SetLayerVisible(1, false);
        const std::string written = Written(*document, model, target);
        MapModel again;
        ASSERT_TRUE(Read(written, again, error)) << error.message << "\n" << written;
        EXPECT_TRUE(again.Layer(0).IsVisible()) << written;
        EXPECT_FALSE(again.Layer(1).IsVisible()) << written;
    }
}

TEST(TiledDocumentWrite, EveryEncodingIsKeptPerLayer) {
    MapModel model;
    FormatError error;
    const auto document = Read(FileBytes(kFolder + "/everything.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    const std::string tmx = Written(*document, model, TiledFileFormat::Tmx);
    // The tags are searched with their closing bracket, so plain base64 is not mistaken for one of
    // the compressed ones. The bare "<data>" stands for cells written as tile elements.
    for (const char* data : {"<data encoding=\"base64\" compression=\"zlib\">",
                             "<data encoding=\"csv\">", "<data encoding=\"base64\">",
                             "<data encoding=\"base64\" compression=\"gzip\">", "<data>"}) {
        EXPECT_NE(tmx.find(data), std::string::npos) << data;
    }
    const std::string tmj = Written(*document, model, TiledFileFormat::Tmj);
    EXPECT_NE(tmj.find("\"compression\":\"gzip\""), std::string::npos);
}

// Tiled's own examples, when its package is installed: each reads, whatever its orientation,
// and written back in its own format and through TMJ gives the same map and kept content.
TEST(TiledDocumentExamples, RoundTripInTheirOwnFormatAndThroughTmj) {
    // With an error code the check answers false for a folder that does not exist, where the other
    // overload could throw.
    std::error_code missing;
    if (!fs::is_directory(kTiledExamples, missing))
        GTEST_SKIP() << kTiledExamples << " is absent: Tiled's examples are not installed";
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kTiledExamples)) {
        if (entry.path().extension() != ".tmx") continue;
        const std::string bytes = FileBytes(entry.path());
        MapModel model;
        FormatError error;
        // Maps lie in subfolders too, and the external tilesets they name are relative to the
        // map's own folder, not to the root of the examples.
        const auto document = Read(bytes, model, error, entry.path().parent_path().string());
        ASSERT_TRUE(document) << entry.path() << ": " << error.message;
        ++read;
        for (TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
            const std::string written = Written(*document, model, format);
            MapModel again;
            const auto reread = Read(written, again, error, entry.path().parent_path().string());
            ASSERT_TRUE(reread) << entry.path() << ": " << error.message;
            EXPECT_EQ(Describe(again), Describe(model)) << entry.path();
            EXPECT_EQ(Kept(reread->Map()), Kept(document->Map())) << entry.path();
        }
    }
    // Guards against a pass that tested nothing, for instance when the folder is there but holds
    // no maps.
    EXPECT_GT(read, 5);
}

// Tiled's examples written by us and exported again by Tiled give what Tiled's export of the
// original gives: the same layers, tilesets and cells, as Tiled itself reads them.
TEST(TiledDocumentExamples, TiledsExportIsTheSameBeforeAndAfterOurSave) {
    std::error_code missing;
    if (!fs::is_directory(kTiledExamples, missing) || !fs::exists("/usr/bin/tiled", missing))
        GTEST_SKIP() << "Tiled or its examples are not installed";
    // Tiled resolves relative paths from the map's folder, so our files must lie beside the images
    // and tilesets. A copy gives that without writing into the installed package.
    const fs::path folder =
        fs::temp_directory_path() / ("tiled-examples-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy(kTiledExamples, folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".tmx") continue;
        SCOPED_TRACE(entry.path().filename().string());
        MapModel model;
        FormatError error;
        const auto document = Read(FileBytes(entry.path()), model, error, folder.string());
        ASSERT_TRUE(document) << error.message;
        const fs::path ours = folder / ("ours-" + entry.path().filename().string());
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk before Tiled is started on it.
        std::ofstream(ours, std::ios::binary) << Written(*document, model, TiledFileFormat::Tmx);
        const fs::path before = folder / "before.tmx", after = folder / "after.tmx";
        // Both files go through the same export, so anything Tiled changes by itself appears on
        // both sides and only a difference caused by our writing is left.
        ASSERT_TRUE(ExportedByTiled(entry.path(), before));
        ASSERT_TRUE(ExportedByTiled(ours, after));
        MapModel first, second;
        ASSERT_TRUE(Read(FileBytes(before), first, error, folder.string())) << error.message;
        ASSERT_TRUE(Read(FileBytes(after), second, error, folder.string())) << error.message;
        EXPECT_EQ(Describe(second), Describe(first));
        ++compared;
    }
    EXPECT_GT(compared, 5);
    fs::remove_all(folder);
}

// Tiled itself reads what this writes: its own export turns our TMJ into a TMX that reads
// back as the same map.
TEST(TiledDocumentExamples, TiledReadsWhatIsWritten) {
    std::error_code missing;
    if (!fs::exists("/usr/bin/tiled", missing)) GTEST_SKIP() << "Tiled is not installed";
    MapModel model;
    FormatError error;
    const auto document = Read(FileBytes(kFolder + "/everything.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    const fs::path folder = fs::temp_directory_path() / ("tiled-check-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The map names this tileset relative to its own folder, so Tiled needs a copy next to the
    // file it opens.
    fs::copy_file(kFolder + "/sheet.tsx", folder / "sheet.tsx",
                  fs::copy_options::overwrite_existing);
    for (TiledFileFormat format : {TiledFileFormat::Tmj, TiledFileFormat::Tmx}) {
        const fs::path ours = folder / (format == TiledFileFormat::Tmj ? "ours.tmj" : "ours.tmx");
        std::ofstream(ours, std::ios::binary) << Written(*document, model, format);
        const fs::path theirs = folder / "theirs.tmx";
        // Tiled always exports to TMX here, so one reader checks both of our formats and the model
        // comparison needs no second case.
        ASSERT_TRUE(ExportedByTiled(ours, theirs));
        MapModel exported;
        const auto reread = Read(FileBytes(theirs), exported, error, folder.string());
        ASSERT_TRUE(reread) << error.message;
        EXPECT_EQ(Describe(exported), Describe(model)) << ours;
    }
    fs::remove_all(folder);
}

// A map that never was a Tiled map: the fresh document writes its layer and tileset alone,
// naming the image from the file's folder, and both readers, ours and Tiled's, read it back.
TEST(TiledDocumentWrite, AFreshDocumentWritesTheModelAloneAndItReadsBack) {
    ScratchFolder scratch("tiled-fresh");
    // The two folders are siblings, so the path from the map to its image has to climb out:
    // "../art/tiles.png".
    const fs::path art = scratch.Path() / "art";
    const fs::path maps = scratch.Path() / "maps";
    fs::create_directories(art);
    fs::create_directories(maps);
    MapModel model;
    MakeMapTextModel((art / "tiles.png").string(), model);
    std::error_code missing;
    // Only the Tiled half depends on this. The part that uses our own reader runs in any case,
    // which is why the test does not skip.
    const bool withTiled = fs::exists("/usr/bin/tiled", missing);
    for (const TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
        const TiledDocument fresh = TiledDocument::Fresh(format);
        EXPECT_EQ(fresh.Format(), format);
        EXPECT_TRUE(fresh.Losses(TiledFileFormat::Tmx).empty());
        EXPECT_TRUE(fresh.Losses(TiledFileFormat::Tmj).empty());
        std::ostringstream out;
        FormatError error;
        // The model holds an absolute path and never had a map folder, so the old folder is empty.
        // MadeRelative is needed because an absolute path would otherwise stay absolute in the
        // file.
        ASSERT_TRUE(fresh.Write(model, format, out, error,
                                MovedPaths({}, maps.string(), MovedPaths::Absolute::MadeRelative)))
            << error.message;
        EXPECT_NE(out.str().find("../art/tiles.png"), std::string::npos) << out.str();

        MapModel read;
        const auto document = Read(out.str(), read, error, maps.string());
        ASSERT_TRUE(document) << error.message;
        EXPECT_TRUE(document->Notes().empty());
        EXPECT_EQ(Describe(read),
                  "3x2 cell 16x16\n"
                  "layer 1 '' 1 1: 0 5 -1 7 -1 3\n"
                  "tileset 1 '../art/tiles.png' 64x32 16x16 m0 s0 4x2\n");
        // Resolving the path from the map's folder must lead back to the very file the model
        // started with.
        EXPECT_EQ(ImageFiles(read, maps), std::vector<std::string>{(art / "tiles.png").string()});

        if (!withTiled) continue;
        const fs::path ours = maps / (format == TiledFileFormat::Tmx ? "ours.tmx" : "ours.tmj");
        std::ofstream(ours, std::ios::binary) << out.str();
        const fs::path theirs = maps / "theirs.tmx";
        ASSERT_TRUE(ExportedByTiled(ours, theirs)) << ours;
        MapModel exported;
        ASSERT_TRUE(Read(FileBytes(theirs), exported, error, maps.string())) << error.message;
        // Compared with the model read back, not the first one, whose tileset still has the
        // absolute path and would differ for that reason alone.
        EXPECT_EQ(Describe(exported), Describe(read));
    }
}

// Written into another folder, every path the map holds still names the same file: the
// embedded tilesets' images, the external tileset and the image layer's picture. Read back
// from there, the tilesets are the same, the external one read from where it lies.
TEST(TiledDocumentWrite, PathsFollowTheMapIntoAnotherFolder) {
    MapModel model;
    FormatError error;
    const auto document = Read(FileBytes(kFolder + "/everything.tmx"), model, error);
    ASSERT_TRUE(document) << error.message;
    ScratchFolder elsewhere("tiled-moved");
    // ImageFiles returns normalised paths, so the folder they are compared with is normalised as
    // well.
    const fs::path fixtures = fs::path(kFolder).lexically_normal();
    for (const TiledFileFormat format : {TiledFileFormat::Tmx, TiledFileFormat::Tmj}) {
        std::ostringstream out;
        // The model stays as it was read, with paths relative to the fixtures; the rewriting
        // happens on the way out, so the same document and model serve both formats.
        ASSERT_TRUE(document->Write(model, format, out, error,
                                    MovedPaths(kFolder, elsewhere.Path().string())))
            << error.message;
        MapModel read;
        const auto moved = Read(out.str(), read, error, elsewhere.Path().string());
        ASSERT_TRUE(moved) << error.message;
        // The message after << is evaluated only when the check fails, so the first note is taken
        // only when there is one.
        EXPECT_TRUE(moved->Notes().empty()) << moved->Notes()[0];
        EXPECT_EQ(ImageFiles(read, elsewhere.Path()), ImageFiles(model, fixtures));
        ASSERT_EQ(read.TilesetCount(), model.TilesetCount());
        // The tileset file was not copied to the new folder, so its 4 tiles can only be known if
        // the rewritten path led back to the fixtures.
        EXPECT_EQ(read.TilesetAt(1).TileCount(), 4u) << "the external tileset was read";

        // The image layer's and the collection tile's pictures, which the model does not hold.
        std::vector<std::string> pictures;
        // A std::function, because the lambda calls itself for the children and needs a name of a
        // known type to do so. Paths are resolved from the new folder, which makes them comparable
        // with the fixtures' files.
        const std::function<void(const TiledElement&)> collect = [&](const TiledElement& e) {
            if (e.Is("image") && e.Find("source") != nullptr)
                pictures.push_back((elsewhere.Path() / std::string(e.Value("source")))
                                       .lexically_normal()
                                       .string());
            for (const TiledElement& child : e.children) collect(child);
        };
        collect(moved->Map());
        for (const char* picture : {"sky.png", "tree.png"}) {
            EXPECT_NE(std::find(pictures.begin(), pictures.end(), (fixtures / picture).string()),
                      pictures.end())
                << picture;
        }
    }
}

// Flipped cells through Tiled itself: what our TMX writer gives Tiled, Tiled writes with the
// same flip bits, and what Tiled writes we read back with the same flips.
TEST(TiledDocumentWrite, EveryFlipCombinationPassesThroughTiledAndBack) {
    std::error_code missing;
    if (!fs::exists("/usr/bin/tiled", missing)) GTEST_SKIP() << "Tiled is not installed";
    ScratchFolder scratch("tiled-flips");
    MapModel model;
    MakeEveryFlipMap(model);
    std::ostringstream out;
    FormatError error;
    ASSERT_TRUE(
        TiledDocument::Fresh(TiledFileFormat::Tmx).Write(model, TiledFileFormat::Tmx, out, error))
        << error.message;
    const fs::path ours = scratch.Path() / "ours.tmx";
    std::ofstream(ours, std::ios::binary) << out.str();

    // Tile n is gid n + 1 (first gid 1); Tiled keeps horizontal in bit 31, vertical in bit 30
    // and diagonal in bit 29.
    const fs::path json = scratch.Path() / "theirs.json";
    ASSERT_TRUE(ExportedByTiled(ours, json));
    const std::vector<uint32_t> gids = JsonLayerGids(FileBytes(json));
    // Checked with ASSERT since the loop indexes up to 7, and printed with the whole export, as an
    // empty list means the "data" array was not found.
    ASSERT_EQ(gids.size(), 8u) << FileBytes(json);
    for (uint32_t n = 0; n < 8; ++n) {
        const uint32_t horizontal = (n & kFlipHorizontal) ? 1u << 31 : 0;
        const uint32_t vertical = (n & kFlipVertical) ? 1u << 30 : 0;
        const uint32_t diagonal = (n & kFlipDiagonal) ? 1u << 29 : 0;
        // For n = 7 all three flips are set: gid 8 with bits 31, 30 and 29 is 3758096392. The tile
        // part is n + 1 in each cell, so a bit that leaked into the number would be seen.
        EXPECT_EQ(gids[n], (n + 1) | horizontal | vertical | diagonal) << "cell " << n;
    }

    const fs::path tmx = scratch.Path() / "theirs.tmx";
    // The JSON above checked our writer against Tiled's bits with no reader of ours involved. This
    // second export checks our reader on a file Tiled wrote.
    ASSERT_TRUE(ExportedByTiled(ours, tmx));
    MapModel read;
    ASSERT_TRUE(Read(FileBytes(tmx), read, error, scratch.Path().string())) << error.message;
    ASSERT_EQ(read.LayerCount(), 1u);
    const CellGrid& cells = read.Layer(0).Cells();
    // The size is settled before the loop reads cells, so a grid that came back smaller stops the
    // test here instead of being read outside its bounds.
    ASSERT_EQ(cells.Columns(), 8u);
    ASSERT_EQ(cells.Rows(), 1u);
    for (uint32_t n = 0; n < 8; ++n) {
        EXPECT_EQ(cells.Get(n, 0), static_cast<int32_t>(n)) << "cell " << n;
        EXPECT_EQ(cells.Flips(n, 0), n) << "cell " << n;
    }
}

}  // namespace
