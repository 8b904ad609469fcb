#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "CBitmap.h"
#include "CEarlierCopy.h"
#include "CMainFrame.h"
#include "CRecoveryKeeper.h"
#include "CRecoverySlot.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CommandChecks.h"
#include "FileError.h"
#include "KeptMap.h"
#include "MessageText.h"
#include "RecoveryFile.h"
#include "StringTable.h"
#include "resource.h"

namespace {

// The kept layers and tilesets, the first tileset's image and tile size those the map was
// started with (the kept ones unless the user chose others); its margin, spacing and first gid
// stay the kept ones.
void FillKeptModel(KeptMap& map, const Tileset& started, MapModel& model) {
    const Tileset& first = map.tilesets[0];
    const bool sameCut =
        started.TileWidth() == map.tileWidth && started.TileHeight() == map.tileHeight;
    const TileCut cut = sameCut ? first.Cut()
                                : TileCut{started.TileWidth(), started.TileHeight(), first.Margin(),
                                          first.Spacing()};
    map.tilesets[0] =
        Tileset(started.ImagePath(), PixelSize{started.ImageWidth(), started.ImageHeight()}, cut,
                first.FirstGid());
    model.SetCellSize(started.TileWidth(), started.TileHeight());
    model.Reset(map.columns, map.rows);
    for (Tileset& tileset : map.tilesets) model.AddTileset(std::move(tileset));
    for (MapLayer& layer : map.layers) model.InsertLayer(model.LayerCount(), std::move(layer));
}

}  // namespace

// Before the first edit: a crashed editor's map is offered first, then this editor's own slot
// keeps its changes. Without a usable state folder the editor works on without recovery.
bool CTessaryApp::StartRecovery(const std::string& folder) {
    std::optional<CRecoverySlot> slot = CRecoverySlot::Claim(folder);
    if (!slot) return false;
    m_pRecoveryKeeper = std::make_unique<CRecoveryKeeper>(
        std::move(*slot), [this](KeptMap& map) { return MapToKeep(map); });
    MapDocument()->SetModifiedListener(
        [keeper = m_pRecoveryKeeper.get()](bool modified) { keeper->OnModifiedChanged(modified); });
    return OfferKeptMap(folder);
}

// A normal end: whatever the user chose at the save prompt, nothing is left to recover.
void CTessaryApp::StopRecovery() {
    if (!m_pRecoveryKeeper) return;
    if (m_pMainFrame) MapDocument()->SetModifiedListener(nullptr);
    m_pRecoveryKeeper->Finish();
    m_pRecoveryKeeper.reset();
}

// One map is offered per start, the newest: the editor holds one map at a time, and older
// ones stay for the starts that follow rather than being thrown away unasked.
bool CTessaryApp::OfferKeptMap(const std::string& folder) {
    std::optional<CRecoverySlot> orphan = CRecoverySlot::ClaimNewestOrphan(folder);
    if (!orphan) return false;
    std::optional<KeptMap> map = RecoveryFile::Read(orphan->DataPath());
    if (!map) {
        Tell(MessageText::Shown(IDS_RECOVERY_DAMAGED), IUserDialogs::Icon::Error);
        orphan->Discard();
        return false;
    }
    IUserDialogs* dialogs = GetUserDialogs();
    if (dialogs == nullptr) return false;
    if (dialogs->AskYesNo(MessageText::AskRecovery(map->title)) != IUserDialogs::Answer::Yes) {
        // Nobody answered when a signal ended the question: the map waits for the next start.
        if (!EndingForSignal()) orphan->Discard();
        return false;
    }
    if (!RestoreKeptMap(*map)) {
        Tell(MessageText::Shown(IDS_RECOVERY_KEPT), IUserDialogs::Icon::Exclamation);
        return false;
    }
    // The map is in this editor's own slot before the crashed editor's one is given up.
    m_pRecoveryKeeper->KeepNow();
    orphan->Discard();
    return true;
}

