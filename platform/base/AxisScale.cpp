#include "AxisScale.h"

#include <algorithm>
#include <cstdint>

namespace {

// Products of a huge map's positions and a large tile's scale pass 64 bits; they are taken in
// 128 and the result saturates, which only ever moves a position that lies far off screen.
__extension__ typedef __int128 Wide;

int64_t Saturated(Wide value) {
    return static_cast<int64_t>(std::clamp<Wide>(value, INT64_MIN, INT64_MAX));
}

// Rounds towards minus infinity; the divisor is positive.
Wide FloorDiv(Wide a, Wide b) {
    const Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

}  // namespace

AxisScale::AxisScale(int64_t num, int64_t den)
    : m_num(std::max<int64_t>(num, 1)), m_den(std::max<int64_t>(den, 1)) {}

// The smallest d whose centre, (d + 1/2) x den / num, is at or past x.
int64_t AxisScale::ToDevice(int64_t logical) const {
    return Saturated(CeilDiv(2 * Wide{logical} * m_num - m_den, 2 * Wide{m_den}));
}

int64_t AxisScale::ToLogical(int64_t device) const {
    return Saturated(FloorDiv((2 * Wide{device} + 1) * m_den, 2 * Wide{m_num}));
}

// The pixel that holds the point, moved into the unit's own pixels where rounding put it just
// past them; a unit that no pixel shows (a shrinking scale) keeps the nearest pixel.
int64_t AxisScale::DeviceKeepingPoint(int64_t device, const AxisScale& from) const {
    const int64_t holding = Saturated(
        FloorDiv((2 * Wide{device} + 1) * from.m_den * m_num, 2 * Wide{from.m_num} * m_den));
    const int64_t unit = from.ToLogical(device);
    const int64_t first = ToDevice(unit);
    const int64_t end = ToDevice(unit + 1);
    return first < end ? std::clamp(holding, first, end - 1) : holding;
}

bool AxisScale::SameRatio(const AxisScale& other) const {
    return Wide{m_num} * other.m_den == Wide{other.m_num} * m_den;
}
