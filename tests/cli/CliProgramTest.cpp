// tessary2d-map as a shell sees it: what each subcommand prints, its exit status, and the files
// it leaves.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CEarlierCopy.h"
#include "DiskFaults.h"
#include "EnglishTranslation.h"
#include "MapTextFormat.h"
#include "MessageText.h"
#include "ProgramFolders.h"
#include "ProgramRun.h"
#include "StringTable.h"
#include "TilesetImage.h"
#include "resource.h"

namespace {

// Taking expected messages from the string table means a reworded one needs no change here. The
// copy lets them be joined with +.
std::string Text(unsigned id) { return std::string(StringTable::LoadString(id)); }

const std::string kSound = "3|2\r\n01|00|06\r\n00|13|00";
const std::string kTileset = TESSARY_TILESET_FIXTURES "/tiles-256x64.bmp";
const std::string kDiskFull = std::string(StringTable::LoadString(IDS_CLI_DISK_FULL));

// A map that comes out larger than the program's 64 KiB output buffer and a small disk in every
// format, its tiles varied so that its picture does not compress away.
std::string LargeMap() {
    constexpr int kSide = 200;
    std::string text = std::to_string(kSide) + "|" + std::to_string(kSide);
    for (int y = 0; y < kSide; ++y) {
        text += "\r\n";
        for (int x = 0; x < kSide; ++x) {
            const int tile = 1 + (x * 7 + y * 3) % 99;
            if (x > 0) text += '|';
            text += static_cast<char>('0' + tile / 10);
            text += static_cast<char>('0' + tile % 10);
        }
    }
    return text;
}

const std::vector<std::string> kTilesetOptions = {"--tileset", kTileset, "--tile-size", "8x8"};

// An output file of each format, and the command line that replaces it with the large map.
struct FileOutput {
    std::string name;
    std::vector<std::string> args;
};
std::vector<FileOutput> FileOutputs(const std::string& map) {
    std::vector<std::string> names = {"out.map", "out.csv", "out.png"};
#ifdef TESSARY_HAVE_TMX
    names.push_back("out.tmx");
#endif
#ifdef TESSARY_HAVE_TMJ
    names.push_back("out.tmj");
#endif
    std::vector<FileOutput> outputs;
    for (const std::string& name : names) {
        const bool picture = name == "out.png";
        FileOutput output{name, {picture ? "render" : "convert", map, name, "--force"}};
        output.args.insert(output.args.end(), kTilesetOptions.begin(), kTilesetOptions.end());
        outputs.push_back(output);
    }
    return outputs;
}

class CliProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to the literal, because mkdtemp writes the chosen name over
        // the X's.
        char pattern[] = "/tmp/tessary-cli-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool Exists(const std::string& name) const {
        struct stat status {};
        return ::stat(Path(name).c_str(), &status) == 0;
    }
    // The names in the test's folder or one in it, the test runner's own files left out.
    std::vector<std::string> Files(const std::string& inside = {}) const {
        std::vector<std::string> names;
        DIR* folder = ::opendir(inside.empty() ? m_dir.c_str() : Path(inside).c_str());
        while (dirent* entry = folder ? ::readdir(folder) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name.rfind(".run-", 0) != 0) names.push_back(name);
        }
        if (folder) ::closedir(folder);
        std::sort(names.begin(), names.end());
        return names;
    }
    ProgramRun Run(const std::vector<std::string>& args, const std::string& input = {}) const {
        return ProgramRun::Start(args, m_dir, input);
    }
    ProgramRun Run(const std::vector<std::string>& args, const ProgramRun::Setup& setup) const {
        return ProgramRun::Start(args, m_dir, setup);
    }

    std::string m_dir;
};

// Runs check over each file alone, then over all of them at once, then again with --quiet. The
// single runs pin status and message, and their messages joined in order are what the joint run
// must print.
TEST_F(CliProgram, CheckPrintsNothingForSoundAndShortFilesAndWhyForTheOthers) {
    Write("sound.map", kSound);
    Write("short.map", "3|2\r\n01");
    Write("damaged.map", "3|2\r\n01|02|03\r\n04|xx|06");
    Write("header.map", "three|two\r\n");
    Write("zero.map", "0|4\r\n");
    // 65536 x 65536 is 4,294,967,296 cells, which a 32-bit product would turn into 0, so this also
    // catches a size check that overflows.
    Write("huge.map", "65536|65536\r\n01");
    ASSERT_EQ(::mkdir(Path("folder.map").c_str(), 0700), 0);
    // A plain open for reading would block here, since nothing ever opens the other end, and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(Path("pipe.map").c_str(), 0600), 0);
    const struct {
        const char* file;
        std::string message;  // what follows "FILE"
    } cases[] = {
        {"sound.map", ""},
        {"short.map", ""},
        {"damaged.map", ":3:4: " + Text(IDS_CLI_MAP_DAMAGED)},
        {"header.map", ": " + Text(IDS_CLI_HEADER_UNREADABLE)},
        {"zero.map", ": " + Text(IDS_CLI_HEADER_NOT_POSITIVE)},
        {"huge.map", ": " + MessageText::CliMapTooLarge(kMaxMapCells)},
        {"missing.map", ": " + Text(IDS_CLI_NOT_FOUND)},
        {"folder.map", ": " + Text(IDS_CLI_IS_FOLDER)},
        {"pipe.map", ": " + Text(IDS_CLI_NOT_REGULAR)},  // and does not wait for a writer
    };
    std::string allMessages;
    std::vector<std::string> all = {"check"};
    for (const auto& c : cases) {
        const ProgramRun run = Run({"check", c.file});
        const bool sound = c.message.empty();
        EXPECT_EQ(run.status, sound ? 0 : 1) << c.file;
        EXPECT_EQ(run.err, sound ? "" : c.file + c.message + "\n");
        EXPECT_EQ(run.out, "") << c.file;
        if (!sound) allMessages += c.file + c.message + "\n";
        all.push_back(c.file);
    }
    // One bad file does not stop the run: the files after it are still checked, in argument order,
    // and the status is 1 even though two of them pass.
    const ProgramRun together = Run(all);
    EXPECT_EQ(together.status, 1);
    EXPECT_EQ(together.err, allMessages);
    all.insert(all.begin() + 1, "--quiet");
    const ProgramRun quiet = Run(all);
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(Run({"check", "sound.map", "short.map"}).status, 0);
}

