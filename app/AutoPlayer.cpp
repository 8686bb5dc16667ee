#include "app/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/Ball.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Log.hpp"
#include "progress/ProgressDump.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "level/ModelRules.hpp"
#include "level/ShotRules.hpp"
#include "level/SkinController.hpp"
#include "menus/FailPage.hpp"
#include "menus/kit/AbstractMenuPage.hpp"
#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "menus/SignInPopUpController.hpp"
#include "menus/ReviveAddBallPopUp.hpp"
#include "menus/LoveItPopUp.hpp"
#include "menus/RatePopUp.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/UIManager.hpp"
#include "menus/WinPage.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/frame/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "zoo/FlyStarAnimation.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

namespace app {
namespace {

constexpr float kScreenMargin = 12.0f;       // pixels kept from the screen's edge when aiming
constexpr float kDragStepPixels = 24.0f;     // pointer movement a frame while turning the model
constexpr float kMaxDragPixels = 330.0f;     // one drag turns the model at most 110 degrees
constexpr int kMaxTurnsPerShot = 3;          // drags towards the best patch before taking the best in view
constexpr int kCandidatesPerPatch = 40;      // balls of a patch tried as aim points, nearest first
constexpr double kPageSettleSeconds = 0.8;   // a page's show motion is over by then
constexpr int kFramesAfterPageTap = 90;      // 1.5 s for the page to change before trying again
constexpr int kSettingsEvery = 10;           // home visits, and levels, between two uses of the settings

const char* stageTypeName(int stageType) {
    switch (StageType(stageType)) {
        case StageType::NormalStage: return "normal";
        case StageType::BossStage: return "boss";
        case StageType::AnimalSatge: return "animal";
    }
    return "unknown";
}

const char* modelTypeName(int modelType) {
    static const char* const shapes[] = {"Mesh_Box_Hollow", "Mesh_Diam",        "Mesh_HourGlass", "Mesh_Icosphere",
                                         "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere",    "Mesh_Star2"};
    if (modelType >= 0 && modelType < 8) return shapes[modelType];
    if (modelType == int(ModelType::Animal)) return "Animal";
    return "unknown";
}

const char* pageName(int page) {
    switch (MenuPages(page)) {
        case MenuPages::HomePage: return "home";
        case MenuPages::InGamePage: return "in-game";
        case MenuPages::LevelFinish: return "level-finish";
        case MenuPages::ReveivePage: return "revive";
        case MenuPages::WinPage: return "win";
        case MenuPages::FailPage: return "fail";
        case MenuPages::SkinPage: return "skins";
    }
    return "none";
}

platform::Camera* gameCamera() {
    GameManager* manager = GameManager::Instance();
    platform::GameObject* object = manager ? manager->gameCamera.get() : nullptr;
    return object ? object->GetComponent<platform::Camera>() : nullptr;
}

bool onScreen(glm::vec3 screen) {
    return screen.z > 0.0f && screen.x >= kScreenMargin && screen.y >= kScreenMargin &&
           screen.x <= float(platform::Screen::width()) - kScreenMargin &&
           screen.y <= float(platform::Screen::height()) - kScreenMargin;
}

// The model's balls as the rules see them: colour ids and neighbours by position in allBallLst.
struct ColourGraph {
    std::vector<int> colors;
    level::NeighbourLists neighbours;
    std::vector<int> patchOf;                 // patch number of each ball
    std::vector<std::vector<int>> patches;    // balls of each patch
};

ColourGraph readModel(const GameModel& model) {
    ColourGraph graph;
    const std::vector<Ball*>& balls = model.allBallLst;
    std::vector<int> positionOfIndex;
    for (size_t i = 0; i < balls.size(); ++i) {
        const int index = balls[i]->Index();
        if (index >= int(positionOfIndex.size())) positionOfIndex.resize(size_t(index) + 1, -1);
        positionOfIndex[size_t(index)] = int(i);
    }
    graph.colors.reserve(balls.size());
    graph.neighbours.resize(balls.size());
    for (size_t i = 0; i < balls.size(); ++i) {
        graph.colors.push_back(balls[i]->ColorId());
        for (int index : model.GetAroundIndexLst(*balls[i]))
            if (index >= 0 && index < int(positionOfIndex.size()) && positionOfIndex[size_t(index)] >= 0)
                graph.neighbours[i].push_back(positionOfIndex[size_t(index)]);
    }
    // Patches: balls joined through neighbours of their colour, found on an explicit stack.
    graph.patchOf.assign(balls.size(), -1);
    for (size_t start = 0; start < balls.size(); ++start) {
        if (graph.patchOf[start] >= 0) continue;
        const int patch = int(graph.patches.size());
        graph.patches.emplace_back();
        std::vector<int> stack{int(start)};
        graph.patchOf[start] = patch;
        while (!stack.empty()) {
            const int ball = stack.back();
            stack.pop_back();
            graph.patches.back().push_back(ball);
            for (int next : graph.neighbours[size_t(ball)])
                if (graph.patchOf[size_t(next)] < 0 && graph.colors[size_t(next)] == graph.colors[size_t(ball)]) {
                    graph.patchOf[size_t(next)] = patch;
                    stack.push_back(next);
                }
        }
    }
    return graph;
}

// The largest share of one colour, in balls, after `patch` takes `colorId`: the shot and the
// recount as the game makes them, on a copy of the colours.
int bestCountAfter(const ColourGraph& graph, const std::vector<int>& patch, int colorId) {
    std::vector<int> colors = graph.colors;
    level::MarkColorLst(graph.neighbours, colors, patch.front(), colorId);
    size_t best = 0;
    for (const auto& [color, balls] : level::CountColors(colors)) best = std::max(best, balls.size());
    return int(best);
}

// The ball a tap at `screen` would hit, aimed as the level driver aims.
Ball* ballAt(glm::vec2 screen) {
    GameManager* manager = GameManager::Instance();
    GameModel* model = GameModel::Instance();
    platform::Camera* camera = gameCamera();
    if (!manager || !model || !camera) return nullptr;
    return level::AimedBall(*camera, screen, manager->ballLayerMask, *model, ApplicationModel::IsAnimalStage());
}

// A screen point where a tap would land on `ball`: on screen, on no interface element, and the
// game camera's ray through it finds that very ball.
bool aimPointAt(Ball* ball, glm::vec2& at) {
    platform::Camera* camera = gameCamera();
    if (!camera || !ball->gameObject()->ActiveInHierarchy()) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(ball->transform()->Position());
    if (!onScreen(screen)) return false;
    const glm::vec2 point(screen);
    // A press on an interface element neither turns the model nor shoots.
    if (platform::IsPointerOverUI(point)) return false;
    if (ballAt(point) != ball) return false;
    at = point;
    return true;
}

// The patches by the share of one colour a shot of `colorId` would leave, best first (larger
// patches first on a tie), as (count after, patch).
std::vector<std::pair<int, int>> rankPatches(const ColourGraph& graph, int colorId) {
    std::vector<std::pair<int, int>> ranked;
    ranked.reserve(graph.patches.size());
    for (size_t p = 0; p < graph.patches.size(); ++p)
        ranked.emplace_back(bestCountAfter(graph, graph.patches[p], colorId), int(p));
    std::sort(ranked.begin(), ranked.end(), [&graph](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return graph.patches[size_t(a.second)].size() > graph.patches[size_t(b.second)].size();
    });
    return ranked;
}

// A point to tap on `patch`, trying its balls nearest the camera first.
bool visiblePointOf(const ColourGraph& graph, const std::vector<Ball*>& balls, int patch, glm::vec3 cameraPos,
                    glm::vec2& at) {
    std::vector<Ball*> candidates;
    for (int i : graph.patches[size_t(patch)]) candidates.push_back(balls[size_t(i)]);
    std::sort(candidates.begin(), candidates.end(), [&cameraPos](Ball* a, Ball* b) {
        return glm::distance(a->transform()->Position(), cameraPos) <
               glm::distance(b->transform()->Position(), cameraPos);
    });
    if (candidates.size() > size_t(kCandidatesPerPatch)) candidates.resize(size_t(kCandidatesPerPatch));
    for (Ball* ball : candidates)
        if (aimPointAt(ball, at)) return true;
    return false;
}

}  // namespace

AutoPlayer::AutoPlayer(Settings settings)
    : settings_(settings), random_(settings.seed), signInRandom_(settings.seed ^ 0x5191u) {
    coins_.Install();
    lastOutcomeAt_ = platform::Time::realtimeSinceStartup();
    lastPosition_ = {platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f};
}

AutoPlayer::Pointer AutoPlayer::NextPointer() {
    if (script_.empty() && !Done()) plan();
    if (script_.empty()) return {false, lastPosition_};
    Pointer next = script_.front();
    script_.erase(script_.begin());
    lastPosition_ = next.position;
    return next;
}

void AutoPlayer::wait(int frames) {
    for (int i = 0; i < frames; ++i) script_.push_back({false, lastPosition_});
}

void AutoPlayer::queueTap(glm::vec2 at, int waitFramesAfter) {
    // Pressed for one frame, released on the same point: well within the 0.15 s and 20 pixels
    // of a tap.
    script_.push_back({true, at});
    script_.push_back({false, at});
    for (int i = 0; i < waitFramesAfter; ++i) script_.push_back({false, at});
}

void AutoPlayer::queueDrag(glm::vec2 from, glm::vec2 by) {
    const int steps = std::max(2, int(std::ceil(glm::length(by) / kDragStepPixels)));
    script_.push_back({true, from});
    for (int i = 1; i <= steps; ++i) script_.push_back({true, from + by * (float(i) / float(steps))});
    script_.push_back({false, from + by});
    for (int i = 0; i < 2; ++i) script_.push_back({false, from + by});
}

bool AutoPlayer::CoinFlightUnderWay() {
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->CoinFlightsUnderWay() > 0) return true;
    const ZooUIManager* zooUi = ZooUIManager::Instance();
    if (const FlyCoinManager* coins = zooUi ? zooUi->flyCoinManager.get() : nullptr; coins && coins->FlightsUnderWay() > 0)
        return true;
    const ZooManager* zoo = ZooManager::Instance();
    if (zoo && zoo->IsGuajiFlying) return true;
    const auto* upPage = zooUi && zooUi->zopages.size() > size_t(ZooPages::ZooUpPage)
                             ? dynamic_cast<const ZooUpPage*>(zooUi->zopages[size_t(ZooPages::ZooUpPage)].get())
                             : nullptr;
    const FlyStarAnimation* stars = upPage ? upPage->flySatrAnimation.get() : nullptr;
    return stars && stars->IconsUnderWay() > 0;
}

