// The bot in the zoo: what it taps in a zoo area and its line per stay. It reads the scene's
// objects only to find where to tap (the zoo camera's view of a collider, a button's rectangle)
// and acts only through the pointer, as a player's finger would.
#include "app/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/glm.hpp>

#include "level/ShotRules.hpp"
#include "menus/UIManager.hpp"
#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/frame/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "progress/ApplicationModel.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

namespace app {
namespace {

constexpr int kZoosPerArea = 6;
constexpr int kTopAnimalLevel = 5;
constexpr float kParkMargin = 40.0f;       // pixels kept from the screen's edge for a park tap
constexpr int kFramesAfterParkTap = 30;    // half a second for the camera or a popup to answer
constexpr int kTapsPerTarget = 6;          // taps of one target a stay before it counts as refused
// Drags towards one target a stay that bring it no nearer before it counts as out of reach
// (and four times as many in all).
constexpr int kDragsPerTarget = 6;
constexpr double kZooSettleSeconds = 0.6;  // a zoo popup's or page's show motion is over by then
constexpr int kSailsPerTrip = 2;           // boat trips between two visits of the game scene

// Target keys of a stay's tap counts: the enclosure of zoo z is z, its idle display 100 + z, the
// boat 200.
constexpr int kGuajiKey = 100;
constexpr int kBoatKey = 200;

int topZooLevel(int zooIndex) { return ApplicationModel::GetMaxLevel(zooIndex, 0); }

// The stored levels of `zooIndex`, (0, 0) for a zoo without an entry; read without adding one.
std::pair<int, int> storedLevels(int zooIndex) {
    const auto found = ApplicationModel::ZooLevelDic.find(zooIndex);
    if (found == ApplicationModel::ZooLevelDic.end()) return {0, 0};
    return {found->second[0], found->second[1]};
}

// Whether the balance pays `zoo`'s next level, as its upgrade marker and the upgrade page's green
// zoo button judge it (a balance equal to the price pays).
bool balancePays(const Zoo& zoo) {
    const int level = zoo.ZooLevel();
    return level < topZooLevel(zoo.ZooIndex()) &&
           ApplicationModel::CurrentCoin >= ApplicationModel::GetLevelCoinCost(zoo.ZooIndex(), level);
}

// Whether the zoo's animal can rise: built, below the top and within its table.
bool animalCanRise(const Zoo& zoo) {
    const int level = zoo.AnimalLevel();
    return zoo.ZooLevel() > 0 && level >= 1 && level < kTopAnimalLevel &&
           level < ApplicationModel::GetMaxLevel(zoo.ZooIndex(), 1);
}

// The park takes no tap over an interface element that is or holds a button: the driver's rule.
bool overZooButton(glm::vec2 screen) {
    for (platform::Graphic* graphic : platform::UIRaycastAll(screen)) {
        platform::GameObject* object = graphic->gameObject();
        if (object->GetComponent<platform::Button>() || object->GetComponentInChildren<platform::Button>()) return true;
    }
    return false;
}

// World points of `collider` worth trying as tap points: its middle and points spread over it.
std::vector<glm::vec3> samplePoints(platform::Collider* collider) {
    platform::Transform* transform = collider->transform();
    std::vector<glm::vec3> local;
    if (auto* box = dynamic_cast<platform::BoxCollider*>(collider)) {
        // The top face's middle first (what the camera looking down sees), then its quarters.
        for (float fx : {0.0f, -0.3f, 0.3f})
            for (float fz : {0.0f, -0.3f, 0.3f})
                local.push_back(box->center + box->size * glm::vec3(fx, 0.35f, fz));
        local.push_back(box->center);
    } else if (auto* sphere = dynamic_cast<platform::SphereCollider*>(collider)) {
        local.push_back(sphere->center);
        for (float f : {-0.5f, 0.5f}) {
            local.push_back(sphere->center + glm::vec3(f * sphere->radius, 0.0f, 0.0f));
            local.push_back(sphere->center + glm::vec3(0.0f, f * sphere->radius, 0.0f));
        }
    } else if (auto* capsule = dynamic_cast<platform::CapsuleCollider*>(collider)) {
        glm::vec3 axis(0.0f);
        axis[std::clamp(capsule->direction, 0, 2)] = 1.0f;
        for (float f : {0.0f, -0.25f, 0.25f}) local.push_back(capsule->center + axis * (f * capsule->height));
    } else {
        local.push_back(glm::vec3(0.0f));
    }
    std::vector<glm::vec3> world;
    for (const glm::vec3& point : local) world.push_back(transform->TransformPoint(point));
    return world;
}

bool inPark(glm::vec3 screen) {
    return screen.z > 0.0f && screen.x >= kParkMargin && screen.y >= kParkMargin &&
           screen.x <= float(platform::Screen::width()) - kParkMargin &&
           screen.y <= float(platform::Screen::height()) - kParkMargin;
}

// A screen point where the zoo camera's ray meets `target` first, on no button.
bool parkTapPoint(platform::Camera& camera, platform::Collider* target, glm::vec2& at) {
    for (const glm::vec3& world : samplePoints(target)) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        if (!inPark(screen)) continue;
        const glm::vec2 point(screen);
        if (overZooButton(point)) continue;
        platform::RaycastHit hit;
        if (!platform::Physics::Raycast(camera.ScreenPointToRay(point), hit, level::kAimDistance) ||
            hit.collider != target)
            continue;
        at = point;
        return true;
    }
    return false;
}

// The collider of the enclosure the driver answers: a box or mesh whose parent carries the Zoo.
platform::Collider* enclosureCollider(Zoo& zoo) {
    for (auto* collider : zoo.gameObject()->GetComponentsInChildren<platform::Collider>()) {
        if (!dynamic_cast<platform::BoxCollider*>(collider) && !dynamic_cast<platform::MeshCollider*>(collider))
            continue;
        platform::Transform* parent = collider->transform()->Parent();
        if (collider->IsEnabled() && parent && parent->GetGameObject() == zoo.gameObject()) return collider;
    }
    return nullptr;
}

// The idle display's tap ball: a sphere whose parent carries the Guaji.
platform::Collider* guajiCollider(Guaji& guaji) {
    for (auto* sphere : guaji.gameObject()->GetComponentsInChildren<platform::SphereCollider>()) {
        platform::Transform* parent = sphere->transform()->Parent();
        if (sphere->IsEnabled() && parent && parent->GetGameObject() == guaji.gameObject()) return sphere;
    }
    return nullptr;
}

// The boat's own capsule (a tap on it sails or opens the travel popup).
platform::Collider* boatCollider(Chuan& boat) {
    for (auto* capsule : boat.gameObject()->GetComponents<platform::CapsuleCollider>())
        if (capsule->IsEnabled()) return capsule;
    return nullptr;
}

// Whether the idle display shows a ready batch: shown, glowing, and no time left on its clock.
bool guajiReady(Guaji& guaji) {
    platform::GameObject* glow = guaji.foguang.get();
    return guaji.gameObject()->ActiveInHierarchy() && glow && glow->ActiveInHierarchy() &&
           guaji.currentTimeOff <= 0.0f;
}

std::string listText(const std::vector<std::string>& items) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text + "]";
}

}  // namespace

