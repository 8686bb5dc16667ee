#pragma once
// What the display tests share: a headless world whose scene holds a canvas with the in-level
// page (colour bar with its two ball holders, counter, effect, warning, banner), the three skin
// slot balls, the colour table, the level-number display, and a level driver made of plain
// numbers that raises its events the way the driver does (store first, then raise).
#include <memory>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "hud/GameNumController.hpp"
#include "hud/InGamePage.hpp"
#include "hud/LevelDriverView.hpp"
#include "hud/PlainSkinSlots.hpp"
#include "hud/UIColorController.hpp"
#include "level/BallColor.hpp"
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

// A ball model: one ball renderer on a child, as a skin model would be.
inline platform::GameObject* BallModel(const std::string& name, platform::Transform* holder) {
    platform::GameObject* model = platform::GameObject::Create(name, holder);
    model->AddComponent<platform::BallRenderer>();
    return model;
}

// The level driver's three numbers, raised as the driver raises them.
struct Driver {
    int ballNum = 10;
    int current = 1;
    int next = 2;

    void SetBallNum(int to) {
        ballNum = to;
        EventManager::Instance().OnPlayerBallNumChange.Raise(to);
    }
    void SetCurrent(int to) {
        current = to;
        EventManager::Instance().OnCurrentColorChange.Raise(to);
    }
    void SetNext(int to) {
        next = to;
        EventManager::Instance().OnNextColorChange.Raise(to);
    }
    // One shot as the driver spends it: the count first, then the next colour moves into the
    // current slot and a new next colour is drawn.
    void Shoot(int newNext) {
        SetBallNum(ballNum - 1);
        SetCurrent(next);
        SetNext(newNext);
    }
};

class HudWorld {
public:
    explicit HudWorld(platform::HarnessOptions options = {}) : h(options) {
        hud::LevelDriverView view;
        view.PlayerBallNum = [this] { return driver.ballNum; };
        view.CurrentColorId = [this] { return driver.current; };
        view.NextColorId = [this] { return driver.next; };
        view.IsColoring = [this] { return busy; };
        hud::SetLevelDriverView(view);
        platform::SceneManager::RegisterScene("Hud", [this](platform::Scene&) { build(); });
        h.Boot("Hud");
    }

    // The material the colour table gives `colorId`.
    std::shared_ptr<platform::Material> MaterialOf(int colorId) { return colors->GetMaterialByColorId(colorId); }
    // The material slot `slot`'s ball shows.
    std::shared_ptr<platform::Material> SlotMaterial(int slot) {
        return slotBalls[slot]->GetComponent<platform::BallRenderer>()->material;
    }

    platform::SceneHarness h;
    Driver driver;
    bool busy = false;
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
    platform::GameObject* slotBalls[3] = {};
    GameNumController* gameNum = nullptr;

private:
    void build() {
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
        slotBalls[0] = BallModel("ShotSkin", shot->transform());
        slotBalls[1] = BallModel("CurrentSkin", currentBall->transform());
        slotBalls[2] = BallModel("NextSkin", nextBall->transform());
        auto* slots = platform::GameObject::Create("SkinSlots")->AddComponent<PlainSkinSlots>();
        for (platform::GameObject* ball : slotBalls) slots->slots.push_back(ball);
    }
};

}  // namespace hud_test
