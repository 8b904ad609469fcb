// 另存为... offers every format a map is saved in after "All Files (*.*)", writes the one of the
// filter chosen or of the name's extension, and Save then writes that format again. A map made
// from map text saved as a Tiled map names its tileset image from the new file's folder.

#include <QDir>
#include <QFileInfo>

#include "CommandTestSupport.h"
#include "MapSaveFormats.h"
#include "TilesetImages.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::ReadFile;
using Kind = MapFormatKind;

constexpr int32_t E = kEmptyCell;

// The dialog's filters, All Files being 0.
constexpr std::size_t kAllFiles = 0;
std::size_t FilterOf(Kind kind) { return MapSaveFormats::FilterOf(kind) + 1; }

// What a file holds, told by its first bytes.
Kind KindOf(const QByteArray& bytes) {
    if (bytes.startsWith("<?xml")) return Kind::Tmx;
    if (bytes.startsWith("{")) return Kind::Tmj;
    if (bytes.contains(',') && !bytes.contains('|')) return Kind::Csv;
    return Kind::MapText;
}

class SaveAs : public CommandTest {
protected:
    // A 3 x 2 map from map text's tileset with three tiles painted, not modified.
    void StartPaintedMap() {
        StartMap(3, 2);
        ASSERT_TRUE(Doc()->SetCell(0, 0, 0));
        ASSERT_TRUE(Doc()->SetCell(1, 0, 5));
        ASSERT_TRUE(Doc()->SetCell(2, 1, 19));
    }
    // 另存为... with that name typed and that filter chosen.
    void SaveAsIn(const QString& name, std::size_t filter) {
        m_user.m_saveAsAnswers.push_back(m_folder.filePath(name).toStdString());
        m_user.m_saveAsFilters.push_back(filter);
        ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    }
    std::string InFolder(const QString& name) const {
        return QFileInfo(m_folder.filePath(name)).absoluteFilePath().toStdString();
    }
};

TEST_F(SaveAs, TheDialogOffersAllFilesFirstAndChosenThenEachFormat) {
    StartPaintedMap();
    m_user.m_saveAsAnswers.push_back(std::nullopt);
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_user.m_saveAsRequests.size(), 1u);
    const IUserDialogs::SaveAsRequest& request = m_user.m_saveAsRequests[0];
    EXPECT_EQ(request.caption, "Save As");
    EXPECT_EQ(request.selectedFilter, kAllFiles);
    std::vector<std::string> names;
    for (const IUserDialogs::FileFilter& filter : request.filters) names.push_back(filter.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "All Files (*.*)", "地图文本文件 (*.map)", "Tiled XML 地图 (*.tmx)",
                         "Tiled JSON 地图 (*.tmj *.json)", "CSV 文件 (*.csv)"}));
    EXPECT_TRUE(Doc()->IsModified()) << "nothing was saved";
}

// Each name and filter gives its file in its format; Save after an edit writes the same file in
// the same format, asking nothing. A file named for one format but saved through another's
// filter stays in the filter's format.
TEST_F(SaveAs, TheFormatFollowsTheFilterChosenElseTheExtensionAndSaveKeepsIt) {
    StartPaintedMap();
    const struct {
        const char* typed;
        std::size_t filter;
        const char* file;
        Kind kind;
    } cases[] = {
        {"a.tmx", kAllFiles, "a.tmx", Kind::Tmx},
        {"a.json", kAllFiles, "a.json", Kind::Tmj},
        {"a.tmj", kAllFiles, "a.tmj", Kind::Tmj},
        {"a.csv", kAllFiles, "a.csv", Kind::Csv},
        {"a.txt", kAllFiles, "a.txt", Kind::MapText},
        {"b", FilterOf(Kind::Tmx), "b.tmx", Kind::Tmx},
        {"b", FilterOf(Kind::Tmj), "b.tmj", Kind::Tmj},
        {"b", FilterOf(Kind::Csv), "b.csv", Kind::Csv},
        {"b", FilterOf(Kind::MapText), "b.map", Kind::MapText},
        {"c.json", FilterOf(Kind::Tmx), "c.json", Kind::Tmx},
        {"c.tmx", FilterOf(Kind::MapText), "c.tmx", Kind::MapText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" in filter ") + std::to_string(c.filter));
        SaveAsIn(QString::fromUtf8(c.typed), c.filter);
        const QString file = m_folder.filePath(QString::fromUtf8(c.file));
        const QByteArray saved = ReadFile(file);
        EXPECT_EQ(KindOf(saved), c.kind) << saved.left(40).toStdString();
        // CSV holds every cell of the map, tile numbers from 0 and -1 for an empty cell.
        if (c.kind == Kind::Csv) {
            EXPECT_EQ(saved, "0,5,-1\n-1,-1,19\n");
        }
        EXPECT_EQ(Doc()->GetPathName(), InFolder(QString::fromUtf8(c.file)));
        EXPECT_EQ(Doc()->GetTitle(), c.file);
        EXPECT_FALSE(Doc()->IsModified());

        ASSERT_TRUE(Doc()->SetCell(0, 1, 7));
        ASSERT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_NE(ReadFile(file), saved) << "the edit was written";
        EXPECT_EQ(KindOf(ReadFile(file)), c.kind);
        ASSERT_TRUE(Doc()->SetCell(0, 1, E));
    }
    EXPECT_EQ(m_user.m_saveAsRequests.size(), std::size(cases)) << "Save asked for no name";
    EXPECT_TRUE(m_user.m_questions.empty());
}

// A map made from map text, saved as TMX into a folder of its own: the file names the tileset
// image from there, and opened again it shows the same cells drawn from the same image.
TEST_F(SaveAs, MapTextSavedAsTmxElsewhereOpensAgainWithItsCellsAndImage) {
    StartPaintedMap();
    const std::vector<int32_t> cells = Cells();
    const QImage painted = PaintedMap(3 * 32, 2 * 32);
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("maps/level")));
    SaveAsIn(QStringLiteral("maps/level/one"), FilterOf(Kind::Tmx));
    const QString saved = m_folder.filePath(QStringLiteral("maps/level/one.tmx"));
    EXPECT_TRUE(ReadFile(saved).contains("source=\"../../tiles.bmp\""))
        << ReadFile(saved).toStdString();
    EXPECT_EQ(Doc()->GetTitle(), "one.tmx");

    m_files.Choose(saved);
    ASSERT_TRUE(Command(ID_FILE_OPEN));
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(Cells(), cells);
    ASSERT_EQ(Doc()->Map().LayerCount(), 1u);
    ASSERT_EQ(Doc()->Map().TilesetCount(), 1u);
    const std::string folder = QFileInfo(saved).absolutePath().toStdString();
    EXPECT_EQ(TilesetImages::FileOf(Doc()->Map().TilesetAt(0).ImagePath(), folder),
              QFileInfo(m_tileset).absoluteFilePath().toStdString());
    EXPECT_EQ(PaintedMap(3 * 32, 2 * 32), painted);
}

}  // namespace