bool AutoPlayer::planZoo() {
    ZooManager* manager = ZooManager::Instance();
    ZooUIManager* ui = ZooUIManager::Instance();
    if (!manager || !ui) return false;
    noteZooVisitEnd();
    if (!zoo_.open) beginZooVisit(*manager);
    const double now = platform::Time::realtimeSinceStartup();
    if (now - zoo_.startedAt > kZooVisitLimit) {
        giveUp("the stay in zoo area " + std::to_string(zoo_.area) + " did not end within " +
               std::to_string(int(kZooVisitLimit)) + " simulated seconds");
        return true;
    }
    // The cover, a glide or a camera move: the park takes no taps meanwhile.
    if (ZooCoverShowing() || manager->IsZooLoadHiding || (manager->keepMove && manager->speed != 0.0f)) {
        wait(5);
        return true;
    }
    if (planZooPopUps(*ui)) return true;
    AbstractMenuPage* page = ui->currentPage.get();
    if (!page || page->inAnimation) {
        wait(5);
        return true;
    }
    const int index = int(ui->currentPageIndex);
    if (index != zoo_.page) {
        zoo_.page = index;
        zoo_.pageSince = now;
        noteSeen(ZooPages(index) == ZooPages::ZooUpPage ? "zoo (upgrade)" : "zoo (collect)");
    }
    if (now - zoo_.pageSince < kZooSettleSeconds) {
        wait(5);
        return true;
    }
    if (ZooPages(index) == ZooPages::ZooUpPage) {
        if (auto* upPage = dynamic_cast<ZooUpPage*>(page)) {
            planZooUpPage(*manager, *upPage);
            return true;
        }
    }
    planCollectPage(*manager, *ui);
    return true;
}

