/*
 * Turns the edges of a cell selection into one-pixel strips and paints them as white lines with
 * black dashes. Draw works out which part of the zoomed map is visible, Strips cuts the outline to
 * that part, and DrawDashes fills each strip. Positions are counted from the zoomed map's corner,
 * not from the window, so dashes of separate strips line up and stay put on the map when it
 * scrolls.
 */
#include "SelectionOutline.h"

#include <algorithm>

#include "CDC.h"
#include "CellSelection.h"
#include "GdiDefs.h"
#include "SelectionEdges.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The one-pixel line of device pixels a run covers, on its selected cells' side.
WidePixelRect StripOf(const SelectionEdges::Run& run, const DeviceScale& scale, uint32_t tileWidth,
                      uint32_t tileHeight) {
    using Side = SelectionEdges::Side;
    // A run counts cells along its edge from first up to, not including, end; line is the other
    // coordinate. For top and bottom edges line is the row, for left and right ones the column, so
    // the arguments swap places.
    const bool alongRow = run.side == Side::Top || run.side == Side::Bottom;
    const WidePixelRect first =
        alongRow ? CellDeviceRect(run.first, run.line, tileWidth, tileHeight, scale)
                 : CellDeviceRect(run.line, run.first, tileWidth, tileHeight, scale);
    const WidePixelRect last =
        alongRow ? CellDeviceRect(run.end - 1, run.line, tileWidth, tileHeight, scale)
                 : CellDeviceRect(run.line, run.end - 1, tileWidth, tileHeight, scale);
    // The cell rectangles exclude their right and bottom, so the last pixel row inside a cell is
    // bottom - 1 and the last column right - 1.
    switch (run.side) {
        case Side::Top:
            return {first.left, first.top, last.right, first.top + 1};
        case Side::Bottom:
            return {first.left, first.bottom - 1, last.right, first.bottom};
        case Side::Left:
            return {first.left, first.top, first.left + 1, last.bottom};
        case Side::Right:
            return {first.right - 1, first.top, first.right, last.bottom};
    }
    return {};
}

// Rectangles that do not meet give one whose left passes its right or whose top passes its bottom;
// IsEmptyRect counts that as empty too.
WidePixelRect Intersected(const WidePixelRect& a, const WidePixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool IsEmptyRect(const WidePixelRect& r) { return r.left >= r.right || r.top >= r.bottom; }

// White first, then the black dashes over it: a dash a call, never a pixel a call.
void DrawDashes(CDC& dc, const SelectionOutline::Strip& line, int phase) {
    const WidePixelRect& strip = line.rect;
    const bool horizontal = line.alongRow;
    const int64_t from = horizontal ? strip.left : strip.top;
    const int64_t to = horizontal ? strip.right : strip.bottom;
    // begin and end run along the line; the other axis stays at the strip's one pixel.
    const auto fill = [&](int64_t begin, int64_t end, COLORREF color) {
        if (horizontal) {
            dc.FillSolidRect(int(begin), int(strip.top), int(end - begin), 1, color);
        } else {
            dc.FillSolidRect(int(strip.left), int(begin), 1, int(end - begin), color);
        }
    };
    fill(from, to, kWhite);
    constexpr int64_t period = SelectionOutline::kPhases;
    // The first black dash that reaches from: dashes start where position + phase is a
    // multiple of the period.
    int64_t start = from - ((from + phase) % period + period) % period;
    // With from 10 and phase 0, start is 8 and the first dash is cut to 10..12. With phase 3,
    // start is 5 and that dash ends at 9, before the strip, so begin passes end and nothing is
    // filled.
    for (; start < to; start += period) {
        const int64_t begin = std::max(start, from);
        const int64_t end = std::min(start + SelectionOutline::kDashLength, to);
        if (begin < end) fill(begin, end, kBlack);
    }
}

}  // namespace

bool SelectionOutline::IsBlackAt(int64_t position, int phase) {
    // The remainder of a negative number is negative in C++, hence the second step: position -3 at
    // phase 0 gives -3, then 5, which is white. The rule must stay the same as in DrawDashes.
    return ((position + phase) % kPhases + kPhases) % kPhases < kDashLength;
}

std::vector<SelectionOutline::Strip> SelectionOutline::Strips(const CellSelection& selection,
                                                              const WidePixelRect& shown,
                                                              const DeviceScale& scale,
                                                              uint32_t tileWidth,
                                                              uint32_t tileHeight) {
    std::vector<Strip> strips;
    if (selection.IsEmpty() || tileWidth == 0 || tileHeight == 0 || IsEmptyRect(shown))
        return strips;
    const CellRange cells = CellsTouchingDeviceRect(shown, scale, tileWidth, tileHeight,
                                                    selection.Columns(), selection.Rows());
    const SelectionEdges edges(selection, cells);
    for (const SelectionEdges::Run& run : edges.Runs()) {
        // A cell may touch the shown rectangle while its edge lies outside it, so a strip can come
        // out empty here and is dropped below.
        const WidePixelRect strip = Intersected(StripOf(run, scale, tileWidth, tileHeight), shown);
        const bool alongRow =
            run.side == SelectionEdges::Side::Top || run.side == SelectionEdges::Side::Bottom;
        // The direction is stored because a strip cut down to a single pixel no longer shows it.
        if (!IsEmptyRect(strip)) strips.push_back({strip, alongRow});
    }
    return strips;
}

// Drawn one device pixel a unit, so the line keeps its width at every zoom.
void SelectionOutline::Draw(CDC& dc, const CellSelection& selection, uint32_t tileWidth,
                            uint32_t tileHeight, int phase) {
    const QRect clip = dc.DeviceClip();
    if (clip.isEmpty()) return;
    const CPoint origin = dc.GetViewportOrg();
    const DeviceScale scale = dc.GetScale();
    // QRect's right and bottom are the last pixels inside, so 1 is added to make them exclusive. A
    // clip from 0 to 99 with an origin of -200 becomes 200 to 300.
    const WidePixelRect shown{int64_t{clip.left()} - origin.x, int64_t{clip.top()} - origin.y,
                              int64_t{clip.right()} + 1 - origin.x,
                              int64_t{clip.bottom()} + 1 - origin.y};
    const std::vector<Strip> strips = Strips(selection, shown, scale, tileWidth, tileHeight);
    if (strips.empty()) return;
    // The strips are already in device pixels, so the zoom must not be applied again. The viewport
    // origin stays set and undoes the subtraction above.
    dc.SetScale(DeviceScale{});
    for (const Strip& strip : strips) DrawDashes(dc, strip, phase);
    dc.SetScale(scale);
}
