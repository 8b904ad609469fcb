#include "PngMapRenderer.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <new>

#include "CArchive.h"
#include "MessageText.h"
#include "StringTable.h"
#include "TileGeometry.h"
#include "resource.h"

namespace {

// Pixels as the PNG holds them, red first in memory: 0xAABBGGRR on a little-endian machine.
constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16 | uint32_t{a} << 24;
}
constexpr uint32_t kClear = 0;
constexpr uint32_t kEmptyCellPen = Rgba(0, 0, 255);
constexpr uint32_t kMissingTile = Rgba(255, 0, 255);
// The editor's dotted pen: three pixels on, three off.
constexpr uint32_t kDotOn = 3;
constexpr uint32_t kDotPeriod = 6;

// The tileset's premultiplied pixel with its colour made straight again, as a PNG holds it.
uint32_t FromTileset(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return kClear;
    const auto straight = [&](int shift) {
        const uint32_t channel = (argb >> shift) & 0xffu;
        return static_cast<uint8_t>(std::min<uint32_t>((channel * 255 + alpha / 2) / alpha, 255));
    };
    return Rgba(straight(16), straight(8), straight(0), static_cast<uint8_t>(alpha));
}

struct WriteTarget {
    IArchiveStream* stream = nullptr;
    int error = 0;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    target->error = target->stream->Write(reinterpret_cast<const char*>(data), size);
    if (target->error != 0) png_error(png, "write failed");
}

void FlushNothing(png_structp) {}

void RaiseError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text != nullptr && text->empty()) *text = message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

PngMapRenderer::PngMapRenderer(const TileMap& map, const TilesetImage& tileset,
                               const RenderOptions& options)
    : m_map(map),
      m_tileset(tileset),
      m_options(options),
      m_tilesPerRow(TilesPerRow(tileset.Width(), options.tileWidth)) {}

uint64_t PngMapRenderer::ImageWidth() const {
    return uint64_t{m_map.columns} * m_options.tileWidth * m_options.scale;
}

uint64_t PngMapRenderer::ImageHeight() const {
    return uint64_t{m_map.rows} * m_options.tileHeight * m_options.scale;
}

std::optional<std::string> PngMapRenderer::Refusal() const {
    // Each factor is below 2^32, so the products of two fit and the third is checked apart.
    const uint64_t cellWidth = uint64_t{m_options.tileWidth} * m_options.scale;
    const uint64_t cellHeight = uint64_t{m_options.tileHeight} * m_options.scale;
    const bool tooWide = cellWidth > kMaxPngSide || m_map.columns > kMaxPngSide / cellWidth;
    const bool tooHigh = cellHeight > kMaxPngSide || m_map.rows > kMaxPngSide / cellHeight;
    if (tooWide || tooHigh) {
        return MessageText::CliPngTooLarge(ImageWidth(), ImageHeight(), kMaxPngSide);
    }
    return std::nullopt;
}

// The part that libpng may leave by a long jump holds nothing that needs destroying.
struct PngMapRenderer::Png {
    static bool WriteAll(const PngMapRenderer& self, png_structp png, png_infop info, uint32_t* row,
                         std::string& error) {
        if (setjmp(png_jmpbuf(png))) return false;
        (void)error;
        const auto width = static_cast<png_uint_32>(self.ImageWidth());
        const auto height = static_cast<png_uint_32>(self.ImageHeight());
        png_set_user_limits(png, PngMapRenderer::kMaxPngSide, PngMapRenderer::kMaxPngSide);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Tile maps repeat a lot: the fastest level keeps most of the gain at a fraction of
        // the time.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_write_info(png, info);
        for (png_uint_32 y = 0; y < height; ++y) {
            self.FillRow(y, row);
            png_write_row(png, reinterpret_cast<png_const_bytep>(row));
        }
        png_write_end(png, info);
        return true;
    }
};

