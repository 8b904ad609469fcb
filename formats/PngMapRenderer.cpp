#include "PngMapRenderer.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <new>

#include "CArchive.h"
#include "EmptyCellOutlines.h"
#include "MapCompositor.h"
#include "MapModel.h"
#include "MessageText.h"
#include "resource.h"

namespace {

// Pixels as the compositor writes them, 0xAARRGGBB; libpng is told that they lie B, G, R, A in
// memory.
// The editor's blue dots; the gaps between them and the cells inside stay as the compositor
// left them, clear.
constexpr EmptyCellOutlines::Colors kOutlineColors{0xff0000ff, 0, 0, false};
// The most pixels composed at a time, whatever the image's size (but a row wider than that).
constexpr uint64_t kBandPixels = uint64_t{1} << 15;

// Carries the stream's error number out to Write, since a libpng write callback has no return
// value.
struct WriteTarget {
    IArchiveStream* stream = nullptr;
    int error = 0;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* target = static_cast<WriteTarget*>(png_get_io_ptr(png));
    // The error is stored first because png_error does not return: it ends in RaiseError's long
    // jump.
    target->error = target->stream->Write(reinterpret_cast<const char*>(data), size);
    if (target->error != 0) png_error(png, "write failed");
}

// Given a null flush callback, libpng would fall back to its default, which treats the io pointer
// as a FILE. This one is a WriteTarget, so a function that does nothing is passed instead.
void FlushNothing(png_structp) {}

// libpng requires that an error handler does not return. The first message is kept for Write, and
// the jump lands at the setjmp in WriteAll.
void RaiseError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text != nullptr && text->empty()) *text = message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

PngMapRenderer::PngMapRenderer(const TileMap& map, const TilesetImage& tileset,
                               const RenderOptions& options)
    : m_cells(&map), m_tilesets{tileset.Pixels()}, m_options(options) {}

PngMapRenderer::PngMapRenderer(const MapModel& map, std::vector<PixelBuffer> tilesets,
                               const RenderOptions& options)
    : m_model(&map), m_tilesets(std::move(tilesets)), m_options(options) {
    m_options.tileWidth = map.TileWidth();
    m_options.tileHeight = map.TileHeight();
}

uint32_t PngMapRenderer::Columns() const {
    return m_cells != nullptr ? m_cells->columns : m_model->Columns();
}

uint32_t PngMapRenderer::Rows() const {
    return m_cells != nullptr ? m_cells->rows : m_model->Rows();
}

uint64_t PngMapRenderer::ImageWidth() const {
    return uint64_t{Columns()} * m_options.tileWidth * m_options.scale;
}

uint64_t PngMapRenderer::ImageHeight() const {
    return uint64_t{Rows()} * m_options.tileHeight * m_options.scale;
}

std::optional<std::string> PngMapRenderer::Refusal() const {
    // Each factor is below 2^32, so the products of two fit and the third is checked apart.
    const uint64_t cellWidth = uint64_t{m_options.tileWidth} * m_options.scale;
    const uint64_t cellHeight = uint64_t{m_options.tileHeight} * m_options.scale;
    // A map's cells may be of no size: its image is empty then.
    const bool tooWide =
        cellWidth > kMaxPngSide || (cellWidth != 0 && Columns() > kMaxPngSide / cellWidth);
    const bool tooHigh =
        cellHeight > kMaxPngSide || (cellHeight != 0 && Rows() > kMaxPngSide / cellHeight);
    if (tooWide || tooHigh) {
        return MessageText::CliPngTooLarge(ImageWidth(), ImageHeight(), kMaxPngSide);
    }
    return std::nullopt;
}

// A few of one layer's rows at a time, copied into a map of their own for the compositor (a
// whole map's rows are its own), and the image's rows composed of them at a time.
struct PngMapRenderer::Band {
    MapModel cells;
    MapCompositor compositor;
    EmptyCellOutlines outlines;
    std::vector<uint32_t> pixels;
    // The map's rows a band holds, and the first of those it holds now: all of a whole map's.
    uint32_t cellRows = 0;
    uint32_t firstRow = 0;
    bool loaded = false;
    // The image's rows composed at a time, which pixels holds.
    std::size_t deviceRows = 0;
};

// The part that libpng may leave by a long jump holds nothing that needs destroying.
struct PngMapRenderer::Png {
    static bool WriteAll(const PngMapRenderer& self, png_structp png, png_infop info, Band& band,
                         bool& outOfMemory) {
        if (setjmp(png_jmpbuf(png))) return false;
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
        png_set_bgr(png);
        for (png_uint_32 y = 0; y < height;) {
            uint32_t count = 0;
            if (!self.DrawBand(band, y, count)) {
                outOfMemory = true;
                return false;
            }
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t* row = band.pixels.data() + std::size_t{i} * width;
                png_write_row(png, reinterpret_cast<png_const_bytep>(row));
            }
            y += count;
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
    const std::string noMemory = MessageText::Shown(IDS_CLI_NO_MEMORY);
    Band band;
    try {
        PrepareBand(band);
    } catch (const std::bad_alloc&) {
        error = noMemory;
        return false;
    }
    std::string libraryError;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &libraryError, RaiseError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = noMemory;
        return false;
    }
    WriteTarget target{&out, 0};
    png_set_write_fn(png, &target, WriteBytes, FlushNothing);
    bool outOfMemory = false;
    const bool written = Png::WriteAll(*this, png, info, band, outOfMemory);
    png_destroy_write_struct(&png, &info);
    if (outOfMemory) {
        error = noMemory;
    } else if (!written) {
        error = target.error != 0 ? MessageText::CliIoFailed(target.error)
                                  : MessageText::CliPngFailed(libraryError);
    }
    return written;
}

