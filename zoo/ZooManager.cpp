/*
 * Runs a zoo area scene from load to teardown. Awake claims the shared pointer and hooks the
 * scene-loaded event, that event picks CurrentZoo, and Start then numbers and shows the enclosures
 * and places the camera, keeping a CurrentZoo already picked. From then on Update feeds the
 * pointer to zooCheckInput, which drags, glides or, on a tap, casts rays that can lead to a popup
 * or to ZooApproach. CurrentZoo carries the tapped enclosure to those methods, and IsUping holds
 * drags, glides and taps back while a page or popup is open.
 */
#include "zoo/ZooManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/GameModel.hpp"
#include "level/ShotRules.hpp"
#include "platform/frame/Input.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/frame/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/KLOVADManager.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooCameraAutoFix.hpp"
#include "zoo/ZooUIManager.hpp"

namespace {

// A function-local static exists from the first call on, so the reset hook and the methods can use
// it whatever order the program's globals are initialised in. The pointer owns nothing.
ZooManager*& liveZooManager() {
    static ZooManager* instance = nullptr;
    return instance;
}

// The engine's reset frees the zoo driver's object, and its OnDestroy lets go; this covers a
// reset that finds the object already gone.
[[maybe_unused]] const bool resetRegisteredZooManager =
    platform::ProcessRecords::RegisterReset("zoo driver", [] { liveZooManager() = nullptr; });

}  // namespace

ZooManager* ZooManager::Instance() { return liveZooManager(); }

// The camera line and the glide are plain functions of their inputs: tests call them without a
// scene.
glm::vec3 ZooManager::calculZooCameraPos(float x) {
    // Clamping c before the vector is built keeps the result on the line at both ends: x = 50
    // gives (42, 21, -42) and x = -3 gives (-1, -0.5, 1).
    const float c = std::min(std::max(x, -1.0f), 42.0f);
    return {c, 0.5f * c, -c};
}

// The point's x and y are ignored. z = -20 gives c = 14.14 and so (14.14, 7.07, -14.14); z = 5
// gives c = -3.54, which the clamp turns into -1.
glm::vec3 ZooManager::posZooToCamera(glm::vec3 mvPos) { return calculZooCameraPos(-mvPos.z * sqrt2 * 0.5f); }

// The factors multiply up to the same decay however a second is cut into frames: 60 steps of about
// 0.967 leave e^-2, about 0.135. A dt of 0 gives 1 and leaves the speed as it was.
float ZooManager::GlideFactor(float dt) { return std::exp(-2.0f * dt); }

void ZooManager::Awake() {
    IsZooLoadHiding = true;
    if (liveZooManager()) return;  // the first live one claims Instance()
    liveZooManager() = this;
    // Remembered so that OnDestroy of a second driver, which has returned above, leaves the first
    // one's subscription and handler in place.
    claimedInstance_ = true;
    // Raised once the scene is built and before it starts: the enclosure to show comes first.
    if (QVSceneManager* switcher = QVSceneManager::Instance()) {
        // The callback keeps an ObjectRef instead of a bare this, so an event raised after the
        // driver is gone finds null and does nothing.
        platform::ObjectRef<ZooManager> self(this);
        zooLoadedToken_ = switcher->onZooSceneLoaded.Subscribe([self](int zooIndex, bool fromWin) {
            if (ZooManager* manager = self.get()) manager->onZooSceneLoaded(zooIndex, fromWin);
        });
    }
    // A build moves the zoo chain on; the new current enclosure redraws as its build marker.
    ApplicationModel::SetReSetZooHandler([](int zooIndex) {
        if (ZooManager* manager = Instance()) manager->ReSetZoo(zooIndex);
    });
}

void ZooManager::OnDestroy() {
    if (!claimedInstance_) return;
    if (QVSceneManager* switcher = QVSceneManager::Instance(); switcher && zooLoadedToken_)
        switcher->onZooSceneLoaded.Unsubscribe(zooLoadedToken_);
    zooLoadedToken_ = 0;
    ApplicationModel::SetReSetZooHandler({});
    // Cleared only while it still names this driver, so a claim made by another one after an
    // engine reset survives.
    if (liveZooManager() == this) liveZooManager() = nullptr;
}

