#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CAddTilesetDlg.h"
#include "CBitmap.h"
#include "CFileDialog.h"
#include "CLayerPanel.h"
#include "CMainFrame.h"
#include "CMapMetaView.h"
#include "CMapSettingDlg.h"
#include "CMetaMapSettingDlg.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "CommandChecks.h"
#include "EditorState.h"
#include "FileDialogFilter.h"
#include "IWorkRunner.h"
#include "MessageText.h"
#include "ReadMapText.h"
#include "RememberedTilesets.h"
#include "TilesetImages.h"
#include "resource.h"

namespace {

std::string Text(unsigned id) { return MessageText::Shown(id); }

std::string UnreadableImageMessage(const QString& path, CBitmap::LoadResult result) {
    const unsigned reason =
        result == CBitmap::LoadResult::Truncated ? IDS_IMAGE_TRUNCATED : IDS_IMAGE_DAMAGED;
    return MessageText::TilesetImageUnreadable(path.toStdString(), reason);
}

// BMP first, as ever, then every format that loads here, then any file (a tileset is told by
// its content, whatever its name).
QString TilesetFilter() {
    QStringList patterns;
    for (const QString& suffix : CBitmap::ReadableSuffixes()) patterns << "*." + suffix;
    const QString imageFiles = QString::fromStdString(Text(IDS_FILTER_IMAGE_FILES));
    const QString allFiles = QString::fromStdString(Text(IDS_FILTER_ALL_FILES));
    return QStringLiteral("BMP Files (*.bmp)|*.bmp|%1 (%2)|%3|%4 (*.*)|*.*||")
        .arg(imageFiles, patterns.join(QLatin1Char(' ')), patterns.join(QLatin1Char(';')),
             allFiles);
}

// The map's caption while it opens, as the file dialog gives it: the name without its last
// extension, but a name that is nothing but an extension kept whole.
std::string MapFileTitle(const std::string& path) {
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? name.left(dot) : name).toStdString();
}

// What the tileset dialog starts with: the remembered file, else "*.bmp" in its folder, else
// "*.bmp" as ever.
struct DialogStart {
    QString name;
    bool isFileName = false;
};

DialogStart TilesetDialogStart(const std::string& remembered) {
    const QString pattern = QStringLiteral("*.bmp");
    if (remembered.empty()) return {pattern};
    const QFileInfo file(QString::fromStdString(remembered));
    if (file.isFile()) return {file.absoluteFilePath(), true};
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir() || FileDialogFilter::HasWildcards(folder.toStdString())) {
        return {pattern};
    }
    return {folder + QLatin1Char('/') + pattern};
}

// A cell that map text would write as a tile of the first tileset, whatever it shows now.
bool HasCellOfOtherTileset(const MapModel& map, const CellGrid& grid) {
    if (map.TilesetCount() < 2) return false;
    for (uint32_t row = 0; row < grid.Rows(); ++row) {
        for (uint32_t column = 0; column < grid.Columns(); ++column) {
            const std::optional<TileRef> tile = map.TileOf(grid.Get(column, row));
            if (tile && tile->tileset != 0) return true;
        }
    }
    return false;
}

bool HasFlippedCell(const CellGrid& grid) {
    if (!grid.HasFlips()) return false;
    for (uint32_t row = 0; row < grid.Rows(); ++row)
        for (uint32_t column = 0; column < grid.Columns(); ++column)
            if (grid.Flips(column, row) != kNoFlips) return true;
    return false;
}

PixelSize ImageSizeOf(const CBitmap& image) {
    return {static_cast<uint32_t>(std::max(image.Width(), 0)),
            static_cast<uint32_t>(std::max(image.Height(), 0))};
}

