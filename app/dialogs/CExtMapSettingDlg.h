#pragma once

#include <cstdint>

#include "CDialog.h"

// Asks for the new size of the map in tiles and whether it grows upward or downward.
class CExtMapSettingDlg : public CDialog {
    Q_OBJECT

public:
    explicit CExtMapSettingDlg(QWidget* parent = nullptr);

    std::uint32_t m_newWidth = 0;   // tiles
    std::uint32_t m_newHeight = 0;  // tiles
    // The checked button: 0 IDC_EXPAND_UP, 1 IDC_EXPAND_DOWN, -1 none.
    int m_expandDirection = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
