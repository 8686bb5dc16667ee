#pragma once
// The driver of a zoo area scene: it numbers the area's enclosures, runs the scene's start-up,
// turns the pointer into camera drags, inertial glides and taps (on enclosures, idle displays
// and the boat), moves and zooms the camera onto an enclosure while the upgrade page works on it
// and back when the page closes, chooses the popup a tap on a locked enclosure opens, and plays
// the shared level-up effects.
//
// The zoo camera always stands on one line through the park: local position (c, c/2, -c), c in
// [-1, 42]; dragging and gliding only choose c. A drag moves c by the pointer's horizontal pixels
// times orthographic size / -960 (dragging right takes the camera towards -1, so the park follows
// the finger); movement too small to count (3 pixels squared) is kept and added to the next
// frames' until it counts, so slow fingers and high frame rates drag alike. A glide decays by
// e^(-2 dt) every frame, dt being that frame's own game time, and ends below 0.001 units a frame
// or at an end of the line.
//
// One per zoo scene, set up with the scene. The first live one claims Instance(); it reads null
// once that driver's object is freed. Times are game seconds unless said otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

class Chuan;
class Zoo;

namespace platform {
class Camera;
class GameObject;
class Sprite;
}  // namespace platform

class ZooManager : public platform::Behaviour {
public:
    // The live driver of the zoo scene, or null.
    static ZooManager* Instance();

    // The camera's place on the line for c = x clamped to [-1, 42]: (c, c/2, -c).
    static glm::vec3 calculZooCameraPos(float x);
    // The camera's place that frames the local point `mvPos`: c = -mvPos.z * sqrt2 * 0.5.
    static glm::vec3 posZooToCamera(glm::vec3 mvPos);
    // The glide's decay over a frame of `dt` seconds: e^(-2 dt), computed afresh every frame.
    static float GlideFactor(float dt);

    static constexpr float sqrt2 = 1.4142135f;

    // ---- Set up with the scene ----
    int ZooIndexBegin = 0;                                // zoo index of the area's first enclosure (6s)
    platform::ObjectRef<platform::GameObject> mainGo;     // its children carrying a Zoo are the zoos
    platform::ObjectRef<platform::GameObject> zooLevelUpEff;    // plays once each time it is activated
    platform::ObjectRef<platform::GameObject> animalLevelUpEff;
    platform::ObjectRef<platform::GameObject> paiziEff;
    platform::ObjectRef<platform::GameObject> xiaoShou;   // the tap hand of the first visit
    platform::ObjectRef<platform::Camera> zooCamera;      // orthographic; its object carries ZooCameraAutoFix
    // The animal shown on the upgrade page, one per enclosure in zoo order.
    std::vector<std::shared_ptr<platform::Sprite>> zooUpAnimalSpriteLst;
    platform::ObjectRef<Chuan> chuan;                     // the area's boat

    // ---- Run-time state ----
    std::vector<platform::ObjectRef<Zoo>> ZooLst;         // position p holds zoo ZooIndexBegin + p
    platform::ObjectRef<Zoo> CurrentZoo;                  // looked at / worked on by the upgrade page
    platform::ObjectRef<platform::Camera> arCamera;       // the overlay camera, first child of zooCamera
    bool IsUping = false;          // upgrade page or a zoo popup open: no drags, glides, taps, collections
    bool IsFirstIn = false;        // the first zoo visit, before the first enclosure is built
    bool IsGuajiFlying = false;    // idle coins are flying to the counter
    bool IsZooLoadHiding = true;   // from creation until the loading cover has opened
    glm::vec2 mouseDownPos{0.0f};      // screen pixels of the last press
    glm::vec2 previousPosition{0.0f};  // pointer position the frame before, during a drag (pixels)
    double previousTime = 0.0;         // real time of the last press, seconds since start-up
    glm::vec2 offset{0.0f};            // pointer movement this frame (pixels)
    float speed = 0.0f;                // glide step per frame, world units
    bool dragging = false;
    bool keepMove = false;             // a glide runs
    float weakenNum = 0.0f;            // the glide's decay factor this frame

