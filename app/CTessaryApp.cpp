#include "app/CTessaryApp.h"

#include "platform/base/CCmdUI.h"
#include "platform/qt/CBitmap.h"
#include "res/resource.h"

CTessaryApp::CTessaryApp() { RegisterMessageMap(); }

CTessaryApp::~CTessaryApp() = default;

void CTessaryApp::RegisterMessageMap() {
    OnCommand(ID_APP_ABOUT, &CTessaryApp::OnAppAbout);
    OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup);
    OnCommand(ID_OPEN_TILESET, &CTessaryApp::OnOpenTileset);
    OnCommand(ID_DELETE_MODE, &CTessaryApp::OnDeleteMode);
    OnUpdateCommandUI(ID_DELETE_MODE, &CTessaryApp::OnUpdateDeleteMode);
    OnUpdateCommandUI(ID_FILE_SAVE, &CTessaryApp::OnUpdateFileSave);
    OnUpdateCommandUI(ID_FILE_SAVE_AS, &CTessaryApp::OnUpdateNeedsTileset);
    OnCommand(ID_SHOW_COORDS, &CTessaryApp::OnShowCoords);
    OnUpdateCommandUI(ID_SHOW_COORDS, &CTessaryApp::OnUpdateShowCoords);
    OnCommand(ID_FILE_OPEN, &CTessaryApp::OnOpenMap);
    OnCommand(ID_EXPAND_MAP, &CTessaryApp::OnExpandMap);
    OnUpdateCommandUI(ID_EXPAND_MAP, &CTessaryApp::OnUpdateNeedsTileset);
}

// The about box comes with the window shell.
void CTessaryApp::OnAppAbout() {}
