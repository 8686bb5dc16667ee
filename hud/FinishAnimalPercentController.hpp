#pragma once
// The completion of the current animal on the win and fail pages: the animal's empty picture
// with its filled picture drawn over it up to the percent, counting from the old percent to the
// new one, and a badge that pulses once the animal is complete.
#include <memory>
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

class FinishAnimalPercentController : public platform::Behaviour {
public:
    static constexpr float kPopSeconds = 0.2f;          // the pop-in, out-back
    static constexpr float kFillStartSeconds = 0.1f;
    static constexpr float kFillStepSeconds = 0.02f;    // ten steps from old to new
    static constexpr float kLogoPulseEverySeconds = 1.2f;
    static constexpr float kLogoPulseSeconds = 0.1f;    // each way, twice

    // ---- Scene data ---------------------------------------------------------------------------
    // By animal index: the empty animal and the filled animal (empty where a picture could not be read).
    std::vector<std::shared_ptr<platform::Sprite>> animalBgSpriteLst;
    std::vector<std::shared_ptr<platform::Sprite>> animalInSpriteLst;
    platform::ObjectRef<platform::Image> thisAnimalBg;  // the empty picture; this object's image when left empty
    platform::ObjectRef<platform::Image> thisAnimalIn;  // the filled picture, a vertical fill
    platform::ObjectRef<platform::Text> percent;
    platform::ObjectRef<platform::GameObject> logo;     // shown when the animal is complete

    // ---- State --------------------------------------------------------------------------------
    int currentAnimalIndex = 0;
    float currentPercent = 0.0f;
    float aimPercent = 0.0f;

    void Awake() override;

    // Draws animal `animalIndex` at `currentAnimalPercent`, shows the display at scale 0, pops it
    // in after `delyTime` seconds, then counts in ten steps to `aimAnimalPercent` (the badge
    // pulses from then on when that is 100 or more). False, and the display hidden, when there
    // is no picture for `animalIndex`.
    bool Init(int animalIndex, int currentAnimalPercent, int aimAnimalPercent, float delyTime);

private:
    platform::Sequence fill();
    platform::Sequence logoPulse();
    void showPercent(int shown);

    platform::SequenceHandle fillCor;
};
