// The star flight and the star counter as the upgrade page's builder sets them up: icons from an
// interface point or a world point of the zoo camera to the counter's star, each adding its share
// as it lands; the counter following the progress record through the star events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "menus/kit/UIUtils.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "services/SoundManager.hpp"
#include "zoo/FlyStarAnimation.hpp"
#include "zoo/FlyStarPool.hpp"
#include "zoo/StarAddController.hpp"
#include "zoo/ZooUpPage.hpp"

namespace {

using platform::GameObject;
using M = ApplicationModel;

GameObject* canvasObject(const char* name, int order) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(scenes::kUiLayer);
    object->AddComponent<platform::Canvas>()->sortingOrder = order;
    return object;
}

// The upgrade page as its builder makes it (its star counter, the star flight and its pool over
// the pages), with a zoo camera, on a 1080 x 1920 screen; no zoo driver.
class StarFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<platform::SceneHarness>();
        M::Init();
        platform::SceneManager::RegisterScene("Stars", [this](platform::Scene&) { build(); });
        ASSERT_TRUE(harness_->Boot("Stars"));
        harness_->RunFrames(1);
    }

    void build() {
        SoundManager::Install();
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        GameObject* cameraObject = GameObject::Create("ZooCamera");
        cameraObject->transform()->localPosition = {0.0f, 0.0f, 10.0f};
        camera_ = cameraObject->AddComponent<platform::Camera>();
        scenes::ZooBuild zoo;
        zoo.zooCamera = camera_;
        zoo.pagesCanvas = canvasObject("Pages", 10);
        zoo.popupCanvas = canvasObject("Popups", 12);
        page_ = scenes::BuildZooUpPage(zoo);
        flight_ = zoo.flyStar;
    }

    StarAddController* counter() const {
        return page_->Container()->GetComponentInChildren<StarAddController>();
    }
    // Canvas units from the screen centre, where an icon under the pool stands over `element`.
    static glm::vec3 canvasPointOf(GameObject* element) {
        return KLOV::UIUtils::ScreenToCentredCanvas(KLOV::UIUtils::ScreenPointOf(element));
    }
    std::vector<GameObject*> flyingIcons() const {
        std::vector<GameObject*> icons;
        FlyStarPool* pool = FlyStarPool::Instance();
        for (int i = 0; i < pool->transform()->ChildCount(); ++i)
            if (GameObject* icon = pool->gameObject()->GetChildObject(i); icon->ActiveSelf()) icons.push_back(icon);
        return icons;
    }

    std::unique_ptr<platform::SceneHarness> harness_;
    platform::Camera* camera_ = nullptr;
    ZooUpPage* page_ = nullptr;
    FlyStarAnimation* flight_ = nullptr;
};

TEST_F(StarFlightTest, TheBuilderWiresTheFlightToTheCounterStar) {
    ASSERT_NE(flight_, nullptr);
    ASSERT_NE(counter(), nullptr);
    EXPECT_EQ(page_->flySatrAnimation.get(), flight_);
    EXPECT_EQ(flight_->starTrans.get(), counter()->starIcon.get());
    EXPECT_EQ(flight_->zooCamera.get(), camera_);
    ASSERT_NE(FlyStarPool::Instance(), nullptr);
    EXPECT_EQ(FlyStarPool::Instance()->gameObject(), flight_->gameObject());
}

// Each icon lands with its share, its sound and a pulse of the counter; the callback runs once,
// after the last, with the counter back at rest, and every icon is back in the pool.
TEST_F(StarFlightTest, IconsAddTheirSharesAsTheyLandThenTheFlightCallsBack) {
    struct Case {
        int stars, icons;
    };
    const Case cases[] = {{7, 10}, {125, 15}, {499, 40}, {600, 50}};
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const int flyStarSounds = harness_->Sound().Count("flystar");
        std::vector<int> seen;
        const uint64_t token = EventManager::Instance().onStarChange.Subscribe([&](int to) { seen.push_back(to); });
        int calls = 0;
        flight_->FlyStar(c.stars, page_->zooStarTrans.get(), [&] { ++calls; });
        EXPECT_EQ(flight_->IconsUnderWay(), c.icons);
        EXPECT_EQ(int(flyingIcons().size()), c.icons);
        EXPECT_GE(FlyStarPool::Instance()->PooledObjectLst().size(), size_t(c.icons)) << "the pool grows as needed";
        harness_->RunSeconds(0.5);
        EXPECT_EQ(calls, 0) << "no icon lands before 0.92 s";
        bool pulsed = false;
        for (int frame = 0; frame < 120 && calls == 0; ++frame) {
            harness_->RunFrames(1);
            pulsed = pulsed || counter()->starIcon->transform()->localScale.x > 1.0f;
        }
        EventManager::Instance().onStarChange.Unsubscribe(token);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(pulsed) << "the counter's star swells as icons land";
        EXPECT_EQ(counter()->starIcon->transform()->localScale, glm::vec3(1.0f));
        EXPECT_EQ(flight_->IconsUnderWay(), 0);
        EXPECT_TRUE(flyingIcons().empty());
        EXPECT_EQ(harness_->Sound().Count("flystar") - flyStarSounds, c.icons) << "one sound a landing, even of 0 stars";
        total += c.stars;
        // What the record holds is the sum, through the thresholds, one level at most per landing.
        int level = 0, stars = total;
        while (stars >= M::StarExperencetLst[size_t(level)]) stars -= M::StarExperencetLst[size_t(level++)];
        EXPECT_EQ(M::CurrentStarLevel, level);
        EXPECT_EQ(M::CurrentStar, stars);
        EXPECT_EQ(counter()->currentStarText->text,
                  std::to_string(stars) + "/" + std::to_string(M::StarExperencetLst[size_t(level)]));
        EXPECT_GE(int(seen.size()), c.icons);
    }
}

