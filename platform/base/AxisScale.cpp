#include "AxisScale.h"

#include <algorithm>

namespace {

// Rounds towards minus infinity; the divisor is positive.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

}  // namespace

AxisScale::AxisScale(int64_t num, int64_t den)
    : m_num(std::max<int64_t>(num, 1)), m_den(std::max<int64_t>(den, 1)) {}

// The smallest d whose centre, (d + 1/2) x den / num, is at or past x.
int64_t AxisScale::ToDevice(int64_t logical) const {
    return CeilDiv(2 * logical * m_num - m_den, 2 * m_den);
}

int64_t AxisScale::ToLogical(int64_t device) const {
    return FloorDiv((2 * device + 1) * m_den, 2 * m_num);
}

// The pixel that holds the point, moved into the unit's own pixels where rounding put it just
// past them; a unit that no pixel shows (a shrinking scale) keeps the nearest pixel.
int64_t AxisScale::DeviceKeepingPoint(int64_t device, const AxisScale& from) const {
    const int64_t holding = FloorDiv((2 * device + 1) * from.m_den * m_num, 2 * from.m_num * m_den);
    const int64_t unit = from.ToLogical(device);
    const int64_t first = ToDevice(unit);
    const int64_t end = ToDevice(unit + 1);
    return first < end ? std::clamp(holding, first, end - 1) : holding;
}