// Each copy is the only whole version of its file's contents there may be: one the user does
// not put back stays where it is, and the message says where.
void CTessaryApp::OfferEarlierContents() {
    for (CEarlierCopy& copy : CEarlierCopy::ClaimAbandoned(GetStateFolder())) {
        OfferEarlierCopy(copy);
    }
}

void CTessaryApp::OfferEarlierCopy(CEarlierCopy& copy) {
    IUserDialogs* dialogs = GetUserDialogs();
    if (dialogs == nullptr) return;
    const std::string& file = copy.TargetPath();
    if (dialogs->AskYesNo(MessageText::AskPutBackEarlier(file, copy.Path())) !=
        IUserDialogs::Answer::Yes) {
        Tell(MessageText::EarlierLeft(file, copy.Path()), IUserDialogs::Icon::Information);
        return;
    }
    if (const int error = copy.PutBack()) {
        const std::string why = FileErrorMessage(FileOperation::Write, error, file);
        Tell(MessageText::EarlierNotPutBack(why, file, copy.Path()), IUserDialogs::Icon::Error);
        return;
    }
    copy.Discard();
}

// The map as it was kept: its layers, tilesets and cell size, saved block, title, file and the
// modified flag, so that Save asks for a name or writes to its file as before the crash. The
// first tileset's image is the one the views show; its cells are moved, not copied.
bool CTessaryApp::RestoreKeptMap(KeptMap& map) {
    CBitmap image;
    std::string tilesetPath = map.tilesets[0].ImagePath();
    uint32_t tileWidth = map.tileWidth;
    uint32_t tileHeight = map.tileHeight;
    if (!LoadKeptTileset(image, tilesetPath, tileWidth, tileHeight)) return false;
    if (!StartMap(std::move(image), tilesetPath, tileWidth, tileHeight, map.columns, map.rows)) {
        return false;
    }
    CTessaryDoc* document = MapDocument();
    MapModel kept;
    FillKeptModel(map, document->Map().TilesetAt(0), kept);
    document->TakeMap(kept);
    FollowTilesetImages(std::string());
    document->RestoreUsedBlock(map.lastUsedColumn, map.lastUsedRow);
    // The copy keeps the cells, not the rest of a Tiled file; saved over it, the map text would
    // take that file's place, so such a map comes back without a file and Save asks for one.
    if (map.pathName.empty() || IsTiledMapFile(map.pathName)) {
        document->OnNewDocument();
    } else {
        document->SetPathName(map.pathName, false);
    }
    document->SetTitle(map.title);
    document->SetModifiedFlag(true);
    return true;
}

// The kept first tileset when it still loads and fits the tile size; otherwise the user picks one
// and its tile size as for an opened map, the kept size proposed.
bool CTessaryApp::LoadKeptTileset(CBitmap& image, std::string& path, uint32_t& tileWidth,
                                  uint32_t& tileHeight) {
    if (image.LoadFromFile(QString::fromStdString(path)) &&
        !CheckTileSize(tileWidth, tileHeight, static_cast<uint32_t>(image.Width()),
                       static_cast<uint32_t>(image.Height()))) {
        return true;
    }
    const QString title = QString::fromStdString(MessageText::Shown(IDS_MAP_TILESET_TITLE));
    return AskForTileset(title, image, path) == TilesetOutcome::Loaded &&
           AskTileSize(image, tileWidth, tileHeight);
}

// Called on the GUI thread when the interval ends: the grid is copied here, written elsewhere.
bool CTessaryApp::MapToKeep(KeptMap& map) const {
    // The document is the work's while it runs; the next interval keeps the map.
    if (!m_pMainFrame || !m_pTileset || m_pMainFrame->Work().IsRunning()) return false;
    CTessaryDoc* document = MapDocument();
    if (!document->HasGrid() || !document->IsModified()) return false;
    map.CopyContentOf(document->Map());
    map.title = document->GetTitle();
    map.pathName = document->GetPathName();
    map.lastUsedColumn = document->LastUsedColumn();
    map.lastUsedRow = document->LastUsedRow();
    return true;
}
