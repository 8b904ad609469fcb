#pragma once

#include "CDialog.h"

// The About box: the program's name, version and where its makers can be reached.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