TEST_F(CliProgram, CheckAndInfoReadStandardInput) {
    EXPECT_EQ(Run({"check", "-"}, kSound).status, 0);
    const ProgramRun damaged = Run({"check", "-"}, "2|1\r\n01|zz");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err, "-:2:4: " + Text(IDS_CLI_MAP_DAMAGED) + "\n");
    const ProgramRun info = Run({"info", "--json", "-"}, kSound);
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out,
              "{\"columns\": 3, \"rows\": 2, \"usedColumns\": 3, \"usedRows\": 2, "
              "\"paintedCells\": 3, \"distinctTiles\": 3, \"largestTile\": 12}\n");
}

TEST_F(CliProgram, InfoTellsTheHeaderTheSavedBlockAndTheTiles) {
    // 5 x 4, tiles only in the top-left 3 x 2 block, one tile twice.
    Write("a.map", "5|4\r\n01|00|06|00|00\r\n00|01|00|00|00");
    const ProgramRun text = Run({"info", "a.map"});
    EXPECT_EQ(text.status, 0);
    // In order: header 5 x 4, used block 3 x 2, 3 painted cells, 2 distinct tiles since 01 occurs
    // twice, and 5 as the largest tile, from 06.
    EXPECT_EQ(text.out, MessageText::CliInfo(5, 4, 3, 2, 3, 2, "5"));
    const ProgramRun json = Run({"info", "a.map", "--json"});
    EXPECT_EQ(json.out,
              "{\"columns\": 5, \"rows\": 4, \"usedColumns\": 3, \"usedRows\": 2, "
              "\"paintedCells\": 3, \"distinctTiles\": 2, \"largestTile\": 5}\n");
    // Nothing is painted, yet the used block is still 1 x 1. The missing largest tile shows as a
    // text of its own or as null in JSON, not as a number.
    Write("empty.map", "2|2\r\n00");
    EXPECT_EQ(Run({"info", "empty.map"}).out,
              MessageText::CliInfo(2, 2, 1, 1, 0, 0, Text(IDS_CLI_NO_TILE)));
    EXPECT_NE(Run({"info", "empty.map", "--json"}).out.find("\"largestTile\": null"),
              std::string::npos);
    const ProgramRun damaged = Run({"info", "missing.csv"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err, "missing.csv: " + Text(IDS_CLI_NOT_FOUND) + "\n");
}

// Each case is wrong in the command line itself and exits with 2, while trouble with a file or its
// content exits with 1.
TEST_F(CliProgram, UsageErrorsExitWithTwo) {
    Write("a.map", kSound);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"paint", "a.map"},
        {"check"},
        {"check", "--loud", "a.map"},
        {"check", "-", "-"},
        {"info"},
        {"info", "a.map", "b.map"},
        {"convert", "a.map"},
        {"convert", "a.map", "b.csv", "c.csv"},
        {"convert", "a.map", "b.csv", "--layer"},
        {"render", "a.map", "a.png"},
        {"render", "a.map", "a.png", "--tileset", kTileset, "--tile-size", "32"},
        {"render", "a.map", "a.png", "--tileset", kTileset, "--tile-size", "0x32"},
        {"render", "a.map", "a.png", "--tileset", kTileset, "--tile-size", "32x32", "--scale=0"},
        {"render", "a.map", "a.png", "--tileset", kTileset, "--tile-size", "32x32", "--scale",
         "2.5"},
    };
    for (const auto& args : cases) {
        const ProgramRun run = Run(args);
        std::string line;
        for (const auto& arg : args) line += arg + " ";
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.err.rfind("tessary2d-map: ", 0), 0u) << line << run.err;
        // The first line break must also be the last character. An empty err would pass this
        // alone, since npos equals size() - 1 there, but the prefix check above rules it out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << line << ": one line";
    }
    EXPECT_FALSE(Exists("a.png"));
    EXPECT_FALSE(Exists("b.csv"));
}

TEST_F(CliProgram, HelpAndVersion) {
    // Help wins over other mistakes: render lacks its output file and its tileset here and still
    // exits with 0.
    const struct {
        std::vector<std::string> args;
        unsigned text;
    } cases[] = {{{"--help"}, IDS_CLI_USAGE},
                 {{"check", "--help"}, IDS_CLI_HELP_CHECK},
                 {{"info", "--help"}, IDS_CLI_HELP_INFO},
                 {{"convert", "--help"}, IDS_CLI_HELP_CONVERT},
                 {{"render", "a", "--help"}, IDS_CLI_HELP_RENDER}};
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, 0) << c.args[0];
        EXPECT_EQ(run.out, Text(c.text));
        EXPECT_EQ(run.err, "");
    }
    const ProgramRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tessary2d-map 1.0.0.1\n");
}

