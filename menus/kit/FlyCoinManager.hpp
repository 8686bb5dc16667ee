#pragma once
// The game's two coin flights to the coin counter, in both scenes. The reward flight (a win, a
// video's coins) scatters coin icons over the middle of the screen, lets them bob and sends them
// to the counter; the idle flight (a zoo's batch) sends icons from a point of the zoo along curves.
// Either way the coins are credited (ApplicationModel::AddCoin) one icon at a time as each lands,
// with the collect sound and a pulse of the counter, so the balance the counter shows counts up
// icon by icon; the flight's callback runs once its last coin is credited.
//
// Every flight keeps its own callback: two flights under way at once (a win's coins and a
// video's, say) each call back when their own coins are in. The counter flown to is the one on
// show (HeadCoinController::Showing), else `headCoinRect`.
//
// One per scene, set up with the scene; it must stay active while coins fly.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

class FlyCoinManager : public platform::Behaviour {
public:
    // How many icons carry `coinAdd` coins: 5 up to 50; coinAdd / 10 up to 100; coinAdd / 20 + 5
    // up to 499; 30 from 500 on (halves rounded to even). None for no coins.
    static int IconCount(int coinAdd);
    // What each icon of the idle flight carries: an equal share, the first icon also the rest.
    static std::vector<int> GuajiShares(int coinAdd);

    // ---- Set up with the scene ----
    platform::TemplateFactory coinPreb;  // the reward flight's coin icon (an interface element)
    // Where coins fly when no counter shows: an element at the top right of the screen, where
    // the pages keep their counters.
    platform::ObjectRef<platform::GameObject> headCoinRect;
    // The camera that shows the zoo: the idle flight starts where it sees the batch.
    platform::ObjectRef<platform::Camera> zooCamera;

    // The reward flight of `coinAdd` coins, then `flyCompleteCallBack` (may be empty). With no
    // coins, or with nowhere to fly, the coins are credited and the callback runs at once.
    void FlyCoin(int coinAdd, std::function<void()> flyCompleteCallBack);
    // The idle flight of `coinAdd` coins from the world point `startPos` (as zooCamera sees it;
    // the screen centre without a camera), icons from FlyCoinPool, then `flyCompleteCallBack`.
    // Icons the pool cannot give credit their share at once.
    void GuajiFlyCoin(int coinAdd, glm::vec3 startPos, std::function<void()> flyCompleteCallBack);

    // Flights started whose callback has not run yet.
    int FlightsUnderWay() const { return flightsUnderWay_; }
    // Where coins would land now (the coin picture of the counter on show), or null when there is
    // nowhere; and what pulses as they land (that counter).
    platform::GameObject* CoinTarget() const;
    platform::GameObject* CoinCounter() const;

private:
    platform::Sequence guajiFly(int coinAdd, glm::vec3 startPos, std::function<void()> callback);
    void endFlight(platform::GameObject* counter, const std::function<void()>& callback);
    int flightsUnderWay_ = 0;
};