// As many of the map's rows in a band as fit kBandPixels of the image's rows, at least one; a
// cell's rows are composed a part at a time when even one map row is more. An image without
// pixels needs none: libpng refuses it.
void PngMapRenderer::PrepareBand(Band& band) const {
    const uint64_t width = ImageWidth();
    const uint64_t cellHeight = uint64_t{m_options.tileHeight} * m_options.scale;
    if (width == 0 || ImageHeight() == 0) return;
    const uint64_t rowsFit = std::max<uint64_t>(kBandPixels / width, 1);
    band.cellRows =
        m_model != nullptr
            ? Rows()
            : static_cast<uint32_t>(std::clamp<uint64_t>(rowsFit / cellHeight, 1, Rows()));
    band.deviceRows = static_cast<std::size_t>(std::min(rowsFit, band.cellRows * cellHeight));
    band.pixels.resize(band.deviceRows * static_cast<std::size_t>(width));
    band.loaded = m_model != nullptr;
    if (m_model != nullptr) return;
    band.cells.SetCellSize(m_options.tileWidth, m_options.tileHeight);
    if (!band.cells.AddLayer({}) || !band.cells.Reset(Columns(), band.cellRows))
        throw std::bad_alloc();
    const TileCut cut{m_options.tileWidth, m_options.tileHeight, 0, 0};
    band.cells.AddTileset(Tileset({}, {m_tilesets[0].width, m_tilesets[0].height}, cut, 1));
}

// Composes the image's rows from y on, as many as the band draws at a time up to the end of the
// map's rows it holds; false when the compositor's working rows could not be obtained.
bool PngMapRenderer::DrawBand(Band& band, uint64_t y, uint32_t& count) const {
    const uint32_t scale = m_options.scale;
    const uint64_t cellHeight = uint64_t{m_options.tileHeight} * scale;
    const auto mapRow = static_cast<uint32_t>(y / cellHeight);
    try {
        if (!band.loaded || mapRow < band.firstRow || mapRow - band.firstRow >= band.cellRows)
            LoadBand(band, mapRow);
        const uint64_t top = y - uint64_t{band.firstRow} * cellHeight;
        const uint32_t rowsHeld = std::min(band.cellRows, Rows() - band.firstRow);
        count =
            static_cast<uint32_t>(std::min<uint64_t>(band.deviceRows, rowsHeld * cellHeight - top));
        const auto width = static_cast<int64_t>(ImageWidth());
        const WidePixelRect rect{0, static_cast<int64_t>(top), width,
                                 static_cast<int64_t>(top + count)};
        const DeviceScale deviceScale{AxisScale(scale, 1), AxisScale(scale, 1)};
        const PixelTarget target{band.pixels.data(), static_cast<std::size_t>(width),
                                 PixelAlpha::Straight};
        const MapModel& cells = m_model != nullptr ? *m_model : band.cells;
        band.compositor.Compose(cells, m_tilesets, rect, deviceScale, target);
        // Drawn at 1:1 and enlarged, as the editor's view at 100 % would be.
        if (m_options.grid)
            band.outlines.Draw(cells, rect, deviceScale, target, kOutlineColors, scale);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The map's rows from firstRow on into the band's cells, which widen at the first value that
// needs it. Throws std::bad_alloc when they could not. The narrow copy is made in the same pass
// as the check (a band that turns out to need 4 bytes is copied again).
void PngMapRenderer::LoadBand(Band& band, uint32_t firstRow) const {
    CellGrid& cells = band.cells.CellsToFill(0);
    const uint32_t rows = std::min(band.cellRows, m_cells->rows - firstRow);
    const int32_t* from = m_cells->cells.data() + std::size_t{firstRow} * m_cells->columns;
    const std::size_t count = std::size_t{rows} * m_cells->columns;
    bool narrow = !cells.IsWide();
    if (narrow) {
        int16_t* to = cells.NarrowRow(0);
        for (std::size_t i = 0; i < count; ++i) {
            narrow &= CellGrid::FitsNarrow(from[i]);
            to[i] = static_cast<int16_t>(from[i]);
        }
    }
    if (!narrow) {
        if (!cells.Widen()) throw std::bad_alloc();
        std::copy_n(from, count, cells.WideRow(0));
    }
    band.firstRow = firstRow;
    band.loaded = true;
}