bool AutoPlayer::planZooPopUps(ZooUIManager& ui) {
    ZooGoToOtherPopUp* travel = ui.zooGoToOtherPopUp.get();
    ZooNeedAnimalPopUp* needAnimal = ui.zooNeedAnimalPopUp.get();
    ZooNeedLevelPopUp* needLevel = ui.zooNeedLevelPopUp.get();
    GetMoreMoneyPopUp* moreMoney = ui.getMoreMoneyPopUp.get();
    auto open = [](const platform::ObjectRef<platform::GameObject>& root) {
        return root.get() && root->ActiveInHierarchy();
    };
    // The topmost first: the get-more-money popup stands over the upgrade page.
    std::string name;
    platform::GameObject* root = nullptr;
    if (moreMoney && open(moreMoney->background)) {
        name = "zoo get-more-money";
        root = moreMoney->background.get();
    } else if (travel && open(travel->backGround)) {
        name = "zoo travel";
        root = travel->backGround.get();
    } else if (needAnimal && open(needAnimal->background)) {
        name = "zoo need-animal";
        root = needAnimal->background.get();
    } else if (needLevel && open(needLevel->background)) {
        name = "zoo need-level";
        root = needLevel->background.get();
    }
    const double now = platform::Time::realtimeSinceStartup();
    if (name != zoo_.popupOpen) {
        zoo_.popupOpen = name;
        zoo_.popupSince = now;
        if (!name.empty()) noteSeen(name);
    }
    if (!root) return false;
    if (now - zoo_.popupSince < kZooSettleSeconds) {
        wait(5);
        return true;
    }
    std::vector<std::string> names{"Close"};
    if (name == "zoo get-more-money") {
        if (moreMoney->isFlyCoin) {
            wait(10);
            return true;
        }
        // On the first visit the upgrade page cannot be left before the first build: going to
        // play for coins is the only way out.
        const ZooManager* manager = ZooManager::Instance();
        if (manager && manager->IsFirstIn) {
            names = {"Play"};
            zoo_.toPlay = true;
        }
    } else if (name == "zoo travel" && travel->isCanGo && !travel->isBtnClick) {
        names = {"Go"};
        zoo_.boatTaken = true;
    }
    if (!tapButtonIn(root, names)) wait(10);
    return true;
}

void AutoPlayer::planZooUpPage(ZooManager& manager, ZooUpPage& page) {
    Zoo* zoo = page.currentZoo.get();
    platform::GameObject* panelIn = page.bgBtn.get();
    // The panel slides in, or an upgrade's stars are flying: the page takes nothing yet.
    if (!zoo || !panelIn || !panelIn->ActiveInHierarchy() || page.isLevelUping) {
        wait(5);
        return;
    }
    platform::GameObject* container = page.Container();
    const int zooIndex = zoo->ZooIndex();
    const bool topLevel = zoo->ZooLevel() >= topZooLevel(zooIndex);
    if (page.videoNotReady) zoo_.videoRefused.insert(zooIndex);
    std::vector<std::string> names;
    if (!topLevel && page.isZooBtnBreathing) {
        names = {"ZooUpBtn"};  // green: the balance pays the build or the upgrade
    } else if (animalCanRise(*zoo) && !page.videoNotReady) {
        names = {"AnimalUpBtn"};  // free the first time, else a video is ready
    } else if (!topLevel && (page.isfirstIn || !zoo_.moreMoneyShown)) {
        // Gray: it opens the get-more-money popup (once a stay, and on the first visit, where
        // it is the way out).
        zoo_.moreMoneyShown = true;
        names = {"ZooUpBtn"};
    } else if (page.isfirstIn || manager.IsFirstIn) {
        wait(10);  // the page cannot be left before the first build
        return;
    } else {
        names = {"Back"};
    }
    if (!tapButtonIn(container, names)) wait(10);
}

