#include "app/dialogs/CAboutDlg.h"

#include "res/dialogs/DialogTemplates.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(DialogTemplates::Get(IDD_ABOUTBOX)) {}
