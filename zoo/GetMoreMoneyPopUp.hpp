#pragma once
// The popup of a build or upgrade the balance does not pay: 100 coins for a watched video (when
// one is ready), or off to play levels for coins. Refuses its buttons while the video's coins fly.
//
// Set up with the scene; opened through ZooUIManager::GetMoreMoneyShow over the upgrade page.
#include <glm/vec2.hpp>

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
    platform::ObjectRef<platform::GameObject> playBtn;     // at PlayBelowVideo under the video button, else PlayAlone

    // The video position asked for readiness, the coins a watched video brings, and the play
    // button's places: the reference layout's (0, -233) and (0, -133) on its 720-unit-wide
    // canvas, scaled to ours (1.5).
    static constexpr const char* VideoReadyPosition = "moreMondey";
    static constexpr int VideoCoins = 100;
    static constexpr glm::vec2 PlayBelowVideo{0.0f, -350.0f};
    static constexpr glm::vec2 PlayAlone{0.0f, -200.0f};

    bool isFlyCoin = false;                 // the video's coins are flying: buttons refused
    platform::ObjectRef<ZooUpPage> currentZooUp;  // the upgrade page that opened it

    // Opens for `zooUpPage` (the video button shows when a "moreMondey" video is ready).
    void Show(ZooUpPage* zooUpPage);
    // Hides (the upgrade page stays open, IsUping stays set).
    void Close();
    // A watched video flies 100 coins to the counter; once they are in, the upgrade page redraws
    // its zoo button and the popup closes when the balance pays, else opens again (asking anew
    // for a video). A video closed early changes nothing.
    void OnVideoButtonClick();
    // Click sound and Close.
    void OnBackButtonClick();
    bool IsOpen() const;
    // 0.3 s later hides and clears IsUping; covers the screen and loads the game scene.
    void OnPlayGameButtonClick();

private:
    void payVideoCoins();
};
