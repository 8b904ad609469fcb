#pragma once

#include <cstdint>
#include <memory>
#include <utility>

class MapListenerRegistry;

// A listener's place among a map's listeners: while the handle lives, the listener hears of
// every change; once it is destroyed, cancelled or moved from, it hears of none, even from a
// report under way. A handle that outlives its map does nothing.
class MapSubscription {
public:
    MapSubscription() = default;
    MapSubscription(std::weak_ptr<MapListenerRegistry> registry, uint64_t id)
        : m_registry(std::move(registry)), m_id(id) {}
    ~MapSubscription() { Cancel(); }
    MapSubscription(MapSubscription&& other) noexcept;
    MapSubscription& operator=(MapSubscription&& other) noexcept;
    MapSubscription(const MapSubscription&) = delete;
    MapSubscription& operator=(const MapSubscription&) = delete;

    void Cancel();
    // Whether the listener would hear of a change now.
    bool IsActive() const;

private:
    std::weak_ptr<MapListenerRegistry> m_registry;
    uint64_t m_id = 0;
};
