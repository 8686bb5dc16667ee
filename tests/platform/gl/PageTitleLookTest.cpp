// The win and fail pages' title banners as a phone draws them, in every language the game ships:
// while a banner opens (it grows from a line and its title slides in from the left, overshooting
// as it lands) the title's ink never shows outside the banner, and once open the whole title
// sits inside it, uncut.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GlContext.hpp"
#include "menus/FailPage.hpp"
#include "menus/PageActions.hpp"
#include "menus/WinPage.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MainScenePages.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"

using namespace platform;

namespace {

constexpr int kWidth = 540, kHeight = 960;

Rect boundsOf(const gl::UiQuad& q) {
    glm::vec2 lo = q.corners[0], hi = q.corners[0];
    for (const glm::vec2& c : q.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

std::string joined(const gl::TextDraw& text) {
    std::string all;
    for (const gl::TextRun& run : text.runs) all += run.text;
    return all;
}

// Where a text's ink shows in one frame's draw list, pixels: its glyphs' box cut by the masks it
// is drawn in; `whole` the glyphs' box alone. Found by the words it shows.
struct Ink {
    bool found = false;
    Rect shown, whole;
};

Ink inkOf(gl::Renderer& renderer, const gl::DrawList& list, const std::string& words) {
    Ink ink;
    std::vector<Rect> masks;
    for (const gl::UiItem& item : list.overlay) {
        if (item.command == gl::UiCommand::BeginMask) masks.push_back(boundsOf(item.quad));
        if (item.command == gl::UiCommand::EndMask && !masks.empty()) masks.pop_back();
        if (item.command != gl::UiCommand::Text || joined(item.text) != words) continue;
        gl::TextLayout layout = renderer.Fonts().Layout(item.text, 1.0f);
        if (layout.glyphs.empty()) continue;
        glm::vec2 lo = layout.glyphs.front().min, hi = layout.glyphs.front().max;
        for (const gl::PlacedGlyph& glyph : layout.glyphs) {
            lo = glm::min(lo, glyph.min);
            hi = glm::max(hi, glyph.max);
        }
        ink.found = true;
        ink.whole = Rect::MinMax(lo, hi);
        ink.shown = ink.whole;
        for (const Rect& mask : masks) ink.shown = ink.shown.Intersect(mask);
    }
    return ink;
}

bool inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    if (inner.width <= 0.0f || inner.height <= 0.0f) return true;  // nothing shows
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.Max().x <= outer.Max().x + slack &&
           inner.Max().y <= outer.Max().y + slack;
}

// The screen rectangle of `object`'s image as its canvas draws it now.
Rect drawnRect(GameObject* object) {
    for (Canvas* canvas : Canvas::AllCanvases())
        for (const UIDrawItem& item : canvas->BuildDrawList())
            if (item.image && item.graphic->gameObject() == object) return item.screenRect;
    return {};
}

TEST(PageTitleLook, EveryBannerTitleStaysInsideItsBannerWhileItOpensInEveryLanguage) {
    std::string why;
    if (!rendertest::UseSizedContext(kWidth, kHeight, &why)) GTEST_SKIP() << why;
    const std::vector<std::string> languages = rendertest::ShippedLanguages();
    ASSERT_GE(languages.size(), 7u);
    for (const std::string& code : languages) {
        SCOPED_TRACE(code);
        HarnessOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.systemLanguage = LanguageHelper::LanguageNameOfCode(code);
        SceneHarness harness(options);
        I18n::Instance().Unload();
        I18n::Instance().Load();
        ASSERT_EQ(I18n::Instance().GetLocale(), code);
        gl::Renderer renderer;
        ASSERT_TRUE(renderer.Init(&why)) << why;
        gl::SceneDraw draw(renderer);
        scenes::MainScenePages pages;
        SceneManager::RegisterScene("Titles", [&](Scene&) {
            GameObject* cameraObject = GameObject::Create("Main Camera");
            Camera* camera = cameraObject->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->SetLayer(5);
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<EventSystem>();
            pages = scenes::BuildMainScenePages(canvas->transform(), nullptr);
        });
        ASSERT_TRUE(harness.Boot("Titles"));

        struct Banner {
            const char* name;
            AbstractMenuPage* page;
            GameObject* panel;  // shown alone on its page
            GameObject* banner;
        };
        const Banner banners[] = {
            {"win", pages.win, pages.win->normalStage.get(), pages.win->normalLst.at(0).get()},
            {"animal", pages.win, pages.win->animalStage.get(), pages.win->animalLst.at(0).get()},
            {"boss", pages.win, pages.win->bossStage.get(), pages.win->bossLst.at(1).get()},
            {"fail", pages.fail, nullptr, pages.fail->failedBg.get()},
        };
        for (const Banner& b : banners) {
            SCOPED_TRACE(b.name);
            for (GameObject* panel : {pages.win->normalStage.get(), pages.win->animalStage.get(), pages.win->bossStage.get()})
                panel->SetActive(panel == b.panel);
            pages.win->Container()->SetActive(b.page == pages.win);
            pages.fail->Container()->SetActive(b.page == pages.fail);
            GameObject* title = b.banner->transform()->GetChild(0)->GetGameObject();
            menus::RevealBanner(b.banner);
            harness.RunFrames(1);
            std::string words;  // as drawn: without the font tag of Russian
            for (const TextRun& run : title->GetComponent<Text>()->Runs()) words += run.text;
            ASSERT_FALSE(words.empty());
            Ink ink;
            Rect band;
            int framesSeen = 0;
            for (int frame = 0; frame < 40; ++frame) {  // two thirds of a second: the reveal and its landing
                gl::DrawList list;
                draw.Collect(list, kWidth, kHeight);
                band = drawnRect(b.banner);
                ink = inkOf(renderer, list, words);
                if (ink.found) {
                    ++framesSeen;
                    EXPECT_TRUE(inside(ink.shown, band))
                        << "frame " << frame << ": \"" << words << "\" shows from x " << ink.shown.x << " to "
                        << ink.shown.Max().x << ", the banner spans " << band.x << " to " << band.Max().x;
                }
                harness.RunFrames(1);
            }
            EXPECT_GT(framesSeen, 30);
            // Open: the whole title shows, inside the banner.
            EXPECT_TRUE(ink.shown == ink.whole) << "\"" << words << "\" is cut";
            EXPECT_TRUE(inside(ink.whole, band)) << "\"" << words << "\" is " << ink.whole.width << " wide in a banner of "
                                                 << band.width;
            EXPECT_GT(ink.whole.width, 0.05f * band.width);
        }
        I18n::Instance().Unload();
    }
}

}  // namespace