bool AutoPlayer::ZooCoverShowing() {
    const UIManager* ui = UIManager::Instance();
    const ZooUIManager* zooUi = ZooUIManager::Instance();
    for (const ZooLoading* cover : {ui ? ui->zooLoading.get() : nullptr, zooUi ? zooUi->zooLoading.get() : nullptr})
        if (cover && cover->gameObject()->ActiveInHierarchy()) return true;
    return false;
}

void AutoPlayer::plan() {
    const double now = platform::Time::realtimeSinceStartup();
    if (played_ >= settings_.levels) {
        // Every level is played: only the last coins to land (and the cover to open) are waited
        // for, but not for ever.
        if (now - lastOutcomeAt_ > kLevelTimeLimit)
            giveUp(std::string(CoinFlightUnderWay() ? "coins were still flying" : "the zoo cover was still shut") + " " +
                   std::to_string(int(kLevelTimeLimit)) + " simulated seconds after the last level");
        else
            wait(1);
        return;
    }
    // A level's own time and the pages between two levels are limited apart: the pages of a
    // boss win (three rolls of the wheel, two of them with a video) take a while of their own.
    const std::string limit = "no level ended within " + std::to_string(int(kLevelTimeLimit)) + " simulated seconds";
    if (current_.open && now - current_.startedAt > kLevelTimeLimit) {
        giveUp(limit + " of its start");
        return;
    }
    // A stay in the zoo has its own limit; the pages' time counts from the last outcome or from
    // the return from the zoo, whichever came later.
    const bool inZoo = ZooManager::Instance() != nullptr;
    if (!current_.open && !inZoo && now - std::max(lastOutcomeAt_, zooLeftAt_) > kLevelTimeLimit) {
        giveUp(limit + ": none started since the last outcome");
        return;
    }
    // The stand-in video runs its countdown out by itself and then reports the video watched.
    if (platform::GameObject::Find("StandInVideo")) {
        wait(10);
        return;
    }
    if (planZoo()) return;
    if (planPopUps()) return;
    if (planPages()) return;
    if (!planShot()) wait(1);
}