void AutoPlayer::planCollectPage(ZooManager& manager, ZooUIManager& ui) {
    // The camera still returning from an enclosure, or coins flying to the counter.
    if (manager.IsUping || manager.IsGuajiFlying) {
        wait(5);
        return;
    }
    const int currentZoo = ApplicationModel::CurrentZooIndex;
    const int animals = ApplicationModel::CurrentAnimalIndex;
    std::vector<Zoo*> zoos;
    for (const auto& ref : manager.ZooLst)
        if (Zoo* zoo = ref.get()) zoos.push_back(zoo);
    auto tapZoo = [&](Zoo& zoo) {
        platform::Collider* collider = enclosureCollider(zoo);
        return collider && tapInPark(manager, collider, zoo.ZooIndex());
    };

    // Ready batches first: their coins may pay for what follows.
    for (Zoo* zoo : zoos) {
        Guaji* guaji = zoo->guaji.get();
        platform::Collider* ball = guaji ? guajiCollider(*guaji) : nullptr;
        if (!ball || !guajiReady(*guaji)) continue;
        const int tapsBefore = zoo_.taps[kGuajiKey + zoo->ZooIndex()];
        if (tapInPark(manager, ball, kGuajiKey + zoo->ZooIndex())) {
            if (zoo_.taps[kGuajiKey + zoo->ZooIndex()] > tapsBefore &&
                std::find(zoo_.collectedFrom.begin(), zoo_.collectedFrom.end(), zoo->ZooIndex()) ==
                    zoo_.collectedFrom.end())
                zoo_.collectedFrom.push_back(zoo->ZooIndex());
            return;
        }
    }
    // The next zoo to build, when its animal is rescued, the star level reaches it and the
    // balance pays (on the first visit it is tapped whatever the balance: the tap hand's way).
    for (Zoo* zoo : zoos)
        if (zoo->ZooIndex() == currentZoo && currentZoo < animals &&
            ApplicationModel::CurrentStarLevel >= currentZoo && (manager.IsFirstIn || balancePays(*zoo)) &&
            tapZoo(*zoo))
            return;
    // Animals that can rise (free or for a video), then the upgrades the balance pays, the
    // highest zoo first: its stars come cheapest.
    for (Zoo* zoo : zoos)
        if (zoo->ZooIndex() < animals && animalCanRise(*zoo) && !zoo_.videoRefused.count(zoo->ZooIndex()) &&
            tapZoo(*zoo))
            return;
    for (auto it = zoos.rbegin(); it != zoos.rend(); ++it)
        if ((*it)->ZooLevel() > 0 && (*it)->ZooIndex() < animals && balancePays(**it) && tapZoo(**it)) return;
    // Once a stay, the next zoo when it cannot be built yet: its popup says why.
    if (!zoo_.lockedShown)
        for (Zoo* zoo : zoos)
            if (zoo->ZooIndex() == currentZoo && zoo->ZooLevel() == 0 &&
                (currentZoo >= animals || ApplicationModel::CurrentStarLevel < currentZoo)) {
                const int tapsBefore = zoo_.taps[currentZoo];
                if (tapZoo(*zoo)) {
                    if (zoo_.taps[currentZoo] > tapsBefore) zoo_.lockedShown = true;
                    return;
                }
            }
    // The boat: through the travel popup once all six zoos are built, or at once when the trip
    // is open and the other area has coins to collect or a price the balance pays.
    if (Chuan* boat = manager.chuan.get(); boat && !zoo_.boatTaken && zooSails_ < kSailsPerTrip) {
        int built = 0;
        for (int z = zoo_.area * kZoosPerArea; z < (zoo_.area + 1) * kZoosPerArea; ++z)
            if (storedLevels(z).first > 0) ++built;
        const bool worth = boat->IsGated()
                               ? built == kZoosPerArea
                               : ApplicationModel::IsZooLstCanCollectByScene(boat->goToIndex) >= 0 ||
                                     ApplicationModel::IsZooLstCanBuyByScene(boat->goToIndex) >= 0;
        if (worth && !boat->isGoToNext) {
            platform::Collider* hull = boatCollider(*boat);
            const int tapsBefore = zoo_.taps[kBoatKey];
            if (hull && tapInPark(manager, hull, kBoatKey)) {
                // A free boat sails at once; a gated one opens the travel popup.
                if (zoo_.taps[kBoatKey] > tapsBefore && !boat->IsGated()) zoo_.boatTaken = true;
                return;
            }
        }
    }
    if (manager.IsFirstIn) {
        // Nothing else to do and the way out is locked: the first zoo's tap failed; try again
        // until the stay's limit says otherwise.
        zoo_.taps.clear();
        zoo_.drags.clear();
        zoo_.lastDrag.clear();
        wait(10);
        return;
    }
    AbstractMenuPage* page = ui.currentPage.get();
    if (!tapButtonIn(page ? page->Container() : nullptr, {"Home"})) wait(10);
}

