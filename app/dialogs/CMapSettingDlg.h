#pragma once

#include <cstdint>

#include "CDialog.h"

// Asks for the tile size and the size in tiles of a new map.
class CMapSettingDlg : public CDialog {
    Q_OBJECT

public:
    explicit CMapSettingDlg(QWidget* parent = nullptr);

    std::uint32_t m_tileHeight = 32;  // pixels
    std::uint32_t m_tileWidth = 32;   // pixels
    std::uint32_t m_mapRows = 6;      // the map's height in tiles
    std::uint32_t m_mapCols = 100;    // the map's width in tiles

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
