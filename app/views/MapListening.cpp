#include "MapListening.h"

#include <utility>

// A map gone and another made in its place is listened to afresh: its subscription is not
// the old one's.
void MapListening::Follow(const MapModel& map, MapModel::Listener listener) {
    if (m_map == &map && m_subscription.IsActive()) return;
    m_map = &map;
    m_subscription = map.Subscribe(std::move(listener));
}