// The messages follow the locale as a command-line program's do: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, Chinese for "zh...", English otherwise. The
// English is the editor's translation, a pattern's placeholders filled after translating it.
TEST_F(CliProgram, MessagesFollowTheLocale) {
    const std::string englishUsage(
        EnglishTranslation::Find(StringTable::kTranslationContext, Text(IDS_CLI_USAGE))
            .value_or(""));
    ASSERT_EQ(englishUsage.rfind("Usage: tessary2d-map COMMAND [OPTIONS] FILE...\n", 0), 0u);
    const struct {
        std::vector<std::string> locale;
        bool chinese;
    } cases[] = {
        {{"LC_ALL=zh_CN.UTF-8"}, true},
        {{"LC_ALL=C", "LANG=zh_CN.UTF-8"}, false},
        {{"LC_ALL=POSIX", "LC_MESSAGES=zh_CN.UTF-8"}, false},
        {{"LC_ALL=", "LC_MESSAGES=zh_TW", "LANG=en_US.UTF-8"}, true},
        {{"LC_MESSAGES=en_GB.UTF-8", "LANG=zh_CN.UTF-8"}, false},
        {{"LANG=en_US.UTF-8"}, false},
        {{}, false},
        {{"LANG=zh"}, true},
        {{"LC_ALL=", "LC_MESSAGES=", "LANG="}, false},
    };
    for (const auto& c : cases) {
        std::string where;
        for (const std::string& variable : c.locale) where += variable + " ";
        ProgramRun::Setup setup;
        setup.locale = c.locale;
        const ProgramRun help = Run({"--help"}, setup);
        EXPECT_EQ(help.status, 0) << where;
        EXPECT_EQ(help.out, c.chinese ? Text(IDS_CLI_USAGE) : englishUsage) << where;

        const ProgramRun unknown = Run({"paint", "a.map"}, setup);
        EXPECT_EQ(unknown.status, 2) << where;
        EXPECT_EQ(unknown.err,
                  c.chinese ? "tessary2d-map: 未知的子命令“paint”。用 --help 查看可用的子命令。\n"
                            : "tessary2d-map: Unknown command “paint”. Use --help to see the "
                              "available commands.\n")
            << where;

        const ProgramRun missing = Run({"check", "missing.map"}, setup);
        EXPECT_EQ(missing.status, 1) << where;
        EXPECT_EQ(missing.err, c.chinese ? "missing.map: 文件不存在。\n"
                                         : "missing.map: The file does not exist.\n")
            << where;
    }
}

// Each text the companion shows comes out in English through the formats and the commands alike:
// a format's message with its numbers, a cause of a failed write, the info listing.
TEST_F(CliProgram, EnglishReachesEveryKindOfMessage) {
    ProgramRun::Setup english;
    english.locale = {"LANG=en_US.UTF-8"};
    Write("damaged.map", "3|2\r\n01|02|03\r\n04|xx|06");
    Write("huge.map", "65536|65536\r\n01");
    Write("ragged.csv", "1,2,3\n4,5\n");
    Write("a.map", kSound);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"check", "damaged.map"},
         "damaged.map:3:4: The map file is damaged from here on: a number should be here.\n"},
        {{"check", "huge.map"},
         "huge.map: The map is too large: it cannot have more than " +
             std::to_string(kMaxMapCells) + " cells.\n"},
        {{"info", "ragged.csv"}, "ragged.csv:2:1: This line has 2 cells, but the first has 3.\n"},
        {{"convert", "a.map", "a.map"},
         "a.map: The output file exists and was not replaced; add --force to replace it.\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.args, english);
        EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.err, c.err);
    }
    const ProgramRun info = Run({"info", "a.map"}, english);
    EXPECT_EQ(info.out,
              "Columns: 3\nRows: 2\nSaved block: 3 × 2\nPainted cells: 3\nDistinct tiles: 3\n"
              "Largest tile number: 12\n");
}

// What the editor's save writes for a map text file.
std::string SavedByTheEditor(std::string bytes) {
    // Goes straight through MapTextFormat and not the program, so the expected bytes do not depend
    // on convert. A file it cannot read gives an empty string.
    FormatError error;
    const MapTextFormat format;
    const auto map = format.Read(bytes, {}, error);
    std::ostringstream out;
    if (map) format.Write(*map, nullptr, out, error);
    return out.str();
}

TEST_F(CliProgram, ConvertRoundTripsByteForByte) {
    std::vector<std::vector<std::string>> chains = {{"csv"}};
#ifdef TESSARY_HAVE_TMX
    chains.push_back({"tmx"});
    chains.push_back({"tmx", "csv"});
#endif
#ifdef TESSARY_HAVE_TMJ
    chains.push_back({"tmj"});
    chains.push_back({"json", "csv"});
#endif
    const std::vector<std::string> tilesetOptions = {"--tileset", kTileset, "--tile-size", "32x32"};
    const char* maps[] = {
        "worked-example.map",        "three-by-two-crlf.map", "extreme-values.map",
        "below-minus-one.map",       "empty-map.map",         "ends-after-digits.map",
        "one-line-any-separator.map"};
    for (const char* name : maps) {
        std::ifstream in(std::string(TESSARY_MAP_FIXTURES) + "/" + name, std::ios::binary);
        std::ostringstream original;
        original << in.rdbuf();
        Write("start.map", original.str());
        for (const auto& chain : chains) {
            // Tiled's formats hold no cells below -1 and no tile numbers that reach the flip
            // bits; those maps only go through CSV.
            const bool extreme = std::string(name) == "extreme-values.map" ||
                                 std::string(name) == "below-minus-one.map";
            if (extreme && chain[0] != "csv") continue;
            std::string from = "start.map";
            std::string trace = name;
            int step = 0;
            for (const std::string& extension : chain) {
                const std::string to = "step" + std::to_string(step++) + "." + extension;
                std::vector<std::string> args = {"convert", from, to, "--force"};
                args.insert(args.end(), tilesetOptions.begin(), tilesetOptions.end());
                const ProgramRun run = Run(args);
                trace += " -> " + extension;
                ASSERT_EQ(run.status, 0) << trace << ": " << run.err;
                from = to;
            }
            const ProgramRun back = Run({"convert", from, "back.map", "--force"});
            ASSERT_EQ(back.status, 0) << trace << ": " << back.err;
            EXPECT_EQ(Read("back.map"), SavedByTheEditor(original.str())) << trace;
        }
    }
    // A file the editor wrote comes back as it was.
    Write("saved.map", kSound);
    ASSERT_EQ(Run({"convert", "saved.map", "saved.csv"}).status, 0);
    EXPECT_EQ(Read("saved.csv"), "0,-1,5\n-1,12,-1\n");
    ASSERT_EQ(Run({"convert", "saved.csv", "again.map"}).status, 0);
    EXPECT_EQ(Read("again.map"), kSound);
}

