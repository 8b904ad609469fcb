#pragma once

#include <cstdint>

// The scale at which a drawing of the given extent (in logical units, one device unit each at
// scale 1) fits a page of the given size in device units: 1 when it fits already, smaller when
// it does not, the same in both directions so that the drawing keeps its shape. An empty
// extent or page gives 1: there is nothing to fit.
double PageFitScale(int64_t extentWidth, int64_t extentHeight, int64_t pageWidth,
                    int64_t pageHeight);