// The settled reading of the points: the counter and an upgrade button's star are interface
// elements, on the screen already; only a point of the park goes through the zoo camera.
TEST_F(StarFlightTest, InterfacePointsAreTakenFromTheScreenAndWorldPointsThroughTheZooCamera) {
    GameObject* buttonStar = page_->zooStarTrans.get();
    const glm::vec3 fromButton = canvasPointOf(buttonStar);
    const glm::vec3 counterStar = canvasPointOf(counter()->starIcon.get());
    ASSERT_GT(glm::length(fromButton - counterStar), 500.0f) << "the button is low, the counter at the top";

    flight_->FlyStar(7, buttonStar, nullptr);
    const std::vector<GameObject*> flown = flyingIcons();
    for (GameObject* icon : flown) {
        EXPECT_LT(glm::length(icon->transform()->localPosition - fromButton), 0.5f);
        EXPECT_EQ(icon->transform()->localScale, glm::vec3(0.0f)) << "each grows in after its own delay";
    }
    harness_->RunSeconds(0.5);
    // On its way an icon keeps between its start, its end and its curve's pull, which lies within
    // a quarter of the canvas either side of the centre line.
    const float widest = std::max({std::abs(fromButton.x), std::abs(counterStar.x), 1080.0f / 4.0f});
    for (GameObject* icon : flyingIcons()) EXPECT_LE(std::abs(icon->transform()->localPosition.x), widest + 1.0f);
    harness_->RunSeconds(1.5);
    for (GameObject* icon : flown) {
        EXPECT_FALSE(icon->ActiveSelf()) << "back in the pool";
        EXPECT_LT(glm::length(icon->transform()->localPosition - counterStar), 0.5f) << "landed on the counter's star";
    }

    const glm::vec3 world(1.0f, 2.0f, 0.0f);
    const glm::vec3 seen = camera_->WorldToScreenPoint(world);
    const glm::vec3 fromPark(seen.x - 540.0f, seen.y - 960.0f, 0.0f);
    flight_->FlyStar(7, world, nullptr);
    ASSERT_FALSE(flyingIcons().empty());
    for (GameObject* icon : flyingIcons()) EXPECT_LT(glm::length(icon->transform()->localPosition - fromPark), 0.5f);
    harness_->RunSeconds(2.0);
    EXPECT_EQ(M::CurrentStar, 14);
}

// A second grant stops only the first one's waiting: the first's icons still land and add their
// stars, but only the second's callback runs.
TEST_F(StarFlightTest, ANewGrantStopsOnlyTheWaitingOfThePreviousOne) {
    int first = 0, second = 0;
    flight_->FlyStar(30, page_->zooStarTrans.get(), [&] { ++first; });
    harness_->RunSeconds(0.3);
    flight_->FlyStar(12, page_->animalStarTrans.get(), [&] { ++second; });
    EXPECT_EQ(flight_->IconsUnderWay(), 20);
    harness_->RunSeconds(3.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(M::CurrentStar, 42);
    EXPECT_EQ(M::CurrentStarLevel, 0);
    EXPECT_FALSE(flight_->IsFlying());
}

// A flight that cannot run (its object hidden) still pays: the stars at once, then the callback.
TEST_F(StarFlightTest, AHiddenFlightAddsTheStarsAtOnce) {
    flight_->gameObject()->SetActive(false);
    int calls = 0;
    flight_->FlyStar(60, page_->zooStarTrans.get(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(M::CurrentStarLevel, 1);
    EXPECT_EQ(M::CurrentStar, 10);
}

// On a level-up the record raises the full threshold, the new level, then the remainder: the bar
// shows itself full, then the next level's number (level + 1) with the remainder of its threshold.
TEST_F(StarFlightTest, TheCounterShowsTheBarFullThenTheNextLevelAndTheRemainder) {
    StarAddController* bar = counter();
    ASSERT_NE(bar, nullptr);
    M::CurrentStar = 40;
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);  // a counter that shows again reads the record afresh
    EXPECT_EQ(bar->currentStarText->text, "40/50");
    EXPECT_EQ(bar->currentStarLevelText->text, "1");
    EXPECT_FLOAT_EQ(bar->up->fillAmount, 0.8f);

    std::vector<std::string> shown;
    auto record = [&](const char* event) {
        shown.push_back(std::string(event) + " " + bar->currentStarLevelText->text + " " + bar->currentStarText->text +
                        " " + std::to_string(int(bar->up->fillAmount * 100.0f + 0.5f)) + "%");
    };
    EventManager& hub = EventManager::Instance();
    const uint64_t stars = hub.onStarChange.Subscribe([&](int) { record("stars"); });
    const uint64_t level = hub.onStarLevelChange.Subscribe([&](int) { record("level"); });
    M::AddStar(30);
    hub.onStarChange.Unsubscribe(stars);
    hub.onStarLevelChange.Unsubscribe(level);
    EXPECT_EQ(shown, (std::vector<std::string>{"stars 1 50/50 100%", "level 2 50/50 100%", "stars 2 20/150 13%"}));

    // A hidden counter hears nothing, and shows the record when it comes back.
    bar->gameObject()->SetActive(false);
    M::AddStar(200);
    EXPECT_EQ(bar->currentStarText->text, "20/150");
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(bar->currentStarLevelText->text, "3");
    EXPECT_EQ(bar->currentStarText->text, "70/300");
}

}  // namespace