void ZooManager::onZooSceneLoaded(int zooIndex, bool fromWin) {
    // Set before InitCameraPos, which frames CurrentZoo when there is one. As this runs ahead of
    // Start, GetZooByIndex may have to build ZooLst here; InitAllZoo in Start then builds it again
    // from the same parent.
    CurrentZoo = GetZooByIndex(zooIndex);
    InitCameraPos();
    if (fromWin)
        if (Zoo* zoo = CurrentZoo.get()) zoo->PaiziShow();
}

void ZooManager::Start() {
    IsGuajiFlying = false;
    platform::ObjectRef<ZooManager> self(this);
    // With an interface the flag waits for the callback; without one no callback would come, so
    // the flag is cleared at once.
    if (ZooUIManager* ui = ZooUIManager::Instance())
        ui->ZooLoadingHide([self] {
            if (ZooManager* manager = self.get()) manager->IsZooLoadHiding = false;
        });
    else
        IsZooLoadHiding = false;
    weakenNum = GlideFactor(platform::Time::deltaTime());
    // The level's ball model lives on from the game scene; the park is shown without it.
    if (GameModel* model = GameModel::Instance()) model->gameObject()->SetActive(false);
    InitAllZoo();
    if (Chuan* boat = chuan.get()) boat->Init();
    ShowAllZoo();
    if (ZooUIManager* ui = ZooUIManager::Instance()) ui->ChangePage(ZooPages::CollectPage, "unknow");
    if (platform::Camera* camera = zooCamera.get()) {
        // The overlay is looked for on the first child alone. A first child without a Camera
        // leaves arCamera null, so the child order in the scene matters.
        platform::Transform* first = camera->transform()->GetChild(0);
        arCamera = first ? first->GetGameObject()->GetComponent<platform::Camera>() : nullptr;
        // The overlay draws what stands over the park at the park's own scale.
        if (platform::Camera* overlay = arCamera.get()) overlay->orthographicSize = camera->orthographicSize;
    }
    InitCameraPos();
}

void ZooManager::Update() { zooCheckInput(); }

// ---- Enclosures ---------------------------------------------------------------------------------

void ZooManager::InitAllZoo() {
    ZooLst.clear();
    // Set even when mainGo is missing, so the getters accept an empty list as the answer instead
    // of building again on every call.
    zooLstMade_ = true;
    platform::GameObject* parent = mainGo.get();
    if (!parent) return;
    if (!parent->ActiveSelf()) parent->SetActive(true);
    platform::Transform* holder = parent->transform();
    for (int i = 0; i < holder->ChildCount(); ++i) {
        Zoo* zoo = holder->GetChild(i)->GetGameObject()->GetComponent<Zoo>();
        if (!zoo) continue;
        // The size before the append is the next position, so children without a Zoo leave no gap
        // in the numbering: with ZooIndexBegin 6 and the children zoo, prop, zoo, the zoos get 6
        // and 7.
        zoo->InitZoo(ZooIndexBegin + int(ZooLst.size()));
        ZooLst.emplace_back(zoo);
    }
}

void ZooManager::ShowAllZoo() {
    if (!zooLstMade_) InitAllZoo();
    // playEffectAt leaves an effect parented to the enclosure it last played on. Switching the
    // effects off before the enclosures are activated keeps them from playing again along with
    // their parent.
    for (const auto& effect : {zooLevelUpEff, animalLevelUpEff, paiziEff})
        if (platform::GameObject* object = effect.get()) object->SetActive(false);
    for (const auto& ref : ZooLst) {
        Zoo* zoo = ref.get();
        if (!zoo) continue;
        zoo->gameObject()->SetActive(true);
        zoo->RefreshUpGrade();
        zoo->guajiInit();
        zoo->AnimalsMoveing();
    }
    Zoo* first = ZooLst.empty() ? nullptr : ZooLst.front().get();
    // The first visit is held until the first build, so only while there is a build to make (a
    // zoo table without levels leaves nothing to build, and the way out must stay open).
    if (ApplicationModel::CurrentZooIndex == 0 && first && first->ZooLevel() == 0 &&
        ApplicationModel::GetMaxLevel(first->ZooIndex(), 0) > 0) {
        ShowTapHand();
        IsFirstIn = true;
    } else {
        HideTapHand();
        IsFirstIn = false;
    }
}

