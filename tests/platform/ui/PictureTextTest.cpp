/*
 * Follows a picture's size from raw PNG bytes through a sprite to the rectangle of the image
 * showing it, and checks the styled runs a text yields. The first test needs no scene: hand-built
 * headers go to the size reader and, through in-memory resources, to the sprite loader. The other
 * two share a fixture with a 1080 x 1920 screen and one canvas.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/MemoryResources.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using namespace platform;

// The first 24 bytes of a PNG of `w` x `h` pixels: signature, IHDR length and tag, size.
std::string pngHeader(std::uint32_t w, std::uint32_t h, const char* tag = "IHDR") {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The length is given because a plain C string would end at the first zero byte.
    s += std::string("\0\0\0\x0d", 4);
    s += tag;
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    // Nine zeros fill the last five IHDR bytes and the four of its checksum, so the size must be
    // readable without a matching checksum.
    return s + std::string(9, '\0');
}

TEST(Pictures, SizeComesFromThePngHeader) {
    // The GIF bytes are 36 long, so they fail on the signature and not on length; the last case
    // keeps 20 bytes, enough for the width but not the height.
    const struct { const char* name; std::string bytes; bool ok; int w, h; } cases[] = {
        {"900 x 900 photo", pngHeader(900, 900), true, 900, 900},
        {"wide strip", pngHeader(1024, 3), true, 1024, 3},
        {"no pixels", pngHeader(0, 10), false, 0, 0},
        {"absurd size", pngHeader(1u << 30, 10), false, 0, 0},
        {"another first chunk", pngHeader(10, 10, "IDAT"), false, 0, 0},
        {"not a PNG", std::string("GIF89a") + std::string(30, 'x'), false, 0, 0},
        {"cut short", pngHeader(10, 10).substr(0, 20), false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ReadPngSize(c.bytes, w, h), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        }
    }
    auto resources = CreateMemoryResources({{"AnimalCutMine/monkey_locked", pngHeader(900, 900)},
                                            {"Locales/en", "{}"}});
    auto sprite = Sprite::Load(*resources, "AnimalCutMine/monkey_locked");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->path, "AnimalCutMine/monkey_locked");
    EXPECT_EQ(sprite->size, glm::ivec2(900, 900));
    EXPECT_FALSE(Sprite::Load(*resources, "Locales/en"));
    EXPECT_FALSE(Sprite::Load(*resources, "AnimalCutMine/none"));
    // Four bytes a pixel: 2 x 2 needs 16, so 15 is refused.
    EXPECT_FALSE(Sprite::FromPixels(2, 2, std::vector<std::uint8_t>(15)));
    EXPECT_TRUE(Sprite::FromPixels(2, 2, std::vector<std::uint8_t>(16)));
}

class PictureScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
    }
    GameObject* canvasObject = nullptr;
};

TEST_F(PictureScene, NativeSizeWhateverTheAnchors) {
    GameObject* go = GameObject::Create("Animal", canvasObject->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0.25f, 0}, {0.75f, 1});  // stretched: half the width, the full height
    auto* img = go->AddComponent<Image>();
    img->SetNativeSize();  // no picture: nothing changes
    // The anchors span 540 x 1920; the extra 100 each way is the size delta a new rectangle starts
    // with.
    EXPECT_EQ(rt->Size(), glm::vec2(540 + 100, 1920 + 100));
    img->sprite = Sprite::FromResource("AnimalCutMine/monkey_unlocked", {900, 900});
    // While the anchors are stretched, a size delta of 900 x 900 would give 1440 x 2820, so
    // copying the picture's size there is not enough.
    img->SetNativeSize();
    EXPECT_TRUE(VectorNear(rt->Size(), {900.0f, 900.0f}, 1e-3f));
}

TEST_F(PictureScene, TextRunsFollowTheTextAndItsStyle) {
    GameObject* go = GameObject::Create("Level", canvasObject->transform());
    go->AddComponent<RectTransform>();
    auto* t = go->AddComponent<Text>();
    t->text = "<font=\"ru_SDF\">Уровень 3";
    t->fontSize = 65;
    // Runs are read after each change with no refresh call between, so an edit to the text or its
    // style must show at once.
    ASSERT_EQ(t->Runs().size(), 1u);
    EXPECT_EQ(t->Runs()[0].style.fontName, "ru_SDF");
    EXPECT_FLOAT_EQ(t->Runs()[0].style.fontSize, 65.0f);
    t->text = "Level 3";
    ASSERT_EQ(t->Runs().size(), 1u);
    EXPECT_EQ(t->Runs()[0].style.fontName, kDefaultFontName);
    t->color = {1, 0, 0, 0.5f};  // a fade changes only the colour: the runs follow it
    EXPECT_FLOAT_EQ(t->Runs()[0].style.color.a, 0.5f);
    t->richText = false;
    t->text = "<b>as written</b>";
    ASSERT_EQ(t->Runs().size(), 1u);
    EXPECT_EQ(t->Runs()[0].text, "<b>as written</b>");
}

}  // namespace
