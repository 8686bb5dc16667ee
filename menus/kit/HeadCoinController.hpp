#pragma once
// The coin counter at the top of a page or popup: it shows the balance and jumps to each new one
// the coin-change event brings, so during a coin flight it counts up icon by icon as each arrival
// credits its share. It listens only while its object is active; on becoming active it reads the
// balance afresh and stands at scale 1 (a pulse cut off by a hide does not stay).
//
// While active it is also one of the counters on show: the coin flight flies to the one shown
// most recently (a popup's counter over its page's), so every page and popup that shows the
// balance gets the coins in its own counter without telling the flight about it.
#include <cstdint>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class HeadCoinController : public platform::Behaviour {
public:
    // The counter that became active most recently of those active now, or null when none shows.
    static HeadCoinController* Showing();

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Text> coinNum;  // the balance in decimal
    // The counter's coin picture, where flying coins land; none: they land on the counter itself.
    platform::ObjectRef<platform::GameObject> coinIcon;

    // ---- State --------------------------------------------------------------------------------
    int currentCoin = 0;  // the balance when the counter last became active
    int targetCoin = 0;   // the last balance received

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The coin-change event's handler: the new balance, shown at once.
    void coinChange(int coin);

private:
    void unsubscribe();
    void leaveShowing();
    uint64_t token_ = 0;
};
