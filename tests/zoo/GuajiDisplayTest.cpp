// The idle display played headless on the simulated clock: when a batch is ready and what it
// holds, the tap that collects it through the coin flight, the clock set back, a long absence,
// the bubble's countdown, and what the display shows while it fills and once it is ready.
//
// The scene is small: an orthographic zoo camera, two enclosures' idle places built by the
// display's own layout, the follow canvas, a coin counter with the flight's icon pool, and the
// zoo's driver and page switcher (their start-up switched off: the display needs only their
// flags and the flight). Taps go through the pointer and a stand-in of the driver's idle check:
// a press gives press feedback and a tap by the level's tap rule collects, on whatever display
// the zoo camera's ray finds by a ball collider whose parent carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "level/ShotRules.hpp"
#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/FlyCoinPool.hpp"
#include "menus/kit/HeadCoinController.hpp"
#include "platform/frame/Input.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/Icons.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "services/SoundManager.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

using namespace platform;

namespace {

// The driver's idle-display check, as its frame runs it.
class IdleTapChecks : public Behaviour {
public:
    ObjectRef<Camera> camera;
    int taps = 0;

    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            downAt_ = Input::mousePosition();
            downTime_ = Time::realtimeSinceStartup();
            if (Guaji* guaji = hit()) guaji->OnGuajiClickDown();
        }
        if (Input::GetMouseButtonUp(0) &&
            level::IsTap(downAt_, Input::mousePosition(), Time::realtimeSinceStartup() - downTime_)) {
            ++taps;
            if (Guaji* guaji = hit()) guaji->OnGuaJiClickUp(guaji->transform()->Position());
        }
    }

private:
    Guaji* hit() const {
        Camera* view = camera.get();
        RaycastHit found;
        if (!view || !Physics::Raycast(view->ScreenPointToRay(Input::mousePosition()), found, 100.0f)) return nullptr;
        if (!dynamic_cast<SphereCollider*>(found.collider) || !found.transform->Parent()) return nullptr;
        return found.transform->Parent()->GetGameObject()->GetComponent<Guaji>();
    }
    glm::vec2 downAt_{0.0f};
    double downTime_ = 0.0;
};

class GuajiDisplayTest : public ::testing::Test {
protected:
    static constexpr int kDisplays = 2;

    void SetUp() override { start(); }

    void start(HarnessOptions options = {}) {
        harness_.reset();
        harness_ = std::make_unique<SceneHarness>(std::move(options));
        ApplicationModel::Init();
        SceneManager::RegisterScene("Idle", [this](Scene&) { build(); });
        ASSERT_TRUE(harness_->Boot("Idle"));
        harness_->RunFrames(1);
    }

    void build() {
        SoundManager::Install();
        GameObject* cameraObject = GameObject::Create("ZooCamera");
        cameraObject->transform()->localPosition = {0.0f, 0.0f, 10.0f};
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 9.6f;  // 100 pixels a world unit on the 1080 x 1920 screen

        GameObject* follow = GameObject::Create("FollowCanvas");
        follow->SetLayer(scenes::kUiLayer);
        follow->AddComponent<Canvas>();

        GameObject* hud = GameObject::Create("Canvas");
        hud->SetLayer(scenes::kUiLayer);
        hud->AddComponent<Canvas>()->sortingOrder = 10;
        hud->AddComponent<EventSystem>();
        counter_ = scenes::CoinCounter(hud->transform(), {330.0f, 860.0f});
        GameObject* poolObject = scenes::stretched("FlyCoinPool", hud->transform());
        pool_ = poolObject->AddComponent<FlyCoinPool>();
        std::shared_ptr<Sprite> coin = scenes::CoinIcon();
        pool_->pooledObject = [coin](Transform* parent) {
            GameObject* icon = scenes::placedElement("FlyCoin", parent, {0.0f, 0.0f}, {96.0f, 96.0f});
            scenes::picture(icon, coin);
            return icon;
        };
        FlyCoinManager* flights = scenes::placedElement("FlyCoinManager", hud->transform())->AddComponent<FlyCoinManager>();
        flights->headCoinRect = counter_->gameObject();
        flights->zooCamera = camera_;

        manager_ = GameObject::Create("ZooManager")->AddComponent<ZooManager>();
        manager_->SetEnabled(false);
        ui_ = GameObject::Create("ZooUIManager")->AddComponent<ZooUIManager>();
        ui_->SetEnabled(false);
        ui_->flyCoinManager = flights;

        scenes::ZooBuild build;
        build.manager = manager_;
        build.ui = ui_;
        build.zooCamera = camera_;
        build.followCanvas = follow;
        for (int p = 0; p < kDisplays; ++p) {
            GameObject* enclosure = GameObject::Create("Zoo" + std::to_string(p));
            enclosure->transform()->localPosition = {-2.0f + 4.0f * float(p), 0.0f, 0.0f};
            Zoo* zoo = enclosure->AddComponent<Zoo>();
            zoo->SetEnabled(false);
            GameObject* place = GameObject::Create("guaji", enclosure->transform());
            place->transform()->localPosition = {0.0f, 1.0f, 0.0f};
            guaji_[p] = scenes::BuildGuaji(build, *zoo, place);
        }

        checks_ = GameObject::Create("TapChecks")->AddComponent<IdleTapChecks>();
        checks_->camera = camera_;
    }

