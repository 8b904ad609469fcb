/*
 * Builds the tile size dialog from its template and ties its two text fields to members that start
 * at 32.
 */
#include "CMetaMapSettingDlg.h"

#include "CDataExchange.h"
#include "DialogTemplates.h"
#include "ProgramText.h"
#include "resource.h"

CMetaMapSettingDlg::CMetaMapSettingDlg(QWidget* parent)
    : CDialog(ProgramText::Dialog(DialogTemplates::Get(IDD_METAMAPSETTING)), parent) {}

void CMetaMapSettingDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TILE_WIDTH, m_tileWidth);
    DDX_Text(pDX, IDC_TILE_HEIGHT, m_tileHeight);
}
