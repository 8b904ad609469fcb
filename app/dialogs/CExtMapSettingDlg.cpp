/*
 * Builds the map enlargement dialog from its template and ties the width, height and direction
 * controls to public members the caller can read.
 */
#include "CExtMapSettingDlg.h"

#include "CDataExchange.h"
#include "DialogTemplates.h"
#include "ProgramText.h"
#include "resource.h"

CExtMapSettingDlg::CExtMapSettingDlg(QWidget* parent)
    : CDialog(ProgramText::Dialog(DialogTemplates::Get(IDD_EXTMAPSETTING)), parent) {}

void CExtMapSettingDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_NEW_WIDTH, m_newWidth);
    DDX_Text(pDX, IDC_NEW_HEIGHT, m_newHeight);
    DDX_Radio(pDX, IDC_EXPAND_UP, m_expandDirection);
}
