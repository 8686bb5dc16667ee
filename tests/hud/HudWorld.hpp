#pragma once
// What the display tests share: a headless world whose scene holds a canvas with the in-level
// page (colour bar with its two ball holders, counter, effect, warning, banner), the three skin
// skin slots with a plain ball model each (the skin controller), the colour table, the
// level-number display, and the level driver itself (a GameManager with no model), whose values
// the tests set through its own setters (store first, then raise).
#include <memory>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "hud/GameNumController.hpp"
#include "hud/InGamePage.hpp"
#include "hud/UIColorController.hpp"
#include "level/BallColor.hpp"
#include "level/GameManager.hpp"
#include "level/SkinController.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "services/SoundManager.hpp"

namespace hud_test {

inline constexpr int kUiLayer = 5;

inline platform::GameObject* Element(const std::string& name, platform::Transform* parent) {
    platform::GameObject* object = platform::GameObject::Create(name, parent);
    object->SetLayer(kUiLayer);
    object->AddComponent<platform::RectTransform>();
    return object;
}

inline platform::Text* TextElement(const std::string& name, platform::Transform* parent) {
    return Element(name, parent)->AddComponent<platform::Text>();
}

// A plain skin model: a root with one ball renderer on its child, as the skins are made.
inline platform::GameObject* PlainSkin(platform::Transform* holder) {
    platform::GameObject* model = platform::GameObject::Create("PlainSkin", holder);
    platform::GameObject::Create("Ball", model->transform())->AddComponent<platform::BallRenderer>();
    return model;
}

// The level driver's three numbers, set through the driver as it sets them.
struct Driver {
    GameManager* manager = nullptr;

    void SetBallNum(int to) { manager->SetPlayerBallNum(to); }
    void SetCurrent(int to) { manager->SetCurrentColorId(to); }
    void SetNext(int to) { manager->SetNextColorId(to); }
    void Set(int ballNum, int current, int next) {
        SetBallNum(ballNum);
        SetCurrent(current);
        SetNext(next);
    }
    // One shot as the driver spends it: the count first, then the next colour moves into the
    // current slot and a new next colour is drawn.
    void Shoot(int newNext) {
        SetBallNum(manager->PlayerBallNum() - 1);
        SetCurrent(manager->NextColorId());
        SetNext(newNext);
    }
};

class HudWorld {
public:
    explicit HudWorld(platform::HarnessOptions options = {}) : h(options) {
        platform::SceneManager::RegisterScene("Hud", [this](platform::Scene&) { build(); });
        h.Boot("Hud");
    }

    // The material the colour table gives `colorId`.
    std::shared_ptr<platform::Material> MaterialOf(int colorId) { return colors->GetMaterialByColorId(colorId); }
    // Slot `slot`'s skin model (rebuilt on the skin controller's first frame: ask again after).
    platform::GameObject* SlotBall(int slot) { return skins->GetSkinByLstIndex(slot); }
    // The material slot `slot`'s ball shows.
    std::shared_ptr<platform::Material> SlotMaterial(int slot) {
        return SlotBall(slot)->transform()->GetChild(0)->GetGameObject()->GetComponent<platform::BallRenderer>()->material;
    }
    // The driver busy (a colouring wave) or idle.
    void SetBusy(bool busy) { driver.manager->IsColoring = busy; }

    platform::SceneHarness h;
    Driver driver;
    BallColor* colors = nullptr;
    platform::GameObject* canvas = nullptr;
    InGamePage* page = nullptr;
    platform::GameObject* container = nullptr;
    UIColorController* bar = nullptr;
    platform::GameObject* currentBall = nullptr;
    platform::GameObject* nextBall = nullptr;
    platform::Text* counter = nullptr;
    platform::GameObject* effect = nullptr;
    platform::Image* danger = nullptr;
    platform::GameObject* banner = nullptr;
    SkinController* skins = nullptr;
    GameNumController* gameNum = nullptr;

private:
    void build() {
        SoundManager::Install();
        platform::GameObject* table = platform::GameObject::Create("BallColor");
        colors = table->AddComponent<BallColor>();
        level::SetUpBallColorMaterials(*colors);
        colors->SetCurrentLstIndex(1);

        canvas = platform::GameObject::Create("Canvas");
        canvas->SetLayer(kUiLayer);
        canvas->AddComponent<platform::Canvas>();

        // The page's component stays active on its root; the container shows and hides.
        platform::GameObject* pageObject = Element("InGamePage", canvas->transform());
        container = Element("Container", pageObject->transform());
        platform::GameObject* barObject = Element("ColorBar", container->transform());
        currentBall = platform::GameObject::Create("CurrentBall", barObject->transform());
        currentBall->transform()->localScale = glm::vec3(150.0f);
        nextBall = platform::GameObject::Create("NextBall", barObject->transform());
        nextBall->transform()->localScale = glm::vec3(100.0f);
        counter = TextElement("BallNum", barObject->transform());
        effect = Element("CurrentEff", barObject->transform());
        bar = barObject->AddComponent<UIColorController>();
        bar->currentBall = currentBall;
        bar->nextBall = nextBall;
        bar->ballNumText = counter;
        bar->currentEffGo = effect;

        danger = Element("BallDanger", container->transform())->AddComponent<platform::Image>();
        banner = Element("SpecialStage", container->transform());
        Element("Boss", banner->transform());
        Element("Animal", banner->transform());

        page = pageObject->AddComponent<InGamePage>();
        page->colorBar = bar;
        page->ballDanger = danger;
        page->specialStage = banner;
        page->container = container;
        container->SetActive(false);

        platform::GameObject* shot = platform::GameObject::Create("AttactBall");
        skins = platform::GameObject::Create("SkinController")->AddComponent<SkinController>();
        skins->orignSkin = PlainSkin;
        skins->skinParentLst = {shot, currentBall, nextBall};
        // Built now, so the slots have their models before the first frame rebuilds them.
        skins->OnSkinChange(0);

        driver.manager = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        driver.Set(10, 1, 2);
    }
};

}  // namespace hud_test
