#pragma once
// The travel popup of the boat: the six zoos of the area with a check on each built one, how many
// are built, and a go button that works once all are (a locked button shows until then).
//
// Set up with the scene; opened through ZooUIManager::ZooGoToOtherShow.
#include <memory>
#include <vector>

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
    // Six slots in zoo order; each: background picture, check mark, animal picture (children 0..2).
    std::vector<platform::ObjectRef<platform::GameObject>> aniamlsParent;
    std::shared_ptr<platform::Sprite> greenBg;   // slot background of a built zoo
    std::shared_ptr<platform::Sprite> grayBg;    // of an unbuilt one
    std::vector<std::shared_ptr<platform::Sprite>> greenAnimalLst;  // per slot
    std::vector<std::shared_ptr<platform::Sprite>> grayAnimalLst;
    platform::ObjectRef<platform::Text> headText;
    platform::ObjectRef<platform::Text> collectText;  // "<built>/<total>"
    // 0: the go button (first child its highlight; carries ButtonScaleAni); 1: the locked button.
    std::vector<platform::ObjectRef<platform::GameObject>> btnGroup;

    // ---- Run-time ----
    std::vector<bool> isBuiltLst;  // six
    bool isCanGo = false;          // all built
    bool isBtnClick = false;       // the go button was used (it works once)

    // Refreshes and opens.
    void Show();
    void Close();
    // The refresh of Show without opening.
    void init();
    void OnNextSceneClick();
    void OnBackBtnClick();
    // 6 * nextSceneIndex.
    int calNextZooIndex() const;
};
