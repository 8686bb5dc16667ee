// The skin controller in a headless scene: its four slots built from the current skin on its
// first frame and rebuilt on a skin change, painting a slot in a ball colour dressed in the
// skin's look, the random unowned skin, the pictures, and the stored skin keys across a restart.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "level/BallColor.hpp"
#include "level/BallPalettes.hpp"
#include "level/SkinController.hpp"
#include "level/SkinLooks.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/headless/MemoryResources.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "tests/level/BallWorld.hpp"

using platform::GameObject;

namespace {

constexpr int kSlots = 4;

platform::HarnessOptions withStore(std::shared_ptr<platform::KeyValueStore> store) {
    platform::HarnessOptions options;
    options.store = std::move(store);
    return options;
}

// A game scene's part that skins need: the progress record, the colour table, four slots (the
// revive page's on a layer of its own) and the controller with the game's models and pictures.
// Nothing is built until the first frame runs.
class SkinWorld {
public:
    explicit SkinWorld(std::shared_ptr<platform::KeyValueStore> store = nullptr) : h(withStore(std::move(store))) {
        platform::SceneManager::RegisterScene("Skins", [](platform::Scene&) {});
        h.Boot("Skins");
        ApplicationModel::Init();
        colors = GameObject::Create("BallColor")->AddComponent<BallColor>();
        level::SetUpBallColorMaterials(*colors);
        colors->SetCurrentLstIndex(1);
        int pageLayer = platform::Layers::AddLayer("skin_page_ball");
        GameObject* holder = GameObject::Create("SkinController");
        skins = holder->AddComponent<SkinController>();
        level::SetUpSkinController(*skins, &h.Resources());
        for (int i = 0; i < kSlots; ++i) {
            slots.push_back(GameObject::Create("Slot" + std::to_string(i)));
            if (i == 3) slots.back()->SetLayer(pageLayer);
            skins->skinParentLst.push_back(slots.back());
        }
    }

    platform::BallRenderer* ballOf(int slot) {
        GameObject* skin = skins->GetSkinByLstIndex(slot);
        return skin ? skin->transform()->GetChild(0)->GetGameObject()->GetComponent<platform::BallRenderer>() : nullptr;
    }

    // Every slot holds one instance, of skin `id`'s model, on the slot's layer, in list order.
    void expectSlotsHold(int id) {
        ASSERT_EQ(skins->thisSkinLst.size(), size_t(kSlots));
        for (int i = 0; i < kSlots; ++i) {
            GameObject* skin = skins->GetSkinByLstIndex(i);
            ASSERT_NE(skin, nullptr) << i;
            EXPECT_EQ(skin->Name(), std::string("Skin_") + level::SkinLooks()[size_t(id)].name) << i;
            EXPECT_EQ(skin->transform()->Parent(), slots[size_t(i)]->transform()) << i;
            EXPECT_EQ(slots[size_t(i)]->transform()->ChildCount(), 1) << i;
            EXPECT_EQ(skin->Layer(), slots[size_t(i)]->Layer()) << i;
            EXPECT_TRUE(skin->ActiveInHierarchy()) << i;
            EXPECT_EQ(ballOf(i)->material->ballLook.has_value(), level::SkinLooks()[size_t(id)].look.has_value()) << i;
        }
    }

    platform::SceneHarness h;
    BallColor* colors = nullptr;
    SkinController* skins = nullptr;
    std::vector<GameObject*> slots;
};

}  // namespace

// The first frame builds the current skin's model in every slot; an id with no model (a stored
// value from elsewhere) builds the default model.
TEST(SkinController, FirstFrameBuildsTheCurrentSkinInEverySlot) {
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {8, 8}, {9, 0}, {12, 0}, {-3, 0}};
    for (auto [stored, built] : cases) {
        SkinWorld world;
        ApplicationModel::CurrentSkinId = stored;
        EXPECT_TRUE(world.skins->thisSkinLst.empty());
        world.h.RunFrames(1);
        SCOPED_TRACE("stored " + std::to_string(stored));
        world.expectSlotsHold(built);
        EXPECT_EQ(world.skins->GetSkinByLstIndex(kSlots), nullptr);
        EXPECT_EQ(world.skins->GetSkinByLstIndex(-1), nullptr);
    }
}

