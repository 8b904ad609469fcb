#include "AfxMessageBox.h"
#include "CCmdUI.h"
#include "CKeysDlg.h"
#include "CMainFrame.h"
#include "CSplitterWnd.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"
#include "IUserDialogs.h"
#include "resource.h"

// The application's commands, each beside its handler and its enable rule; the keys that send
// them stand in the accelerator table under the same ids. Save and save as run in the
// document (CDocument::OnFileSave, OnFileSaveAs); the application decides when they are
// enabled. The toggles and the rules follow below; the commands with dialogs are in
// CTessaryApp_File.cpp and CTessaryApp_Edit.cpp, the clipboard's in CTessaryApp_Clipboard.cpp.
void CTessaryApp::RegisterMessageMap() {
    AddMessageMap<CTessaryApp>({
        // command, handler, enable rule
        {ID_APP_ABOUT, &CTessaryApp::OnAppAbout, nullptr},
        {ID_HELP_KEYS, &CTessaryApp::OnHelpKeys, nullptr},
        {ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup, nullptr},
        {ID_OPEN_TILESET, &CTessaryApp::OnOpenTileset, nullptr},
        {ID_ADD_TILESET, &CTessaryApp::OnAddTileset, &CTessaryApp::OnUpdateNeedsTileset},
        {ID_DELETE_MODE, &CTessaryApp::OnDeleteMode, &CTessaryApp::OnUpdateDeleteMode},
        {ID_FILE_SAVE, nullptr, &CTessaryApp::OnUpdateFileSave},         // runs in the document
        {ID_FILE_SAVE_AS, nullptr, &CTessaryApp::OnUpdateNeedsTileset},  // runs in the document
        {ID_SHOW_COORDS, &CTessaryApp::OnShowCoords, &CTessaryApp::OnUpdateShowCoords},
        {ID_FILE_OPEN, &CTessaryApp::OnOpenMap, nullptr},
        {ID_EXPAND_MAP, &CTessaryApp::OnExpandMap, &CTessaryApp::OnUpdateNeedsTileset},
        {ID_EDIT_UNDO, &CTessaryApp::OnEditUndo, &CTessaryApp::OnUpdateEditUndo},
        {ID_EDIT_REDO, &CTessaryApp::OnEditRedo, &CTessaryApp::OnUpdateEditRedo},
        {ID_EDIT_COPY, &CTessaryApp::OnEditCopy, &CTessaryApp::OnUpdateNeedsSelection},
        {ID_EDIT_CUT, &CTessaryApp::OnEditCut, &CTessaryApp::OnUpdateErasesSelection},
        {ID_EDIT_CLEAR, &CTessaryApp::OnEditClear, &CTessaryApp::OnUpdateErasesSelection},
        {ID_EDIT_PASTE, &CTessaryApp::OnEditPaste, &CTessaryApp::OnUpdateEditPaste},
        {ID_EDIT_SELECT_ALL, &CTessaryApp::OnEditSelectAll, &CTessaryApp::OnUpdateEditSelectAll},
        {ID_LANGUAGE_CHINESE, &CTessaryApp::OnLanguageChinese, &CTessaryApp::OnUpdateLanguage},
        {ID_LANGUAGE_ENGLISH, &CTessaryApp::OnLanguageEnglish, &CTessaryApp::OnUpdateLanguage},
    });
    // The editing tools, one command each; the map pane's keys send them too.
    for (unsigned id : {ID_TOOL_CLICK, ID_TOOL_BRUSH, ID_TOOL_RECTANGLE_FILL, ID_TOOL_REGION_FILL,
                        ID_TOOL_SELECT}) {
        OnCommand(id, [this, id] { OnChooseTool(id); });
        OnUpdateCommandUI(id, [this](CCmdUI* pCmdUI) { OnUpdateTool(pCmdUI); });
    }
    // The recent maps of the File menu, shown only while the list holds them.
    for (unsigned id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + kRecentMaps; ++id) {
        OnCommand(id, [this, id] { OnOpenRecentFile(id); });
    }
    RegisterStampCommands();
}

void CTessaryApp::OnHelpKeys() {
    const CMainFrame* frame = GetMainFrame();
    CKeysDlg keysDlg([frame](unsigned command) { return frame->HandlesCommand(command); });
    keysDlg.DoModal();
}

void CTessaryApp::OnDeleteMode() { g_deleteMode = g_deleteMode == 0 ? 1 : 0; }

void CTessaryApp::OnShowCoords() { g_showCoords = g_showCoords == 0 ? 1 : 0; }

void CTessaryApp::OnUpdateDeleteMode(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded());
    pCmdUI->SetCheck(g_deleteMode);
}

void CTessaryApp::OnUpdateShowCoords(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded());
    pCmdUI->SetCheck(g_showCoords);
}

// The document is asked only once there is a tileset: before that nothing can have changed it.
void CTessaryApp::OnUpdateFileSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TilesetLoaded() && DocumentIsModified());
}

void CTessaryApp::OnUpdateNeedsTileset(CCmdUI* pCmdUI) { pCmdUI->Enable(TilesetLoaded()); }

bool CTessaryApp::DocumentIsModified() const {
    CDocument* document = GetDocument();
    return document != nullptr && document->IsModified();
}

CTessaryDoc* CTessaryApp::MapDocument() const {
    return GetMainFrame()->GetMapView()->GetDocument();
}

void CTessaryApp::Tell(const std::string& text, IUserDialogs::Icon icon) const {
    AfxTellUser(text, icon);
}
