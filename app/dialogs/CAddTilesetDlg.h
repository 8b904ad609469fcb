#pragma once

#include <cstdint>

#include "CDialog.h"

// Asks how the image of a tileset added to the map is cut: the tile size, the margin around
// the tiles and the spacing between them.
class CAddTilesetDlg : public CDialog {
    Q_OBJECT

public:
    explicit CAddTilesetDlg(QWidget* parent = nullptr);

    std::uint32_t m_tileWidth = 32;   // pixels
    std::uint32_t m_tileHeight = 32;  // pixels
    std::uint32_t m_margin = 0;       // pixels
    std::uint32_t m_spacing = 0;      // pixels

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
