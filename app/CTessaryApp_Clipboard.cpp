#include <new>
#include <string>

#include "CClipboard.h"
#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"
#include "MessageText.h"
#include "StampText.h"
#include "resource.h"

// The edit commands on the selected cells, through the system clipboard. A copied block goes
// there twice: in the editor's own cells text, which keeps the flips, and as map text, which
// text editors and other programs take.

namespace {

const std::string kCellsMimeType = "application/x-tessary2d-cells";

// Enough of a text to see whether it starts like map text: two ten-digit counts and more.
constexpr std::size_t kMapTextLook = 32;

unsigned PasteRefusalId(StampTextStatus status) {
    switch (status) {
        case StampTextStatus::BadCell:
            return IDS_PASTE_BAD_CELL;
        case StampTextStatus::WrongCount:
            return IDS_PASTE_WRONG_COUNT;
        case StampTextStatus::TooLarge:
            return IDS_PASTE_TOO_LARGE;
        case StampTextStatus::NoMemory:
            return IDS_OUT_OF_MEMORY;
        case StampTextStatus::Ok:
        case StampTextStatus::NotStampText:
        case StampTextStatus::BadSize:
            break;
    }
    return IDS_PASTE_NOT_CELLS;
}

StampTextReading ReadClipboardStamp() {
    const std::optional<CClipboard::Data> data =
        CClipboard::ReadFirstOf({kCellsMimeType, CClipboard::kPlainText});
    if (!data) return {};
    if (data->format == kCellsMimeType) return StampText::FromCellsText(data->bytes);
    return StampText::FromMapText(data->bytes);
}

}  // namespace

void CTessaryApp::OnEditCopy() { CopySelection(); }

void CTessaryApp::OnEditCut() {
    if (CopySelection()) MapDocument()->EraseCells(MapDocument()->Selection(), EditKind::Cut);
}

void CTessaryApp::OnEditClear() {
    MapDocument()->EraseCells(MapDocument()->Selection(), EditKind::Clear);
}

// The block becomes the held stamp, to be placed with a click; the eraser is put down as the
// delete-mode command puts it down, and the panes and the cursor follow at the next idle moment.
void CTessaryApp::OnEditPaste() {
    StampTextReading reading = ReadClipboardStamp();
    if (!reading.Ok()) {
        Tell(MessageText::Shown(PasteRefusalId(reading.status)), IUserDialogs::Icon::Error);
        return;
    }
    g_heldStamp = std::move(reading.stamp);
    g_tileHeld = 1;
    g_deleteMode = 0;
    // The region is placed with a click, which the select tool would take for itself.
    if (GetMainFrame()->GetMapView()->CurrentTool() == ToolKind::Select)
        OnChooseTool(ID_TOOL_BRUSH);
    GetMainFrame()->GetMapView()->Invalidate(false);
}

void CTessaryApp::OnEditSelectAll() {
    MapDocument()->Selection().SelectAll();
    GetMainFrame()->GetMapView()->Invalidate(false);
}

bool CTessaryApp::CopySelection() {
    try {
        const TileStamp stamp = MapDocument()->CopyCells(MapDocument()->Selection());
        CClipboard::Put({{kCellsMimeType, StampText::CellsText(stamp)},
                         {CClipboard::kPlainText, StampText::MapText(stamp)}});
        return true;
    } catch (const std::bad_alloc&) {
        Tell(MessageText::Shown(IDS_OUT_OF_MEMORY), IUserDialogs::Icon::Error);
        return false;
    }
}

bool CTessaryApp::HasSelection() const {
    return TilesetLoaded() && !MapDocument()->Selection().IsEmpty();
}

void CTessaryApp::OnUpdateNeedsSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection()); }

void CTessaryApp::OnUpdateErasesSelection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection() && !MapDocument()->ActiveLayerLocked());
}

// Only the text's start is looked at here: the menus ask at every idle moment.
void CTessaryApp::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() &&
                   (CClipboard::Holds(kCellsMimeType) ||
                    StampText::StartsLikeMapText(CClipboard::TextStart(kMapTextLook))));
}

void CTessaryApp::OnUpdateEditSelectAll(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() && MapDocument()->HasGrid());
}
