#pragma once

#include "MapModel.h"

// A view's hold on the document's map: it listens to one map at a time, from Follow until
// another map is followed or this object goes.
class MapListening {
public:
    // Starts listening to map, unless this already does.
    void Follow(const MapModel& map, MapModel::Listener listener);
    // The map followed; null before the first.
    const MapModel* Map() const { return m_map; }

private:
    const MapModel* m_map = nullptr;
    MapSubscription m_subscription;
};