bool AutoPlayer::planPages() {
    UIManager* ui = UIManager::Instance();
    AbstractMenuPage* page = ui ? ui->currentPage.get() : nullptr;
    if (!page) {
        wait(5);  // still loading
        return true;
    }
    if (planSignIn()) return true;
    const int index = int(ui->currentPageIndex);
    const double now = platform::Time::realtimeSinceStartup();
    if (index != lastPage_) {
        lastPage_ = index;
        pageSince_ = now;
        noteSeen(pageName(index));
        if (MenuPages(index) == MenuPages::FailPage) noteFailPage();
        if (MenuPages(index) == MenuPages::HomePage) ++homeVisits_;
        if (MenuPages(index) == MenuPages::SkinPage) skinCellPressed_ = false;
        if (MenuPages(index) == MenuPages::WinPage) noteWinShown();
    }
    if (MenuPages(index) == MenuPages::InGamePage) return false;
    if (page->inAnimation || now - pageSince_ < kPageSettleSeconds) {
        wait(5);
        return true;
    }
    std::vector<std::string> names;
    switch (MenuPages(index)) {
        // The zoo is taken once from the home page and after every animal win (where the win page
        // offers it), so both ways back into a level are played; otherwise the bot plays on.
        case MenuPages::HomePage:
            // (a locked zoo button only shows its hint: taken once the first animal is done)
            names = homeZooTaken_ || ApplicationModel::CurrentAnimalIndex <= 0 ? std::vector<std::string>{"Play"}
                                                                                : std::vector<std::string>{"Zoo", "Play"};
            if (skinsVisitDue()) names = {"Skins"};
            break;
        case MenuPages::WinPage: names = winPageButtons(); break;
        case MenuPages::FailPage: names = failPageChoice(); break;
        case MenuPages::SkinPage: planSkinPage(); return true;
        case MenuPages::ReveivePage: {
            // With misses asked for, half the offers are turned down so both answers are played.
            std::uniform_real_distribution<double> coin(0.0, 1.0);
            names = settings_.missShare > 0.0 && coin(random_) < 0.5 ? std::vector<std::string>{"NoThanks"}
                                                                    : std::vector<std::string>{"Continue"};
            break;
        }
        default:
            // The level-finish card prepares and starts the next level by itself.
            wait(10);
            return true;
    }
    std::string tapped;
    if (!tapButtonNamed(names, &tapped)) {
        wait(10);
    } else {
        ++pages_[pageName(index)];
        if (tapped == "Skip") ++skips_;
        if (tapped == "Zoo") {
            ++zooTrips_;
            if (MenuPages(index) == MenuPages::HomePage) homeZooTaken_ = true;
        }
    }
    return true;
}

