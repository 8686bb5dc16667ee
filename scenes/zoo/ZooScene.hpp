#pragma once
// The zoo area scenes "Scene0" and "Scene1", built in code: the orthographic zoo camera on the
// camera line with its overlay camera, the area's island with its six enclosures and the boat, the
// effects and tap hand, the canvases of the following elements, the pages and the popups, the
// zoo's page switcher, the coin and star flights with their counters, and the loading cover.
#include <vector>

class Chuan;
class CollectPage;
class FlyStarAnimation;
class StarAddController;
class Zoo;
class ZooManager;
class ZooUIManager;
class ZooUpPage;

namespace platform {
class Camera;
}  // namespace platform

namespace scenes {

// What BuildZooScene made, for the bot and for tests (all live as long as the scene).
struct ZooSceneParts {
    ZooManager* manager = nullptr;
    ZooUIManager* ui = nullptr;
    platform::Camera* zooCamera = nullptr;
    CollectPage* collectPage = nullptr;
    ZooUpPage* upPage = nullptr;
    FlyStarAnimation* flyStar = nullptr;
    StarAddController* starCounter = nullptr;
    Chuan* boat = nullptr;
    std::vector<Zoo*> zoos;  // in zoo order
};

// Builds zoo area `area` (zoos 6 area .. 6 area + 5) into the active scene.
ZooSceneParts BuildZooScene(int area);

// Registers BuildZooScene under "Scene0" and "Scene1".
void RegisterZooScenes();

}  // namespace scenes
