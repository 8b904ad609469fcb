/*
 * Bounds a layer's opacity and scales it to 0..255.
 */
#include "MapLayer.h"

#include <algorithm>
#include <cmath>

uint32_t MapLayer::OpacityByte() const {
    return static_cast<uint32_t>(std::lround(m_opacity * 255.0));
}

void MapLayer::SetOpacity(double opacity) {
    // NaN is tested first, as std::clamp would return it.
    m_opacity = std::isnan(opacity) ? 1.0 : std::clamp(opacity, 0.0, 1.0);
}
