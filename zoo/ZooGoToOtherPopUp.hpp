#pragma once
// The travel popup of the boat: the six zoos of the area with a check on each built one, how many
// are built, and a go button that works once all are (a locked button shows until then).
//
// Set up with the scene; opened through ZooUIManager::ZooGoToOtherShow.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Sprite;
class Text;
}  // namespace platform

class ZooGoToOtherPopUp : public platform::Behaviour {
public:
    // ---- Set up with the scene ----
    platform::ObjectRef<platform::GameObject> backGround;  // root; the popup is open while active
    int thisSceneIndex = 0;
    int nextSceneIndex = 1;
    // Six slots in zoo order; each: background picture, animal picture, check mark (children
    // 0..2, the mark drawn last, over the photo's corner).
    std::vector<platform::ObjectRef<platform::GameObject>> aniamlsParent;
    std::shared_ptr<platform::Sprite> greenBg;   // slot background of a built zoo
    std::shared_ptr<platform::Sprite> grayBg;    // of an unbuilt one
    std::vector<std::shared_ptr<platform::Sprite>> greenAnimalLst;  // per slot
    std::vector<std::shared_ptr<platform::Sprite>> grayAnimalLst;
    // The tint of a grey animal picture: washed out, an animal whose park is still to build.
    glm::vec4 grayAnimalTint{0.62f, 0.66f, 0.72f, 1.0f};
    platform::ObjectRef<platform::Text> headText;
    platform::ObjectRef<platform::Text> collectText;  // "<built>/<total>"
    // 0: the go button (first child its highlight; carries ButtonScaleAni); 1: the locked button.
    std::vector<platform::ObjectRef<platform::GameObject>> btnGroup;

    // ---- Run-time ----
    std::vector<bool> isBuiltLst;  // six
    bool isCanGo = false;          // all built
    bool isBtnClick = false;       // the go button was used (it works once)

    // Refreshes and opens; the driver's IsUping is set.
    void Show();
    // Hides; the driver's IsUping clears at once.
    void Close();
    // The refresh of Show without opening: slots, count, message and buttons.
    void init();
    // Once all six are built, and once only: closes, stores the first departure from this area
    // (FirstOutLst) and, behind the cover, loads the next area at its first zoo.
    void OnNextSceneClick();
    // Click sound and Close.
    void OnBackBtnClick();
    bool IsOpen() const;
    // 6 * nextSceneIndex.
    int calNextZooIndex() const;
};
