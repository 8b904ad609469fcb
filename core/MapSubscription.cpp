/*
 * Ties a listener's registration to a handle that holds the registry weakly, so the handle never
 * keeps it alive.
 */
#include "MapSubscription.h"

#include <utility>

#include "MapListenerRegistry.h"

MapSubscription::MapSubscription(MapSubscription&& other) noexcept
    : m_registry(std::move(other.m_registry)), m_id(std::exchange(other.m_id, 0)) {}

MapSubscription& MapSubscription::operator=(MapSubscription&& other) noexcept {
    if (this != &other) {
        // Gives up the listener held so far, which would otherwise stay registered with no handle
        // to cancel it.
        Cancel();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void MapSubscription::Cancel() {
    if (const auto registry = m_registry.lock()) registry->Remove(m_id);
    m_registry.reset();
    m_id = 0;
}

bool MapSubscription::IsActive() const {
    const auto registry = m_registry.lock();
    return registry != nullptr && registry->Holds(m_id);
}
