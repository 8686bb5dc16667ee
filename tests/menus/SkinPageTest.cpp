// The skins page as the scene builder makes it, with the game's skin controller over its four
// slots: the cells' states and the counters from the owned skins, a press on an owned, in-use or
// locked cell, the show motion, the back key, and the home page's skins button on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "level/BallColor.hpp"
#include "level/BallPalettes.hpp"
#include "level/SkinController.hpp"
#include "level/SkinLooks.hpp"
#include "menus/HomePage.hpp"
#include "menus/SkinIcon.hpp"
#include "menus/SkinPage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/InGameLayout.hpp"
#include "tests/menus/PlainPagesScene.hpp"

using platform::GameObject;

namespace plain_pages_test {
namespace {

std::string modelName(int skinId) { return std::string("Skin_") + level::SkinLooks()[size_t(skinId)].name; }

class SkinPageTest : public PlainPagesTest {
protected:
    void SetUp() override {
        PlainPagesTest::SetUp();
        auto* colors = GameObject::Create("BallColor")->AddComponent<BallColor>();
        level::SetUpBallColorMaterials(*colors);
        skins_ = GameObject::Create("SkinController")->AddComponent<SkinController>();
        level::SetUpSkinController(*skins_, &harness_->Resources());
        for (int i = 0; i < 3; ++i) skins_->skinParentLst.push_back(GameObject::Create("Slot" + std::to_string(i)));
        skins_->skinParentLst.push_back(pages_.reviveBall);
        harness_->RunFrames(1);  // the controller builds its slots
    }

    SkinPage* skinPage() const { return pages_.skins; }
    SkinIcon* cell(int id) const { return skinPage()->skinIconLst[size_t(id)].get(); }
    // Taps cell `id` where it shows on the screen.
    void tapCell(int id) {
        glm::vec2 at = menu_test::CentreOf(cell(id)->gameObject()->GetComponent<platform::Button>());
        harness_->Tap(at.x, at.y);
    }
    float hintScale() const { return skinPage()->tailGroup->transform()->localScale.x; }
    // The owned skins and the skin in use, set behind the page's back (as a stored record would).
    static void own(std::vector<int> owned, int current) {
        ApplicationModel::SkinOwnedLst = std::move(owned);
        ApplicationModel::CurrentSkinId = current;
    }
    void expectSlotsWear(int skinId) {
        ASSERT_EQ(skins_->thisSkinLst.size(), 4u);
        for (int slot = 0; slot < 4; ++slot) {
            GameObject* instance = skins_->GetSkinByLstIndex(slot);
            ASSERT_NE(instance, nullptr) << slot;
            EXPECT_EQ(instance->Name(), modelName(skinId)) << slot;
        }
    }