// A skin change rebuilds all four slots from the new skin, in slot order; a rebuilt ball shows
// its model's own colour until painted again. While the controller is off it does not listen.
TEST(SkinController, SkinChangeRebuildsEverySlot) {
    SkinWorld world;
    world.h.RunFrames(1);
    world.skins->SetColor(1, 2);
    ApplicationModel::AddSkinOwned(3);
    ApplicationModel::ChangeSkin(3);
    world.h.RunFrames(1);  // the old instances go at the end of the frame
    world.expectSlotsHold(3);
    EXPECT_EQ(world.ballOf(1)->material->color, level::BallPalettes::ToColor(level::SkinLooks()[3].modelColor));

    world.skins->gameObject()->SetActive(false);
    ApplicationModel::ChangeSkin(0);
    world.h.RunFrames(1);
    world.expectSlotsHold(3);
    world.skins->gameObject()->SetActive(true);
    ApplicationModel::ChangeSkin(0);
    world.h.RunFrames(1);
    world.expectSlotsHold(0);
}

// A skin won before the controller's first frame still leaves one instance in each slot.
TEST(SkinController, SkinChangeBeforeTheFirstFrameLeavesOneInstancePerSlot) {
    SkinWorld world;
    ApplicationModel::AddSkinOwned(6);
    ApplicationModel::ChangeSkin(6);
    world.h.RunFrames(2);
    world.expectSlotsHold(6);
}

// A slot the scene left out keeps its place in the list, empty, so slot i stays entry i.
TEST(SkinController, MissingSlotKeepsItsPlace) {
    SkinWorld world;
    world.skins->skinParentLst[1] = nullptr;
    world.h.RunFrames(1);
    ASSERT_EQ(world.skins->thisSkinLst.size(), size_t(kSlots));
    EXPECT_EQ(world.skins->GetSkinByLstIndex(1), nullptr);
    EXPECT_EQ(world.skins->GetSkinByLstIndex(2)->transform()->Parent(), world.slots[2]->transform());
    world.skins->SetColor(1, 2);  // nothing to paint
    EXPECT_EQ(world.skins->GetCurrentMaterial(), world.colors->GetMaterialByColorId(2));
}

// Painting gives the slot's ball the colour table's colour in the skin's look; the plain skin
// paints with the table's own material. The current material is what was painted last.
TEST(SkinController, SetColorPaintsTheColourInTheSkinsLook) {
    struct Case {
        int skin, slot, colorId;
    };
    const Case cases[] = {{0, 0, 1}, {0, 3, 4}, {1, 0, 2}, {4, 2, 5}, {6, 1, 8}, {7, 3, 3}, {8, 0, 100}, {2, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin) + " slot " + std::to_string(c.slot) + " colour " +
                     std::to_string(c.colorId));
        SkinWorld world;
        ApplicationModel::CurrentSkinId = c.skin;
        world.h.RunFrames(1);
        std::shared_ptr<platform::Material> colour = world.colors->GetMaterialByColorId(c.colorId);
        world.skins->SetColor(c.slot, c.colorId);
        const auto& painted = world.ballOf(c.slot)->material;
        EXPECT_EQ(world.skins->GetCurrentMaterial(), painted);
        EXPECT_EQ(painted->color, colour->color);
        const auto& look = level::SkinLooks()[size_t(c.skin)].look;
        if (!look) {
            EXPECT_EQ(painted, colour);
        } else {
            ASSERT_TRUE(painted->ballLook.has_value());
            EXPECT_EQ(painted->ballLook->pattern, look->pattern);
            EXPECT_EQ(painted->ballLook->facets, look->facets);
            EXPECT_EQ(painted->ballLook->trimColor, look->trimColor);
        }
        // Painting again keeps the look (it is the ball's, not the colour's).
        world.skins->SetColor(c.slot, 1);
        EXPECT_EQ(world.ballOf(c.slot)->material->ballLook.has_value(), look.has_value());
        EXPECT_EQ(world.ballOf(c.slot)->material->color, world.colors->GetMaterialByColorId(1)->color);
        // The other slots keep the model's own colour.
        int other = (c.slot + 1) % kSlots;
        EXPECT_EQ(world.ballOf(other)->material->color,
                  level::BallPalettes::ToColor(level::SkinLooks()[size_t(c.skin)].modelColor));
    }
}

