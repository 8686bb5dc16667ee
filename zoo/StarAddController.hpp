#pragma once
// The star counter of the zoo: a fill bar with the stars against the threshold of the star level
// and the level as the player sees it (star level + 1). It follows the progress record through
// the star events while active.
#include <cstdint>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class StarAddController : public platform::Behaviour {
public:
    // ---- Set up with the scene ----
    platform::ObjectRef<platform::Image> up;                   // the bar's fill
    platform::ObjectRef<platform::Text> currentStarText;       // "<stars>/<threshold>"
    platform::ObjectRef<platform::Text> currentStarLevelText;  // star level + 1
    platform::ObjectRef<platform::GameObject> starIcon;        // the bar's star: where flying stars land

    // ---- Shown values ----
    int currentStarLevel = 0;
    int currentStar = 0;
    int maxStar = 1;  // StarExperencetLst[currentStarLevel]

    // Init, and subscribes to onStarChange / onStarLevelChange.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Reads CurrentStar and CurrentStarLevel and repaints.
    void Init();
    // The event handlers: the stars now / the star level now.
    void starChange(int to);
    void starLevelChange(int to);

private:
    void unsubscribe();
    uint64_t starToken_ = 0;
    uint64_t levelToken_ = 0;
};
