/*
 * Builds the dialog from the IDD_ADDTILESET template and ties its four number fields to the public
 * members, which start as 32x32 without margin or spacing.
 */
#include "CAddTilesetDlg.h"

#include "CDataExchange.h"
#include "DialogTemplates.h"
#include "ProgramText.h"
#include "resource.h"

CAddTilesetDlg::CAddTilesetDlg(QWidget* parent)
    : CDialog(ProgramText::Dialog(DialogTemplates::Get(IDD_ADDTILESET)), parent) {}

void CAddTilesetDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TILE_WIDTH, m_tileWidth);
    DDX_Text(pDX, IDC_TILE_HEIGHT, m_tileHeight);
    DDX_Text(pDX, IDC_TILE_MARGIN, m_margin);
    DDX_Text(pDX, IDC_TILE_SPACING, m_spacing);
}