// A colour the scene's table lacks leaves the ball as it is; the current material is then none.
TEST(SkinController, SetColorWithoutAMaterialLeavesTheBall) {
    SkinWorld world;
    world.h.RunFrames(1);
    world.skins->SetColor(0, 3);
    std::shared_ptr<platform::Material> before = world.ballOf(0)->material;
    world.colors->blur_mat = nullptr;
    world.skins->SetColor(0, 0);
    EXPECT_EQ(world.skins->GetCurrentMaterial(), nullptr);
    EXPECT_EQ(world.ballOf(0)->material, before);
}

// The random unowned skin: only ids not owned, each of them possible; -1 once all nine are
// owned. Owned ids that name no skin do not count towards all nine.
TEST(SkinController, RandomNotOwnedSkin) {
    struct Case {
        std::vector<int> owned;
        std::set<int> possible;  // empty: -1
    };
    const Case cases[] = {
        {{0}, {1, 2, 3, 4, 5, 6, 7, 8}},          {{0, 3, 5}, {1, 2, 4, 6, 7, 8}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {8}},          {{8, 7, 6, 5, 4, 3, 2, 1}, {0}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 12, 40}, {8}},  {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 20}, {}},
    };
    SkinWorld world;
    for (const Case& c : cases) {
        ApplicationModel::SkinOwnedLst = c.owned;
        std::set<int> drawn;
        for (int i = 0; i < 400; ++i) drawn.insert(world.skins->GetRandomNotOwnSkinId());
        if (c.possible.empty())
            EXPECT_EQ(drawn, std::set<int>{-1});
        else
            EXPECT_EQ(drawn, c.possible);
    }
}

// The owned skins as the page's count and the draw see them: each skin once, ids that name no
// skin not at all, over the skins there are.
TEST(SkinController, CountOwnedSkins) {
    struct Case {
        std::vector<int> owned;
        int skinCount, expected;
    };
    const Case cases[] = {
        {{0}, 9, 1},
        {{}, 9, 0},
        {{0, 3, 5}, 9, 3},
        {{0, 0, 0, 3, 3}, 9, 2},
        {{0, 9, 10, -1, 42}, 9, 1},
        {{8, 7, 6, 5, 4, 3, 2, 1, 0}, 9, 9},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 20}, 9, 9},
        {{0, 1, 2, 3, 4, 5, 6, 7, 7, 7}, 9, 8},
        {{0, 1, 5}, 3, 2},
        {{0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        std::string owned;
        for (int id : c.owned) owned += std::to_string(id) + " ";
        EXPECT_EQ(SkinController::CountOwnedSkins(c.owned, c.skinCount), c.expected) << owned << "of " << c.skinCount;
    }
}

