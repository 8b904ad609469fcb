#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "MapChange.h"
#include "MapSubscription.h"

// The listeners of one map, each called with every change in the order they were added. A
// listener may add or cancel listeners, itself included, and change the map while it is told:
// one cancelled during a report is not called again, not even by that report, and one added
// during a report hears of the changes after it. Used on one thread.
class MapListenerRegistry : public std::enable_shared_from_this<MapListenerRegistry> {
public:
    using Listener = std::function<void(const MapChange&)>;

    static std::shared_ptr<MapListenerRegistry> Make();

    MapSubscription Add(Listener listener);
    void Remove(uint64_t id);
    bool Holds(uint64_t id) const;
    std::size_t Count() const;
    void Report(const MapChange& change);

private:
    struct Entry {
        uint64_t id = 0;
        Listener listener;
        bool removed = false;
    };

    MapListenerRegistry() = default;
    void DropRemoved();

    // Shared, so that a listener being called stays alive while it cancels itself.
    std::vector<std::shared_ptr<Entry>> m_entries;
    uint64_t m_nextId = 1;
    // Reports under way: entries are only marked removed meanwhile, so that indices hold.
    unsigned m_reporting = 0;
};
