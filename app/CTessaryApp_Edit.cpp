#include "app/CTessaryApp.h"

// Expand map: comes with the window shell, which gives it its dialog and panes.
void CTessaryApp::OnExpandMap() {}
