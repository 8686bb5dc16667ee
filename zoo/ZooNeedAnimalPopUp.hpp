#pragma once
// The popup of a tap on an enclosure whose animal has not been rescued yet: it says so and offers
// to go and play levels to rescue it.
//
// Set up with the scene; opened through ZooUIManager::ZooNeedAnimalShow.
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class ZooNeedAnimalPopUp : public platform::Behaviour {
public:
    platform::ObjectRef<platform::GameObject> background;  // root; open while active
    platform::ObjectRef<platform::Text> needLevelText;     // the message
    platform::ObjectRef<platform::Text> btnText;           // the play button's label

    // Texts ("animal not rescued", "rescue"), then opens.
    void Show();
    // Hides; 0.3 s later the driver's IsUping clears.
    void Close();
    // Click sound and Close.
    void OnBackButtonClick();
    bool IsOpen() const;
    // Closes, covers the screen and loads the game scene.
    void OnPlayGameButtonClick();
};