// What the map was last opened or saved with, when its tileset still loads into image and the
// tile size still fits it; otherwise nothing, and the dialogs ask as ever.
std::optional<RememberedTilesets::Entry> UsableRemembered(const RememberedTilesets* remembered,
                                                          const std::string& mapPath,
                                                          CBitmap& image) {
    if (remembered == nullptr) return std::nullopt;
    std::optional<RememberedTilesets::Entry> entry = remembered->Find(mapPath);
    if (!entry ||
        image.Load(QString::fromStdString(entry->tilesetPath)) != CBitmap::LoadResult::Loaded) {
        return std::nullopt;
    }
    const PixelSize size = ImageSizeOf(image);
    if (CheckTileSize(entry->tileWidth, entry->tileHeight, size.width, size.height)) {
        return std::nullopt;
    }
    return entry;
}

}  // namespace

// Another tileset for the map on screen: the image, asked for and checked as 打开地图元... does,
// then how it is cut. The map takes it after its others, at the next free first gid, as one
// step of the history; the palette shows its tab. A cancel at either step adds nothing.
void CTessaryApp::OnAddTileset() {
    CBitmap image;
    std::string path;
    if (AskForTileset(QString(), image, path) != TilesetOutcome::Loaded) return;
    TileCut cut;
    if (!AskAddedTilesetCut(image, cut)) return;
    CTessaryDoc* document = MapDocument();
    if (!document->AddTileset(Tileset(path, ImageSizeOf(image), cut))) {
        Tell(Text(IDS_TILESET_NO_GID), IUserDialogs::Icon::Error);
        return;
    }
    FollowTilesetImages(m_tilesetFolder);
    GetMainFrame()->GetPaletteView()->ShowTileset(document->Map().TilesetCount() - 1);
}

// The cut dialog starts from the map's cell size and no margin or spacing, and is shown again
// until its values can be used; false when it was cancelled.
bool CTessaryApp::AskAddedTilesetCut(const CBitmap& image, TileCut& cut) {
    const MapModel& map = MapDocument()->Map();
    CAddTilesetDlg dialog;
    dialog.m_tileWidth = map.TileWidth();
    dialog.m_tileHeight = map.TileHeight();
    for (;;) {
        if (dialog.DoModal() != IDOK) return false;
        cut = TileCut{dialog.m_tileWidth, dialog.m_tileHeight, dialog.m_margin, dialog.m_spacing};
        const std::optional<std::string> refusal =
            CheckAddedTilesetCut(cut, map.TileWidth(), map.TileHeight(), ImageSizeOf(image));
        if (!refusal) return true;
        Tell(MessageText::RefusedEnterAgain(*refusal), IUserDialogs::Icon::Error);
    }
}

// New map from a tileset: the image, then the tile and map size, then a fresh empty map.
void CTessaryApp::OnOpenTileset() {
    OnFileNew();
    g_deleteMode = 0;

    CBitmap image;
    std::string tilesetPath;
    if (AskForTileset(QString(), image, tilesetPath) != TilesetOutcome::Loaded) return;
    StartNewMapOf(std::move(image), tilesetPath, 0, 0);
}

// The new-map command with the image already chosen and the new-document step taken: a file
// dropped on the window or named on the command line.
void CTessaryApp::NewMapOfTileset(const std::string& file, uint32_t tileWidth,
                                  uint32_t tileHeight) {
    g_deleteMode = 0;

    CBitmap image;
    std::string tilesetPath;
    if (LoadTileset(QString::fromStdString(file), image, tilesetPath) != TilesetOutcome::Loaded) {
        return;
    }
    StartNewMapOf(std::move(image), tilesetPath, tileWidth, tileHeight);
}