std::vector<std::string> AutoPlayer::failPageChoice() const {
    UIManager* ui = UIManager::Instance();
    auto* page = ui ? dynamic_cast<FailPage*>(ui->currentPage.get()) : nullptr;
    if (page && page->SkipOffered() && stageLosses_ >= kStageLossesBeforeSkip) return {"Skip", "Retry"};
    return {"Retry"};
}

void AutoPlayer::noteFailPage() {
    UIManager* ui = UIManager::Instance();
    auto* page = ui ? dynamic_cast<FailPage*>(ui->currentPage.get()) : nullptr;
    if (page) noteSeen(page->SkipOffered() ? "fail (skip)" : "fail (no skip)");
}

// The daily sign-in over the home page: claimed by its video about half the time, else by the
// plain button once it has come in.
bool AutoPlayer::planSignIn() {
    UIManager* ui = UIManager::Instance();
    SignInPopUpController* popup = ui ? ui->signInPopUp.get() : nullptr;
    if (!popup || !popup->IsOpen()) {
        signInOpen_ = false;
        return false;
    }
    if (!signInOpen_) {
        signInOpen_ = true;
        noteSeen("sign-in");
        std::uniform_real_distribution<double> coin(0.0, 1.0);
        signInByVideo_ = coin(signInRandom_) < 0.5;
    }
    // The plain claim is pressed once it has grown in, as a player's finger would find it.
    platform::GameObject* plain = popup->backBtn ? popup->backBtn->gameObject() : nullptr;
    const bool plainIn = plain && plain->ActiveInHierarchy() && plain->transform()->localScale.x >= 0.99f;
    if (popup->isflying || (!signInByVideo_ && !plainIn) ||
        !tapButtonIn(popup->background.get(), {signInByVideo_ ? "Claim" : "Plain"}))
        wait(10);
    return true;
}

// The skins page is looked in at on the second home visit and every third after it; no random
// draw decides it, so the rest of a seeded run plays as it did before.
bool AutoPlayer::skinsVisitDue() const { return homeVisits_ % 3 == 2; }

// On the skins page: one cell, then back. The cell is the owned skin after the one in use (so
// the skin changes) when there is one, else the first locked skin (the hint's nudge).
void AutoPlayer::planSkinPage() {
    if (!skinCellPressed_) {
        const std::vector<int>& owned = ApplicationModel::SkinOwnedLst;
        auto isOwned = [&](int id) { return SkinController::IsSkinOwned(owned, id); };
        int cell = -1;
        for (int step = 1; step < ApplicationModel::SkinCount && cell < 0; ++step) {
            const int id = (ApplicationModel::CurrentSkinId + step) % ApplicationModel::SkinCount;
            if (isOwned(id)) cell = id;
        }
        for (int id = 0; id < ApplicationModel::SkinCount && cell < 0; ++id)
            if (!isOwned(id)) cell = id;
        if (cell >= 0 && tapButtonNamed({"Cell" + std::to_string(cell)})) {
            skinCellPressed_ = true;
            return;
        }
        if (cell >= 0) {
            wait(10);  // the cells are still popping in
            return;
        }
        skinCellPressed_ = true;
    }
    if (tapButtonNamed({"Back"}))
        ++pages_[pageName(int(MenuPages::SkinPage))];
    else
        wait(10);
}