// Pictures by id, none beyond the list; a missing picture is named in the log and leaves a gap.
TEST(SkinController, PicturesById) {
    SkinWorld world;
    ASSERT_EQ(world.skins->skinSpriteLst.size(), size_t(level::SkinCount));
    for (int id = 0; id < level::SkinCount; ++id) {
        ASSERT_NE(world.skins->GetSkinSpriteById(id), nullptr) << id;
        EXPECT_EQ(world.skins->GetSkinSpriteById(id)->path, level::SkinPicturePath(id));
        EXPECT_EQ(world.skins->GetSkinSpriteById(id)->size, glm::ivec2(256, 256));
        EXPECT_EQ(world.skins->GetSpriteById(id), world.skins->GetSkinSpriteById(id));
    }
    for (int id : {-1, 9, 100}) {
        EXPECT_EQ(world.skins->GetSkinSpriteById(id), nullptr) << id;
        EXPECT_EQ(world.skins->GetSpriteById(id), nullptr) << id;
    }

    ball_test::LogCapture log;
    auto empty = platform::CreateMemoryResources({});
    level::SetUpSkinController(*world.skins, empty.get());
    ASSERT_EQ(world.skins->skinSpriteLst.size(), size_t(level::SkinCount));
    EXPECT_EQ(world.skins->GetSkinSpriteById(4), nullptr);
    ASSERT_EQ(log.lines.size(), size_t(level::SkinCount));
    EXPECT_EQ(log.lines[4], "skin picture \"Skins/skin_4.png\" is missing; its skin shows no picture");
}

// The skins the player owns and uses live in the store: after a restart on the same store the
// record reads them back and the slots show the skin in use.
TEST(SkinController, StoredSkinsSurviveARestart) {
    std::shared_ptr<platform::KeyValueStore> store;
    {
        SkinWorld world;
        world.h.RunFrames(1);
        ApplicationModel::AddSkinOwned(5);
        ApplicationModel::AddSkinOwned(2);
        ApplicationModel::ChangeSkin(5);
        EXPECT_EQ(world.h.Store().GetString("SkinOwnedLst", ""), "[0,5,2]");
        EXPECT_EQ(world.h.Store().GetInt("CurrentSkinId", -1), 5);
        // The second world starts from what the first one stored.
        store = platform::CreateMemoryStore(world.h.Store().All());
    }
    SkinWorld again(store);
    EXPECT_EQ(ApplicationModel::CurrentSkinId, 5);
    EXPECT_EQ(ApplicationModel::SkinOwnedLst, (std::vector<int>{0, 5, 2}));
    again.h.RunFrames(1);
    again.expectSlotsHold(5);
    for (int i = 0; i < 100; ++i) {
        int id = again.skins->GetRandomNotOwnSkinId();
        EXPECT_TRUE(id != 0 && id != 5 && id != 2 && id >= 0 && id < level::SkinCount) << id;
    }
}

// Every skin's picture is in the content folder, decodes as a 256 x 256 picture of a round ball
// on a clear background, and no two are alike.
TEST(SkinPictures, EveryPictureDecodesAndDiffers) {
    auto resources = platform::CreateFolderResources(platform::DefaultContentRoot());
    std::vector<std::vector<uint8_t>> pictures;
    for (int id = 0; id < level::SkinCount; ++id) {
        std::string path = level::SkinPicturePath(id);
        std::optional<std::string> bytes = resources->LoadBytes(path);
        ASSERT_TRUE(bytes.has_value()) << path;
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), int(bytes->size()),
                                                &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << path << " does not decode";
        EXPECT_EQ(width, 256) << path;
        EXPECT_EQ(height, 256) << path;
        std::vector<uint8_t> rgba(pixels, pixels + size_t(width) * size_t(height) * 4);
        stbi_image_free(pixels);
        EXPECT_EQ(rgba[3], 0) << path << ": the corner is clear";
        EXPECT_EQ(rgba[(128 * 256 + 128) * 4 + 3], 255) << path << ": the middle is the ball";
        pictures.push_back(std::move(rgba));
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            double difference = 0;
            for (size_t i = 0; i < pictures[a].size(); ++i)
                difference += std::abs(int(pictures[a][i]) - int(pictures[b][i]));
            EXPECT_GT(difference / double(pictures[a].size()), 8.0) << "skins " << a << " and " << b << " look alike";
        }
}