// The settings dialog of a new map, its tile size filled in unless given as 0, then the map.
void CTessaryApp::StartNewMapOf(CBitmap image, const std::string& tilesetPath, uint32_t tileWidth,
                                uint32_t tileHeight) {
    CMapSettingDlg dialog;
    if (tileWidth != 0 && tileHeight != 0) {
        dialog.m_tileWidth = tileWidth;
        dialog.m_tileHeight = tileHeight;
    }
    const bool settled = AskSettings(dialog, [&image](const CMapSettingDlg& values) {
        if (auto refusal = CheckTileSize(values.m_tileWidth, values.m_tileHeight,
                                         static_cast<uint32_t>(image.Width()),
                                         static_cast<uint32_t>(image.Height()))) {
            return refusal;
        }
        return CheckMapSize(values.m_mapCols, values.m_mapRows);
    });
    if (!settled) return;

    if (!StartMap(std::move(image), tilesetPath, dialog.m_tileWidth, dialog.m_tileHeight,
                  dialog.m_mapCols, dialog.m_mapRows)) {
        return;
    }
    CTessaryDoc* document = MapDocument();
    // The new-document step forgets the path, unless its save prompt was cancelled: then it
    // is forgotten here, so that the first Save cannot write over the earlier map's file.
    document->OnNewDocument();
    document->SetModifiedFlag(false);
}

// Open map: the map file, its tileset and tile size, then the cells. The file does not name
// its tileset, so the user picks it again. A command that ends before the map is replaced
// gives back the title and path along with the map, so that Save still means the map on screen.
void CTessaryApp::OnOpenMap() {
    const CDocument::Name before = AskToSaveThenNewDocument();
    if (!OpenChosenMap()) MapDocument()->RestoreName(before);
}

// The new-document step with its save prompt asked first, so that the name the document has
// after the prompt (a Yes may save it under a new name) is known. The step then runs as ever
// with nothing left to ask; the modified flag stays as the prompt left it.
CDocument::Name CTessaryApp::AskToSaveThenNewDocument() {
    CTessaryDoc* document = MapDocument();
    // Cancelled: the new-document step does nothing, but the command goes on.
    if (!document->SaveModified()) return document->GetName();
    return NewDocumentWithoutAsking();
}

// The new-document step once the save prompt has been answered.
CDocument::Name CTessaryApp::NewDocumentWithoutAsking() {
    CTessaryDoc* document = MapDocument();
    const CDocument::Name name = document->GetName();
    const bool modified = document->IsModified();
    document->SetModifiedFlag(false);
    OnFileNew();
    document->SetModifiedFlag(modified);
    return name;
}

