#pragma once
// One day cell of the sign-in calendar: a future day, today (with its star) or a day already
// signed (with its tick), its "Day N" line and the coins it gives. Only today's cell takes a press.
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class DayController : public platform::Behaviour {
public:
    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> unSignBg;      // a day still to come
    platform::ObjectRef<platform::GameObject> signedBg;      // a day signed ...
    platform::ObjectRef<platform::GameObject> signedAready;  // ... and its tick
    platform::ObjectRef<platform::GameObject> todayBg;       // today ...
    platform::ObjectRef<platform::GameObject> todayStar;     // ... and its star
    platform::ObjectRef<platform::Button> todayBtn;          // the cell's press; only today's takes it
    platform::ObjectRef<platform::Text> dayText;             // "Day N", in the font the language needs
    platform::ObjectRef<platform::Text> coinText;            // "X 30"

    // Cell `dayIndex` (0-based) of the week, giving `CoinNum` coins: its texts, and its look from
    // the days signed (ApplicationModel::SignNum): before it a future day, at it today, past it signed.
    void Show(int dayIndex, int CoinNum);
    // Today's cell once its coins are taken: the signed look, no press.
    void ChangeAready();

private:
    enum class Look { Future, Today, Signed };
    void setLook(Look look);
};
