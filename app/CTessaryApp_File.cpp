#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>

#include "CBitmap.h"
#include "CFileDialog.h"
#include "CMainFrame.h"
#include "CMapMetaView.h"
#include "CMapSettingDlg.h"
#include "CMetaMapSettingDlg.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "CommandChecks.h"
#include "EditorState.h"
#include "MessageText.h"
#include "ReadMapText.h"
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

}  // namespace

// New map from a tileset: the image, then the tile and map size, then a fresh empty map.
void CTessaryApp::OnOpenTileset() {
    OnFileNew();
    g_deleteMode = 0;

    CBitmap image;
    std::string tilesetPath;
    if (AskForTileset(QString(), image, tilesetPath) != TilesetOutcome::Loaded) return;

    CMapSettingDlg dialog;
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
    RepaintPanes();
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

    CTessaryDoc* document = MapDocument();
    // The caption names the chosen map while its tileset is asked for.
    document->SetTitle(fileDialog.GetFileTitle().toStdString());
    // The opened map is never saved into its own file by itself: the first Save asks.
    document->OnNewDocument();

    // Read only, and closed when the reader goes out of scope, on every path.
    ReadMapText reader(fileDialog.GetPathName().toStdString());
    if (!reader.IsOpen()) {
        Tell(Text(IDS_FILE_OPEN_FAILED), IUserDialogs::Icon::Exclamation);
        return false;
    }
    g_deleteMode = 0;
    // Before the tileset is asked for: a file that gives no usable size cannot become a map.
    const MapHeader header = reader.ReadHeader();
    if (!header.Ok()) {
        Tell(HeaderRefusalMessage(header.status), IUserDialogs::Icon::Error);
        return false;
    }
    return OpenMapWithTileset(reader, header);
}

// The rest of opening a map whose size is known: tileset, tile size, grid, cells. False when
// it ended before the map was replaced.
bool CTessaryApp::OpenMapWithTileset(ReadMapText& reader, const MapHeader& header) {
    CBitmap image;
    std::string tilesetPath;
    if (AskForTileset(QString::fromStdString(Text(IDS_MAP_TILESET_TITLE)), image, tilesetPath) !=
        TilesetOutcome::Loaded) {
        return false;
    }
    CMetaMapSettingDlg dialog;
    const bool settled = AskSettings(dialog, [&image](const CMetaMapSettingDlg& values) {
        return CheckTileSize(values.m_tileWidth, values.m_tileHeight,
                             static_cast<uint32_t>(image.Width()),
                             static_cast<uint32_t>(image.Height()));
    });
    if (!settled) return false;

    if (!StartMap(std::move(image), tilesetPath, dialog.m_tileWidth, dialog.m_tileHeight,
                  static_cast<uint32_t>(header.columns), static_cast<uint32_t>(header.rows))) {
        return false;
    }
    CTessaryDoc* document = MapDocument();
    const CellsResult cells =
        reader.ReadCells(document->CellsToFill(), header.columns, header.rows);
    document->SetModifiedFlag(false);
    RepaintPanes();
    if (cells.damaged) Tell(DamagedMapMessage(cells), IUserDialogs::Icon::Exclamation);
    return true;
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
// the rest of its command has gone through; the tileset shown so far is left alone.
CTessaryApp::TilesetOutcome CTessaryApp::AskForTileset(const QString& title, CBitmap& image,
                                                       std::string& path) {
    CFileDialog fileDialog(true, QStringLiteral("QKT"), QStringLiteral("*.bmp"),
                           OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TilesetFilter(), GetMainFrame());
    fileDialog.SetTitle(title);
    if (fileDialog.DoModal() != IDOK) return TilesetOutcome::Cancelled;
    const CBitmap::LoadResult result = image.Load(fileDialog.GetPathName());
    switch (result) {
        case CBitmap::LoadResult::Loaded:
            path = fileDialog.GetPathName().toStdString();
            return TilesetOutcome::Loaded;
        case CBitmap::LoadResult::TooLarge:
            Tell(MessageText::TilesetTooLarge(CBitmap::kMaxFileBytes >> 30),
                 IUserDialogs::Icon::Error);
            return TilesetOutcome::Unloadable;
        case CBitmap::LoadResult::Damaged:
        case CBitmap::LoadResult::Truncated:
            Tell(UnreadableImageMessage(fileDialog.GetPathName(), result),
                 IUserDialogs::Icon::Error);
            return TilesetOutcome::Unloadable;
        case CBitmap::LoadResult::Refused:
            break;
    }
    Tell(Text(IDS_TILESET_LOAD_FAILED), IUserDialogs::Icon::Error);
    return TilesetOutcome::Unloadable;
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
                           uint32_t tileHeight, uint32_t columns, uint32_t rows) {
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
    try {
        result = GetMainFrame()->GetMapView()->StartMap(*m_pTileset, tileWidth, tileHeight, columns,
                                                        rows);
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
    GetMainFrame()->GetPaletteView()->ConfigurePalette(m_pTileset.get(), tileWidth, tileHeight);
    m_tilesetPath = tilesetPath;
    return true;
}