    SkinController* skins_ = nullptr;
};

// Each cell shows its skin's picture at its natural size and the frame of its state; the count
// and the bar count each skin once and no id that names no skin.
TEST_F(SkinPageTest, CellsAndCountersFollowTheOwnedSkins) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int current;
        const char* count;
    };
    const Case cases[] = {
        {"only the first skin", {0}, 0, "1/9"},
        {"three owned, the last won in use", {0, 3, 5}, 5, "3/9"},
        {"all nine", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, "9/9"},
        {"repeats and ids of no skin", {0, 3, 3, 0, 9, -1, 42}, 3, "2/9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own(c.owned, c.current);
        showPage(MenuPages::SkinPage);
        ASSERT_EQ(skinPage()->skinIconLst.size(), size_t(SkinPage::SkinCount));
        int owned = 0;
        for (int id = 0; id < SkinPage::SkinCount; ++id) {
            SCOPED_TRACE("cell " + std::to_string(id));
            const bool isOwned = std::find(c.owned.begin(), c.owned.end(), id) != c.owned.end();
            owned += isOwned;
            const int state = !isOwned ? SkinIcon::LockedFrame : id == c.current ? SkinIcon::InUseFrame : SkinIcon::OwnedFrame;
            SkinIcon* icon = cell(id);
            EXPECT_EQ(icon->skinId, id);
            EXPECT_EQ(icon->FrameState(), state);
            EXPECT_EQ(icon->frame->sprite, icon->spriteStatusLst[size_t(state)]);
            EXPECT_FLOAT_EQ(icon->frame->color.a, isOwned ? 1.0f : 0.0f);
            EXPECT_EQ(icon->mengceng->ActiveSelf(), !isOwned);
            EXPECT_EQ(icon->icon->sprite, skins_->GetSkinSpriteById(id));
            EXPECT_EQ(icon->icon->rectTransform()->Size(), glm::vec2(256.0f, 256.0f));
            EXPECT_FLOAT_EQ(icon->gameObject()->transform()->localScale.x, 1.0f);
        }
        EXPECT_EQ(skinPage()->skinText->text, c.count);
        EXPECT_FLOAT_EQ(skinPage()->percent->fillAmount, float(std::min(owned, 9)) / 9.0f);
        EXPECT_EQ(SkinController::OwnedSkinCount(), c.count[0] - '0');
        // With all nine owned the wheel has no skin left to give.
        EXPECT_EQ(skins_->GetRandomNotOwnSkinId() == -1, std::string(c.count) == "9/9");
        // The preview wears the skin in use.
        ASSERT_NE(skinPage()->PreviewSkin(), nullptr);
        EXPECT_EQ(skinPage()->PreviewSkin()->Name(), modelName(c.current));
    }
}

// A press on an owned skin wears it at once: the stored skin, the preview and the four slots,
// the cells' frames; the hint stays still.
TEST_F(SkinPageTest, PressingAnOwnedSkinWearsIt) {
    own({0, 4}, 0);
    showPage(MenuPages::SkinPage);
    GameObject* before = skinPage()->PreviewSkin();
    const int clicks = harness_->Sound().Count("rotate");
    tapCell(4);
    harness_->RunFrames(2);  // the replaced models go at the end of the frame

    EXPECT_EQ(ApplicationModel::CurrentSkinId, 4);
    EXPECT_EQ(harness_->Store().GetInt("CurrentSkinId", -1), 4);
    EXPECT_EQ(harness_->Sound().Count("rotate"), clicks + 1);
    GameObject* preview = skinPage()->PreviewSkin();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview, before);
    EXPECT_EQ(preview->Name(), modelName(4));
    EXPECT_EQ(preview->Layer(), scenes::PageBallLayer());
    EXPECT_TRUE(preview->ActiveInHierarchy());
    EXPECT_EQ(skinPage()->showSkinBall->transform()->ChildCount(), 1) << "the old preview is gone";
    expectSlotsWear(4);
    EXPECT_EQ(cell(4)->FrameState(), SkinIcon::InUseFrame);
    EXPECT_EQ(cell(0)->FrameState(), SkinIcon::OwnedFrame);
    EXPECT_FLOAT_EQ(hintScale(), 1.0f);
    EXPECT_FALSE(platform::IsTweening(skinPage()->tailGroup.get()));
}

// A press on the skin in use changes nothing and rebuilds nothing; it only refreshes the page
// (here it finds a skin won behind its back).
TEST_F(SkinPageTest, PressingTheSkinInUseOnlyRefreshes) {
    own({0, 2}, 2);
    showPage(MenuPages::SkinPage);
    GameObject* preview = skinPage()->PreviewSkin();
    std::vector<GameObject*> slots;
    for (int slot = 0; slot < 4; ++slot) slots.push_back(skins_->GetSkinByLstIndex(slot));
    int changes = 0;
    auto token = EventManager::Instance().onSkinChange.Subscribe([&](int) { ++changes; });
    ApplicationModel::SkinOwnedLst.push_back(6);
    const int clicks = harness_->Sound().Count("rotate");

    tapCell(2);
    harness_->RunFrames(2);
    EventManager::Instance().onSkinChange.Unsubscribe(token);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(ApplicationModel::CurrentSkinId, 2);
    EXPECT_EQ(harness_->Store().GetInt("CurrentSkinId", -1), -1) << "nothing written";
    EXPECT_EQ(harness_->Sound().Count("rotate"), clicks + 1);
    EXPECT_EQ(skinPage()->PreviewSkin(), preview);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(skins_->GetSkinByLstIndex(slot), slots[size_t(slot)]) << slot;
    EXPECT_EQ(skinPage()->skinText->text, "3/9");
    EXPECT_EQ(cell(6)->FrameState(), SkinIcon::OwnedFrame);
    EXPECT_EQ(cell(2)->FrameState(), SkinIcon::InUseFrame);
}

