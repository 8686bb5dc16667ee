#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A multicast listener list with a fixed signature. Handlers run synchronously, in the order
// they subscribed; a handler may subscribe or unsubscribe others while the event is raised.
template <class... Args>
class GameEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Adds `handler`; the token removes it again.
    Token Subscribe(Handler handler) {
        Token token = ++lastToken_;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }
    void Unsubscribe(Token token) {
        for (auto& entry : handlers_)
            if (entry.token == token) entry.token = 0;  // swept after the raise that is running
        if (raising_ == 0) sweep();
    }
    // Calls every handler subscribed when the raise began and still subscribed when its turn comes.
    void Raise(Args... args) {
        ++raising_;
        size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            Handler handler = handlers_[i].handler;  // a copy: the list may grow while it runs
            handler(args...);
        }
        if (--raising_ == 0) sweep();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& entry : handlers_) n += entry.token != 0;
        return n;
    }
    // Drops every handler; safe inside a raise (the running raise calls no one after it).
    void Clear() {
        for (auto& entry : handlers_) entry.token = 0;
        if (raising_ == 0) sweep();
    }

private:
    struct Entry { Token token; Handler handler; };
    void sweep() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

// The hub between game state and the displays that show it; every event carries at most one number.
class EventManager {
public:
    // The one hub, made on first use and never destroyed.
    static EventManager& Instance();

    GameEvent<int> OnScoreChange;            // never raised
    GameEvent<float> OnPercentChange;        // colouring progress in percent, 0..100
    GameEvent<int> OnPlayerBallNumChange;    // shots left
    GameEvent<int> OnCurrentColorChange;     // colour id of the next shot
    GameEvent<int> OnNextColorChange;        // colour id of the shot after it
    GameEvent<> onPageChange;                // a page switcher changed page
    GameEvent<int> onCoinChange;             // new coin balance
    GameEvent<int> onStarChange;             // star count (threshold, then remainder on a level-up)
    GameEvent<int> onStarLevelChange;        // new star level
    GameEvent<int> onLoadingChange;          // loading percent of the first loading sequence
    GameEvent<int> onSkinChange;             // new skin id

    // Raises onPageChange.
    void SendOnPageChange() { onPageChange.Raise(); }

    // Drops every listener: a fresh hub for each test case.
    void ResetForTests();
    // Listeners of every event together: a count that rises level after level is a display
    // that subscribes without unsubscribing.
    size_t ListenerCount() const;

private:
    EventManager() = default;
};
