#include "CAboutDlg.h"

#include "DialogTemplates.h"
#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(DialogTemplates::Get(IDD_ABOUTBOX)) {}