bool AutoPlayer::tapInPark(ZooManager& manager, platform::Collider* target, int key) {
    platform::Camera* camera = manager.zooCamera.get();
    if (!camera || !target || !target->gameObject()->ActiveInHierarchy()) return false;
    if (zoo_.taps[key] >= kTapsPerTarget || zoo_.drags[key] >= kDragsPerTarget) return false;
    glm::vec2 at;
    if (parkTapPoint(*camera, target, at)) {
        ++zoo_.taps[key];
        queueTap(at, kFramesAfterParkTap);
        return true;
    }
    // Out of sight: drag the park so the target's middle comes towards the screen's middle. The
    // camera moves only along its line, so the horizontal distance says how far.
    const glm::vec3 seen = camera->WorldToScreenPoint(target->transform()->TransformPoint(glm::vec3(0.0f)));
    const float width = float(platform::Screen::width());
    float move = width * 0.5f - seen.x;
    ZooVisit::Drag& last = zoo_.lastDrag[key];
    if (last.by != 0.0f) {
        // How far the last drag (and its glide) moved the target: the gain for the next one.
        const float moved = seen.x - last.seenX;
        if (std::abs(last.by) > 100.0f && moved * last.by > 0.0f) zooDragGain_ = std::clamp(moved / last.by, 0.1f, 4.0f);
        // A drag that brought the target nearer is progress; only the others count to the limit.
        if (std::abs(move) > std::abs(width * 0.5f - last.seenX) - 20.0f) ++zoo_.drags[key];
    }
    if (++last.count > kDragsPerTarget * 4) zoo_.drags[key] = kDragsPerTarget;
    // In line but hidden (behind another enclosure, or under the page's buttons): a step aside.
    if (std::abs(move) < width * 0.1f) move = (last.count % 2 == 0 ? 1.0f : -1.0f) * width * 0.25f;
    float by = std::clamp(move / zooDragGain_, -width * 0.8f, width * 0.8f);
    if (std::abs(by) < 40.0f) by = by < 0.0f ? -40.0f : 40.0f;  // a release within 20 pixels would be a tap
    last.seenX = seen.x;
    last.by = by;
    queueParkDrag({width * 0.5f - by * 0.5f, float(platform::Screen::height()) * 0.45f}, by);
    return true;
}

void AutoPlayer::queueParkDrag(glm::vec2 from, float byX) {
    // Steps of 24 pixels a frame, slowing to 2 at the end, so the glide that follows the release
    // is short.
    if (overZooButton(from)) from.y = float(platform::Screen::height()) * 0.6f;
    script_.push_back({true, from});
    glm::vec2 at = from;
    const float sign = byX < 0.0f ? -1.0f : 1.0f;
    float left = std::abs(byX);
    while (left > 0.0f) {
        const float step = std::min(left, left > 60.0f ? 24.0f : std::max(2.0f, left * 0.3f));
        at.x += sign * step;
        left -= step;
        script_.push_back({true, at});
    }
    script_.push_back({false, at});
    for (int i = 0; i < 3; ++i) script_.push_back({false, at});
}