bool PngMapRenderer::Write(IArchiveStream& out, std::string& error) const {
    if (auto refusal = Refusal()) {
        error = *refusal;
        return false;
    }
    std::vector<uint32_t> row;
    try {
        row.resize(static_cast<std::size_t>(ImageWidth()));
    } catch (const std::bad_alloc&) {
        error = std::string(StringTable::LoadString(IDS_CLI_NO_MEMORY));
        return false;
    }
    std::string libraryError;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &libraryError, RaiseError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = std::string(StringTable::LoadString(IDS_CLI_NO_MEMORY));
        return false;
    }
    WriteTarget target{&out, 0};
    png_set_write_fn(png, &target, WriteBytes, FlushNothing);
    const bool written = Png::WriteAll(*this, png, info, row.data(), libraryError);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        error = target.error != 0 ? MessageText::CliIoFailed(target.error)
                                  : MessageText::CliPngFailed(libraryError);
    }
    return written;
}

void PngMapRenderer::FillRow(uint64_t y, uint32_t* row) const {
    const uint32_t scale = m_options.scale;
    const uint64_t cellHeight = uint64_t{m_options.tileHeight} * scale;
    const auto mapRow = static_cast<uint32_t>(y / cellHeight);
    const auto pixelY = static_cast<uint32_t>(y % cellHeight / scale);
    const int32_t* cells = m_map.cells.data() + std::size_t{mapRow} * m_map.columns;
    const std::size_t cellPixels = std::size_t{m_options.tileWidth} * scale;
    for (uint32_t column = 0; column < m_map.columns; ++column) {
        FillCellRow(cells[column], pixelY, row + column * cellPixels);
    }
}

// One pixel row of one cell, at scale.
void PngMapRenderer::FillCellRow(int32_t cell, uint32_t pixelY, uint32_t* out) const {
    const uint32_t width = m_options.tileWidth;
    const uint32_t scale = m_options.scale;
    auto put = [&](uint32_t x, uint32_t pixel) {
        std::fill_n(out + std::size_t{x} * scale, scale, pixel);
    };
    if (!HoldsTile(cell)) {
        const bool edgeRow = pixelY == 0 || pixelY + 1 == m_options.tileHeight;
        if (!m_options.grid) {
            std::fill_n(out, std::size_t{width} * scale, kClear);
        } else if (edgeRow) {
            for (uint32_t x = 0; x < width; ++x) put(x, OutlinePixel(x, pixelY));
        } else {
            std::fill_n(out, std::size_t{width} * scale, kClear);
            put(0, OutlinePixel(0, pixelY));
            put(width - 1, OutlinePixel(width - 1, pixelY));
        }
        return;
    }
    const TileSourceBlock source = TileSourceInImage(
        cell, m_tilesPerRow, width, m_options.tileHeight, m_tileset.Width(), m_tileset.Height());
    if (pixelY >= source.insideHeight || source.insideWidth == 0) {
        std::fill_n(out, std::size_t{width} * scale, kMissingTile);
        return;
    }
    const uint32_t* from =
        m_tileset.Row(static_cast<uint32_t>(source.y) + pixelY) + static_cast<uint32_t>(source.x);
    for (uint32_t x = 0; x < source.insideWidth; ++x) put(x, FromTileset(from[x]));
    for (uint32_t x = source.insideWidth; x < width; ++x) put(x, kMissingTile);
}

// The empty cell's outline as the editor's pen draws it: clockwise from the top-left pixel
// along the cell's outermost pixels, the dots carried on around the corners.
uint32_t PngMapRenderer::OutlinePixel(uint32_t x, uint32_t y) const {
    const uint64_t w = m_options.tileWidth, h = m_options.tileHeight;
    uint64_t step = 0;
    if (y == 0) {
        step = x;
    } else if (x + 1 == w) {
        step = w - 1 + y;
    } else if (y + 1 == h) {
        step = w + h - 1 + (w - 2 - x);
    } else if (x == 0) {
        step = 2 * w + h - 2 + (h - 2 - y);
    } else {
        return kClear;
    }
    return step % kDotPeriod < kDotOn ? kEmptyCellPen : kClear;
}
