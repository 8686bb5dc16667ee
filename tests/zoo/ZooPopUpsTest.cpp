// The zoo's need-animal, need-level and get-more-money popups on the zoo scene as the game builds
// it, reached by taps on the park and on the upgrade page.
#include <gtest/gtest.h>

#include <string>

#include "menus/kit/ZooLoading.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "tests/zoo/ZooTripScene.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

namespace zoo_trip_test {
namespace {

using namespace platform;

bool shows(const ObjectRef<GameObject>& root) { return root && root->ActiveInHierarchy(); }

class ZooPopUpsTest : public ZooTripTest {
protected:
    ZooNeedAnimalPopUp* needAnimal() const { return zooUi()->zooNeedAnimalPopUp.get(); }
    ZooNeedLevelPopUp* needLevel() const { return zooUi()->zooNeedLevelPopUp.get(); }
    GetMoreMoneyPopUp* moreMoney() const { return zooUi()->getMoreMoneyPopUp.get(); }
    ZooUpPage* upPage() const { return static_cast<ZooUpPage*>(zooUi()->zopages[1].get()); }
    std::string translated(const char* key) const { return I18n::Instance().__("ru", key, {}); }
    // The upgrade page of zoo `zooIndex`, opened as a tap on it opens it; false when it did not open.
    // The more-coins popup stands over that page: a build without the page cannot show it.
    bool upPageBuilt() const { return zooUi()->zopages.size() > 1 && zooUi()->zopages[1]; }
    bool openUpPage(int zooIndex) {
        driver()->CurrentZoo = driver()->GetZooByIndex(zooIndex);
        if (!driver()->CurrentZoo) return false;
        driver()->ZooApproach();
        return h->RunUntil([this] { return upPage()->IsShown() && !upPage()->inAnimation; }, 120);
    }
};

// Need-level: with CurrentZooIndex 3 and star level 2 the driver's choice for zoo 3 shows level 4
// and the fourth animal's photo at its own size; back closes it and the park takes taps again 0.3 s later.
TEST_F(ZooPopUpsTest, NeedLevelShowsTheStarLevelAsSeenAndTheZoosAnimal) {
    SetProgress(3, 6, 0, 2);
    ASSERT_TRUE(EnterZoo(3));
    driver()->ZooNeedLevel();
    ASSERT_TRUE(shows(needLevel()->background));
    EXPECT_TRUE(driver()->IsUping);
    EXPECT_EQ(needLevel()->currentStarLevelText->text, "4");
    Image* photo = needLevel()->animalImage.get();
    ASSERT_NE(photo->sprite, nullptr);
    EXPECT_EQ(photo->sprite->path, *ApplicationModel::GetPhotoPath(ApplicationModel::AnimalIdLst[3], false));
    EXPECT_EQ(photo->gameObject()->GetComponent<RectTransform>()->GetRect().Size(), glm::vec2(photo->sprite->size));

    needLevel()->OnBackButtonClick();
    EXPECT_FALSE(shows(needLevel()->background));
    h->RunSeconds(0.25);
    EXPECT_TRUE(driver()->IsUping) << "the tap that closed it does not reach the park";
    h->RunSeconds(0.1);
    EXPECT_FALSE(driver()->IsUping);
}

// Need-level's play moves the camera to a zoo whose upgrade earns stars, without zooming, and
// closes the popup.
TEST_F(ZooPopUpsTest, NeedLevelPlayMovesTheCameraToAZooToUpgrade) {
    SetProgress(3, 6, 0, 2);
    ASSERT_TRUE(EnterZoo(3));
    ASSERT_NE(driver()->GetZooByIndex(2), nullptr);
    driver()->ZooNeedLevel();
    ASSERT_TRUE(shows(needLevel()->background));
    const float size = driver()->zooCamera->orthographicSize;
    TapElement(needLevel()->background->transform()->Find("Card/Play")->GetGameObject());
    EXPECT_FALSE(shows(needLevel()->background));
    h->RunSeconds(0.5);
    EXPECT_EQ(driver()->CurrentZoo.get(), driver()->GetZooByIndex(2));
    EXPECT_EQ(driver()->zooCamera->transform()->localPosition,
              ZooManager::posZooToCamera(driver()->CurrentZoo->transform()->localPosition +
                                         driver()->CurrentZoo->transform()->Parent()->localPosition));
    EXPECT_FLOAT_EQ(driver()->zooCamera->orthographicSize, size);
    EXPECT_FALSE(driver()->IsUping);
}

// Need-animal: a zoo whose animal is still to rescue says so; play closes it and goes to the game
// scene behind the cover.
TEST_F(ZooPopUpsTest, NeedAnimalPlayGoesToTheGameSceneBehindTheCover) {
    SetProgress(2, 2, 0, 5);
    ASSERT_TRUE(EnterZoo(2));
    driver()->ZooNeedAnimal();
    ASSERT_TRUE(shows(needAnimal()->background));
    EXPECT_EQ(needAnimal()->needLevelText->text, translated("animal not rescued"));
    EXPECT_EQ(needAnimal()->btnText->text, translated("rescue"));
    TapElement(needAnimal()->background->transform()->Find("Card/Play")->GetGameObject());
    EXPECT_FALSE(shows(needAnimal()->background));
    h->RunSeconds(0.5);
    EXPECT_EQ(ActiveScene(), "Scene0") << "the cover is still closing";
    EXPECT_TRUE(zooUi()->zooLoading->gameObject()->ActiveInHierarchy());
    ASSERT_TRUE(RunUntilScene("MainScene"));
}

// Get-more-money over the upgrade page: the video's 100 coins fly to the counter; when they are
// not enough the popup opens again (asking anew whether a video is ready), when they are it
// closes and the zoo button turns green. Its buttons are refused while the coins fly.
TEST_F(ZooPopUpsTest, TheVideosCoinsReopenThePopupUntilTheyPayThePrice) {
    const int price = ApplicationModel::GetLevelCoinCost(1, 0);
    SetProgress(1, 3, price - 150, 5);
    ASSERT_TRUE(EnterZoo(1));
    ASSERT_TRUE(upPageBuilt());
    ASSERT_TRUE(openUpPage(1));
    upPage()->OnZooLevelUpClick();
    ASSERT_TRUE(shows(moreMoney()->background));
    EXPECT_TRUE(shows(moreMoney()->videoBtn));
    EXPECT_EQ(moreMoney()->playBtn->GetComponent<RectTransform>()->AnchoredPosition(),
              GetMoreMoneyPopUp::PlayBelowVideo);
    const int asked = KLOVADManager::Instance().ReadyAskCount("moreMondey");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = ApplicationModel::CurrentCoin;
        TapElement(moreMoney()->videoBtn.get());
        EXPECT_TRUE(moreMoney()->isFlyCoin);
        moreMoney()->OnBackButtonClick();
        moreMoney()->OnPlayGameButtonClick();
        EXPECT_TRUE(shows(moreMoney()->background)) << "refused while the coins fly";
        ASSERT_TRUE(h->RunUntil([this] { return !moreMoney()->isFlyCoin; }, 60 * 10));
        EXPECT_EQ(ApplicationModel::CurrentCoin, before + 100);
        EXPECT_EQ(h->Analytics().Count("obtain_coin"), round + 1);
        const auto* event = h->Analytics().Last("obtain_coin");
        EXPECT_EQ(event->attributes.at("product_type"), AnalyticsValue("moreMoney"));
        EXPECT_EQ(event->attributes.at("coin_num"), AnalyticsValue(100));
        EXPECT_EQ(event->attributes.size(), 2u);
        if (round == 0) {
            EXPECT_TRUE(shows(moreMoney()->background)) << "still 50 short";
            EXPECT_EQ(KLOVADManager::Instance().ReadyAskCount("moreMondey"), asked + 1);
        } else {
            EXPECT_FALSE(shows(moreMoney()->background));
            EXPECT_TRUE(upPage()->isZooBtnBreathing) << "the zoo button is green and breathes";
        }
    }
    EXPECT_TRUE(upPage()->IsShown());
    EXPECT_TRUE(driver()->IsUping);
}

// No video ready: only the play button, moved up.
TEST_F(ZooPopUpsTest, WithoutAVideoOnlyThePlayButtonShowsMovedUp) {
    SetProgress(1, 3, 0, 5);
    video->SetReady(false);
    ASSERT_TRUE(EnterZoo(1));
    ASSERT_TRUE(upPageBuilt());
    ASSERT_TRUE(openUpPage(1));
    upPage()->OnZooLevelUpClick();
    ASSERT_TRUE(shows(moreMoney()->background));
    EXPECT_FALSE(shows(moreMoney()->videoBtn));
    EXPECT_EQ(moreMoney()->playBtn->GetComponent<RectTransform>()->AnchoredPosition(), GetMoreMoneyPopUp::PlayAlone);
}

// The first visit with too few coins for the first build: the upgrade page cannot be left and the
// collection page's back is refused, so the get-more-money popup's play button is the way out,
// and it leads to the game scene.
TEST_F(ZooPopUpsTest, AFirstVisitWithoutCoinsLeavesThroughThePlayButton) {
    SetProgress(0, 1, 10, 0);
    ASSERT_TRUE(EnterZoo(0));
    EXPECT_TRUE(driver()->IsFirstIn);
    ASSERT_TRUE(upPageBuilt());
    ASSERT_TRUE(openUpPage(0));
    upPage()->OnBackButtonClick();
    h->RunSeconds(1.0);
    EXPECT_TRUE(upPage()->IsShown()) << "the first build cannot be left";
    upPage()->OnZooLevelUpClick();
    ASSERT_TRUE(shows(moreMoney()->background));
    TapElement(moreMoney()->background->transform()->Find("Card/Close")->GetGameObject());
    EXPECT_FALSE(shows(moreMoney()->background));
    EXPECT_TRUE(upPage()->IsShown());
    upPage()->OnZooLevelUpClick();
    ASSERT_TRUE(shows(moreMoney()->background));
    TapElement(moreMoney()->playBtn.get());
    h->RunSeconds(0.35);
    EXPECT_FALSE(shows(moreMoney()->background));
    ASSERT_TRUE(RunUntilScene("MainScene"));
    EXPECT_EQ(ApplicationModel::CurrentCoin, 10);
}

}  // namespace
}  // namespace zoo_trip_test
