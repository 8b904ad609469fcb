#pragma once

#include <cstdint>

#include "CDialog.h"

// Asks for the tile size of a map being opened, which its file does not hold.
class CMetaMapSettingDlg : public CDialog {
    Q_OBJECT

public:
    explicit CMetaMapSettingDlg(QWidget* parent = nullptr);

    std::uint32_t m_tileWidth = 32;   // pixels
    std::uint32_t m_tileHeight = 32;  // pixels

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