bool AutoPlayer::planPopUps() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    if (RatePopUp* rate = ui->ratePopUp.get(); rate && rate->IsOpen()) {
        bool tapped = false;
        if (rate->selectIndex == 5) {
            // A satisfied player: the fourth star and the fifth in turn (not drawn from the bot's
            // random numbers, which keep the shots of a seed as they were).
            platform::GameObject* stars = rate->starParent.get();
            const int cell = 3 + seen_["rate"] % 2;
            if (stars && cell < stars->transform()->ChildCount())
                tapped = tapButtonIn(stars->transform()->GetChild(cell)->GetGameObject(), {"Press"});
        } else {
            tapped = tapButtonIn(rate->background.get(), {"Rate"});
        }
        if (!tapped) wait(5);
        return true;
    }
    if (LoveItPopUp* love = ui->lovePopUp.get(); love && love->IsOpen()) {
        if (!tapButtonIn(love->background.get(), {"Yes"})) wait(5);
        return true;
    }
    if (SettingPopUpController* settings = ui->settingPopUp.get(); settings && settings->IsOpen()) {
        if (!tapButtonIn(settings->background.get(), {settings->isInGame ? "Continue" : "Close"})) wait(5);
        return true;
    }
    return openSettings();
}

bool AutoPlayer::openSettings() {
    UIManager* ui = UIManager::Instance();
    GameManager* manager = GameManager::Instance();
    AbstractMenuPage* page = ui ? ui->currentPage.get() : nullptr;
    if (!page || !manager || page->inAnimation) return false;
    if (ui->currentPageIndex == MenuPages::HomePage && int(ui->currentPageIndex) == lastPage_) {
        // Every tenth visit, once the page has settled, before it is left.
        const int visit = seen_["home"];
        if (visit % kSettingsEvery != 1 || homeSettingsVisit_ == visit ||
            platform::Time::realtimeSinceStartup() - pageSince_ < kPageSettleSeconds)
            return false;
        if (!tapButtonNamed({"Setting"})) return false;
        homeSettingsVisit_ = visit;
        return true;
    }
    if (ui->currentPageIndex == MenuPages::InGamePage) {
        // At the start of every tenth level, when the button takes taps.
        if (!current_.open || current_.shots > 0 || played_ % kSettingsEvery != 0 || levelSettingsLevel_ == played_ ||
            manager->IsBlockedTouch || manager->IsColoring || manager->IsModelAction)
            return false;
        platform::GameObject* container = page->Container();
        platform::Transform* gear = container ? container->transform()->Find("SettingButton") : nullptr;
        if (!gear || !tapButtonIn(gear->GetGameObject(), {"Face"})) return false;
        levelSettingsLevel_ = played_;
        return true;
    }
    return false;
}

void AutoPlayer::notePopUps() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    auto opened = [this](bool now, bool& before, const char* name) {
        if (now && !before) noteSeen(name);
        before = now;
    };
    LoveItPopUp* love = ui->lovePopUp.get();
    RatePopUp* rate = ui->ratePopUp.get();
    SettingPopUpController* settings = ui->settingPopUp.get();
    const bool settingsOpen = settings && settings->IsOpen();
    opened(love && love->IsOpen(), loveOpen_, "love-it");
    opened(rate && rate->IsOpen(), rateOpen_, "rate");
    opened(settingsOpen && !settings->isInGame, homeSettingsOpen_, "settings (home)");
    opened(settingsOpen && settings->isInGame, levelSettingsOpen_, "settings (in-game)");
}

bool AutoPlayer::tapButtonNamed(const std::vector<std::string>& names, std::string* tapped) {
    UIManager* ui = UIManager::Instance();
    AbstractMenuPage* page = ui ? ui->currentPage.get() : nullptr;
    return tapButtonIn(page ? page->Container() : nullptr, names, tapped);
}

bool AutoPlayer::tapButtonIn(platform::GameObject* root, const std::vector<std::string>& names, std::string* tapped) {
    if (!root || !root->ActiveInHierarchy()) return false;
    const auto buttons = root->GetComponentsInChildren<platform::Button>();
    for (const std::string& name : names)
        for (platform::Button* button : buttons) {
            if (button->gameObject()->Name() != name || !button->IsInteractable()) continue;
            auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
            if (!rect) continue;
            const platform::Rect screen = rect->GetScreenRect();
            if (screen.width <= 1.0f || screen.height <= 1.0f) continue;
            const glm::vec2 centre = screen.Center();
            // Only a button the pointer really reaches there (nothing drawn over it).
            if (platform::UIRaycast(centre).button != button) continue;
            queueTap(centre, kFramesAfterPageTap);
            if (tapped) *tapped = name;
            return true;
        }
    return false;
}

void AutoPlayer::noteWinShown() {
    const WinPage* win = dynamic_cast<const WinPage*>(UIManager::Instance()->currentPage.get());
    if (!win) return;
    const std::string& type = win->TypeName();
    noteSeen("win (" + (type == "toy" ? std::string("animal") : type) + ")");
    if (type == "boss") noteSeen("wheel");
    // Half the reward wins take the video, so both payouts are played.
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    takeRewardVideo_ = type == "reward" && coin(random_) < 0.5;
}

