#include "TilesetOption.h"

#include <charconv>

#include "Diagnostics.h"
#include "MessageText.h"
#include "StringTable.h"
#include "resource.h"

namespace {

bool ParseCount(const char* begin, const char* end, uint32_t& value) {
    const auto [next, problem] = std::from_chars(begin, end, value);
    return problem == std::errc() && next == end && value >= 1;
}

}  // namespace

bool TilesetOption::ParseTileSize(const std::string& text, uint32_t& width, uint32_t& height) {
    const std::size_t by = text.find_first_of("xX");
    if (by == std::string::npos) return false;
    const char* begin = text.data();
    return ParseCount(begin, begin + by, width) &&
           ParseCount(begin + by + 1, begin + text.size(), height);
}

int TilesetOption::Load(const std::string& imagePath, const std::string& tileSize) {
    if (!ParseTileSize(tileSize, m_tileWidth, m_tileHeight)) {
        return Diagnostics::Usage(std::string(StringTable::LoadString(IDS_CLI_BAD_TILE_SIZE)));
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
        Diagnostics::Report(imagePath,
                            MessageText::CliTileSizeRefused(m_image.Width(), m_image.Height(),
                                                            m_tileWidth, m_tileHeight));
        return kExitFailed;
    }
    return kExitOk;
}