// False when the command ended with the map on screen as it was.
bool CTessaryApp::OpenChosenMap() {
    CFileDialog fileDialog(true, QString(), QString(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                           QString(), GetMainFrame());
    if (fileDialog.DoModal() != IDOK) return false;
    return OpenNamedMap(fileDialog.GetPathName().toStdString());
}

// The open-map command from its second step on, once the map file is known.
bool CTessaryApp::OpenNamedMap(const std::string& path, RememberedUse use) {
    CTessaryDoc* document = MapDocument();
    // The caption names the chosen map while its tileset is asked for.
    document->SetTitle(MapFileTitle(path));
    // The opened map is never saved into its own file by itself: the first Save asks.
    document->OnNewDocument();

    if (IsTiledMapFile(path)) return OpenTiledMap(path);
    // Read only, and closed when the reader goes out of scope, on every path.
    ReadMapText reader(path);
    if (!reader.IsOpen()) {
        Tell(Text(IDS_FILE_OPEN_FAILED), IUserDialogs::Icon::Exclamation);
        return false;
    }
    g_deleteMode = 0;
    // Before the tileset is asked for: a file that gives no usable size cannot become a map.
    const std::optional<MapHeader> header = ReadMapHeader(reader);
    if (!header) return false;
    if (use == RememberedUse::AtOnce) {
        CBitmap image;
        if (const auto entry = UsableRemembered(m_pRemembered.get(), path, image)) {
            return FillOpenedMap(reader, *header, std::move(image), entry->tilesetPath,
                                 entry->tileWidth, entry->tileHeight, path);
        }
    }
    return OpenMapWithTileset(reader, *header, path);
}

// The map size of an open map file; nothing when it gives none that can be used, which is told.
std::optional<MapHeader> CTessaryApp::ReadMapHeader(ReadMapText& reader) {
    const MapHeader header = reader.ReadHeader();
    if (!header.Ok()) {
        Tell(HeaderRefusalMessage(header.status), IUserDialogs::Icon::Error);
        return std::nullopt;
    }
    return header;
}

// The rest of opening a map whose size is known: tileset, tile size, grid, cells. Both dialogs
// start from what the map was last opened or saved with. False when it ended before the map
// was replaced.
bool CTessaryApp::OpenMapWithTileset(ReadMapText& reader, const MapHeader& header,
                                     const std::string& mapPath) {
    std::optional<RememberedTilesets::Entry> remembered;
    if (m_pRemembered) remembered = m_pRemembered->Find(mapPath);
    CBitmap image;
    std::string tilesetPath;
    if (AskForTileset(QString::fromStdString(Text(IDS_MAP_TILESET_TITLE)), image, tilesetPath,
                      remembered ? remembered->tilesetPath : std::string()) !=
        TilesetOutcome::Loaded) {
        return false;
    }
    CMetaMapSettingDlg dialog;
    if (remembered) {
        dialog.m_tileWidth = remembered->tileWidth;
        dialog.m_tileHeight = remembered->tileHeight;
    }
    const bool settled = AskSettings(dialog, [&image](const CMetaMapSettingDlg& values) {
        return CheckTileSize(values.m_tileWidth, values.m_tileHeight,
                             static_cast<uint32_t>(image.Width()),
                             static_cast<uint32_t>(image.Height()));
    });
    if (!settled) return false;
    return FillOpenedMap(reader, header, std::move(image), tilesetPath, dialog.m_tileWidth,
                         dialog.m_tileHeight, mapPath);
}

// The opened map's cells, read into a grid of their own, then the grid and tileset on screen;
// the map remembers its tileset, and the document the version of the file it read. False when the
// grid was refused, which was told, or the user stopped the reading: then the map on screen is as
// it was.
bool CTessaryApp::FillOpenedMap(ReadMapText& reader, const MapHeader& header, CBitmap image,
                                const std::string& tilesetPath, uint32_t tileWidth,
                                uint32_t tileHeight, const std::string& mapPath) {
    CellGrid cells;
    CellsResult result;
    switch (ReadCellsAside(reader, header, cells, result)) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Stopped:
            return false;
        case ReadOutcome::NoMemory:
            Tell(GridRefusalMessage(GridResult::NoMemory), IUserDialogs::Icon::Error);
            return false;
    }
    if (!StartMap(std::move(image), tilesetPath, tileWidth, tileHeight,
                  static_cast<uint32_t>(header.columns), static_cast<uint32_t>(header.rows),
                  &cells)) {
        return false;
    }
    // The grid given up goes now, not after the messages below.
    cells = CellGrid();
    if (const std::optional<FileIdentity> read = reader.Identity()) {
        MapDocument()->RememberDiskFile(mapPath, *read);
    }
    MapDocument()->SetModifiedFlag(false);
    RememberTileset(mapPath);
    if (result.damaged) Tell(DamagedMapMessage(result), IUserDialogs::Icon::Exclamation);
    return true;
}

// A large map is read off the window's thread, and may be stopped from the progress dialog.
CTessaryApp::ReadOutcome CTessaryApp::ReadCellsAside(ReadMapText& reader, const MapHeader& header,
                                                     CellGrid& cells, CellsResult& result) {
    const auto columns = static_cast<uint32_t>(header.columns);
    const auto rows = static_cast<uint32_t>(header.rows);
    bool noMemory = false;
    const auto read = [&](WorkProgress* progress) {
        if (!cells.Reset(columns, rows)) {
            noMemory = true;
            return;
        }
        reader.SetProgress(progress);
        result = reader.ReadCells(cells, header.columns, header.rows);
        reader.SetProgress(nullptr);
        // A grid that could not widen for a large value was not read whole.
        noMemory = result.noMemory;
    };
    GetMainFrame()->Work().Run(IWorkRunner::Work::Open, uint64_t{columns} * rows,
                               [&](WorkProgress& progress) { read(&progress); });
    if (noMemory) return ReadOutcome::NoMemory;
    return result.stopped ? ReadOutcome::Stopped : ReadOutcome::Read;
}

