/*
 * Builds the About box from its template, passed through ProgramText.
 */
#include "CAboutDlg.h"

#include "DialogTemplates.h"
#include "ProgramText.h"
#include "resource.h"

CAboutDlg::CAboutDlg() : CDialog(ProgramText::Dialog(DialogTemplates::Get(IDD_ABOUTBOX))) {}