void ZooManager::InitCameraPos() {
    platform::Camera* camera = zooCamera.get();
    // An enclosure chosen by the loaded event wins; otherwise GetCurrentZoo picks the one of
    // CurrentZooIndex and stores it.
    Zoo* zoo = CurrentZoo ? CurrentZoo.get() : GetCurrentZoo();
    if (!camera || !zoo) return;
    // Only the enclosure's own place: the enclosures' parent stands at the line's origin.
    camera->transform()->localPosition = posZooToCamera(zoo->transform()->localPosition);
}

Zoo* ZooManager::GetZooByIndex(int zooIndex) {
    if (!zooLstMade_) InitAllZoo();
    if (ZooLst.empty()) return nullptr;
    const int p = zooIndex - ZooIndexBegin;
    // With ZooIndexBegin 6 and six enclosures, index 4 gives p = -2 and the first one, 8 gives p =
    // 2 and the third, and 20 gives p = 14 and the last.
    if (p <= 0) return ZooLst.front().get();
    if (p < int(ZooLst.size())) return ZooLst[size_t(p)].get();
    return ZooLst.back().get();
}

Zoo* ZooManager::GetCurrentZoo() {
    if (!CurrentZoo) CurrentZoo = GetZooByIndex(ApplicationModel::CurrentZooIndex);
    return CurrentZoo.get();
}

int ZooManager::GetMaxZooCount() {
    if (!zooLstMade_) InitAllZoo();
    return int(ZooLst.size());
}

Zoo* ZooManager::GetEarlyZoo() {
    if (!zooLstMade_) InitAllZoo();
    for (const auto& ref : ZooLst) {
        Zoo* zoo = ref.get();
        if (!zoo) continue;
        const int index = zoo->ZooIndex();
        // The animal test is strict and the chain test is not: with both indices at 3, enclosures
        // 0 to 2 can qualify while 3 still waits for its animal. At CurrentAnimalIndex 4,
        // enclosure 3 can qualify too.
        if (index < ApplicationModel::CurrentAnimalIndex && index <= ApplicationModel::CurrentZooIndex &&
            zoo->ZooLevel() < ApplicationModel::GetMaxLevel(index, 0))
            return zoo;
    }
    return ZooLst.empty() ? nullptr : ZooLst.front().get();
}

std::shared_ptr<platform::Sprite> ZooManager::GetZooUpAnimalByZooIndex(int zooIndex) const {
    const int p = zooIndex - ZooIndexBegin;
    // No clamping here, unlike GetZooByIndex: an index outside the area gives no picture instead
    // of a neighbour's.
    if (p < 0 || p >= int(zooUpAnimalSpriteLst.size())) return nullptr;
    return zooUpAnimalSpriteLst[size_t(p)];
}

void ZooManager::ReSetZoo(int zooIndex) {
    const int p = zooIndex - ZooIndexBegin;
    // GetMaxZooCount also builds ZooLst when needed, so p is a valid position below. An enclosure
    // of another area is skipped.
    if (p < 0 || p >= GetMaxZooCount()) return;
    if (Zoo* zoo = ZooLst[size_t(p)].get()) {
        zoo->GetZooStatus();
        zoo->freshZooSprite();
    }
}

void ZooManager::RefreshAllUpGrade() {
    // Walks the list as it stands; before InitAllZoo has filled it there is nothing to refresh.
    for (const auto& ref : ZooLst)
        if (Zoo* zoo = ref.get()) zoo->RefreshUpGrade();
}

void ZooManager::RefreshAllFlyButton() {
    for (const auto& ref : ZooLst)
        if (Zoo* zoo = ref.get()) {
            zoo->RefreshUpGrade();
            zoo->guajiInit();
        }
}

void ZooManager::FreshChuanCollect() {
    if (Chuan* boat = chuan.get()) boat->FreshCollect();
}

void ZooManager::HideAllZoo() {
    // The effects are hidden by themselves because one that has not played yet need not sit under
    // an enclosure.
    for (const auto& effect : {zooLevelUpEff, animalLevelUpEff, paiziEff})
        if (platform::GameObject* object = effect.get()) object->SetActive(false);
    for (const auto& ref : ZooLst)
        if (Zoo* zoo = ref.get()) zoo->gameObject()->SetActive(false);
}

namespace {

// The enclosures the area's zoo-pick queries look at: their animal collected, not beyond the
// zoo chain.
bool zooPickable(const Zoo& zoo) {
    return zoo.ZooIndex() < ApplicationModel::CurrentAnimalIndex && zoo.ZooIndex() <= ApplicationModel::CurrentZooIndex;
}

}  // namespace

