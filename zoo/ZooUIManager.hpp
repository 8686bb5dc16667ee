#pragma once
// The zoo scene's page switcher and the single door to its popups, its loading cover and the coin
// flights. Exactly one of the two pages is current; a change waits for the current page to hide
// and is dropped while it animates, as in the game scene. It owns none of what it forwards to:
// the scene sets them; one not set makes its operation do nothing.
//
// One per zoo scene; the first live one claims Instance(), which reads null once its object is
// freed.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"
#include "zoo/ZooPages.hpp"

class FlyCoinManager;
class GetMoreMoneyPopUp;
class ZooGoToOtherPopUp;
class ZooLoading;
class ZooNeedAnimalPopUp;
class ZooNeedLevelPopUp;
class ZooUpPage;

class ZooUIManager : public platform::Behaviour {
public:
    // The live zoo page switcher, or null.
    static ZooUIManager* Instance();

    // ---- Set up with the scene ----
    std::vector<platform::ObjectRef<AbstractMenuPage>> zopages;  // entry i for ZooPages value i
    platform::ObjectRef<FlyCoinManager> flyCoinManager;
    platform::ObjectRef<ZooNeedLevelPopUp> zooNeedLevelPopUp;
    platform::ObjectRef<ZooNeedAnimalPopUp> zooNeedAnimalPopUp;
    platform::ObjectRef<GetMoreMoneyPopUp> getMoreMoneyPopUp;
    platform::ObjectRef<ZooLoading> zooLoading;
    platform::ObjectRef<ZooGoToOtherPopUp> zooGoToOtherPopUp;

    // ---- State ----
    platform::ObjectRef<AbstractMenuPage> currentPage;    // none before the first change
    ZooPages currentPageIndex = ZooPages::CollectPage;
    ZooPages lastPageIndex = ZooPages::CollectPage;
    std::string openPosition = "unknow";

    // Claims Instance().
    void Awake() override;
    void OnDestroy() override;

    // Makes `_page` current once the current page has hidden; dropped while it animates. Raises
    // the page-change event.
    void ChangePage(ZooPages _page, const std::string& openPosition);
    void ZooNeedAnimalShow();
    void ZooNeedLevelShow();
    void GetMoreMoneyShow(ZooUpPage* zooUpPage);
    void ZooGoToOtherShow();
    // The idle flight of `coinNum` coins from the world point `startPos`; `callback` once credited.
    void FlyGuajiCoin(int coinNum, glm::vec3 startPos, std::function<void()> callback);
    // The reward flight of `coinNum` coins; `callback` once credited.
    void FlyCoin(int coinNum, std::function<void()> callback);
    // The cover shut / opened; `callback` runs once the screen is covered / uncovered (at once
    // without a cover).
    void ZooLoadingShow(std::function<void()> callback);
    void ZooLoadingHide(std::function<void()> callback);
    // The back key, made the back action's game step when the switcher wakes: the topmost open
    // popup closes as its back button would; else the upgrade page's back button rule runs (it
    // refuses during an upgrade and before the first build); else the collection page's back
    // button. True when the zoo took the key; false on the first visit's collection page, whose
    // back is refused, so the back action asks whether to quit.
    bool OnBackKey();
};