// The tile size dialog of an opened map, showing these values first, until they fit the image.
bool CTessaryApp::AskTileSize(const CBitmap& image, uint32_t& tileWidth, uint32_t& tileHeight) {
    CMetaMapSettingDlg dialog;
    dialog.m_tileWidth = tileWidth;
    dialog.m_tileHeight = tileHeight;
    const bool settled = AskSettings(dialog, [&image](const CMetaMapSettingDlg& values) {
        return CheckTileSize(values.m_tileWidth, values.m_tileHeight,
                             static_cast<uint32_t>(image.Width()),
                             static_cast<uint32_t>(image.Height()));
    });
    if (!settled) return false;
    tileWidth = dialog.m_tileWidth;
    tileHeight = dialog.m_tileHeight;
    return true;
}

// Asks for an image file and loads it into image, which the caller makes the tileset only once
// the rest of its command has gone through; the tileset shown so far is left alone. A
// remembered tileset is where the dialog starts: the file itself, else its folder.
CTessaryApp::TilesetOutcome CTessaryApp::AskForTileset(const QString& title, CBitmap& image,
                                                       std::string& path,
                                                       const std::string& remembered) {
    const DialogStart start = TilesetDialogStart(remembered);
    CFileDialog fileDialog(true, QStringLiteral("QKT"), start.name,
                           OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TilesetFilter(), GetMainFrame());
    if (start.isFileName) fileDialog.SetInitialNameIsFileName();
    fileDialog.SetTitle(title);
    if (fileDialog.DoModal() != IDOK) return TilesetOutcome::Cancelled;
    return LoadTileset(fileDialog.GetPathName(), image, path);
}

// Loads the file into image, telling the user why it could not be.
CTessaryApp::TilesetOutcome CTessaryApp::LoadTileset(const QString& file, CBitmap& image,
                                                     std::string& path) {
    if (const std::optional<std::string> refusal = TilesetRefusal(file, image)) {
        Tell(*refusal, IUserDialogs::Icon::Error);
        return TilesetOutcome::Unloadable;
    }
    path = QFileInfo(file).absoluteFilePath().toStdString();
    return TilesetOutcome::Loaded;
}

// Why the file could not be loaded as a tileset; nothing once it is in image.
std::optional<std::string> CTessaryApp::TilesetRefusal(const QString& file, CBitmap& image) {
    const CBitmap::LoadResult result = image.Load(file);
    switch (result) {
        case CBitmap::LoadResult::Loaded:
            return std::nullopt;
        case CBitmap::LoadResult::TooLarge:
            return MessageText::TilesetTooLarge(CBitmap::kMaxFileBytes >> 30);
        case CBitmap::LoadResult::Damaged:
        case CBitmap::LoadResult::Truncated:
            return UnreadableImageMessage(file, result);
        case CBitmap::LoadResult::Refused:
            break;
    }
    return Text(IDS_TILESET_LOAD_FAILED);
}

// Shows the settings dialog until its values pass refusal(). A cancel goes on with the values
// as they stand; if those cannot be used either, the command ends with nothing changed, so
// that the user is never held in the dialog.
template <class Dialog, class Check>
bool CTessaryApp::AskSettings(Dialog& dialog, Check refusal) {
    for (;;) {
        const bool confirmed = dialog.DoModal() == IDOK;
        if (!confirmed) Tell(Text(IDS_USE_DEFAULTS), IUserDialogs::Icon::Exclamation);
        const std::optional<std::string> why = refusal(std::as_const(dialog));
        if (!why) return true;
        if (!confirmed) {
            Tell(MessageText::RefusedMapUnchanged(*why), IUserDialogs::Icon::Error);
            return false;
        }
        Tell(MessageText::RefusedEnterAgain(*why), IUserDialogs::Icon::Error);
    }
}

