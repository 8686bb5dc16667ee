/*
 * Moves stored handlers on and off their events as the component is enabled and disabled, with
 * token 0 marking an entry not subscribed.
 */
#include "events/ActiveSubscriptions.hpp"

ActiveSubscriptions::~ActiveSubscriptions() { unsubscribeAll(); }

void ActiveSubscriptions::add(Entry entry) {
    if (subscribed_) entry.token = entry.subscribe();
    entries_.push_back(std::move(entry));
}

void ActiveSubscriptions::OnEnable() {
    subscribed_ = true;
    // Event tokens start at 1, so this test keeps a repeated enable from subscribing twice.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].token == 0) entries_[i].token = entries_[i].subscribe();
}

void ActiveSubscriptions::OnDisable() { unsubscribeAll(); }

void ActiveSubscriptions::unsubscribeAll() {
    subscribed_ = false;
    for (Entry& entry : entries_)
        if (entry.token != 0) {
            entry.unsubscribe(entry.token);
            entry.token = 0;
        }
}