void AutoPlayer::beginZooVisit(ZooManager& manager) {
    zoo_ = {};
    zoo_.open = true;
    zoo_.number = ++zooVisits_;
    zoo_.area = manager.ZooIndexBegin / kZoosPerArea;
    zoo_.driver = manager.gameObject()->InstanceId();
    zoo_.startedAt = platform::Time::realtimeSinceStartup();
    for (int z = zoo_.area * kZoosPerArea; z < (zoo_.area + 1) * kZoosPerArea; ++z) zoo_.before[z] = storedLevels(z);
    const auto idle = coins_.EarnedBy().find("idle");
    zoo_.idleBefore = idle == coins_.EarnedBy().end() ? 0 : idle->second;
}

void AutoPlayer::noteZooVisitEnd() {
    if (!zoo_.open) return;
    // The stay ends when the next scene is there: another area's driver (the boat sailed) or the
    // game scene's page switcher. While the next scene loads there is neither.
    const ZooManager* manager = ZooManager::Instance();
    if (manager && manager->gameObject()->InstanceId() == zoo_.driver) return;
    if (manager)
        zoo_.sailTo = manager->ZooIndexBegin / kZoosPerArea;
    else if (!UIManager::Instance())
        return;
    if (settings_.out) *settings_.out << ZooVisitLine() << std::endl;
    zoo_.open = false;
    zooLeftAt_ = platform::Time::realtimeSinceStartup();
    // Back in the game scene the page there is a new one, to be let settle and noted.
    lastPage_ = -1;
    zooSails_ = zoo_.sailTo >= 0 ? zooSails_ + 1 : 0;
}

std::string AutoPlayer::ZooVisitLine() const {
    std::vector<std::string> built, upgraded, animals;
    for (const auto& [zoo, levels] : zoo_.before) {
        const auto [zooLevel, animalLevel] = storedLevels(zoo);
        if (levels.first == 0 && zooLevel > 0) built.push_back(std::to_string(zoo));
        // A zoo built this stay counts its levels above 1 as upgrades.
        const int from = std::max(levels.first, 1);
        if (zooLevel > from) upgraded.push_back(std::to_string(zoo) + " to level " + std::to_string(zooLevel));
        if (animalLevel > std::max(levels.second, 1))
            animals.push_back(std::to_string(zoo) + " to level " + std::to_string(animalLevel));
    }
    std::vector<std::string> from;
    for (int zoo : zoo_.collectedFrom) from.push_back(std::to_string(zoo));
    const auto idle = coins_.EarnedBy().find("idle");
    const long long collected = (idle == coins_.EarnedBy().end() ? 0 : idle->second) - zoo_.idleBefore;
    std::ostringstream line;
    line << "autoplay zoo: visit " << zoo_.number << " area " << zoo_.area << ": built " << listText(built)
         << ", upgraded " << listText(upgraded) << ", animals " << listText(animals) << ", collected " << collected
         << (collected == 1 ? " coin" : " coins") << " from " << listText(from) << ", ";
    if (zoo_.sailTo >= 0)
        line << "sailed to area " << zoo_.sailTo;
    else
        line << (zoo_.toPlay ? "off to play for coins" : "back to play");
    return line.str();
}

bool ZooEnclosureTapPoint(int zooIndex, glm::vec2& at) {
    ZooManager* manager = ZooManager::Instance();
    platform::Camera* camera = manager ? manager->zooCamera.get() : nullptr;
    if (!camera) return false;
    for (const auto& ref : manager->ZooLst)
        if (Zoo* zoo = ref.get(); zoo && zoo->ZooIndex() == zooIndex) {
            platform::Collider* collider = enclosureCollider(*zoo);
            return collider && collider->gameObject()->ActiveInHierarchy() && parkTapPoint(*camera, collider, at);
        }
    return false;
}

}  // namespace app
