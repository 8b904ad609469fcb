#include "app/CTessaryApp.h"

// New map from a tileset: comes with the window shell, which gives it its dialogs and panes.
void CTessaryApp::OnOpenTileset() {}

// Open map: comes with the window shell, which gives it its dialogs and panes.
void CTessaryApp::OnOpenMap() {}