    // Zoo `zoo` built at these levels, its timer started now, shown on display `p` (popped in).
    void buildZoo(int p, int zoo, int level, int animal) {
        ApplicationModel::GetZooLevelByIndex(zoo) = {level, animal};
        ApplicationModel::CurrentAnimalIndex = std::max(ApplicationModel::CurrentAnimalIndex, zoo + 1);
        ApplicationModel::CurrentZooIndex = std::max(ApplicationModel::CurrentZooIndex, zoo + 1);
        ApplicationModel::FreshGuajiTime(zoo);
        guaji_[p]->Init(zoo, level, animal);
        harness_->RunSeconds(0.3);
    }
    // Zoo `zoo`'s timer moved so that `seconds` are left on it now.
    static void setRemaining(int zoo, double seconds) {
        ApplicationModel::GuajiTimeLst[size_t(zoo)] = ApplicationModel::GetTotalSecondsNow() - (7200.0 - seconds);
    }

    GameObject* display(int p) const { return guaji_[p]->display.get(); }
    glm::vec2 screenPoint(int p) const {
        return display(p)->GetComponent<RectTransform>()->GetScreenRect().Center();
    }
    void tap(int p) {
        const glm::vec2 at = screenPoint(p);
        harness_->Tap(at.x, at.y);
    }
    bool shown(int p) const { return guaji_[p]->gameObject()->ActiveSelf() && display(p)->ActiveInHierarchy(); }
    bool bubbleShown(int p) const { return guaji_[p]->timeBg->ActiveInHierarchy(); }
    std::string bubbleText(int p) const { return guaji_[p]->time->text; }
    // The gauge's empty fraction as the renderer draws it.
    float cutoff(int p) const { return guaji_[p]->up->DrawnCutoff(); }
    std::string coinText(int p) const { return StripRichText(guaji_[p]->coin->text); }
    // Frames until every flight's coins are in (at most five seconds).
    void landCoins() {
        ASSERT_TRUE(harness_->RunUntil([this] { return !manager_->IsGuajiFlying; }, 60 * 5));
    }

    std::unique_ptr<SceneHarness> harness_;
    Camera* camera_ = nullptr;
    HeadCoinController* counter_ = nullptr;
    FlyCoinPool* pool_ = nullptr;
    ZooManager* manager_ = nullptr;
    ZooUIManager* ui_ = nullptr;
    IdleTapChecks* checks_ = nullptr;
    Guaji* guaji_[kDisplays] = {};
};

TEST_F(GuajiDisplayTest, TheDisplayStandsWhereTheZooCameraSeesItsPlaceAndItsBallTakesTheTap) {
    buildZoo(0, 0, 1, 1);
    const glm::vec3 seen = camera_->WorldToScreenPoint(guaji_[0]->transform()->Position());
    EXPECT_NEAR(screenPoint(0).x, seen.x, 0.5f);
    EXPECT_NEAR(screenPoint(0).y, seen.y, 0.5f);
    // The ball covers the plate: a ray through its middle and through a point near its edge
    // finds this display.
    const glm::vec2 size = display(0)->GetComponent<RectTransform>()->GetScreenRect().Size();
    for (glm::vec2 at : {screenPoint(0), screenPoint(0) + glm::vec2(0.0f, size.y * 0.4f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera_->ScreenPointToRay(at), hit, 100.0f));
        EXPECT_NE(dynamic_cast<SphereCollider*>(hit.collider), nullptr);
        EXPECT_EQ(hit.transform->Parent(), guaji_[0]->transform());
    }
    // The camera moves: the display goes with the place.
    camera_->transform()->localPosition.x += 1.0f;
    harness_->RunFrames(1);
    EXPECT_NEAR(screenPoint(0).x, seen.x - 100.0f, 0.5f);
}

