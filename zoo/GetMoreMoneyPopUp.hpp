#pragma once
// The popup of a build or upgrade the balance does not pay: 100 coins for a watched video (when
// one is ready), or off to play levels for coins. Refuses its buttons while the video's coins fly.
//
// Set up with the scene; opened through ZooUIManager::GetMoreMoneyShow over the upgrade page.
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

class ZooUpPage;

namespace platform {
class GameObject;
}  // namespace platform

class GetMoreMoneyPopUp : public platform::Behaviour {
public:
    platform::ObjectRef<platform::GameObject> background;  // root; open while active
    platform::ObjectRef<platform::GameObject> videoBtn;
    platform::ObjectRef<platform::GameObject> playBtn;     // at (0, -233) under the video button, else (0, -133)

    bool isFlyCoin = false;                 // the video's coins are flying: buttons refused
    platform::ObjectRef<ZooUpPage> currentZooUp;  // the upgrade page that opened it

    // Opens for `zooUpPage` (the video button shows when a "moreMondey" video is ready).
    void Show(ZooUpPage* zooUpPage);
    // Hides (the upgrade page stays open, IsUping stays set).
    void Close();
    void OnVideoButtonClick();
    void OnBackButtonClick();
    // 0.3 s later hides and clears IsUping; covers the screen and loads the game scene.
    void OnPlayGameButtonClick();
};
