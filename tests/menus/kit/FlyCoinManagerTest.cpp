// The coin flights: how many icons carry an amount and what each carries, the coins credited icon
// by icon as the counter shows them, flights under way at once, and where the coins go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/FlyCoinPool.hpp"
#include "menus/kit/HeadCoinController.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;
using platform::RectTransform;

namespace {

// The icons of both flights and the idle flight's shares (the first icon also carries the rest).
TEST(FlyCoinRules, IconCountsAndIdleSharesAtTheBoundaries) {
    const struct {
        int coins;
        int icons;
        int first;  // the idle flight's first icon
        int each;   // every other icon
    } cases[] = {
        {1, 5, 1, 0},      {50, 5, 10, 10},    {51, 5, 11, 10},    {53, 5, 13, 10},
        {65, 6, 15, 10},   // 6.5 rounds to even
        {75, 8, 12, 9},    // 7.5 rounds up to even
        {100, 10, 10, 10}, {101, 10, 11, 10},  // 101 / 20 = 5.05: 5 + 5
        {110, 11, 10, 10}, // 5.5 rounds up to even: 6 + 5
        {130, 11, 20, 11}, // 6.5 rounds down to even: 6 + 5
        {499, 30, 35, 16}, {500, 30, 36, 16},  {100000, 30, 3343, 3333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        EXPECT_EQ(FlyCoinManager::IconCount(c.coins), c.icons);
        std::vector<int> expected(size_t(c.icons), c.each);
        expected[0] = c.first;
        EXPECT_EQ(FlyCoinManager::GuajiShares(c.coins), expected);
    }
    EXPECT_EQ(FlyCoinManager::IconCount(0), 0);
    EXPECT_TRUE(FlyCoinManager::GuajiShares(0).empty());
}

enum class Flight { Reward, Idle };

// A canvas with two coin counters at the top (the page's, and a popup's over it, hidden), the
// stand-in target, the idle flight's icon pool (10 icons, so a big batch makes it grow), a zoo
// camera and the flight manager, on a 1080 x 1920 screen.
class CoinFlightTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { unsubscribe(); }

    // A fresh world whose player holds `coins`.
    void start(int coins = 0) {
        unsubscribe();
        harness_.reset();
        harness_ = std::make_unique<platform::SceneHarness>();
        platform::SceneManager::RegisterScene("Coins", [this](platform::Scene&) { build(); });
        ASSERT_TRUE(harness_->Boot("Coins"));
        if (coins) ApplicationModel::AddCoin(coins);
        balances_.clear();
        token_ = EventManager::Instance().onCoinChange.Subscribe([this](int coin) { balances_.push_back(coin); });
    }
    void unsubscribe() {
        if (token_ && harness_) EventManager::Instance().onCoinChange.Unsubscribe(token_);
        token_ = 0;
    }

    static GameObject* makeCoin(platform::Transform* parent) {
        GameObject* coin = menu_test::Element("Coin", parent, {64.0f, 64.0f});
        coin->AddComponent<platform::Image>();
        return coin;
    }
    HeadCoinController* makeCounter(const char* name, glm::vec2 position) {
        GameObject* plate = menu_test::Element(name, canvas_->transform(), {300.0f, 100.0f});
        auto* rect = plate->GetComponent<RectTransform>();
        rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetAnchoredPosition(position);
        HeadCoinController* counter = plate->AddComponent<HeadCoinController>();
        counter->coinNum = menu_test::Element("Number", plate->transform())->AddComponent<platform::Text>();
        return counter;
    }
    void build() {
        SoundManager::Install();
        canvas_ = menu_test::CanvasRoot();
        page_ = makeCounter("PageCounter", {-210.0f, -90.0f});
        popup_ = makeCounter("PopupCounter", {-210.0f, -400.0f});
        popup_->coinIcon = menu_test::Element("Coin", popup_->transform(), {80.0f, 80.0f}, {-100.0f, 0.0f});
        popup_->gameObject()->SetActive(false);
        standIn_ = menu_test::Element("CoinTarget", canvas_->transform(), {300.0f, 100.0f}, {300.0f, 860.0f});

        GameObject* poolObject = menu_test::Element("Pool", canvas_->transform());
        poolObject->GetComponent<RectTransform>()->StretchToParent();
        pool_ = poolObject->AddComponent<FlyCoinPool>();
        pool_->pooledObject = makeCoin;
        pool_->pooledAmount = 10;

        GameObject* cameraObject = GameObject::Create("ZooCamera");
        cameraObject->transform()->localPosition = {0.0f, 0.0f, 10.0f};
        camera_ = cameraObject->AddComponent<platform::Camera>();

        manager_ = GameObject::Create("FlyCoinManager")->AddComponent<FlyCoinManager>();
        manager_->coinPreb = makeCoin;
        manager_->headCoinRect = standIn_;
        manager_->zooCamera = camera_;
    }

    void fly(Flight kind, int coins, std::function<void()> callback) {
        if (kind == Flight::Reward) manager_->FlyCoin(coins, std::move(callback));
        else manager_->GuajiFlyCoin(coins, {1.0f, 2.0f, 0.0f}, std::move(callback));
    }
    // The amounts credited, one per coin-change event since `from` balance.
    std::vector<int> steps(int from) const {
        std::vector<int> out;
        for (int balance : balances_) {
            out.push_back(balance - from);
            from = balance;
        }
        return out;
    }

    std::unique_ptr<platform::SceneHarness> harness_;
    uint64_t token_ = 0;
    std::vector<int> balances_;
    GameObject* canvas_ = nullptr;
    GameObject* standIn_ = nullptr;
    HeadCoinController* page_ = nullptr;
    HeadCoinController* popup_ = nullptr;
    FlyCoinPool* pool_ = nullptr;
    platform::Camera* camera_ = nullptr;
    FlyCoinManager* manager_ = nullptr;
};

TEST_F(CoinFlightTest, EachFlightCreditsItsCoinsIconByIconAndTheCounterFollows) {
    const struct {
        Flight kind;
        int coins;
        std::vector<int> steps;  // in arrival order; the idle flight's arrive in a random order
    } cases[] = {
        {Flight::Reward, 53, {10, 10, 10, 10, 13}},
        {Flight::Reward, 65, {10, 10, 10, 10, 10, 15}},
        {Flight::Reward, 101, {10, 10, 10, 10, 10, 10, 10, 10, 10, 11}},
        {Flight::Idle, 53, {13, 10, 10, 10, 10}},
        {Flight::Idle, 65, {15, 10, 10, 10, 10, 10}},
        {Flight::Idle, 499, [] {
             std::vector<int> shares(30, 16);
             shares[0] = 35;
             return shares;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.kind == Flight::Reward ? "reward " : "idle ") + std::to_string(c.coins));
        start(40);
        int calls = 0;
        int balanceAtCallback = -1;
        fly(c.kind, c.coins, [&] {
            ++calls;
            balanceAtCallback = ApplicationModel::CurrentCoin;
        });
        EXPECT_EQ(manager_->FlightsUnderWay(), 1);
        EXPECT_TRUE(balances_.empty()) << "nothing is credited before an icon lands";
        bool pulsed = false;
        for (int frame = 0; frame < 60 * 5 && calls == 0; ++frame) {
            harness_->RunFrames(1);
            EXPECT_EQ(page_->coinNum->text, std::to_string(ApplicationModel::CurrentCoin));
            pulsed = pulsed || page_->transform()->localScale.x > 1.0f;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(balanceAtCallback, 40 + c.coins) << "the callback comes once every coin is in";
        EXPECT_EQ(ApplicationModel::CurrentCoin, 40 + c.coins);
        std::vector<int> credited = steps(40);
        std::vector<int> expected = c.steps;
        if (c.kind == Flight::Idle) {
            std::sort(credited.begin(), credited.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(credited, expected);
        EXPECT_TRUE(pulsed) << "the counter swells as coins land";
        EXPECT_EQ(page_->transform()->localScale, glm::vec3(1.0f));
        EXPECT_EQ(manager_->FlightsUnderWay(), 0);
        EXPECT_EQ(harness_->Sound().Count("flyCoinFirst"), 1);
        EXPECT_EQ(harness_->Sound().Count("flyCoin"), int(c.steps.size()));
        harness_->RunSeconds(1.0);
        EXPECT_EQ(calls, 1);
    }
}

// Two flights under way at once each call back when their own coins are in: a flag one
// callback clears is never left set by the other.
TEST_F(CoinFlightTest, OverlappingFlightsEachKeepTheirOwnCallback) {
    const struct {
        Flight kind;
        int coins;
        double startsAt;
    } flights[] = {
        {Flight::Reward, 30, 0.0}, {Flight::Reward, 200, 0.4}, {Flight::Idle, 53, 0.8}, {Flight::Idle, 20, 1.0}};
    std::vector<int> calls(std::size(flights), 0);
    std::vector<bool> flying(std::size(flights), false);
    double now = 0.0;
    for (size_t i = 0; i < std::size(flights); ++i) {
        harness_->RunSeconds(flights[i].startsAt - now);
        now = flights[i].startsAt;
        flying[i] = true;
        fly(flights[i].kind, flights[i].coins, [&, i] {
            ++calls[i];
            flying[i] = false;
            EXPECT_EQ(manager_->FlightsUnderWay(), int(std::count(flying.begin(), flying.end(), true)));
        });
    }
    EXPECT_EQ(manager_->FlightsUnderWay(), 4);
    harness_->RunSeconds(5.0);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(manager_->FlightsUnderWay(), 0);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 303);
    EXPECT_EQ(page_->coinNum->text, "303");
}

TEST_F(CoinFlightTest, CoinsGoToTheCounterShownLastElseTheStandIn) {
    EXPECT_EQ(manager_->CoinTarget(), page_->gameObject());
    EXPECT_EQ(manager_->CoinCounter(), page_->gameObject());
    // A popup with its own counter opens over the page: coins land on its coin picture and the
    // popup's counter pulses.
    popup_->gameObject()->SetActive(true);
    EXPECT_EQ(manager_->CoinTarget(), popup_->coinIcon.get());
    EXPECT_EQ(manager_->CoinCounter(), popup_->gameObject());
    page_->gameObject()->SetActive(false);
    page_->gameObject()->SetActive(true);  // the page shown again under the open popup
    EXPECT_EQ(manager_->CoinTarget(), page_->gameObject());
    page_->gameObject()->SetActive(false);
    EXPECT_EQ(manager_->CoinCounter(), popup_->gameObject());
    popup_->gameObject()->SetActive(false);
    EXPECT_EQ(manager_->CoinTarget(), standIn_);
    EXPECT_EQ(manager_->CoinCounter(), standIn_);

    // Coins flown with no counter on show still land, at the stand-in.
    int calls = 0;
    manager_->FlyCoin(20, [&] { ++calls; });
    harness_->RunSeconds(3.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 20);

    // Nowhere at all to fly: paid at once.
    manager_->headCoinRect = nullptr;
    manager_->FlyCoin(15, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 35);
    EXPECT_EQ(manager_->FlightsUnderWay(), 0);
}

TEST_F(CoinFlightTest, IdleIconsLeaveWhereTheZooCameraSeesTheBatchAndLandOnTheCounter) {
    // The batch at world (1, 2, 0) as the camera sees it, in canvas units from the screen centre
    // (the 1080 x 1920 screen is the canvas at scale 1).
    const glm::vec3 seen = camera_->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    const glm::vec3 start(seen.x - 540.0f, seen.y - 960.0f, 0.0f);
    const glm::vec2 shown = page_->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
    const glm::vec3 counter(shown.x - 540.0f, shown.y - 960.0f, 0.0f);
    ASSERT_GT(glm::length(start - counter), 300.0f);

    int calls = 0;
    fly(Flight::Idle, 500, [&] { ++calls; });  // 30 icons from a pool of 10
    EXPECT_EQ(pool_->Count(), 30) << "the pool grows to the icons one flight needs";
    for (int i = 0; i < pool_->Count(); ++i) {
        platform::Transform* icon = pool_->transform()->GetChild(i);
        EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
        EXPECT_LT(glm::length(icon->localPosition - start), 0.5f);
        EXPECT_EQ(icon->localScale, glm::vec3(0.0f)) << "each grows in after its own delay";
    }
    harness_->RunSeconds(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 500);
    for (int i = 0; i < pool_->Count(); ++i) {
        platform::Transform* icon = pool_->transform()->GetChild(i);
        EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "back in the pool";
        EXPECT_LT(glm::length(icon->localPosition - counter), 0.5f);
    }
    // The next batch takes the same icons again.
    fly(Flight::Idle, 50, nullptr);
    EXPECT_EQ(pool_->Count(), 30);
    harness_->RunSeconds(2.0);
    EXPECT_EQ(ApplicationModel::CurrentCoin, 550);
}

}  // namespace
