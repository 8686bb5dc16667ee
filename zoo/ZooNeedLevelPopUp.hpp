#pragma once
// The popup of a tap on an enclosure the star level does not reach yet: the star level needed and
// the zoo's animal, with a button that moves the camera to a zoo where stars can be earned.
//
// Set up with the scene; opened through ZooUIManager::ZooNeedLevelShow.
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class ZooNeedLevelPopUp : public platform::Behaviour {
public:
    platform::ObjectRef<platform::GameObject> background;    // root; open while active
    platform::ObjectRef<platform::Text> currentStarLevelText; // CurrentZooIndex + 1
    platform::ObjectRef<platform::Image> animalImage;         // the current zoo's animal

    // Star level and animal, then opens.
    void Show();
    // Hides; 0.3 s later the driver's IsUping clears.
    void Close();
    // Click sound and Close.
    void OnBackButtonClick();
    bool IsOpen() const;
    // ZooMoveNotApproach, then closes.
    void OnPlayGameButtonClick();
};
