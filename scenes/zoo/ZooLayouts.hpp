#pragma once
// The builders of the zoo scene's parts, each putting one component with its objects into the
// area being assembled; ZooScene.cpp calls them in order. The layouts are on the 1080 x 1920
// canvas with the tall-screen rule; the park is laid out on the camera line.
class Chuan;
class CollectPage;
class FlyStarAnimation;
class GetMoreMoneyPopUp;
class Guaji;
class StarAddController;
class Zoo;
class ZooGoToOtherPopUp;
class ZooManager;
class ZooNeedAnimalPopUp;
class ZooNeedLevelPopUp;
class ZooUIManager;
class ZooUpPage;

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace scenes {

// What the zoo scene's builders share while one area is assembled.
struct ZooBuild {
    int area = 0;                                   // zoo area s (zoos 6s .. 6s+5)
    ZooManager* manager = nullptr;
    ZooUIManager* ui = nullptr;
    platform::GameObject* world = nullptr;          // the area's root (island and enclosures)
    platform::GameObject* mainGo = nullptr;         // the enclosures' parent
    platform::Camera* zooCamera = nullptr;
    platform::GameObject* followCanvas = nullptr;   // screen-space canvas of elements that follow world points (under the pages)
    platform::GameObject* pagesCanvas = nullptr;    // the pages (collection, upgrade)
    platform::GameObject* popupCanvas = nullptr;    // the popups, above the pages
    FlyStarAnimation* flyStar = nullptr;            // set once the upgrade page's builder made it
};

// The enclosure of `zooIndex` under `parent` (its model per level, animal slots and paths, sign,
// markers, idle display), or null when the area has no such zoo. Its object stands at the
// parent's origin; the caller places it. Levels are read later, by the driver's start-up.
Zoo* BuildEnclosure(ZooBuild& build, int zooIndex, platform::GameObject* parent);
// The three effects (hidden, under build.world) and the tap hand, set on build.manager. Call it
// after the enclosures: the hand points at the build marker of the first enclosure of mainGo.
void BuildZooEffects(ZooBuild& build);
// The idle display of `zoo`, following the world point `anchor`.
Guaji* BuildGuaji(ZooBuild& build, Zoo& zoo, platform::GameObject* anchor);
// The upgrade page with its star flight (sets build.flyStar).
ZooUpPage* BuildZooUpPage(ZooBuild& build);
// The star counter under `parent`.
StarAddController* BuildStarCounter(ZooBuild& build, platform::GameObject* parent);
// The area's boat under `parent`, with its counter sign.
Chuan* BuildBoat(ZooBuild& build, platform::GameObject* parent);
// The zoo's popups on build.popupCanvas, closed.
ZooGoToOtherPopUp* BuildZooGoToOtherPopUp(ZooBuild& build);
ZooNeedAnimalPopUp* BuildZooNeedAnimalPopUp(ZooBuild& build);
ZooNeedLevelPopUp* BuildZooNeedLevelPopUp(ZooBuild& build);
GetMoreMoneyPopUp* BuildGetMoreMoneyPopUp(ZooBuild& build);
// The collection page on build.pagesCanvas.
CollectPage* BuildCollectPage(ZooBuild& build);

}  // namespace scenes