bool ZooManager::IsZooLstCanCollect() {
    for (const auto& ref : ZooLst)
        if (Zoo* zoo = ref.get(); zoo && zooPickable(*zoo) && zoo->IsCoinCanCollect()) return true;
    return false;
}

bool ZooManager::IsZooLstCanBuy() {
    for (const auto& ref : ZooLst)
        if (Zoo* zoo = ref.get(); zoo && zooPickable(*zoo) && zoo->IsCoinCanBuy()) return true;
    return false;
}

bool ZooManager::IsZooLstCanVideo() {
    for (const auto& ref : ZooLst) {
        Zoo* zoo = ref.get();
        if (!zoo || !zooPickable(*zoo)) continue;
        // Animal level 1 counts at once, without asking for an ad. Other levels count only below
        // the top level and with a rewarded ad ready.
        if (zoo->AnimalLevel() == 1) return true;
        if (zoo->AnimalLevel() < ApplicationModel::GetMaxLevel(zoo->ZooIndex(), 1) &&
            KLOVADManager::Instance().IsRewardReady("mute", "default"))
            return true;
    }
    return false;
}

// ---- Camera and input ---------------------------------------------------------------------------

void ZooManager::zooCheckInput() {
    const glm::vec2 pointer = platform::Input::mousePosition();
    const bool pressed = platform::Input::GetMouseButtonDown(0);
    if (pressed) {
        keepMove = false;
        // Both positions start at the pointer, so offset is zero on the press frame and a finger
        // landing far from the last touch does not count as a drag.
        mouseDownPos = previousPosition = pointer;
        previousTime = platform::Time::realtimeSinceStartup();
        dragging = true;
        dragPending_ = glm::vec2(0.0f);
        dragPendingFrames_ = 0;
        checkGuaJi(false);
    }
    if (dragging) {
        offset = pointer - previousPosition;
        // Kept up to date even while IsUping is set, so a page that closes under a held pointer
        // does not hand over its whole movement as one jump.
        previousPosition = pointer;
        if (IsUping) {
            // Nothing moves under an open page or popup, and nothing is saved up for later.
            dragPending_ = glm::vec2(0.0f);
            dragPendingFrames_ = 0;
        } else if (!pressed) {
            dragPending_ += offset;
            ++dragPendingFrames_;
            // At one pixel a frame the first frame gives 1 and is saved; the second gives 2 * 2 =
            // 4, which counts. The camera then takes 2 pixels, and speed is the 2 pixels over 2
            // frames.
            if (glm::dot(dragPending_, dragPending_) > 3.0f) {
                // The camera takes all the movement saved up; the glide a frame's share of it.
                offset = dragPending_;
                // Worked out before zooCameraMove, which rescales offset in place; afterwards the
                // factor would be applied twice.
                if (platform::Camera* camera = zooCamera.get())
                    speed = offset.x * (camera->orthographicSize / -960.0f) / float(dragPendingFrames_);
                zooCameraMove();
                dragPending_ = glm::vec2(0.0f);
                dragPendingFrames_ = 0;
            }
        }
    }
    if (platform::Input::GetMouseButtonUp(0)) {
        const bool wasDragging = dragging;
        dragging = false;
        // Leaves before keepMove is set, so letting go under an open page starts no glide.
        if (IsUping) return;
        if (wasDragging) keepMove = true;
        const double held = platform::Time::realtimeSinceStartup() - previousTime;
        // Not a tap: nothing opens, and the glide waits for the next frame.
        if (!level::IsTap(mouseDownPos, pointer, held) || ifPointOnSomeBtn()) return;
        // Each check casts its own ray and answers to its own collider types: spheres for idle
        // displays, meshes and boxes for enclosures, capsules for the boat. The results are not
        // needed here.
        checkGuaJi(true);
        checkUp();
        checkChuan();
    }
    // A tap gets here in the same frame. If it opened a page or popup, zooCameraMoveUp sees
    // IsUping and drops the speed.
    if (keepMove) zooCameraMoveUp();
}

void ZooManager::zooCameraMove() {
    platform::Camera* camera = zooCamera.get();
    if (!camera) return;
    // Turns offset from pixels into world units. At orthographic size 9.6 the factor is -0.01, so
    // 100 pixels to the right become -1 unit.
    offset = offset * (camera->orthographicSize / -960.0f);
    platform::Transform* transform = camera->transform();
    transform->localPosition = calculZooCameraPos(transform->localPosition.x + offset.x);
}

