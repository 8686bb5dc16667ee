#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "events/EventManager.hpp"
#include "platform/scene/Behaviour.hpp"

// A display's handlers on events of the hub, subscribed exactly while the display's object is
// active: OnEnable subscribes them all, OnDisable (which destruction runs too) unsubscribes
// them, so a hidden display is never called. Attach one to the display's object and Add its
// handlers, typically in Awake. The events must outlive this component (the hub's do).
class ActiveSubscriptions : public platform::Behaviour {
public:
    ~ActiveSubscriptions() override;

    // Keeps `handler` on `event`; subscribed at once when the object is already active.
    template <class... Args>
    void Add(GameEvent<Args...>& event, typename GameEvent<Args...>::Handler handler) {
        Entry entry;
        entry.subscribe = [&event, handler]() { return event.Subscribe(handler); };
        entry.unsubscribe = [&event](uint64_t token) { event.Unsubscribe(token); };
        add(std::move(entry));
    }
    // Whether the handlers are on their events now.
    bool IsSubscribed() const { return subscribed_; }
    // How many handlers were added.
    int Count() const { return int(entries_.size()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        std::function<uint64_t()> subscribe;
        std::function<void(uint64_t)> unsubscribe;
        uint64_t token = 0;
    };
    void add(Entry entry);
    void unsubscribeAll();

    std::vector<Entry> entries_;
    bool subscribed_ = false;
};