#if defined(TESSARY_HAVE_TMX) && defined(TESSARY_HAVE_TMJ)
// Between TMX and TMJ the whole map goes over: every layer and tileset, which info lists; the
// one thing TMJ cannot hold, the comment, is named on the way.
TEST_F(CliProgram, ConvertBetweenTiledFormatsKeepsTheWholeMap) {
    for (const char* name : {"everything.tmx", "sheet.tsx"}) {
        std::ifstream in(std::string(TESSARY_TILED_FIXTURES) + "/" + name, std::ios::binary);
        Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    const ProgramRun toTmj = Run({"convert", "everything.tmx", "a.tmj"});
    EXPECT_EQ(toTmj.status, 0) << toTmj.err;
    EXPECT_EQ(toTmj.err, "a.tmj: " +
                             MessageText::CliWithArgument(
                                 IDS_CLI_NOT_KEPT, MessageText::TiledLosesComments(1, "TMJ")) +
                             "\n");
    const ProgramRun toTmx = Run({"convert", "a.tmj", "b.tmx"});
    EXPECT_EQ(toTmx.status, 0) << toTmx.err;
    EXPECT_EQ(toTmx.err, "");
    const ProgramRun original = Run({"info", "everything.tmx"});
    const ProgramRun converted = Run({"info", "b.tmx"});
    EXPECT_EQ(converted.out, original.out);
    EXPECT_NE(original.out.find(MessageText::CliInfoLayer(2, "roof", 4, 3, false, 0.25, 4)),
              std::string::npos)
        << original.out;
    EXPECT_NE(original.out.find(MessageText::CliInfoTileset(1, "desert", "tmw_desert_spacing.png",
                                                            "32x32", 1, 1, 1, 48)),
              std::string::npos)
        << original.out;
    const ProgramRun json = Run({"info", "--json", "b.tmx"});
    EXPECT_NE(json.out.find("{\"name\": \"sheet.tsx\", \"image\": \"art/sheet.png\", "
                            "\"tileWidth\": 16, \"tileHeight\": 16"),
              std::string::npos)
        << json.out;
    // One layer still goes to CSV, named.
    const ProgramRun csv = Run({"convert", "b.tmx", "plain.csv", "--layer", "plain"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(Read("plain.csv"), "0,1,2,3\n-1,-1,-1,-1\n-1,-1,-1,47\n");
}
#endif

// The layered fixture: a ground layer of an embedded tileset cut with a margin and spacing, a
// layer at half opacity and one with a flipped cell from an external tileset, and a hidden layer
// whose tiles must not show. Cells are 4 x 4 pixels, 3 across and 2 down.
class CliLayeredRender : public CliProgram {
protected:
    void CopyFixture(const std::vector<std::string>& leftOut = {}) const {
        for (const char* name : {"layers.tmx", "ground.bmp", "props.tsx", "props.bmp"}) {
            if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
            std::ifstream in(std::string(TESSARY_TILED_FIXTURES) + "/layers/" + name,
                             std::ios::binary);
            Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    // The picture the program wrote, as 0xAARRGGBB (premultiplied, which the opaque and clear
    // pixels checked are the same in).
    TilesetImage Picture(const std::string& name) const {
        TilesetImage picture;
        EXPECT_EQ(picture.Load(Path(name)), "");
        return picture;
    }
};

constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff, kYellow = 0xffffff00,
                   kMagenta = 0xffff00ff, kClear = 0;

// Each channel within one of the expected, for a blend's rounding.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int(actual >> shift & 0xff), e = int(expected >> shift & 0xff);
        if (std::abs(a - e) > 1)
            return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
    }
    return ::testing::AssertionSuccess();
}

#if defined(TESSARY_HAVE_TMX) && defined(TESSARY_HAVE_TMJ)
TEST_F(CliLayeredRender, EveryShownLayerIsDrawnInOrderWithTheMapsOwnTilesets) {
    CopyFixture();
    // The TMJ is the same map, its external tileset found as the TMX finds it.
    ASSERT_EQ(Run({"convert", "layers.tmx", "layers.tmj"}).status, 0);
    for (const char* map : {"layers.tmx", "layers.tmj"}) {
        SCOPED_TRACE(map);
        const ProgramRun run = Run({"render", map, "out.png", "--force"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const TilesetImage png = Picture("out.png");
        ASSERT_EQ(png.Width(), 12u);
        ASSERT_EQ(png.Height(), 8u);
        const struct {
            uint32_t x, y, expected;
        } points[] = {
            // Tile 0 of the ground tileset, inside its margin: red to the cell's edges; the
            // hidden layer's white over it does not show.
            {0, 0, kRed},
            {3, 3, kRed},
            // Half of the blue and yellow tile over the ground's tile 1, past the spacing: green.
            {5, 1, 0xff008080},
            {6, 2, 0xff80ff00},
            // The flipped tile over the green: its yellow half on the left, blue on the right.
            {0, 5, kYellow},
            {3, 6, kBlue},
            // Empty cells; the hidden layer's tile in the last one does not show.
            {9, 1, kClear},
            {5, 5, kClear},
            {9, 5, kClear},
        };
        for (const auto& point : points)
            EXPECT_TRUE(Near(png.Pixel(point.x, point.y), point.expected))
                << point.x << "," << point.y;
    }
    // The grid outlines the cells empty in every shown layer, the hidden layer's tile
    // notwithstanding; a cell painted in any shown layer keeps its pixels.
    const ProgramRun grid = Run({"render", "layers.tmx", "grid.png", "--grid", "--scale", "2"});
    EXPECT_EQ(grid.status, 0) << grid.err;
    const TilesetImage png = Picture("grid.png");
    for (const auto& [x, y] : std::vector<std::pair<uint32_t, uint32_t>>{{8, 8}, {16, 8}, {17, 0}})
        EXPECT_EQ(png.Pixel(x, y), kBlue) << x << "," << y;
    // The dots are three pattern pixels of 2 x 2 long, then as many clear.
    EXPECT_EQ(png.Pixel(22, 0), kClear);
    EXPECT_EQ(png.Pixel(20, 4), kClear);
    EXPECT_EQ(png.Pixel(0, 0), kRed);
    EXPECT_EQ(png.Pixel(0, 8), kYellow);
}
#endif

#ifdef TESSARY_HAVE_TMX
// As convert does with what it cannot keep: the picture is made, each loss named.
TEST_F(CliLayeredRender, ATilesetWhoseImageCannotBeLoadedIsNamedAndItsTilesDrawnAsMissing) {
    CopyFixture({"props.bmp"});
    TilesetImage probe;
    const std::string why = probe.Load(Path("props.bmp"));
    const ProgramRun run = Run({"render", "layers.tmx", "out.png"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "props.bmp: " +
                           MessageText::CliWithArgument(IDS_CLI_TILESET_DRAWN_MISSING, why) + "\n");
    const TilesetImage png = Picture("out.png");
    EXPECT_EQ(png.Pixel(0, 0), kRed);
    EXPECT_EQ(png.Pixel(0, 5), kMagenta);
    EXPECT_TRUE(Near(png.Pixel(5, 1), 0xff807f80));  // half magenta over green

    // A tileset file that cannot be read leaves its tileset without an image, nor a tile size
    // to draw its tiles at.
    Write("props.tsx", "not a tileset");
    const ProgramRun unread = Run({"render", "layers.tmx", "out.png", "--force"});
    EXPECT_EQ(unread.status, 0);
    EXPECT_EQ(
        unread.err,
        "layers.tmx: " + MessageText::CliWithArgument(IDS_CLI_TILESET_WITHOUT_IMAGE, "3") + "\n");
    EXPECT_EQ(Picture("out.png").Pixel(0, 0), kRed);
    EXPECT_NE(Picture("out.png").Pixel(0, 5), kYellow);
}

// With a tileset given, a Tiled map is drawn as before: the one layer --layer names (else the
// first), with that tileset from its first tile, whatever the map's own tilesets.
TEST_F(CliLayeredRender, AGivenTilesetDrawsOneLayerAsBefore) {
    CopyFixture();
    const ProgramRun run = Run({"render", "layers.tmx", "out.png", "--layer", "ground", "--tileset",
                                kTileset, "--tile-size", "8x8"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Run({"convert", "layers.tmx", "ground.csv", "--layer", "ground"}).status, 0);
    ASSERT_EQ(Run({"render", "ground.csv", "map.png", "--tileset", kTileset, "--tile-size", "8x8"})
                  .status,
              0);
    EXPECT_EQ(Read("out.png"), Read("map.png"));
    // --layer alone still asks for the tileset, as it always did.
    const ProgramRun layerOnly = Run({"render", "layers.tmx", "b.png", "--layer", "ground"});
    EXPECT_EQ(layerOnly.status, 2);
    EXPECT_FALSE(Exists("b.png"));
}

// Tiled's own example map, a tileset with a margin and spacing in an external file: every tile
// found.
TEST_F(CliProgram, TiledsDesertExampleRendersWithNoMissingTile) {
    const std::string desert = "/usr/share/doc/tiled/examples/desert.tmx";
    if (!std::filesystem::exists(desert)) GTEST_SKIP() << "no " << desert << " (Tiled's examples)";
    const ProgramRun run = Run({"render", desert, "desert.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    TilesetImage png;
    ASSERT_EQ(png.Load(Path("desert.png")), "");
    EXPECT_EQ(png.Width(), 40u * 32);
    EXPECT_EQ(png.Height(), 40u * 32);
    uint64_t missing = 0, clear = 0;
    for (uint32_t y = 0; y < png.Height(); ++y) {
        for (uint32_t x = 0; x < png.Width(); ++x) {
            missing += png.Pixel(x, y) == kMagenta ? 1 : 0;
            clear += png.Pixel(x, y) == kClear ? 1 : 0;
        }
    }
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(clear, 0u);
}
#endif

TEST_F(CliProgram, ConvertReadsStandardInputAndWritesStandardOutput) {
    const ProgramRun toStdout = Run({"convert", "-", "-"}, "2|1\n1|2");
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, "2|1\r\n01|02");
    // The saved block ends at the last painted column.
    Write("in.csv", "3,-1\n");
    const ProgramRun fromCsv = Run({"convert", "in.csv", "-"});
    // The empty second column is dropped, so the header says 1|1, and tile 3 is written as 04.
    EXPECT_EQ(fromCsv.out, "1|1\r\n04");
}

TEST_F(CliProgram, ConvertNeverReplacesOrDamagesAFileItShouldNot) {
    Write("a.map", kSound);
    Write("out.csv", "keep me\n");
    const ProgramRun refused = Run({"convert", "a.map", "out.csv"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "out.csv: " + Text(IDS_CLI_OUTPUT_EXISTS) + "\n");
    EXPECT_EQ(Read("out.csv"), "keep me\n");

    // A damaged input fails before the output is touched, even with --force.
    Write("bad.map", "2|1\r\n01|zz");
    // With --force the existing output is no longer a reason to refuse, which leaves the bad cell
    // as the only one.
    const ProgramRun damaged = Run({"convert", "bad.map", "out.csv", "--force"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err, "bad.map:2:4: " + Text(IDS_CLI_MAP_DAMAGED) + "\n");
    EXPECT_EQ(Read("out.csv"), "keep me\n");
    Write("bad.csv", "1,2\n3\n");
    // Row 2 has 1 field where row 1 set the width at 2.
    EXPECT_EQ(Run({"convert", "bad.csv", "out.csv", "--force"}).err,
              "bad.csv:2:1: " + MessageText::CliCsvRagged(1, 2) + "\n");
    EXPECT_EQ(Read("out.csv"), "keep me\n");

    ASSERT_EQ(::mkdir(Path("folder.csv").c_str(), 0700), 0);
    const ProgramRun folder = Run({"convert", "a.map", "folder.csv", "--force"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "folder.csv: " + Text(IDS_CLI_IS_FOLDER) + "\n");

    EXPECT_EQ(Run({"convert", "a.map", "out.csv", "--force"}).status, 0);
    EXPECT_EQ(Read("out.csv"), "0,-1,5\n-1,12,-1\n");
    // Only the files named: no temporary file is left behind by any of the runs.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"a.map", "bad.csv", "bad.map", "folder.csv", "out.csv"}));
}

TEST_F(CliProgram, InfiniteMapsWhoseChunksLieAtOppositeCornersAreRefusedAtTheirLayer) {
    // The block of the two chunks is 2^32 x 2^32 cells, 0 in 64 bits.
    const std::string tooLarge =
        MessageText::TiledLayerTooLarge(uint64_t{1} << 32, uint64_t{1} << 32, kMaxMapCells);
    struct Case {
        const char* file;
        std::string bytes;
        std::string place;  // where the layer is told
    };
    std::vector<Case> cases;
#ifdef TESSARY_HAVE_TMX
    cases.push_back(
        {"corners.tmx",
         "<map orientation=\"orthogonal\" infinite=\"1\">\n<layer name=\"a\">\n"
         "<data encoding=\"csv\">\n"
         "<chunk x=\"-2147483648\" y=\"-2147483648\" width=\"1\" height=\"1\">1</chunk>\n"
         "<chunk x=\"2147483647\" y=\"2147483647\" width=\"1\" height=\"1\">2</chunk>\n"
         "</data>\n</layer>\n</map>\n",
         ":3:2: "});
#endif
#ifdef TESSARY_HAVE_TMJ
    cases.push_back(
        {"corners.tmj",
         "{\"layers\":[\n{\"type\":\"tilelayer\",\"chunks\":[\n"
         "{\"x\":-2147483648,\"y\":-2147483648,\"width\":1,\"height\":1,\"data\":[1]},\n"
         "{\"x\":2147483647,\"y\":2147483647,\"width\":1,\"height\":1,\"data\":[2]}\n"
         "]}]}\n",
         ":2:1: "});
#endif
    for (const Case& c : cases) {
        Write(c.file, c.bytes);
        const std::vector<std::vector<std::string>> commands = {
            {"info", c.file},
            {"convert", c.file, "out.csv"},
            {"render", c.file, "out.png", "--tileset", kTileset, "--tile-size", "32x32"}};
        for (const auto& args : commands) {
            const ProgramRun run = Run(args);
            EXPECT_EQ(run.status, 1) << args[0] << " " << c.file;
            EXPECT_EQ(run.err, c.file + c.place + tooLarge + "\n") << args[0];
            EXPECT_EQ(run.out, "") << args[0];
        }
    }
    EXPECT_FALSE(Exists("out.csv"));
    EXPECT_FALSE(Exists("out.png"));
}

// A map of another orientation converts whole, but its picture would put its cells elsewhere
// than Tiled draws them: render refuses it.
TEST_F(CliProgram, AMapOfAnotherOrientationConvertsButDoesNotRender) {
    Write("iso.tmj",
          R"({"type":"map","orientation":"isometric","width":1,"height":1,"tilewidth":32,)"
          R"("tileheight":16,"tilesets":[],"layers":[{"type":"tilelayer","id":1,"name":"g",)"
          R"("width":1,"height":1,"x":0,"y":0,"opacity":1,"visible":true,"data":[1]}]})");
    const ProgramRun converted = Run({"convert", "iso.tmj", "iso.tmx"});
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_NE(Read("iso.tmx").find("orientation=\"isometric\""), std::string::npos);
    const ProgramRun rendered = Run({"render", "iso.tmx", "iso.png"});
    EXPECT_EQ(rendered.status, 1);
    EXPECT_EQ(rendered.err, "iso.tmx: " + MessageText::CliRenderNotOrthogonal("isometric") + "\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"iso.tmj", "iso.tmx"}));
}

TEST_F(CliProgram, RenderWritesAPngOrRefusesWithoutLeavingAFile) {
    Write("a.map", kSound);
    const ProgramRun run =
        Run({"render", "a.map", "a.png", "--tileset", kTileset, "--tile-size", "32x32", "--grid"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The eight bytes every PNG starts with. The escape \x89 ends before P, which is no hex digit.
    EXPECT_EQ(Read("a.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

    // Tiles may be taller than the image but no wider, as in the editor.
    const ProgramRun wide =
        Run({"render", "a.map", "b.png", "--tileset", kTileset, "--tile-size", "257x32"});
    EXPECT_EQ(wide.status, 1);
    EXPECT_EQ(wide.err, kTileset + ": " + MessageText::CliTileSizeRefused(256, 64, 257, 32) + "\n");
    // 22 rows of tiles 100,000,000 pixels high pass the PNG limit.
    Write("tall.map", "1|22\r\n01");
    const ProgramRun tall =
        Run({"render", "tall.map", "c.png", "--tileset", kTileset, "--tile-size", "32x100000000"});
    EXPECT_EQ(tall.status, 1);
    // 22 x 100,000,000 = 2,200,000,000 is over 0x7fffffff = 2,147,483,647, while 21 rows would
    // still fit. The rows count from the header, though the file holds only one.
    EXPECT_EQ(tall.err, "c.png: " + MessageText::CliPngTooLarge(32, 2200000000, 0x7fffffff) + "\n");
    Write("bad.bmp", "BM not really");
    const ProgramRun badTileset =
        Run({"render", "a.map", "d.png", "--tileset", "bad.bmp", "--tile-size", "8x8"});
    EXPECT_EQ(badTileset.status, 1);
    EXPECT_EQ(badTileset.err.rfind("bad.bmp: ", 0), 0u) << badTileset.err;
    // b.png, c.png and d.png are absent from the list: no refusal left even an empty file.
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.map", "a.png", "bad.bmp", "tall.map"}));
}

TEST_F(CliProgram, StandardOutputThatCannotBeWrittenFailsWithTheCause) {
    struct stat status {};
    if (::stat("/dev/full", &status) != 0) GTEST_SKIP() << "no /dev/full";
    Write("a.map", kSound);
    Write("large.map", LargeMap());
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},
        {"-h"},
        {"--version"},
        {"check", "--help"},
        {"info", "--help"},
        {"convert", "--help"},
        {"render", "--help"},
        {"info", "a.map"},
        {"info", "--json", "a.map"},
        // A small output fails when it is flushed at the end, a large one while the writer is
        // still at work.
        {"convert", "a.map", "-"},
        {"convert", "large.map", "-"},
        {"render", "a.map", "-", "--tileset", kTileset, "--tile-size", "8x8"},
        {"render", "large.map", "-", "--tileset", kTileset, "--tile-size", "8x8"},
    };
    ProgramRun::Setup toFullDevice;
    toFullDevice.outputPath = "/dev/full";
    for (const auto& args : cases) {
        std::string line;
        for (const auto& arg : args) line += arg + " ";
        const ProgramRun run = Run(args, toFullDevice);
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_EQ(run.err, "-: " + kDiskFull + "\n") << line;
    }
    toFullDevice.locale = {"LANG=en_US.UTF-8"};
    EXPECT_EQ(Run({"convert", "a.map", "-"}, toFullDevice).err,
              "-: The disk is full; the file was not written.\n");
}

// A disk that fills halfway: a tmpfs of 64 KiB, mounted in a mount namespace of the test's own
// so that no privilege is needed. The earlier files are copied onto it first and the program
// runs in it; what the disk holds afterwards is copied out to "after".
const char kOnSmallDisk[] =
    "mount -t tmpfs -o size=64k tmpfs disk || exit 125\n"
    "cp earlier/* disk/ && cd disk || exit 125\n"
    "\"$@\"; status=$?\n"
    "cd .. && cp -R disk after && exit $status";

TEST_F(CliProgram, AFullDiskIsReportedInEveryFormatAndLeavesTheEarlierFile) {
    const std::string probe = "cd '" + m_dir +
                              "' && mkdir disk && unshare -Urm mount -t tmpfs -o size=64k tmpfs "
                              "disk 2>/dev/null";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "no user namespace to mount a disk in";
    Write("large.map", LargeMap());
    ASSERT_EQ(::mkdir(Path("earlier").c_str(), 0700), 0);
    ProgramRun::Setup onSmallDisk;
    onSmallDisk.launcher = {"unshare", "-Urm", "sh", "-c", kOnSmallDisk, "sh"};
    for (const FileOutput& output : FileOutputs("../large.map")) {
        SCOPED_TRACE(output.name);
        Write("earlier/" + output.name, "keep me");
        const ProgramRun run = Run(output.args, onSmallDisk);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, output.name + ": " + kDiskFull + "\n");
        EXPECT_EQ(Read("after/" + output.name), "keep me");
        EXPECT_EQ(Files("after"), std::vector<std::string>{output.name});
        const std::string clean = "rm -rf '" + Path("after") + "' '" + Path("earlier") + "'/*";
        ASSERT_EQ(std::system(clean.c_str()), 0);
    }
}

// A file size limit stops the writing as a full disk does, but leaves room on the disk: it is
// reported as the system's own error, not as a full disk.
TEST_F(CliProgram, AWriteRefusedForAnotherCauseIsReportedWithThatCause) {
    Write("large.map", LargeMap());
    ProgramRun::Setup limited;
    limited.fileSizeLimit = 16 * 1024;
    for (const FileOutput& output : FileOutputs("large.map")) {
        SCOPED_TRACE(output.name);
        Write(output.name, "keep me");
        const ProgramRun run = Run(output.args, limited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, output.name + ": " + MessageText::CliIoFailed(EFBIG) + "\n");
        EXPECT_EQ(Read(output.name), "keep me");
        EXPECT_EQ(Files(), (std::vector<std::string>{"large.map", output.name}));
        ::unlink(Path(output.name).c_str());
    }
}

// Sends the user's state folder, where the earlier contents of files being rewritten in place
// are kept, to a fresh folder for one test, for this process and the programs it runs.
class ScopedStateHome {
public:
    ScopedStateHome() {
        char pattern[] = "/tmp/tessary-state-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) m_path = pattern;
        if (const char* old = std::getenv("XDG_STATE_HOME")) m_old = old;
        ::setenv("XDG_STATE_HOME", m_path.c_str(), 1);
    }
    ~ScopedStateHome() {
        m_old ? ::setenv("XDG_STATE_HOME", m_old->c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScopedStateHome(const ScopedStateHome&) = delete;
    ScopedStateHome& operator=(const ScopedStateHome&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::optional<std::string> m_old;
};

// A save in place (into a folder that takes no new file) killed midway leaves a map that ends
// early yet reads as sound. Every command that reads or writes it says where its earlier
// contents lie, and check does not call it sound, quiet or not.
TEST_F(CliProgram, AFileWhoseSaveWasCutShortIsNamedWithItsEarlierContents) {
    const ScopedStateHome state;
    Write("level.map", "2|1\r\n07|08");
    Write("other.map", kSound);
    ASSERT_TRUE(SaveInPlaceKilledAt(Path("level.map"), ProgramFolders::State(),
                                    {"3|2\r\n01|00", "|06\r\n00|13|00"}, 1));
    EXPECT_EQ(Read("level.map"), "3|2\r\n01|00|06\r\n0") << "cut short, yet sound";
    const std::vector<std::string> copies =
        CEarlierCopy::CopiesOf(ProgramFolders::State(), Path("level.map"));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].rfind(state.Path() + "/", 0), 0u) << copies[0];
    const std::string named =
        "level.map: " + MessageText::CliWithArgument(IDS_CLI_EARLIER_KEPT, copies[0]) + "\n";

    const ProgramRun check = Run({"check", "other.map", "level.map"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, named);
    const ProgramRun quiet = Run({"check", "--quiet", "level.map"});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, "");
    ProgramRun::Setup english;
    english.locale = {"LANG=en_US.UTF-8"};
    EXPECT_EQ(Run({"check", "level.map"}, english).err,
              "level.map: A save of this file was not completed; its earlier contents are kept "
              "in " +
                  copies[0] + ".\n");
    const ProgramRun info = Run({"info", "--json", "level.map"});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.err, named);
    const ProgramRun fromIt = Run({"convert", "level.map", "level.csv"});
    EXPECT_EQ(fromIt.status, 0);
    EXPECT_EQ(fromIt.err, named);
    const ProgramRun intoIt = Run({"convert", "other.map", "level.map", "--force"});
    EXPECT_EQ(intoIt.status, 0);
    EXPECT_EQ(intoIt.err, named) << "the copy is older still, and stays";
    EXPECT_EQ(Read("level.map"), kSound);
    std::ifstream copy(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "2|1\r\n07|08");

    // Once the copy is put back and gone, the file is sound again.
    std::vector<CEarlierCopy> left = CEarlierCopy::ClaimAbandoned(ProgramFolders::State());
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(left[0].PutBack(), 0);
    left[0].Discard();
    const ProgramRun again = Run({"check", "level.map"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(Read("level.map"), "2|1\r\n07|08");
}

// A real shared folder, which permission bits make of it for anyone but the superuser: OUT is
// rewritten in place when its earlier contents can be kept aside, and left alone when not.
TEST_F(CliProgram, ConvertIntoAFolderThatTakesNoNewFileRewritesOutOnlyWithACopy) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
    const ScopedStateHome state;
    Write("a.map", kSound);
    ASSERT_EQ(::mkdir(Path("shared").c_str(), 0755), 0);
    Write("shared/out.csv", "keep me\n");
    Write("blocked", "a file where the state folder would be");
    ASSERT_EQ(::chmod(Path("shared").c_str(), 0555), 0);

    const ProgramRun rewritten = Run({"convert", "a.map", "shared/out.csv", "--force"});
    EXPECT_EQ(rewritten.status, 0) << rewritten.err;
    EXPECT_EQ(Read("shared/out.csv"), "0,-1,5\n-1,12,-1\n");
    EXPECT_TRUE(CEarlierCopy::CopiesOf(ProgramFolders::State(), Path("shared/out.csv")).empty());

    Write("shared/out.csv", "keep me\n");
    ::setenv("XDG_STATE_HOME", Path("blocked").c_str(), 1);
    const ProgramRun refused = Run({"convert", "a.map", "shared/out.csv", "--force"});
    ::chmod(Path("shared").c_str(), 0755);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "shared/out.csv: " +
                  MessageText::CliNotRewritten(ProgramFolders::State(), Text(IDS_CLI_NOT_FOUND)) +
                  "\n");
    EXPECT_EQ(Read("shared/out.csv"), "keep me\n");
}

}  // namespace

TEST_F(CliProgram, EveryTilesetImageTypeIsTakenByItsContentAndABrokenOneIsRefused) {
    Write("a.map", kSound);
    const auto fixture = [](const std::string& name) {
        std::ifstream in(TESSARY_TILESET_FIXTURES "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The names say nothing: each file is read as what its content is.
    const struct {
        const char* fixture;
        const char* file;
        const char* tileSize;
        const char* imageSize;
    } images[] = {
        {"alpha-2x2.png", "alpha.bmp", "1x1", "width=\"2\" height=\"2\""},
        {"interlaced-16x12.png", "interlaced.png", "4x4", "width=\"16\" height=\"12\""},
        {"transparent-two-frames.gif", "frames.jpg", "2x2", "width=\"8\" height=\"6\""},
        {"cmyk-16x16.jpg", "cmyk", "8x8", "width=\"16\" height=\"16\""},
    };
    for (const auto& image : images) {
        SCOPED_TRACE(image.fixture);
        Write(image.file, fixture(image.fixture));
        const ProgramRun render = Run({"render", "a.map", "a.png", "--force", "--tileset",
                                       image.file, "--tile-size", image.tileSize});
        EXPECT_EQ(render.status, 0) << render.err;
        EXPECT_EQ(Read("a.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
#ifdef TESSARY_HAVE_TMX
        const ProgramRun convert = Run({"convert", "a.map", "a.tmx", "--force", "--tileset",
                                        image.file, "--tile-size", image.tileSize});
        EXPECT_EQ(convert.status, 0) << convert.err;
        EXPECT_NE(Read("a.tmx").find(image.imageSize), std::string::npos) << Read("a.tmx");
#endif
    }

    const std::string jpeg = fixture("gray-16x16.jpg");
    Write("cut.png", jpeg.substr(0, jpeg.size() / 2));
    Write("huge.png", fixture("huge-ihdr.png"));
    const std::string unreadable =
        "cut.png: " +
        MessageText::CliWithArgument(IDS_CLI_TILESET_UNREADABLE,
                                     MessageText::Shown(IDS_IMAGE_TRUNCATED)) +
        "\n";
    const ProgramRun cut =
        Run({"render", "a.map", "out.png", "--tileset", "cut.png", "--tile-size", "8x8"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, unreadable);
    const ProgramRun huge =
        Run({"convert", "a.map", "out.tmx", "--tileset", "huge.png", "--tile-size", "8x8"});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "huge.png: " +
                            MessageText::CliWithArgument(
                                IDS_CLI_TILESET_UNREADABLE,
                                MessageText::ImageTooLarge(100000, 100000, 1 << 26)) +
                            "\n");
    EXPECT_FALSE(Exists("out.png"));
    EXPECT_FALSE(Exists("out.tmx"));
}
