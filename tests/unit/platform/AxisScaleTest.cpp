// The scale between logical units and device pixels that zoomed views and contexts share.

#include "AxisScale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const AxisScale kScales[] = {{1, 1}, {1, 4}, {5, 16}, {2, 3}, {3, 2}, {3, 1}, {128, 16}};

// Every device pixel shows one unit, and each unit covers the pixels whose centres lie in it:
// the two directions agree everywhere, negative positions included.
TEST(AxisScale, UnitsAndPixelsTileTheAxis) {
    for (const AxisScale& scale : kScales) {
        SCOPED_TRACE(testing::Message() << scale.Num() << "/" << scale.Den());
        for (int64_t d = -50; d < 200; ++d) {
            const int64_t unit = scale.ToLogical(d);
            EXPECT_LE(scale.ToDevice(unit), d);
            EXPECT_GT(scale.ToDevice(unit + 1), d);
        }
        if (scale.Num() >= scale.Den()) {
            for (int64_t x = -20; x < 100; ++x) EXPECT_EQ(scale.ToLogical(scale.ToDevice(x)), x);
        }
    }
    EXPECT_EQ(AxisScale(1, 4).ToLogical(0), 2);  // the pixel's centre
    EXPECT_EQ(AxisScale(3, 1).ToDevice(5), 15);
    EXPECT_TRUE(AxisScale(0, -3).IsIdentity());  // parts below 1 count as 1
    EXPECT_EQ(AxisScale(2, 4), AxisScale(1, 2));
    // A huge map's far corner at a large tile's scale saturates instead of wrapping around.
    const AxisScale large(int64_t{1} << 35, int64_t{1} << 32);
    EXPECT_EQ(large.ToDevice(INT64_MAX / 2), INT64_MAX);
    EXPECT_EQ(large.ToDevice(-(INT64_MAX / 2)), INT64_MIN);
    EXPECT_EQ(large.ToLogical(int64_t{1} << 40), int64_t{1} << 37);
}

// Zooming keeps the unit under a device pixel under the pixel it moves to. Where the new scale
// shrinks, a pixel shows one unit of several: the one it shows lies within that pixel.
TEST(AxisScale, KeepingAPointGivesThePixelOverTheSameUnit) {
    for (const AxisScale& from : kScales) {
        for (const AxisScale& to : kScales) {
            const int64_t unitsPerPixel = (to.Den() + to.Num() - 1) / to.Num();
            for (int64_t d = 0; d < 300; d += 7) {
                const int64_t moved = to.DeviceKeepingPoint(d, from);
                const int64_t off = to.ToLogical(moved) - from.ToLogical(d);
                const auto trace = testing::Message() << from.Num() << "/" << from.Den() << " -> "
                                                      << to.Num() << "/" << to.Den() << " at " << d;
                if (to.Shrinks()) {
                    EXPECT_LT(std::abs(off), unitsPerPixel) << trace;
                } else {
                    EXPECT_EQ(off, 0) << trace;
                }
            }
        }
    }
    EXPECT_EQ(AxisScale(1, 1).DeviceKeepingPoint(41, AxisScale(1, 1)), 41);
    EXPECT_EQ(AxisScale(1, 4).DeviceKeepingPoint(41, AxisScale(1, 1)), 10);
}

}  // namespace