void ZooManager::zooCameraMoveUp() {
    platform::Camera* camera = zooCamera.get();
    // The glide ends through speed, not keepMove: the flag stays set until the next press, and the
    // frames in between return here.
    if (!camera || std::abs(speed) < 0.001f || IsUping) {
        speed = 0.0f;
        return;
    }
    // This frame's own decay: a hitch or a frame of no time neither kills nor freezes the glide.
    weakenNum = GlideFactor(platform::Time::deltaTime());
    speed *= weakenNum;
    platform::Transform* transform = camera->transform();
    // Kept unclamped for the comparison below: a step to 42.3 is stored as 42, the two differ, and
    // the speed is dropped. Inside the range they are equal.
    const float along = transform->localPosition.x + speed;
    transform->localPosition = calculZooCameraPos(along);
    // At an end of the line the glide is over, however much speed it had left.
    if (along != transform->localPosition.x) speed = 0.0f;
}

float ZooManager::autoOrthographicSize() const {
    platform::Camera* camera = zooCamera.get();
    if (!camera) return 0.0f;
    // The fitted size is preferred because the camera's own size changes during a zoom and would
    // then not be the normal one. A fitted size of 0 or less counts as not set.
    if (auto* fit = camera->gameObject()->GetComponent<ZooCameraAutoFix>(); fit && fit->AutoOrthographicSize > 0.0f)
        return fit->AutoOrthographicSize;
    return camera->orthographicSize;
}

void ZooManager::completeCameraTweens() {
    // Both cameras are finished together so that an old move or zoom does not pull against the one
    // about to start.
    if (platform::Camera* camera = zooCamera.get()) platform::CompleteTweens(camera->gameObject());
    if (platform::Camera* overlay = arCamera.get()) platform::CompleteTweens(overlay->gameObject());
}

void ZooManager::moveCameraTo(Zoo* zoo, float duration) {
    platform::Camera* camera = zooCamera.get();
    if (!camera || !zoo) return;
    // The parent's place is added, so the target also holds for a parent away from the origin.
    glm::vec3 place = zoo->transform()->localPosition;
    if (platform::Transform* parent = zoo->transform()->Parent()) place += parent->localPosition;
    const glm::vec3 target = posZooToCamera(place);
    completeCameraTweens();
    platform::DOLocalMove(camera->transform(), target, duration);
}

void ZooManager::ZooApproach() {
    Zoo* zoo = CurrentZoo.get();
    if (!zoo) return;
    if (zoo->ZooIndex() == ApplicationModel::CurrentZooIndex)
        EventLogManager::Instance().LogZooBuildClick(std::to_string(zoo->ZooIndex()), "build");
    // Set before the tweens start, so that drags and glides do not move the camera while they
    // drive it.
    IsUping = true;
    if (ZooUIManager* ui = ZooUIManager::Instance()) ui->ChangePage(ZooPages::ZooUpPage, "unknow");
    // moveCameraTo completes the tweens running on both cameras, so the two zooms have to be
    // started after it.
    moveCameraTo(zoo, 0.4f);
    // Derived from the normal size and not the current one: a normal size of 14 zooms to 10, even
    // if a zoom was still under way.
    const float zoomed = autoOrthographicSize() / 1.4f;
    platform::DOOrthoSize(zooCamera.get(), zoomed, 0.4f);
    platform::DOOrthoSize(arCamera.get(), zoomed, 0.4f);
}

void ZooManager::ReturnZooCamera() {
    completeCameraTweens();
    const float normal = autoOrthographicSize();
    platform::DOOrthoSize(arCamera.get(), normal, 0.35f);
    if (ZooUIManager* ui = ZooUIManager::Instance()) ui->ChangePage(ZooPages::CollectPage, "unknow");
    platform::Camera* camera = zooCamera.get();
    if (!camera) {
        IsUping = false;
        return;
    }
    // Returns to the line at the x the camera already has; y and z are worked out again from it.
    platform::DOLocalMove(camera->transform(), calculZooCameraPos(camera->transform()->localPosition.x), 0.35f);
    platform::ObjectRef<ZooManager> self(this);
    // IsUping stays set until this zoom ends, so the pointer cannot move the camera on its way
    // back. Without a camera there is no tween to wait for, hence the early clear above.
    platform::DOOrthoSize(camera, normal, 0.35f).OnComplete([self] {
        if (ZooManager* manager = self.get()) manager->IsUping = false;
    });
}