// What a built zoo holds, as the display shows it and as it lands on the counter; a zoo beyond
// the idle table, an unbuilt one and one at a level beyond the table's row show nothing.
TEST_F(GuajiDisplayTest, TheBatchFollowsTheZooItsLevelAndItsAnimalLevel) {
    const struct {
        int zoo, level, animal;
        int coins;  // 0: the display stays hidden
    } cases[] = {
        {0, 1, 1, 50}, {2, 3, 4, 94}, {11, 6, 5, 200}, {12, 1, 1, 0}, {1, 0, 0, 0}, {0, 7, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("zoo " + std::to_string(c.zoo) + " level " + std::to_string(c.level) + " animal " +
                     std::to_string(c.animal));
        start();
        buildZoo(0, c.zoo, c.level, c.animal);
        EXPECT_EQ(shown(0), c.coins > 0);
        if (c.coins == 0) continue;
        EXPECT_EQ(guaji_[0]->coinNum, c.coins);
        EXPECT_EQ(coinText(0), "+" + std::to_string(c.coins));
        ApplicationModel::CurrentCoin = 7;
        harness_->Clock().Advance(7200.0);
        tap(0);
        landCoins();
        EXPECT_EQ(ApplicationModel::CurrentCoin, 7 + c.coins);
        EXPECT_EQ(counter_->coinNum->text, std::to_string(7 + c.coins));
    }
}

// A build's batch is ready 7200 s later. The home page's pick takes a zoo with less than 2 s to
// go, the display counts it collectable below 1 s, and a tap collects only at 0.
TEST_F(GuajiDisplayTest, ReadyAfter7200SecondsWithTheTwoOneAndZeroSecondThresholds) {
    buildZoo(0, 0, 1, 1);
    ApplicationModel::FreshGuajiTime(0);  // the build's timer, with no frame run since
    harness_->Clock().Advance(7199.0);
    EXPECT_FALSE(guaji_[0]->IsCanCollect()) << "7199 s after the build";
    harness_->Clock().Advance(1.0);
    EXPECT_TRUE(guaji_[0]->IsCanCollect()) << "7200 s after the build";

    const struct {
        double left;
        bool picked;       // ApplicationModel::IsZooLstCanCollect returns the zoo
        bool collectable;  // Guaji::IsCanCollect, and so the enclosure's IsCoinCanCollect
        bool tapPays;
    } cases[] = {
        {2.5, false, false, false}, {2.0, false, false, false}, {1.5, true, false, false},
        {1.0, true, false, false},  {0.5, true, true, false},   {0.0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " s left");
        start();
        buildZoo(0, 0, 1, 1);
        setRemaining(0, c.left);
        EXPECT_EQ(ApplicationModel::IsZooLstCanCollect(), c.picked ? 0 : -1);
        EXPECT_EQ(guaji_[0]->IsCanCollect(), c.collectable);
        tap(0);
        EXPECT_EQ(manager_->IsGuajiFlying, c.tapPays);
        EXPECT_EQ(bubbleShown(0), !c.tapPays) << "a tap on a filling display shows the time to go";
        harness_->RunSeconds(3.0);
        EXPECT_EQ(ApplicationModel::CurrentCoin, c.tapPays ? 50 : 0);
    }
}

// The clock set back restarts the timer: the display shows a full two hours to go and pays
// nothing, whether it was filling or ready, and the batch then comes 7200 s on from the restart.
TEST_F(GuajiDisplayTest, AClockSetBackRestartsTheTimerAndNeverPaysTwice) {
    for (bool wasReady : {false, true}) {
        SCOPED_TRACE(wasReady ? "ready" : "filling");
        start();
        buildZoo(0, 0, 1, 1);
        harness_->Clock().Advance(wasReady ? 7300.0 : 3600.0);
        harness_->RunSeconds(21.0);  // the gauge sequence has looked at the clock
        ASSERT_EQ(guaji_[0]->foguang->ActiveSelf(), wasReady);
        harness_->Clock().Advance(-8 * 3600.0);
        tap(0);
        EXPECT_FALSE(manager_->IsGuajiFlying);
        EXPECT_TRUE(bubbleShown(0));
        EXPECT_EQ(bubbleText(0), "02:00:00");
        EXPECT_NEAR(ApplicationModel::GuajiTimeLst[0], ApplicationModel::GetTotalSecondsNow(), 0.05)
            << "restarted now";
        // Filling again: the glow is gone, the hourglass turns and the gauge is redrawn.
        EXPECT_FALSE(guaji_[0]->foguang->ActiveSelf());
        EXPECT_TRUE(guaji_[0]->zhuan->ActiveSelf());
        harness_->Clock().Advance(3600.0);
        harness_->RunSeconds(21.0);
        EXPECT_NEAR(cutoff(0), 0.5f, 0.01f);
        EXPECT_EQ(ApplicationModel::CurrentCoin, 0);
    }

    // Collected, then the clock goes back an hour and forward again: one batch per 7200 s.
    start();
    buildZoo(0, 0, 1, 1);
    harness_->Clock().Advance(7200.0);
    tap(0);
    landCoins();
    ASSERT_EQ(ApplicationModel::CurrentCoin, 50);
    harness_->Clock().Advance(-3600.0);
    tap(0);
    harness_->RunSeconds(3.0);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50);
    harness_->Clock().Advance(7190.0);
    tap(0);
    harness_->RunSeconds(3.0);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50) << "7200 s from the restart, not from the set-back moment";
    harness_->Clock().Advance(10.0);
    tap(0);
    landCoins();
    EXPECT_EQ(ApplicationModel::CurrentCoin, 100);
}

