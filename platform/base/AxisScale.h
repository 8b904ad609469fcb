#pragma once

#include <cstdint>

// How many device pixels a logical unit covers along one axis: num / den (both at least 1).
// A device pixel shows the logical unit under its centre, so unit x covers the device pixels
// from ToDevice(x) up to ToDevice(x + 1); units and pixels tile the axis without gaps.
class AxisScale {
public:
    constexpr AxisScale() = default;
    // A part below 1 counts as 1.
    AxisScale(int64_t num, int64_t den);

    int64_t Num() const { return m_num; }
    int64_t Den() const { return m_den; }
    bool IsIdentity() const { return m_num == m_den; }
    // Fewer device pixels than logical units.
    bool Shrinks() const { return m_num < m_den; }

    // The first device pixel of logical unit x.
    int64_t ToDevice(int64_t logical) const;
    // The logical unit under the centre of device pixel d.
    int64_t ToLogical(int64_t device) const;
    // Where the point under the centre of device pixel `device` at scale `from` lies at this
    // scale: the device pixel that holds that same point.
    int64_t DeviceKeepingPoint(int64_t device, const AxisScale& from) const;

    // The same ratio, however written.
    friend bool operator==(const AxisScale& a, const AxisScale& b) { return a.SameRatio(b); }
    friend bool operator!=(const AxisScale& a, const AxisScale& b) { return !(a == b); }

private:
    bool SameRatio(const AxisScale& other) const;

    int64_t m_num = 1;
    int64_t m_den = 1;
};

// A scale for each axis.
struct DeviceScale {
    AxisScale x;
    AxisScale y;

    bool IsIdentity() const { return x.IsIdentity() && y.IsIdentity(); }
    friend bool operator==(const DeviceScale& a, const DeviceScale& b) {
        return a.x == b.x && a.y == b.y;
    }
    friend bool operator!=(const DeviceScale& a, const DeviceScale& b) { return !(a == b); }
};