void ZooManager::ZooMoveNotApproach() {
    int lastIndex = ApplicationModel::CurrentZooIndex;
    // Searches from the newest enclosure down for one with its animal, enough star level and
    // levels left to build. If none passes, lastIndex stays at CurrentZooIndex.
    for (int z = ApplicationModel::CurrentZooIndex; z >= 0; --z) {
        if (z < ApplicationModel::CurrentAnimalIndex && z <= ApplicationModel::CurrentStarLevel &&
            ApplicationModel::GetZooLevelByIndex(z)[0] < ApplicationModel::GetMaxLevel(z, 0)) {
            lastIndex = z;
            break;
        }
    }
    // With ZooIndexBegin 6 and enclosures 8, 7 and 6 at their top level, the search can end at 5,
    // which this scene does not hold. The index is captured by value because the callback may run
    // after this method has returned.
    if (lastIndex < ZooIndexBegin) {
        // The zoo lies in an earlier area: over there behind the cover.
        auto travel = [lastIndex] {
            if (QVSceneManager* switcher = QVSceneManager::Instance()) switcher->LoadZooSceneByZooIndex(lastIndex, "home");
        };
        if (ZooUIManager* ui = ZooUIManager::Instance())
            ui->ZooLoadingShow(travel);
        else
            travel();
        return;
    }
    CurrentZoo = GetZooByIndex(lastIndex);
    moveCameraTo(CurrentZoo.get(), 0.4f);
}

bool ZooManager::ifPointOnSomeBtn() {
    for (platform::Graphic* graphic : platform::UIRaycastAll(platform::Input::mousePosition())) {
        platform::GameObject* object = graphic->gameObject();
        // A graphic counts when its own object or one below it carries a Button; other graphics
        // let the tap through to the park.
        if (object->GetComponent<platform::Button>() || object->GetComponentInChildren<platform::Button>()) return true;
    }
    return false;
}