TEST_F(GuajiDisplayTest, ALongAbsencePaysOneBatch) {
    buildZoo(0, 2, 3, 4);
    harness_->Clock().Advance(3 * 24 * 3600.0);
    tap(0);
    landCoins();
    EXPECT_EQ(ApplicationModel::CurrentCoin, 94);
    tap(0);
    harness_->RunSeconds(3.0);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 94);
    EXPECT_TRUE(bubbleShown(0));
}

// The collection: the display shrinks away, the coins fly from where it stood, the counter
// counts them in, the coin event is logged, and the display pops in again, filling.
TEST_F(GuajiDisplayTest, ATapOnAReadyBatchFliesItToTheCounterAndRestartsTheTimer) {
    buildZoo(0, 0, 1, 1);
    harness_->Clock().Advance(7200.0);
    const glm::vec2 from = screenPoint(0);
    tap(0);
    EXPECT_TRUE(manager_->IsGuajiFlying);
    auto flyingIcons = [this] {
        std::vector<Transform*> icons;
        for (int i = 0; i < pool_->Count(); ++i)
            if (pool_->transform()->GetChild(i)->GetGameObject()->ActiveSelf())
                icons.push_back(pool_->transform()->GetChild(i));
        return icons;
    };
    ASSERT_TRUE(harness_->RunUntil([&] { return !flyingIcons().empty(); }, 30));
    EXPECT_FALSE(shown(0)) << "hidden while its coins fly";
    EXPECT_EQ(display(0)->transform()->localScale, glm::vec3(0.0f));
    // Five icons of ten, leaving where the display stood (canvas units from the centre).
    ASSERT_EQ(flyingIcons().size(), 5u);
    for (Transform* icon : flyingIcons()) {
        EXPECT_NEAR(icon->localPosition.x, from.x - 540.0f, 1.0f);
        EXPECT_NEAR(icon->localPosition.y, from.y - 960.0f, 1.0f);
    }
    EXPECT_EQ(ApplicationModel::CurrentCoin, 0);
    landCoins();
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50);
    ASSERT_EQ(harness_->Analytics().Count("obtain_coin"), 1);
    const auto& attributes = harness_->Analytics().Last("obtain_coin")->attributes;
    EXPECT_EQ(attributes.at("coin_num").whole, 50);
    EXPECT_EQ(attributes.at("product_type").text, "idle");
    EXPECT_EQ(attributes.count("orign"), 0u);
    EXPECT_NEAR(ApplicationModel::GuajiTimeLst[0], ApplicationModel::GetTotalSecondsNow(), 2.0);
    harness_->RunSeconds(0.3);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(display(0)->transform()->localScale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(cutoff(0), guaji_[0]->currentTimeOff / 7200.0f);
    EXPECT_GT(cutoff(0), 0.99f) << "the gauge empty again";
    EXPECT_TRUE(guaji_[0]->zhuan->ActiveSelf());
    EXPECT_FALSE(guaji_[0]->foguang->ActiveSelf());
    EXPECT_NEAR(screenPoint(0).x, from.x, 0.5f);
}

