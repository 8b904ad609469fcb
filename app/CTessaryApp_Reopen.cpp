#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <optional>
#include <string>

#include "CBitmap.h"
#include "CMainFrame.h"
#include "CRecentFileList.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "CommandChecks.h"
#include "EditorOptions.h"
#include "EditorState.h"
#include "FilePath.h"
#include "MessageText.h"
#include "ReadMapText.h"
#include "RememberedTilesets.h"
#include "resource.h"

namespace {

std::string Text(unsigned id) { return MessageText::Shown(id); }

// An image by its content, whatever its name says: a map file is text no image reader takes.
// Only a regular file is looked into: opening a named pipe would wait for a writer.
bool IsImageFile(const std::string& path) {
    if (!QFileInfo(QString::fromStdString(path)).isFile()) return false;
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

}  // namespace

// The map on screen, under that file's name, is to be opened with its tileset and tile size.
void CTessaryApp::RememberTileset(const std::string& mapPath) const {
    if (!m_pRemembered || m_tilesetPath.empty() || mapPath.empty()) return;
    const CTessaryView* view = GetMainFrame()->GetMapView();
    m_pRemembered->Remember(mapPath, m_tilesetPath, view->TileWidth(), view->TileHeight());
}

void CTessaryApp::OnOpenRecentFile(unsigned id) {
    const CRecentFileList* list = GetRecentFileList();
    const std::size_t index = id - ID_FILE_MRU_FILE1;
    if (list == nullptr || index >= list->GetCount()) return;
    const std::string path = (*list)[index];
    // Before the save prompt: a map that is gone needs no decision about the one on screen.
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable()) {
        RemoveFromRecentFileList(index);
        Tell(MessageText::Format(Text(IDS_RECENT_MAP_MISSING), {path}),
             IUserDialogs::Icon::Exclamation);
        return;
    }
    OpenNamedMapAfterSavePrompt(path);
}

// Unlike the menu's commands, which go on after a cancelled save prompt, a drop or a recent
// map stops there: Cancel keeps the map on screen and its changes.
void CTessaryApp::OpenDroppedFile(const std::string& path) {
    if (!IsImageFile(path)) {
        OpenNamedMapAfterSavePrompt(path);
        return;
    }
    if (!MapDocument()->SaveModified()) return;
    NewDocumentWithoutAsking();
    NewMapOfTileset(path, 0, 0);
}

void CTessaryApp::OpenNamedMapAfterSavePrompt(const std::string& path) {
    if (!MapDocument()->SaveModified()) return;
    const CDocument::Name before = NewDocumentWithoutAsking();
    if (!OpenNamedMap(path)) MapDocument()->RestoreName(before);
}

void CTessaryApp::ApplyStartupOptions(const EditorOptions& options, const std::string& mapPath) {
    if (!options.Tileset()) return;
    const std::string& tileset = *options.Tileset();
    if (mapPath.empty()) {
        NewMapOfTileset(tileset, options.TileWidth(), options.TileHeight());
    } else {
        OpenMapFromCommandLine(mapPath, tileset, options.TileWidth(), options.TileHeight());
    }
}

// --open MAP: 打开文件... with MAP chosen, but a map whose remembered tileset still loads and
// fits its tile size opens without a dialog. A refusal leaves the new empty map of the start-up.
void CTessaryApp::OpenMapAtStart(const std::string& path) {
    const CDocument::Name before = AskToSaveThenNewDocument();
    if (!OpenNamedMap(FullPath(path), RememberedUse::AtOnce)) MapDocument()->RestoreName(before);
}

// The map named on the command line, read with the given tileset; a tile size of 0 is asked for
// (the dialog filled with what the map was last opened with). A refusal leaves the new empty
// map of the start-up.
void CTessaryApp::OpenMapFromCommandLine(const std::string& mapPath, const std::string& tilesetPath,
                                         uint32_t tileWidth, uint32_t tileHeight) {
    const std::optional<std::string> refusal =
        StartupOpenRefusal(mapPath, tilesetPath, tileWidth, tileHeight);
    if (!refusal) {
        // As the framework's open path names the document: Save writes the file again.
        MapDocument()->SetPathName(FullPath(mapPath));
        return;
    }
    if (refusal->empty()) return;
    Tell(MessageText::Format(Text(IDS_STARTUP_MAP_REFUSED), {mapPath, *refusal}),
         IUserDialogs::Icon::Error);
}

// Why the map could not be opened; empty when the user was told already or stopped it.
std::optional<std::string> CTessaryApp::StartupOpenRefusal(const std::string& mapPath,
                                                           const std::string& tilesetPath,
                                                           uint32_t tileWidth,
                                                           uint32_t tileHeight) {
    ReadMapText reader(mapPath);
    if (!reader.IsOpen()) return Text(IDS_FILE_OPEN_FAILED);
    const MapHeader header = reader.ReadHeader();
    if (!header.Ok()) return HeaderRefusalMessage(header.status);
    CBitmap image;
    if (auto refusal = TilesetRefusal(QString::fromStdString(tilesetPath), image)) return refusal;
    const auto imageWidth = static_cast<uint32_t>(image.Width());
    const auto imageHeight = static_cast<uint32_t>(image.Height());
    if (tileWidth == 0 || tileHeight == 0) {
        tileWidth = 32;
        tileHeight = 32;
        if (m_pRemembered) {
            if (const auto remembered = m_pRemembered->Find(mapPath)) {
                tileWidth = remembered->tileWidth;
                tileHeight = remembered->tileHeight;
            }
        }
        if (!AskTileSize(image, tileWidth, tileHeight)) return std::string();
    } else if (auto refusal = CheckTileSize(tileWidth, tileHeight, imageWidth, imageHeight)) {
        return refusal;
    }
    g_deleteMode = 0;
    const std::string tileset =
        QFileInfo(QString::fromStdString(tilesetPath)).absoluteFilePath().toStdString();
    if (!FillOpenedMap(reader, header, std::move(image), tileset, tileWidth, tileHeight, mapPath)) {
        return std::string();
    }
    return std::nullopt;
}