// Makes the image the tileset and gives both views a fresh map of it. The palette is given the
// image only once the map view took the new grid, so that a refusal leaves both views, the
// tileset and the map as they were.
bool CTessaryApp::StartMap(CBitmap image, const std::string& tilesetPath, uint32_t tileWidth,
                           uint32_t tileHeight, uint32_t columns, uint32_t rows,
                           CellGrid* readCells) {
    const bool firstTileset = m_pTileset == nullptr;
    if (firstTileset) m_pTileset = std::make_unique<CBitmap>();
    CBitmap previous = std::exchange(*m_pTileset, std::move(image));
    const auto restore = [&] {
        if (firstTileset) {
            m_pTileset.reset();
        } else {
            *m_pTileset = std::move(previous);
        }
    };

    GridResult result = GridResult::Ok;
    GetMainFrame()->GetMapView()->DrawTilesetsFrom(m_pTilesetImages.get());
    GetMainFrame()->GetPaletteView()->ShowTilesetsFrom(m_pTilesetImages.get());
    try {
        result = GetMainFrame()->GetMapView()->StartMap(*m_pTileset, tileWidth, tileHeight, columns,
                                                        rows, readCells);
    } catch (...) {
        // Out of memory on the way: the command's dispatcher tells the user.
        restore();
        throw;
    }
    if (result != GridResult::Ok) {
        restore();
        Tell(GridRefusalMessage(result), IUserDialogs::Icon::Error);
        return false;
    }
    // Only now: a refused map leaves the one on screen saving as it did.
    m_keptTiled.Forget();
    m_fileFormat = MapFormatKind::MapText;
    GetMainFrame()->GetPaletteView()->ConfigurePalette(m_pTileset.get(), tileWidth, tileHeight);
    m_tilesetPath = tilesetPath;
    MapDocument()->UseTileset(tilesetPath, ImageSizeOf(*m_pTileset));
    m_pTilesetImages->ForgetTold();
    FollowTilesetImages(std::string());
    return true;
}

// The palette's tabs follow too, once their images are there.
void CTessaryApp::FollowTilesetImages(const std::string& folder) {
    m_tilesetFolder = folder;
    const std::vector<std::string> messages =
        m_pTilesetImages->Follow(MapDocument()->Map(), folder);
    GetMainFrame()->GetPaletteView()->FollowTilesets();
    for (const std::string& message : messages) Tell(message, IUserDialogs::Icon::Exclamation);
}

// Nobody to ask keeps the file as it is rather than guess. A map of several layers asks whether
// to write the active one alone, flipped cells in it whether to write them unflipped, and, for
// map text, cells of its other tilesets whether to write their numbers, which name the first
// tileset's tiles once the file is read again.
bool CTessaryApp::MayWriteOneLayer(MapFormatKind kind) const {
    const CTessaryDoc* document = MapDocument();
    const MapModel& map = document->Map();
    const bool layered = map.LayerCount() >= 2;
    const bool flipped = HasFlippedCell(document->Grid());
    const bool csv = kind == MapFormatKind::Csv;
    // CSV names no tileset: its numbers count across all of them, as Tiled counts its tiles.
    const bool otherTilesets = !csv && HasCellOfOtherTileset(map, document->Grid());
    if (!layered && !flipped && !otherTilesets) return true;
    IUserDialogs* dialogs = GetUserDialogs();
    if (dialogs == nullptr) return false;
    if (layered) {
        const std::string name = CLayerPanel::ShownName(map, document->ActiveLayer());
        const std::string question = csv ? MessageText::AskSaveOneLayerAsCsv(map.LayerCount(), name)
                                         : MessageText::AskSaveOneLayer(map.LayerCount(), name);
        if (dialogs->AskYesCancel(question) != IUserDialogs::Answer::Yes) return false;
    }
    if (flipped && dialogs->AskYesCancel(Text(csv ? IDS_CSV_LOSES_FLIPS : IDS_SAVE_LOSES_FLIPS)) !=
                       IUserDialogs::Answer::Yes)
        return false;
    return !otherTilesets ||
           dialogs->AskYesCancel(Text(IDS_SAVE_LOSES_TILESETS)) == IUserDialogs::Answer::Yes;
}