std::vector<std::string> AutoPlayer::winPageButtons() const {
    const WinPage* win = dynamic_cast<const WinPage*>(UIManager::Instance()->currentPage.get());
    const std::string type = win ? win->TypeName() : "";
    // The wheel: the free spin, then every spin a video is offered for, then on.
    if (type == "boss") return {"Spin", "SpinVideo", "Next"};
    if (type == "reward") return {takeRewardVideo_ ? "Video" : "NoThanks"};
    return {"Zoo", "Next", "NoThanks"};
}

Ball* AutoPlayer::ballUnder(glm::vec2 screen) const { return ballAt(screen); }

bool AutoPlayer::aimPoint(Ball* ball, glm::vec2& at) const { return aimPointAt(ball, at); }

bool AutoPlayer::planShot() {
    GameManager* manager = GameManager::Instance();
    GameModel* model = GameModel::Instance();
    platform::Camera* camera = gameCamera();
    // A level won with the last shot of a stage's first two levels is revived complete: the next
    // shot ends it, so a complete model is still shot at.
    if (!manager || !model || !camera || manager->IsBlockedTouch || manager->IsColoring || manager->IsModelAction ||
        manager->PlayerBallNum() <= 0 || model->allBallLst.empty())
        return false;

    const ColourGraph graph = readModel(*model);
    const int colorId = manager->CurrentColorId();
    const std::vector<Ball*>& balls = model->allBallLst;
    const glm::vec3 cameraPos = camera->transform()->Position();

    // A miss: a random ball in view.
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    if (settings_.missShare > 0.0 && coin(random_) < settings_.missShare) {
        std::uniform_int_distribution<size_t> pick(0, balls.size() - 1);
        for (int attempt = 0; attempt < 200; ++attempt) {
            glm::vec2 at;
            if (aimPoint(balls[pick(random_)], at)) {
                queueTap(at, 3);
                turnsForShot_ = 0;
                return true;
            }
        }
    }

    const std::vector<std::pair<int, int>> ranked = rankPatches(graph, colorId);
    auto visiblePoint = [&](int patch, glm::vec2& at) { return visiblePointOf(graph, balls, patch, cameraPos, at); };

    const int bestCount = ranked.front().first;
    for (const auto& [count, patch] : ranked) {
        glm::vec2 at;
        if (!visiblePoint(patch, at)) continue;
        if (count == bestCount || turnsForShot_ >= kMaxTurnsPerShot) {
            queueTap(at, 3);
            turnsForShot_ = 0;
            lostSight_ = 0;
            return true;
        }
        break;  // a better patch is out of sight: turn it into view first
    }

    // Turn the model so the best patch's middle comes round to the camera.
    const std::vector<int>& target = graph.patches[size_t(ranked.front().second)];
    glm::vec3 middle(0.0f);
    for (int i : target) middle += balls[size_t(i)]->transform()->Position();
    middle /= float(target.size());
    platform::GameObject* holder = model->RotateWrap.get();
    const glm::vec3 centre = holder ? holder->transform()->Position() : glm::vec3(0.0f);
    // In the camera's own axes: x right, y up, z towards the camera.
    const glm::vec3 v = glm::inverse(camera->transform()->Rotation()) * (middle - centre);
    const float yaw = glm::degrees(std::atan2(v.x, v.z));
    const float pitch = glm::degrees(std::atan2(v.y, std::hypot(v.x, v.z)));
    // A drag to the right turns the front to the right, so a patch on the right comes round
    // with a drag to the left; one on top with a drag down. Three pixels a degree.
    glm::vec2 by(std::clamp(-yaw * 3.0f, -kMaxDragPixels, kMaxDragPixels),
                 std::clamp(-pitch * 3.0f, -kMaxDragPixels, kMaxDragPixels));
    if (glm::length(by) < 30.0f) by = {by.x < 0.0f ? -90.0f : 90.0f, by.y};
    const glm::vec2 screenCentre(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
    glm::vec2 from = screenCentre - by * 0.5f;
    if (platform::IsPointerOverUI(from)) from.y -= platform::Screen::height() * 0.15f;
    queueDrag(from, by);
    ++turnsForShot_;
    ++current_.turns;
    if (++lostSight_ > 40) giveUp("no ball of the model can be aimed at after 40 turns");
    return true;
}

void AutoPlayer::noteToast() {
    UIManager* ui = UIManager::Instance();
    ReviveAddBallPopUp* toast = ui ? ui->reviveAddBallPopUp.get() : nullptr;
    const bool showing = toast && toast->IsShowing();
    if (showing && !toastShowing_) noteSeen("extra-shots toast");
    toastShowing_ = showing;
}

void AutoPlayer::AfterFrame() {
    noteZooVisitEnd();
    noteToast();
    notePopUps();
    UIManager* ui = UIManager::Instance();
    GameManager* manager = GameManager::Instance();
    if (!ui || !manager || !ui->currentPage) return;
    if (!startCoinKnown_) {
        // The first page comes after the progress's load and before any payout.
        startCoinKnown_ = true;
        startCoin_ = ApplicationModel::CurrentCoin;
    }
    const MenuPages page = ui->currentPageIndex;
    if (!current_.open && page == MenuPages::InGamePage && !manager->IsComplete) {
        current_ = {};
        current_.open = true;
        current_.stage = ApplicationModel::CurrentStage;
        current_.level = ApplicationModel::CurrentLevel;
        current_.stageType = ApplicationModel::CurrentStageType;
        current_.modelType = int(ApplicationModel::CurrentModelType);
        current_.startedAt = platform::Time::realtimeSinceStartup();
        lastBallNum_ = manager->PlayerBallNum();
    }
    if (!current_.open) return;
    const int ballNum = manager->PlayerBallNum();
    if (ballNum < lastBallNum_) current_.shots += lastBallNum_ - ballNum;
    if (ballNum > lastBallNum_) current_.revived = true;
    lastBallNum_ = ballNum;
    if (page == MenuPages::LevelFinish || page == MenuPages::WinPage) endLevel(true);
    else if (page == MenuPages::FailPage) endLevel(false);
}

void AutoPlayer::endLevel(bool won) {
    current_.open = false;
    ++played_;
    lastOutcomeAt_ = platform::Time::realtimeSinceStartup();
    Tally& tally = tally_[current_.stageType];
    (won ? tally.won : tally.lost) += 1;
    // Losses in a row of one stage: its wins of earlier levels do not break the run of losses
    // (a lost level restarts the stage), another stage does.
    if (current_.stage != lossStage_ || current_.stageType != lossStageType_) {
        lossStage_ = current_.stage;
        lossStageType_ = current_.stageType;
        stageLosses_ = 0;
    }
    if (!won) ++stageLosses_;
    if (settings_.out)
        *settings_.out << "autoplay: level " << played_ << ": stage " << current_.stage << ", level "
                       << current_.level << ", " << stageTypeName(current_.stageType) << " stage, "
                       << modelTypeName(current_.modelType) << ", " << current_.shots
                       << (current_.shots == 1 ? " shot" : " shots") << (current_.revived ? " (revived)" : "") << ", "
                       << current_.turns << (current_.turns == 1 ? " turn" : " turns") << ", "
                       << (won ? "won" : "lost") << std::endl;
}

void AutoPlayer::giveUp(const std::string& why) {
    if (failure_.empty()) failure_ = why + ", " + where();
    script_.clear();
}

std::string AutoPlayer::where() const {
    std::ostringstream text;
    UIManager* ui = UIManager::Instance();
    GameManager* manager = GameManager::Instance();
    text << "at stage " << ApplicationModel::CurrentStage << " level " << ApplicationModel::CurrentLevel << " ("
         << stageTypeName(ApplicationModel::CurrentStageType) << " stage, "
         << modelTypeName(int(ApplicationModel::CurrentModelType)) << "), page "
         << (ui && ui->currentPage ? pageName(int(ui->currentPageIndex)) : "none");
    if (manager)
        text << ", " << manager->PlayerBallNum() << " shots left, progress " << manager->ProgressPercent()
             << "%, blocked " << manager->IsBlockedTouch << ", colouring " << manager->IsColoring << ", model moving "
             << manager->IsModelAction << ", complete " << manager->IsComplete;
    if (GameModel* model = GameModel::Instance())
        text << ", " << model->allBallLst.size() << " balls, wave running " << model->IsWaveRunning();
    if (zoo_.open)
        text << ", in zoo area " << zoo_.area << " on its " << (zoo_.page == int(ZooPages::ZooUpPage) ? "upgrade" : "collection")
             << " page" << (zoo_.popupOpen.empty() ? "" : " under the " + zoo_.popupOpen + " popup");
    text << ", after " << played_ << " levels";
    return text.str();
}

std::string AutoPlayer::Summary() const {
    std::ostringstream text;
    int won = 0, lost = 0;
    for (const auto& [type, tally] : tally_) {
        won += tally.won;
        lost += tally.lost;
    }
    text << "autoplay summary: " << played_ << " levels, " << won << " won, " << lost << " lost";
    for (const auto& [type, tally] : tally_)
        text << "; " << stageTypeName(type) << " stages " << tally.won << " won, " << tally.lost << " lost";
    text << "\nautoplay pages passed:";
    if (pages_.empty()) text << " none";
    for (const auto& [page, count] : pages_) text << " " << page << " " << count;
    text << "; zoo trips " << zooTrips_ << "; stages skipped " << skips_;
    text << "\nautoplay saw:";
    if (seen_.empty()) text << " nothing";
    bool first = true;
    for (const auto& [name, count] : seen_) {
        text << (first ? " " : ", ") << name << " " << count;
        first = false;
    }
    return text.str();
}

namespace {

// Whether `type` names a zoo level bought: "<zoo>_<level before>".
bool isZooPurchase(const std::string& type) {
    const size_t bar = type.find('_');
    auto digits = [](const std::string& part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return bar != std::string::npos && digits(type.substr(0, bar)) && digits(type.substr(bar + 1));
}

// "basic 120, reward 480, zoo 1250": the sums by product type, the zoo's builds and upgrades (one
// product type per zoo and level) as one.
std::string byType(const std::map<std::string, long long>& typed) {
    std::map<std::string, long long> sums;
    for (const auto& [type, coins] : typed) sums[isZooPurchase(type) ? "zoo" : type] += coins;
    std::string text;
    for (const auto& [type, coins] : sums)
        text += std::string(text.empty() ? "" : ", ") + (type.empty() ? "(no type)" : type) + " " +
                std::to_string(coins);
    return text;
}

std::string signedText(long long n) { return (n > 0 ? "+" : "") + std::to_string(n); }

}  // namespace

bool AutoPlayer::CoinsConsistent() const {
    if (!startCoinKnown_) return true;
    return coins_.Unreadable() == 0 &&
           coins_.Earned() - coins_.Spent() == (long long)ApplicationModel::CurrentCoin - startCoin_;
}

std::string AutoPlayer::CoinCheck() const {
    std::ostringstream text;
    text << "autoplay coins: ";
    if (!startCoinKnown_) {
        text << "no page was shown, so there is no balance to check";
        return text.str();
    }
    const long long change = (long long)ApplicationModel::CurrentCoin - startCoin_;
    const long long recorded = coins_.Earned() - coins_.Spent();
    text << "balance " << startCoin_ << " -> " << ApplicationModel::CurrentCoin << " (" << signedText(change)
         << "); analytics earned " << coins_.Earned();
    if (!coins_.EarnedBy().empty()) text << " (" << byType(coins_.EarnedBy()) << ")";
    text << ", spent " << coins_.Spent();
    if (!coins_.SpentBy().empty()) text << " (" << byType(coins_.SpentBy()) << ")";
    if (coins_.Unreadable() > 0) text << ", " << coins_.Unreadable() << " coin events without a whole coin_num";
    text << "; earned - spent = " << signedText(recorded);
    if (CoinsConsistent())
        text << ", consistent";
    else
        text << ", MISMATCH: the balance changed by " << signedText(change) << ", the events say "
             << signedText(recorded);
    return text.str();
}

AutoPlayer::Settings AutoPlaySettings(const Options& options, std::ostream* out) {
    AutoPlayer::Settings settings;
    settings.levels = options.autoplayLevels.value_or(DefaultAutoplayLevels);
    settings.missShare = options.autoplayMiss.value_or(0.0);
    settings.seed = options.seed.value_or(1);
    settings.out = out;
    return settings;
}

int FinishAutoPlay(const AutoPlayer& bot, std::ostream& report, int framesRun) {
    int code = 0;
    if (bot.Failed()) {
        platform::LogLine("autoplay: gave up: " + bot.Failure());
        code = 1;
    } else if (!bot.Finished()) {
        platform::LogLine("autoplay: the run ended after " + std::to_string(framesRun) + " frames with " +
                          std::to_string(bot.Played()) + " levels played");
        code = 1;
    }
    report << bot.Summary() << std::endl;
    report << bot.CoinCheck() << std::endl;
    // Every payout and purchase is logged when its coins move, so a gap is a fault of the game.
    if (!bot.CoinsConsistent()) {
        platform::LogLine("autoplay: the coins the analytics recorded do not add up to the balance's change");
        code = 1;
    }
    if (platform::KeyValueStore* store = platform::GetFacilities().store)
        report << "autoplay progress: " << progress::ProgressDump(*store) << std::endl;
    return code;
}

int RunAutoPlayer(const Options& options, std::ostream& report,
                  const std::function<void(const AutoPlayer::Pointer&)>& step) {
    AutoPlayer bot(AutoPlaySettings(options, &report));
    int frames = 0;
    while (!bot.Done() && (!options.frames || frames < *options.frames)) {
        step(bot.NextPointer());
        bot.AfterFrame();
        ++frames;
    }
    return FinishAutoPlay(bot, report, frames);
}

bool BestShotInView(glm::vec2& at) {
    GameManager* manager = GameManager::Instance();
    GameModel* model = GameModel::Instance();
    platform::Camera* camera = gameCamera();
    if (!manager || !model || !camera || model->allBallLst.empty()) return false;
    const ColourGraph graph = readModel(*model);
    const glm::vec3 cameraPos = camera->transform()->Position();
    for (const auto& ranked : rankPatches(graph, manager->CurrentColorId()))
        if (visiblePointOf(graph, model->allBallLst, ranked.second, cameraPos, at)) return true;
    return false;
}

}  // namespace app
