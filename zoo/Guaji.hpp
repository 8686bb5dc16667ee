#pragma once
// An enclosure's idle display: a gauge that fills over 7200 s on the zoo clock with the batch of
// coins the zoo has earned; once ready it glows, pulses and a light streak sweeps it, and a tap
// sends the coins flying to the coin counter and restarts the timer. A tap while it fills shows
// the remaining time in a bubble that counts down five seconds. One batch per 7200 s at most.
//
// The display stands in the park: this component is on the enclosure's idle place, with the
// ball collider the driver's tap ray hits on a child. What the player sees is `display`, an
// element of the screen-space canvas that follows that place; it is shown, hidden and scaled
// with this object ("the display" below means both). The enclosure starts it through Init.
#include <string>

#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

class Guaji : public platform::Behaviour {
public:
    // The batch zoo `zooIndex` holds at `zooLevel` (1..6) with `animalLevel`:
    // GuajiCoinLst[zooIndex][zooLevel - 1] + 6 * animalLevel - 6; 0 for a zoo beyond the table
    // (it earns nothing); the base is 0 for a level outside the row.
    static int CalCoin(int zooIndex, int zooLevel, int animalLevel);
    // `seconds` as the bubble shows it: two-digit hours, minutes and truncated seconds
    // ("00:02:05" for 125.7; the hours part of the span, so a day wraps); negative counts as 0.
    static std::string TimeText(float seconds);

    // ---- Set up with the scene ----
    platform::ObjectRef<platform::GameObject> display;    // the part on screen; the rest are below it
    platform::ObjectRef<platform::GameObject> moveTrans;  // the body; first child's width = streak travel
    platform::ObjectRef<platform::GameObject> timeBg;     // the remaining-time bubble
    platform::ObjectRef<platform::Text> time;             // its text
    platform::ObjectRef<platform::Text> coin;             // "+<batch>"
    platform::ObjectRef<platform::Image> up;              // the gauge, "_Cutoff" 0 full .. 1 empty
    platform::ObjectRef<platform::GameObject> zhuan;      // turns while the gauge fills
    platform::ObjectRef<platform::GameObject> foguang;    // the glow of a ready batch
    platform::ObjectRef<platform::GameObject> saoGuang;   // the light streak of a ready batch

    // ---- Run-time ----
    int zooIndex = 0;
    int zooLevel = 0;
    int animalLevel = 0;
    float fullTime = 7200.0f;      // seconds per batch
    float currentTimeOff = 0.0f;   // seconds left, 0 when ready
    float currentSpan = 0.0f;      // the remaining time the bubble shows, seconds
    int coinNum = 0;               // the batch

    // (Re)starts the display for a zoo: pops in over 0.2 s when built with a batch, else hides.
    void Init(int index, int zooLevel, int animalLevel);
    // Recomputes and redraws, restarts the gauge sequence, without the pop-in.
    void init();
    // The batch is ready, with a tolerance of 1 s (reads the zoo clock).
    bool IsCanCollect();
    // Press feedback: the body to 0.9 over 0.1 s.
    void OnGuajiClickDown();
    // Tap at `clickPos` (the display's world position): collect a ready batch, else the bubble.
    void OnGuaJiClickUp(glm::vec3 clickPos);
    // Shrinks over 0.2 s, then deactivates (the upgrade page opens).
    void Hide();
    // The gauge's empty fraction on its material: 0 full, 1 empty.
    void SetCutoff(float cutoff);

    // The part on screen shows and hides with this object, and with its enclosure.
    void OnEnable() override;
    void OnDisable() override;

private:
    void calCoin();
    void calTime();
    void initNums();
    void timeBgInit();
    void mainBgInit();
    void show();
    void timeShow();
    // Shows or hides the whole display (this object and the part on screen).
    void setShown(bool shown);
    // The part on screen's transform (this object's when there is none): what pops and shrinks.
    platform::Transform* displayTransform();
    void stopStreak();
    void startGauge();
    void stopGauge();
    platform::Sequence gaugeLoop();
    platform::Sequence countdown();
    // After a press on the display: puts the body back when the finger lifts without a tap.
    platform::Sequence awaitRelease();
    platform::SequenceHandle gaugeSequence_{};
    platform::SequenceHandle countdownSequence_{};
    platform::SequenceHandle releaseSequence_{};
    bool readyShown_ = false;  // show() last drew the ready look
    bool tappedUp_ = false;    // the press on the display ended in a tap
};
