/*
 * Checks the scale that fits an extent onto a page: the smaller of the two side ratios, at most 1,
 * and 1 when both sizes of the extent or page are zero. For 5000 x 24000 on 4000 x 6000 the ratios
 * are 0.8 and 0.25, so 0.25 wins.
 */
#include <gtest/gtest.h>

#include "PageFit.h"

namespace {

TEST(PageFit, ScalesDownToTheTighterSideAndNeverUp) {
    const struct {
        const char* what;
        int64_t extentWidth, extentHeight, pageWidth, pageHeight;
        double scale;
    } cases[] = {
        {"fits already", 800, 600, 4000, 6000, 1.0},
        {"exactly the page", 4000, 6000, 4000, 6000, 1.0},
        {"too wide", 8000, 600, 4000, 6000, 0.5},
        {"too tall", 400, 12000, 4000, 6000, 0.5},
        {"both, width tighter", 12800, 9600, 4000, 6000, 4000.0 / 12800.0},
        {"both, height tighter", 5000, 24000, 4000, 6000, 0.25},
        {"no extent", 0, 0, 4000, 6000, 1.0},
        {"no page", 800, 600, 0, 0, 1.0},
        {"a huge map", int64_t{1} << 40, 32, 4000, 6000, 4000.0 / double(int64_t{1} << 40)},
    };
    for (const auto& c : cases) {
        const double scale = PageFitScale(c.extentWidth, c.extentHeight, c.pageWidth, c.pageHeight);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.what;
    }
}

}  // namespace