// A locked cell nudges the hint (1 -> 1.15 -> 1 in 0.4 s) and wears nothing; a second press in
// the middle of the nudge starts it again from scale 1 rather than beside the first.
TEST_F(SkinPageTest, ALockedCellNudgesTheHintAndASecondPressStartsItAgain) {
    own({0}, 0);
    showPage(MenuPages::SkinPage);
    tapCell(5);
    EXPECT_EQ(ApplicationModel::CurrentSkinId, 0);
    EXPECT_EQ(cell(5)->FrameState(), SkinIcon::LockedFrame);
    harness_->RunSeconds(0.2);
    ASSERT_TRUE(platform::IsTweening(skinPage()->tailGroup.get()));
    EXPECT_GT(hintScale(), 1.02f) << "on its way back from 1.15";

    const int tweens = platform::ActiveTweenCount();
    cell(5)->OnSkinIconButtonClick();
    EXPECT_FLOAT_EQ(hintScale(), 1.0f);
    EXPECT_EQ(platform::ActiveTweenCount(), tweens) << "the first nudge ended as the second began";
    float highest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        harness_->RunFrames(1);
        highest = std::max(highest, hintScale());
    }
    EXPECT_NEAR(highest, 1.15f, 0.01f);
    EXPECT_FLOAT_EQ(hintScale(), 1.0f);
    EXPECT_FALSE(platform::IsTweening(skinPage()->tailGroup.get()));
    EXPECT_EQ(ApplicationModel::CurrentSkinId, 0);
}

// As the page shows, the preview pops in over 0.3 s and the cells follow one after another,
// cell i after 0.05 * i s, each over 0.2 s.
TEST_F(SkinPageTest, ShowPopsThePreviewThenTheCellsInTurn) {
    auto scaleOf = [](GameObject* element) { return element->transform()->localScale.x; };
    ui()->ChangePage(MenuPages::SkinPage, "unknow");
    ASSERT_TRUE(skinPage()->IsShown());
    EXPECT_FLOAT_EQ(scaleOf(skinPage()->showSkin.get()), 0.0f);
    for (int id = 0; id < SkinPage::SkinCount; ++id) EXPECT_FLOAT_EQ(scaleOf(cell(id)->gameObject()), 0.0f) << id;

    harness_->RunSeconds(0.22);
    EXPECT_GT(scaleOf(skinPage()->showSkin.get()), 0.5f);
    EXPECT_FLOAT_EQ(scaleOf(cell(0)->gameObject()), 1.0f);
    EXPECT_GT(scaleOf(cell(2)->gameObject()), 0.0f);
    EXPECT_LT(scaleOf(cell(2)->gameObject()), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(cell(8)->gameObject()), 0.0f);

    harness_->RunSeconds(0.45);
    EXPECT_FLOAT_EQ(scaleOf(skinPage()->showSkin.get()), 1.0f);
    for (int id = 0; id < SkinPage::SkinCount; ++id) EXPECT_FLOAT_EQ(scaleOf(cell(id)->gameObject()), 1.0f) << id;
}

// The back key on the skins page leaves it for home, as its back button does (no click), also
// after a popup has been opened and closed; on the home page with nothing open it is not taken.
TEST_F(SkinPageTest, TheBackKeyLeavesTheSkinsPageForHome) {
    showPage(MenuPages::HomePage);
    ui()->SettingPopUpHomeShow();
    harness_->RunSeconds(1.0);
    EXPECT_TRUE(platform::BackAction::Handle()) << "the settings popup closes";
    harness_->RunSeconds(1.0);

    showPage(MenuPages::SkinPage);
    const int clicks = harness_->Sound().Count("rotate");
    EXPECT_TRUE(platform::BackAction::Handle());
    ASSERT_TRUE(runUntilShown(MenuPages::HomePage));
    EXPECT_EQ(harness_->Sound().Count("rotate"), clicks);
    harness_->RunSeconds(1.0);
    EXPECT_FALSE(platform::BackAction::Handle());
    EXPECT_EQ(ui()->currentPageIndex, MenuPages::HomePage);
}

// The home page's skins button lies wholly on the screen, at least 120 canvas units each way,
// on phones of every shape and on a tablet.
TEST_F(PlainPagesTest, TheSkinsButtonStaysOnTheScreen) {
    const glm::ivec2 screens[] = {{540, 960}, {1080, 1920}, {1080, 2340}, {720, 1600}, {1536, 2048}};
    for (glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        platform::HarnessOptions options;
        options.screenWidth = screen.x;
        options.screenHeight = screen.y;
        Start(options);
        showPage(MenuPages::HomePage);
        const platform::Rect rect =
            pages_.home->skinBtn->gameObject()->GetComponent<platform::RectTransform>()->GetScreenRect();
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.x + rect.width, float(screen.x) - 1.0f);
        EXPECT_LE(rect.y + rect.height, float(screen.y));
        const float factor = platform::Canvas::ComputeScaleFactor(screen.x, screen.y);
        EXPECT_GE(rect.width / factor, 120.0f);
        EXPECT_GE(rect.height / factor, 120.0f);
        tap(pages_.home, "Container/Skins");
        EXPECT_TRUE(runUntilShown(MenuPages::SkinPage));
    }
}

}  // namespace
}  // namespace plain_pages_test