    // Claims Instance(), subscribes to the zoo-loaded event, wires the store's zoo reset.
    void Awake() override;
    // The scene's start-up: enclosures, boat, pages, first-visit hand, the cover opened.
    void Start() override;
    // The pointer: zooCheckInput.
    void Update() override;
    // Lets go of Instance() and the subscriptions.
    void OnDestroy() override;

    // Start-up steps.
    void InitAllZoo();
    void ShowAllZoo();
    void InitCameraPos();

    // The enclosure of `zooIndex`, clamped to the area's first and last; builds ZooLst when needed.
    Zoo* GetZooByIndex(int zooIndex);
    // CurrentZoo, else the enclosure of CurrentZooIndex (which becomes CurrentZoo).
    Zoo* GetCurrentZoo();
    // The number of enclosures in this area.
    int GetMaxZooCount();
    // The first unlocked enclosure not beyond CurrentZooIndex and below its top level, else the first.
    Zoo* GetEarlyZoo();
    // The upgrade page's animal picture for `zooIndex`, or null outside the area.
    std::shared_ptr<platform::Sprite> GetZooUpAnimalByZooIndex(int zooIndex) const;
    // The enclosure of `zooIndex`, when in this area, re-reads its levels and redraws.
    void ReSetZoo(int zooIndex);
    void RefreshAllUpGrade();     // every enclosure's upgrade marker
    void RefreshAllFlyButton();   // every enclosure's upgrade marker and idle display
    void FreshChuanCollect();     // the boat's built-zoo counter
    void HideAllZoo();            // the three effects and every enclosure hidden
    // This area's zoo-pick queries over the enclosures collected and not beyond CurrentZooIndex.
    bool IsZooLstCanCollect();
    bool IsZooLstCanBuy();
    bool IsZooLstCanVideo();

    // Camera and input (every frame through Update).
    void zooCheckInput();
    void zooCameraMove();
    void zooCameraMoveUp();
    // Moves and zooms the camera onto CurrentZoo and opens the upgrade page.
    void ZooApproach();
    // Brings the camera back from the enclosure and shows the collection page.
    void ReturnZooCamera();
    // Moves the camera to an enclosure where stars can be earned (may load an earlier area).
    void ZooMoveNotApproach();
    // Taps on an enclosure / an idle display / the boat; true when something took the tap.
    bool checkUp();
    bool checkGuaJi(bool clickUp);
    bool checkChuan();
    // Whether the pointer is over an interface button (then the park takes no input).
    bool ifPointOnSomeBtn();

    // The popups a tap on a locked enclosure opens.
    void ZooNeedAnimal();
    void ZooNeedLevel();

    // The shared effects at an enclosure (`thisZooTrans`), positions local to it.
    void PlayZooLevelUpEff(platform::GameObject* thisZooTrans, int zoolevel);
    void PlayAnimalLevelUpEff(platform::GameObject* thisZooTrans, glm::vec3 animalPos);
    void PlayPaiziEff(platform::GameObject* thisZooTrans, glm::vec3 paiziPos);
    void ShowTapHand();
    void HideTapHand();

private:
    // The zoo camera's normal orthographic size (ZooCameraAutoFix), or its size without one.
    float autoOrthographicSize() const;
    void onZooSceneLoaded(int zooIndex, bool fromWin);
    // Shared by the approach and the move: the zoo camera to frame `zoo` over `duration`.
    void moveCameraTo(Zoo* zoo, float duration);
    void completeCameraTweens();

    bool zooLstMade_ = false;
    // Drag movement not yet counted, and the frames it gathered over.
    glm::vec2 dragPending_{0.0f};
    int dragPendingFrames_ = 0;
    uint64_t zooLoadedToken_ = 0;
    bool claimedInstance_ = false;
};
