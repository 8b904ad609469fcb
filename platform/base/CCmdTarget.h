#pragma once

#include <functional>
#include <initializer_list>
#include <map>

class CCmdUI;

// An object that can answer commands: its message map ties command ids to a handler that runs
// the command and, optionally, to an update handler that enables and checks it.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    bool HasCommandHandler(unsigned id) const { return m_commands.count(id) != 0; }
    bool HasUpdateHandler(unsigned id) const { return m_updates.count(id) != 0; }
    // Run the handler for id; false when this object has none.
    bool DispatchCommand(unsigned id);
    // Run the update handler for ui's command; false when this object has none.
    bool DispatchUpdate(CCmdUI& ui);

protected:
    // One row of a class's message map: a command, the handler that runs it and the update
    // handler that enables and checks it. Either may be null when another target on the route
    // supplies it.
    template <class T>
    struct MessageMapEntry {
        unsigned id;
        void (T::*handler)();
        void (T::*update)(CCmdUI*);
    };
    // Registers a whole message map, so that a class can keep its commands in one table.
    template <class T>
    void AddMessageMap(std::initializer_list<MessageMapEntry<T>> entries) {
        for (const MessageMapEntry<T>& entry : entries) {
            if (entry.handler != nullptr) OnCommand(entry.id, entry.handler);
            if (entry.update != nullptr) OnUpdateCommandUI(entry.id, entry.update);
        }
    }

    // Message-map entries, registered by the constructors of derived classes.
    template <class T>
    void OnCommand(unsigned id, void (T::*handler)()) {
        T* self = static_cast<T*>(this);
        m_commands[id] = [self, handler] { (self->*handler)(); };
    }
    template <class T>
    void OnUpdateCommandUI(unsigned id, void (T::*handler)(CCmdUI*)) {
        T* self = static_cast<T*>(this);
        m_updates[id] = [self, handler](CCmdUI* ui) { (self->*handler)(ui); };
    }
    void OnCommand(unsigned id, std::function<void()> handler) {
        m_commands[id] = std::move(handler);
    }
    void OnUpdateCommandUI(unsigned id, std::function<void(CCmdUI*)> handler) {
        m_updates[id] = std::move(handler);
    }

private:
    std::map<unsigned, std::function<void()>> m_commands;
    std::map<unsigned, std::function<void(CCmdUI*)>> m_updates;
};
