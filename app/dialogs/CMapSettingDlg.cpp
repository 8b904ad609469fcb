#include "CMapSettingDlg.h"

#include "CDataExchange.h"
#include "DialogTemplates.h"
#include "ProgramText.h"
#include "resource.h"

CMapSettingDlg::CMapSettingDlg(QWidget* parent)
    : CDialog(ProgramText::Dialog(DialogTemplates::Get(IDD_MAPSETTING)), parent) {}

// The height is read before the width, although Tab reaches the width field first.
void CMapSettingDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TILE_HEIGHT, m_tileHeight);
    DDX_Text(pDX, IDC_TILE_WIDTH, m_tileWidth);
    DDX_Text(pDX, IDC_MAP_ROWS, m_mapRows);
    DDX_Text(pDX, IDC_MAP_COLS, m_mapCols);
}