// One collection at a time: a second ready display tapped while coins fly does nothing and can
// be tapped afterwards; the same display tapped twice in its shrink pays once.
TEST_F(GuajiDisplayTest, OnlyOneCollectionFliesAtATime) {
    buildZoo(0, 0, 1, 1);
    buildZoo(1, 1, 1, 1);
    harness_->Clock().Advance(7200.0);
    tap(0);
    harness_->RunSeconds(0.3);
    tap(1);
    EXPECT_TRUE(shown(1)) << "the second display stays";
    landCoins();
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50);
    EXPECT_TRUE(guaji_[1]->IsCanCollect());
    tap(1);
    landCoins();
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50 + 60);

    start();
    buildZoo(0, 0, 1, 1);
    harness_->Clock().Advance(7200.0);
    tap(0);
    guaji_[0]->OnGuaJiClickUp(guaji_[0]->transform()->Position());  // the second tap, in the shrink
    landCoins();
    harness_->RunSeconds(2.0);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50);
}

TEST_F(GuajiDisplayTest, NothingIsCollectedWhileTheUpgradePageOrAPopupIsOpen) {
    buildZoo(0, 0, 1, 1);
    harness_->Clock().Advance(7200.0);
    manager_->IsUping = true;
    tap(0);
    harness_->RunSeconds(2.0);
    EXPECT_FALSE(manager_->IsGuajiFlying);
    EXPECT_FALSE(bubbleShown(0));
    EXPECT_EQ(ApplicationModel::CurrentCoin, 0);
    manager_->IsUping = false;
    tap(0);
    landCoins();
    EXPECT_EQ(ApplicationModel::CurrentCoin, 50);
}

// A tap on a filling display: the bubble grows in over 0.5 s with the time to go, counts down
// five one-second ticks, then shrinks away over 0.5 s; a tap meanwhile starts it again from the
// clock.
TEST_F(GuajiDisplayTest, TheBubbleCountsFiveSecondsThenHides) {
    buildZoo(0, 0, 1, 1);
    setRemaining(0, 125.7);
    tap(0);
    EXPECT_EQ(harness_->Sound().Count("timer_popup_on_click"), 1);
    EXPECT_TRUE(bubbleShown(0));
    const std::string first = bubbleText(0);
    EXPECT_EQ(first, "00:02:05");
    harness_->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(guaji_[0]->timeBg->transform()->localScale.x, 1.0f);
    std::vector<std::string> ticks;
    for (int second = 0; second < 5; ++second) {
        harness_->RunSeconds(1.0);
        ticks.push_back(bubbleText(0));
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"00:02:04", "00:02:03", "00:02:02", "00:02:01", "00:02:00"}));
    EXPECT_TRUE(bubbleShown(0));
    harness_->RunSeconds(0.6);
    EXPECT_FALSE(bubbleShown(0));
    EXPECT_EQ(bubbleText(0), "00:02:00") << "six ticks would read 00:01:59";

    // Tapped again two ticks into a new countdown: read afresh from the clock and counted anew.
    tap(0);
    harness_->RunSeconds(2.6);
    const float left = ApplicationModel::CalGuajiTimeByIndex(0);
    tap(0);
    EXPECT_EQ(bubbleText(0), Guaji::TimeText(left));
    EXPECT_LT(guaji_[0]->timeBg->transform()->localScale.x, 0.5f) << "the bubble grows in again";
    harness_->RunSeconds(5.4);
    EXPECT_TRUE(bubbleShown(0)) << "five ticks from the second tap";
    EXPECT_EQ(harness_->Sound().Count("timer_popup_on_click"), 3);
}

