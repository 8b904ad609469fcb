/*
 * Turns the texts of the two tileset options into a loaded image and a tile size that fits its
 * width, reporting the reason itself when it cannot.
 */
#include "TilesetOption.h"

#include "Diagnostics.h"
#include "MessageText.h"
#include "TileSizeText.h"
#include "resource.h"

int TilesetOption::Load(const std::string& imagePath, const std::string& tileSize) {
    // Parsed first, so a malformed size is a usage error before the image is touched.
    if (!ParseTileSize(tileSize, m_tileWidth, m_tileHeight)) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_BAD_TILE_SIZE));
    }
    m_path = imagePath;
    const std::string why = m_image.Load(imagePath);
    if (!why.empty()) {
        Diagnostics::Report(imagePath,
                            MessageText::CliWithArgument(IDS_CLI_TILESET_UNREADABLE, why));
        return kExitFailed;
    }
    // The editor's rule: a tile may be taller than the image, never wider.
    if (m_tileWidth > m_image.Width()) {
        // With an image 32 wide and 48 high, 32x64 passes and 33x16 ends here.
        Diagnostics::Report(imagePath,
                            MessageText::CliTileSizeRefused(m_image.Width(), m_image.Height(),
                                                            m_tileWidth, m_tileHeight));
        return kExitFailed;
    }
    return kExitOk;
}
