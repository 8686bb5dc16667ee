/*
 * Pins down what an event's subscriber list does while it is being raised, and how subscriptions
 * held by a component follow the active state of its object. The first two tests raise a local
 * event. The others share onCoinChange of the EventManager singleton, so their exact listener
 * counts hold only when no listener is left over from another test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/ActiveSubscriptions.hpp"
#include "events/EventManager.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"

using namespace platform;

TEST(EventHub, HandlersRunInSubscriptionOrderWithTheValue) {
    GameEvent<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TEST(EventHub, ChangesDuringARaiseTakeEffectAsTheyShould) {
    struct Case {
        const char* name;
        // What the first handler does to the list; `later` is the second handler's token.
        std::function<void(GameEvent<>&, GameEvent<>::Token self, GameEvent<>::Token later, std::vector<std::string>&)>
            act;
        std::vector<std::string> firstRaise, secondRaise;
    };
    // Each case lists the calls of two raises: the first shows what the change does to the raise
    // in progress, the second what it leaves behind.
    const Case cases[] = {
        {"a handler removes a later one: it is skipped",
         [](GameEvent<>& e, auto, auto later, auto&) { e.Unsubscribe(later); }, {"first"}, {"first"}},
        {"a handler removes itself: the rest still run",
         [](GameEvent<>& e, auto self, auto, auto&) { e.Unsubscribe(self); }, {"first", "second"}, {"second"}},
        {"a handler adds one: it runs from the next raise",
         [](GameEvent<>& e, auto self, auto, auto& calls) {
             // Removing itself first keeps the second raise to one added handler; otherwise this
             // handler would run again and add another.
             e.Unsubscribe(self);
             e.Subscribe([&calls] { calls.push_back("added"); });
         },
         {"first", "second"}, {"second", "added"}},
        {"a handler clears the list: no one after it runs, nor later",
         [](GameEvent<>& e, auto, auto, auto&) { e.Clear(); }, {"first"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEvent<> event;
        std::vector<std::string> calls;
        // Declared before the handlers and captured by reference, since the first handler is
        // subscribed before the second token exists; a copy would still hold 0 when the event is
        // raised.
        GameEvent<>::Token first = 0, second = 0;
        first = event.Subscribe([&] {
            calls.push_back("first");
            c.act(event, first, second, calls);
        });
        second = event.Subscribe([&] { calls.push_back("second"); });
        event.Raise();
        EXPECT_EQ(calls, c.firstRaise);
        calls.clear();
        event.Raise();
        EXPECT_EQ(calls, c.secondRaise);
    }
}

namespace {

// A display that shows the coin balance, subscribed while its object is active.
class CoinLabel : public Behaviour {
public:
    std::vector<int> shown;
    void Awake() override {
        auto* subs = gameObject()->AddComponent<ActiveSubscriptions>();
        // The handler keeps a bare this, so it must not outlive the label; the subscription sits
        // on the same object and ends with it.
        subs->Add(EventManager::Instance().onCoinChange, [this](int coins) { shown.push_back(coins); });
    }
};

}  // namespace

TEST(ActiveSubscriptionsTest, AHiddenDisplayHearsNothingAndHearsAgainWhenShown) {
    auto& coins = EventManager::Instance().onCoinChange;
    GameObject* page = GameObject::Create("page");
    auto* label = GameObject::Create("label", page->transform())->AddComponent<CoinLabel>();
    coins.Raise(10);
    // Hides the parent, not the label, so the subscription has to follow the active state of the
    // whole hierarchy. The 20 raised meanwhile is lost, not replayed on showing.
    page->SetActive(false);
    EXPECT_EQ(coins.ListenerCount(), 0u);
    coins.Raise(20);
    page->SetActive(true);
    coins.Raise(30);
    EXPECT_EQ(label->shown, (std::vector<int>{10, 30}));
    // A duplicate subscription made on showing would count 2 here and record 30 twice.
    EXPECT_EQ(coins.ListenerCount(), 1u);
}

TEST(ActiveSubscriptionsTest, ADisplayBuiltHiddenSubscribesOnlyWhenFirstShown) {
    auto& coins = EventManager::Instance().onCoinChange;
    GameObject* page = GameObject::Create("page");
    page->SetActive(false);
    auto* label = page->AddComponent<CoinLabel>();
    coins.Raise(5);
    EXPECT_EQ(coins.ListenerCount(), 0u);
    page->SetActive(true);
    coins.Raise(6);
    EXPECT_EQ(label->shown, (std::vector<int>{6}));
}

TEST(ActiveSubscriptionsTest, DestroyingTheDisplayUnsubscribes) {
    auto& coins = EventManager::Instance().onCoinChange;
    GameObject* label = GameObject::Create("label");
    label->AddComponent<CoinLabel>();
    EXPECT_EQ(coins.ListenerCount(), 1u);
    GameObject::Destroy(label);
    // The count is read after one frame, so the test does not ask Destroy to unsubscribe at once.
    Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(coins.ListenerCount(), 0u);
    coins.Raise(1);  // nothing left to call into freed memory
}

TEST(ActiveSubscriptionsTest, AHandlerThatHidesItsOwnDisplayStopsTheNextOneOfItsKind) {
    // Two labels on one event; the first hides the second while the event is being raised.
    auto& coins = EventManager::Instance().onCoinChange;
    GameObject* second = GameObject::Create("second");
    GameObject* first = GameObject::Create("first");
    std::vector<std::string> calls;
    // The order of the two Add calls, not of object creation, decides who runs first; swapped,
    // "second" would be recorded before its object is hidden.
    auto* firstSubs = first->AddComponent<ActiveSubscriptions>();
    firstSubs->Add(coins, [&](int) {
        calls.push_back("first");
        second->SetActive(false);
    });
    second->AddComponent<ActiveSubscriptions>()->Add(coins, [&](int) { calls.push_back("second"); });
    coins.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}
