/*
 * Keeps listeners in the order they were added and passes changes to them. Each has an entry with
 * an id, by which the handle from Add later cancels it. Cancelling only marks the entry; marked
 * entries are erased once no report is running, because a listener may call back into the
 * registry.
 */
#include "MapListenerRegistry.h"

#include <algorithm>
#include <utility>

std::shared_ptr<MapListenerRegistry> MapListenerRegistry::Make() {
    return std::shared_ptr<MapListenerRegistry>(new MapListenerRegistry());
}

MapSubscription MapListenerRegistry::Add(Listener listener) {
    auto entry = std::make_shared<Entry>();
    // Ids start at 1, so the 0 of an empty or cancelled handle matches no entry.
    entry->id = m_nextId++;
    entry->listener = std::move(listener);
    m_entries.push_back(entry);
    return MapSubscription(weak_from_this(), entry->id);
}

void MapListenerRegistry::Remove(uint64_t id) {
    for (const auto& entry : m_entries) {
        if (entry->id == id) entry->removed = true;
    }
    if (m_reporting == 0) DropRemoved();
}

bool MapListenerRegistry::Holds(uint64_t id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const auto& entry) { return entry->id == id && !entry->removed; });
}

std::size_t MapListenerRegistry::Count() const {
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& entry) { return !entry->removed; }));
}

// Only the listeners there when the report began; a nested report reaches those added since.
void MapListenerRegistry::Report(const MapChange& change) {
    struct Reporting {
        MapListenerRegistry& registry;
        explicit Reporting(MapListenerRegistry& r) : registry(r) { ++registry.m_reporting; }
        ~Reporting() {
            // Nested reports share the counter, so only the outermost one erases; the destructor
            // also runs when a listener throws.
            if (--registry.m_reporting == 0) registry.DropRemoved();
        }
    } reporting(*this);
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since a listener that calls Add may reallocate m_entries.
        const std::shared_ptr<Entry> entry = m_entries[i];
        if (!entry->removed) entry->listener(change);
    }
}

void MapListenerRegistry::DropRemoved() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const auto& entry) { return entry->removed; }),
                    m_entries.end());
}
