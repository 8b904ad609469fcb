/*
 * Turns a zoom step, an index into a fixed table, into one scale per axis. Because each scale is
 * rounded to the tile's length, neighbouring steps can look alike, so stepping compares finished
 * scales rather than indexes.
 */
#include "ZoomLevel.h"

#include <algorithm>
#include <array>

namespace {

struct Ratio {
    int64_t num;
    int64_t den;
    int percent;
};

constexpr std::array<Ratio, ZoomLevel::kStepCount> kSteps = {{
    {1, 4, 25},
    {1, 3, 33},
    {1, 2, 50},
    {2, 3, 67},
    {1, 1, 100},
    {3, 2, 150},
    {2, 1, 200},
    {3, 1, 300},
    {4, 1, 400},
    {6, 1, 600},
    {8, 1, 800},
}};

// The index of the 1:1 entry in kSteps; the default m_step must agree with it.
constexpr size_t kActualSizeStep = 4;

AxisScale AxisFor(const Ratio& step, uint32_t tileLength) {
    if (tileLength == 0) return AxisScale(step.num, step.den);
    const int64_t length = tileLength;
    // Rounds halves up: length 5 at 1/2 gives 12 / 4 = 3. Length 1 at 1/4 gives 0, which the next
    // line raises to 1.
    const int64_t device = (2 * length * step.num + step.den) / (2 * step.den);
    return AxisScale(std::max<int64_t>(device, 1), length);
}

}  // namespace

int ZoomLevel::Percent() const { return kSteps[m_step].percent; }

bool ZoomLevel::IsActualSize() const { return m_step == kActualSizeStep; }

DeviceScale ZoomLevel::ScaleFor(uint32_t tileWidth, uint32_t tileHeight) const {
    return {AxisFor(kSteps[m_step], tileWidth), AxisFor(kSteps[m_step], tileHeight)};
}

std::optional<ZoomLevel> ZoomLevel::ZoomedIn(uint32_t tileWidth, uint32_t tileHeight) const {
    return NextChanging(+1, tileWidth, tileHeight);
}

std::optional<ZoomLevel> ZoomLevel::ZoomedOut(uint32_t tileWidth, uint32_t tileHeight) const {
    return NextChanging(-1, tileWidth, tileHeight);
}

// Steps that round to the scale already shown are passed over: a key press always shows a
// change, or nothing happens at all.
std::optional<ZoomLevel> ZoomLevel::NextChanging(int direction, uint32_t tileWidth,
                                                 uint32_t tileHeight) const {
    const DeviceScale now = ScaleFor(tileWidth, tileHeight);
    // Going below step 0 wraps to a huge size_t, so the one upper bound ends both directions.
    for (size_t step = m_step + direction; step < kStepCount; step += direction) {
        const ZoomLevel next(step);
        if (next.ScaleFor(tileWidth, tileHeight) != now) return next;
    }
    return std::nullopt;
}