// Filling: the hourglass turns once every 1.2 s and the gauge empties by the time to go, redrawn
// every 20 s; ready (the gauge sequence sees it without a tap): the glow, the pulse between 0.95
// and 1.05, and the streak sweeping the plate from one side to the other.
TEST_F(GuajiDisplayTest, FillingItTurnsAndRefillsReadyItGlowsPulsesAndSweeps) {
    buildZoo(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(cutoff(0), guaji_[0]->currentTimeOff / 7200.0f);
    EXPECT_TRUE(guaji_[0]->zhuan->ActiveSelf());
    EXPECT_FALSE(guaji_[0]->foguang->ActiveSelf());
    EXPECT_FALSE(guaji_[0]->saoGuang->ActiveSelf());
    float turned = 0.0f;
    for (int frame = 0; frame < 72; ++frame) {
        harness_->RunFrames(1);
        turned = std::max(turned, std::abs(guaji_[0]->zhuan->transform()->LocalEulerAngles().z - 0.0f));
    }
    EXPECT_GT(turned, 90.0f) << "the hourglass turns";

    harness_->Clock().Advance(1800.0);
    const float before = cutoff(0);
    harness_->RunSeconds(20.0);
    EXPECT_LT(cutoff(0), before - 0.2f);
    EXPECT_NEAR(cutoff(0), 0.75f, 0.01f);

    harness_->Clock().Advance(5400.0);
    harness_->RunSeconds(20.0);
    EXPECT_FLOAT_EQ(cutoff(0), 0.0f);
    EXPECT_TRUE(guaji_[0]->foguang->ActiveSelf());
    EXPECT_FALSE(guaji_[0]->zhuan->ActiveSelf());
    ASSERT_TRUE(guaji_[0]->saoGuang->ActiveSelf());
    const float plate = guaji_[0]->moveTrans->GetChildObject(0)->GetComponent<RectTransform>()->Size().x;
    const float streak = guaji_[0]->saoGuang->GetComponent<RectTransform>()->Size().x;
    const float travel = plate * 0.5f + streak * 0.5f;
    float smallest = 2.0f, largest = 0.0f, left = travel, right = -travel;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        harness_->RunFrames(1);
        const float scale = guaji_[0]->moveTrans->transform()->localScale.x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        const float x = guaji_[0]->saoGuang->transform()->localPosition.x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_NEAR(smallest, 0.95f, 0.01f);
    EXPECT_NEAR(largest, 1.05f, 0.01f);
    EXPECT_NEAR(left, -travel, 1.0f) << "from beyond the plate's left edge";
    // In-quint: the streak's last frames before it starts again come fast.
    EXPECT_GT(right, 0.85f * travel) << "to beyond its right edge";
    EXPECT_LE(right, travel + 0.5f);
}

TEST_F(GuajiDisplayTest, ATimerNeverStartedStartsWhenTheDisplayFirstShows) {
    ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
    ApplicationModel::CurrentAnimalIndex = ApplicationModel::CurrentZooIndex = 1;
    ASSERT_EQ(ApplicationModel::GuajiTimeLst[0], 0.0);
    guaji_[0]->Init(0, 1, 1);
    EXPECT_DOUBLE_EQ(ApplicationModel::GuajiTimeLst[0], ApplicationModel::GetTotalSecondsNow());
    EXPECT_FLOAT_EQ(cutoff(0), 1.0f) << "a full gauge to go";
    EXPECT_NE(harness_->Store().GetString("GuajiTimeLst", ""), "");
}

// A press gives feedback; one that ends in a drag puts the body back as the finger lifts, and a
// ready display goes on pulsing.
TEST_F(GuajiDisplayTest, APressThatIsNoTapLeavesTheDisplayAsItWas) {
    buildZoo(0, 0, 1, 1);
    harness_->Clock().Advance(7200.0);
    harness_->RunSeconds(21.0);
    const glm::vec2 at = screenPoint(0);
    harness_->Press(at.x, at.y);
    harness_->RunSeconds(0.2);
    EXPECT_NEAR(guaji_[0]->moveTrans->transform()->localScale.x, 0.9f, 0.001f);
    harness_->MoveTo(at.x + 80.0f, at.y);
    harness_->Release();
    EXPECT_EQ(checks_->taps, 0);
    EXPECT_FALSE(manager_->IsGuajiFlying);
    float largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        harness_->RunFrames(1);
        largest = std::max(largest, guaji_[0]->moveTrans->transform()->localScale.x);
    }
    EXPECT_GT(largest, 1.03f) << "pulsing again";
}

// The upgrade page opens on the enclosure: the display shrinks away and its gauge stops.
TEST_F(GuajiDisplayTest, HideShrinksTheDisplayAway) {
    buildZoo(0, 0, 1, 1);
    guaji_[0]->Hide();
    harness_->RunSeconds(0.1);
    EXPECT_TRUE(shown(0));
    EXPECT_LT(display(0)->transform()->localScale.x, 1.0f);
    harness_->RunSeconds(0.15);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(guaji_[0]->gameObject()->ActiveSelf()) << "and its ball takes no tap";
    // Opened again by the enclosure: popped in over 0.2 s.
    guaji_[0]->Init(0, 1, 1);
    EXPECT_TRUE(shown(0));
    harness_->RunSeconds(0.25);
    EXPECT_EQ(display(0)->transform()->localScale, glm::vec3(1.0f));
}

}  // namespace