namespace {

// The first collider a ray from `camera` through the pointer enters within the aim distance.
bool zooPointerHit(platform::Camera* camera, platform::RaycastHit& hit) {
    if (!camera) return false;
    const platform::Ray ray = camera->ScreenPointToRay(platform::Input::mousePosition());
    // Just the nearest collider is reported, so whatever stands in front takes the hit and hides
    // what is behind it.
    return platform::Physics::Raycast(ray, hit, level::kAimDistance);
}

template <class T>
T* componentOnHitParent(const platform::RaycastHit& hit) {
    // For colliders that sit on a child while the component is on its parent. A hit without a
    // parent gives null, as does a parent without a T.
    platform::Transform* parent = hit.transform ? hit.transform->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

bool ZooManager::checkGuaJi(bool clickUp) {
    platform::RaycastHit hit;
    // The collider's type tells an idle display from the enclosure around it, so changing that
    // collider's shape in the scene would stop its taps.
    if (!zooPointerHit(zooCamera.get(), hit) || !dynamic_cast<platform::SphereCollider*>(hit.collider)) return false;
    Guaji* display = componentOnHitParent<Guaji>(hit);
    if (!display) return false;
    if (clickUp)
        display->OnGuaJiClickUp(display->transform()->Position());
    else
        display->OnGuajiClickDown();
    return true;
}

bool ZooManager::checkUp() {
    platform::RaycastHit hit;
    if (!zooPointerHit(zooCamera.get(), hit)) return false;
    if (!dynamic_cast<platform::MeshCollider*>(hit.collider) && !dynamic_cast<platform::BoxCollider*>(hit.collider))
        return false;
    Zoo* zoo = componentOnHitParent<Zoo>(hit);
    // Enclosures beyond the zoo chain do not react, and CurrentZoo is left as it was.
    if (!zoo || zoo->ZooIndex() > ApplicationModel::CurrentZooIndex) return false;
    // Stored before the branches, as all three methods read the enclosure from CurrentZoo.
    CurrentZoo = zoo;
    // For enclosure 5 with CurrentZooIndex 5: CurrentAnimalIndex 5 asks for the animal;
    // CurrentAnimalIndex 6 with star level 4 asks for levels; star level 5 opens the upgrade page.
    // Enclosure 3 skips the star test, being already behind the chain.
    if (zoo->ZooIndex() >= ApplicationModel::CurrentAnimalIndex)
        ZooNeedAnimal();
    else if (zoo->ZooIndex() == ApplicationModel::CurrentZooIndex && ApplicationModel::CurrentStarLevel < zoo->ZooIndex())
        ZooNeedLevel();
    else
        ZooApproach();
    return true;
}

bool ZooManager::checkChuan() {
    platform::RaycastHit hit;
    if (!zooPointerHit(zooCamera.get(), hit) || !dynamic_cast<platform::CapsuleCollider*>(hit.collider)) return false;
    // The boat has two capsules: one on the object with Chuan itself, and one on a child, which
    // the parent lookup below finds and which leads to a different click.
    if (Chuan* boat = hit.transform->GetGameObject()->GetComponent<Chuan>()) {
        boat->OnChuanClick();
        return true;
    }
    if (Chuan* boat = componentOnHitParent<Chuan>(hit)) {
        boat->OnJinDuClick();
        return true;
    }
    return false;
}

void ZooManager::ZooNeedAnimal() {
    Zoo* zoo = CurrentZoo.get();
    if (zoo && zoo->ZooIndex() == ApplicationModel::CurrentZooIndex)
        EventLogManager::Instance().LogZooBuildClick(std::to_string(zoo->ZooIndex()), "animal");
    // Holds drags and taps back while the popup is up; the popup's closing clears it.
    IsUping = true;
    if (ZooUIManager* ui = ZooUIManager::Instance()) ui->ZooNeedAnimalShow();
}

void ZooManager::ZooNeedLevel() {
    IsUping = true;
    if (ZooUIManager* ui = ZooUIManager::Instance()) ui->ZooNeedLevelShow();
    Zoo* zoo = CurrentZoo.get();
    if (zoo && zoo->ZooIndex() == ApplicationModel::CurrentZooIndex)
        EventLogManager::Instance().LogZooBuildClick(std::to_string(zoo->ZooIndex()), "level");
}

// ---- Effects and hints --------------------------------------------------------------------------

namespace {

// Hidden, moved onto the enclosure and shown again: showing restarts the effect.
void playEffectAt(platform::GameObject* effect, platform::GameObject* thisZooTrans, glm::vec3 localPosition) {
    // One effect object is shared by the whole area, so playing it on a second enclosure takes it
    // away from the first.
    if (!effect || !thisZooTrans) return;
    effect->SetActive(false);
    effect->transform()->SetParent(thisZooTrans->transform(), false);
    // Set after the new parent, since the position is relative to it.
    effect->transform()->localPosition = localPosition;
    effect->SetActive(true);
}

// Where the animal and sign effects rise against their place: up, to the right and back.
constexpr glm::vec3 kZooEffectLift{1.2f, 1.0f, -1.2f};

}  // namespace

void ZooManager::PlayZooLevelUpEff(platform::GameObject* thisZooTrans, int) {
    // Plays at the enclosure's own origin, without the lift the other two effects get.
    playEffectAt(zooLevelUpEff.get(), thisZooTrans, glm::vec3(0.0f));
}

void ZooManager::PlayAnimalLevelUpEff(platform::GameObject* thisZooTrans, glm::vec3 animalPos) {
    // An animal at (2, 0, 3) puts the effect at (3.2, 1, 1.8) in the enclosure's space.
    playEffectAt(animalLevelUpEff.get(), thisZooTrans, animalPos + kZooEffectLift);
}

void ZooManager::PlayPaiziEff(platform::GameObject* thisZooTrans, glm::vec3 paiziPos) {
    playEffectAt(paiziEff.get(), thisZooTrans, paiziPos + kZooEffectLift);
}

void ZooManager::ShowTapHand() {
    platform::GameObject* hand = xiaoShou.get();
    if (!hand) return;
    // The old pulse is stopped and the scale put back to 1; otherwise a second call would start
    // from a half-grown hand and swing between the wrong sizes.
    platform::KillTweens(hand);
    hand->transform()->localScale = glm::vec3(1.0f);
    hand->SetActive(true);
    platform::DOScale(hand->transform(), 1.5f, 0.4f).SetLoops(-1, platform::LoopType::Yoyo);
}

void ZooManager::HideTapHand() {
    platform::GameObject* hand = xiaoShou.get();
    if (!hand) return;
    // The pulse loops without end, so it has to be stopped here and not just hidden.
    platform::KillTweens(hand);
    hand->SetActive(false);
}
