/*
 * Takes the smallest of 1 and the two page-to-extent ratios: 2000 by 1000 on a page of 1000 by 800
 * gives 0.5.
 */
#include "PageFit.h"

#include <algorithm>

double PageFitScale(int64_t extentWidth, int64_t extentHeight, int64_t pageWidth,
                    int64_t pageHeight) {
    if (extentWidth <= 0 || extentHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return 1.0;
    const double across = static_cast<double>(pageWidth) / static_cast<double>(extentWidth);
    const double down = static_cast<double>(pageHeight) / static_cast<double>(extentHeight);
    return std::min({1.0, across, down});
}
