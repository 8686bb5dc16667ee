// The zoo's two areas as a phone draws them: the island on a first visit, at low and at high
// levels, the upgrade page, every popup, the idle display counting and ready, and the coin and
// star flights in mid-air; on a phone screen and a large one, in English and Russian (the other
// font, long words). Each picture is reached by the game's own operations from a stored progress,
// the zoo scene booted straight onto it.
//
// What is checked is only what a glance tells: the camera sees the island (the picture is not one
// colour), an open popup's words stand inside the screen, and no figure (a price, a grant, a
// time) breaks over two lines. The words' fit and contrast are the
// legibility test's; the rest is for the eye: with BALL_ISLE_LOOK_DIR set the pictures are written
// there, one per row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlContext.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "platform/gl/DrawList.hpp"
#include "platform/gl/FontLibrary.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/StartupScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "services/LanguageHelper.hpp"
#include "services/QVSceneManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/Guaji.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

using namespace platform;
using M = ApplicationModel;

namespace {

struct ScreenSize {
    const char* name;
    int width, height;
};

// What the store holds before the zoo opens: the zoos' levels by index, the rest as the game keeps it.
struct Progress {
    int coins = 0;
    int animals = 1;   // CurrentAnimalIndex
    int zooIndex = 0;  // CurrentZooIndex: the next zoo to build
    int starLevel = 0;
    std::map<int, std::array<int, 2>> levels;
    bool leftArea0 = false;  // the first departure made
};

// A level that stands for the zoo's top one, read from the game's tables once they have loaded.
constexpr int kTop = -1;
constexpr int kTopAnimalLevel = 5;

std::string levelsJson(const std::map<int, std::array<int, 2>>& levels) {
    std::string json = "{";
    for (const auto& [zoo, level] : levels) {
        const int zooLevel = level[0] == kTop ? M::GetMaxLevel(zoo, 0) : level[0];
        const int animalLevel = level[1] == kTop ? std::min(M::GetMaxLevel(zoo, 1), kTopAnimalLevel) : level[1];
        if (json.size() > 1) json += ",";
        json += "\"" + std::to_string(zoo) + "\":[" + std::to_string(zooLevel) + "," + std::to_string(animalLevel) + "]";
    }
    return json + "}";
}

std::array<int, 2> topLevels() { return {kTop, kTop}; }

// The zoo scene of one area booted on one screen in one language, drawn by the real renderer.
class ZooVisit {
public:
    ZooVisit(ScreenSize screen, const std::string& code, const Progress& progress, int area, bool videoReady)
        : screen_(screen) {
        progress_ = progress;
        store_ = std::shared_ptr<KeyValueStore>(CreateMemoryStore());
        HarnessOptions options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.systemLanguage = LanguageHelper::LanguageNameOfCode(code);
        options.store = store_;
        I18n::Instance().Unload();
        harness = std::make_unique<SceneHarness>(options);
        auto provider = std::make_unique<ScriptedVideoProvider>();
        video = provider.get();
        video->SetReady(videoReady);
        video->SetAutoResult(true);
        KLOVADManager::Instance().SetProvider(std::move(provider));
        area_ = area;
    }
    ~ZooVisit() {
        draw.reset();
        harness.reset();
        KLOVADManager::Instance().ResetForTests();
        I18n::Instance().Unload();
    }

    // Boots the area's scene and runs until its cover has opened on the collection page.
    bool Open(gl::Renderer& renderer) {
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        M::Init();  // the tables, for the top levels
        store_->SetInt("CurrentCoin", progress_.coins);
        store_->SetInt("CurrentAnimalIndex", progress_.animals);
        store_->SetInt("CurrentZooIndex", progress_.zooIndex);
        store_->SetInt("CurrentStarLevel", progress_.starLevel);
        store_->SetString("ZooLevelDic", levelsJson(progress_.levels));
        if (progress_.leftArea0) store_->SetString("FirstOutLst", "[0]");
        M::Init();
        if (!harness->Boot(std::string(QVSceneManager::ZooScenePrefix) + std::to_string(area_))) return false;
        if (!harness->RunUntil([] { return settledOn(ZooPages::CollectPage); }, 600)) return false;
        draw = std::make_unique<gl::SceneDraw>(renderer);
        harness->RunSeconds(1.0);
        return true;
    }

    static bool settledOn(ZooPages page) {
        ZooManager* zoo = ZooManager::Instance();
        ZooUIManager* ui = ZooUIManager::Instance();
        return zoo && ui && !zoo->IsZooLoadHiding && ui->currentPage && ui->currentPageIndex == page &&
               !ui->currentPage->inAnimation;
    }
    static ZooManager* driver() { return ZooManager::Instance(); }
    static ZooUIManager* ui() { return ZooUIManager::Instance(); }
    static ZooUpPage* upPage() {
        return static_cast<ZooUpPage*>(ui()->zopages[size_t(ZooPages::ZooUpPage)].get());
    }

    // The camera where a drag along its line leaves the middle of the zoos `zooIndices` nearest
    // the middle of the screen, settled.
    bool Frame(std::initializer_list<int> zooIndices) {
        Camera* camera = driver()->zooCamera.get();
        if (!camera) return false;
        glm::vec3 middle(0.0f);
        for (int zooIndex : zooIndices) {
            Zoo* zoo = driver()->GetZooByIndex(zooIndex);
            if (!zoo) return false;
            middle += zoo->transform()->Position() / float(zooIndices.size());
        }
        float best = 0.0f, bestOff = 1e9f;
        for (float c = -1.0f; c <= 42.0f; c += 0.25f) {
            camera->transform()->localPosition = ZooManager::calculZooCameraPos(c);
            const glm::vec3 at = camera->WorldToScreenPoint(middle);
            const float off = std::abs(at.x - screen_.width * 0.5f) + std::abs(at.y - screen_.height * 0.5f);
            if (at.z > 0.0f && off < bestOff) {
                best = c;
                bestOff = off;
            }
        }
        camera->transform()->localPosition = ZooManager::calculZooCameraPos(best);
        harness->RunSeconds(1.0);
        return true;
    }
    // A tap on zoo `zooIndex` as the driver takes it: the camera zooms in and the page slides in.
    bool OpenUpPage(int zooIndex) {
        driver()->CurrentZoo = driver()->GetZooByIndex(zooIndex);
        if (!driver()->CurrentZoo) return false;
        driver()->ZooApproach();
        if (!harness->RunUntil([] { return settledOn(ZooPages::ZooUpPage); }, 180)) return false;
        harness->RunSeconds(0.5);
        return true;
    }
    void Tap(glm::vec2 screenPoint) { harness->Tap(screenPoint.x, screenPoint.y); }
    void TapButton(Button* button) { Tap(button->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center()); }
    // A tap on the idle display of zoo `zooIndex` where the zoo camera sees its ball.
    bool TapDisplay(int zooIndex) {
        Zoo* zoo = driver()->GetZooByIndex(zooIndex);
        if (!zoo || !zoo->guaji) return false;
        const glm::vec3 at = driver()->zooCamera->WorldToScreenPoint(zoo->guaji->transform()->Position());
        if (at.z <= 0.0f) return false;
        Tap({at.x, at.y});
        return true;
    }
    // Starts zoo `zooIndex`'s idle timer `secondsAgo` before now, as a collection `secondsAgo`
    // ago would have, and lets the displays read it.
    void IdleStartedAgo(int zooIndex, double secondsAgo) {
        M::GuajiTimeLst[size_t(zooIndex)] = M::GetTotalSecondsNow() - secondsAgo;
        driver()->RefreshAllFlyButton();
    }

    ScreenSize screen_;
    Progress progress_;
    int area_ = 0;
    std::shared_ptr<KeyValueStore> store_;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<gl::SceneDraw> draw;
    ScriptedVideoProvider* video = nullptr;
};

// ---- The rows --------------------------------------------------------------------------------

// Brings the open zoo to the row's picture; returns the popup's root whose words must stand
// inside the screen (null for none); `ok` false when the game did not get there.
using ShowFn = std::function<GameObject*(ZooVisit&, bool& ok)>;

struct Row {
    std::string name;
    int area;
    std::function<Progress()> progress;
    ShowFn show;
    bool videoReady = true;
};

Progress firstVisit() { return {.coins = 150, .animals = 1}; }
Progress area0Low() {
    return {.coins = 600, .animals = 3, .zooIndex = 3, .starLevel = 2, .levels = {{0, {1, 2}}, {1, {2, 1}}, {2, {1, 1}}}};
}
Progress area0High() {
    Progress p{.coins = 2000, .animals = 6, .zooIndex = 6, .starLevel = 9};
    for (int zoo = 0; zoo < 6; ++zoo) p.levels[zoo] = zoo % 2 == 0 ? topLevels() : std::array<int, 2>{3, 4};
    return p;
}
Progress area0FiveBuilt() {
    Progress p = area0High();
    p.zooIndex = 5;
    p.animals = 5;
    p.levels.erase(5);
    return p;
}
Progress area1Low() {
    Progress p = area0High();
    p.animals = 8;
    p.zooIndex = 8;
    p.leftArea0 = true;
    p.levels[6] = {1, 2};
    p.levels[7] = {1, 1};
    return p;
}
Progress area1High() {
    Progress p = area1Low();
    p.animals = 12;
    p.zooIndex = 12;
    p.starLevel = 12;  // the top star level
    for (int zoo = 6; zoo < 12; ++zoo) p.levels[zoo] = zoo % 2 == 0 ? topLevels() : std::array<int, 2>{4, 4};
    return p;
}
Progress broke(Progress p) {
    p.coins = 0;
    return p;
}

GameObject* shown(const ObjectRef<GameObject>& root, bool& ok) {
    ok = ok && root && root->ActiveInHierarchy();
    return ok ? root.get() : nullptr;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"area 0 first visit", 0, firstVisit, [](ZooVisit&, bool& ok) -> GameObject* { ok = true; return nullptr; }},
        {"area 0 low levels", 0, area0Low, [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.Frame({1}); return nullptr; }},
        {"area 0 high levels", 0, area0High, [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.Frame({2}); return nullptr; }},
        {"area 1 low levels", 1, area1Low, [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.Frame({7}); return nullptr; }},
        {"area 1 high levels", 1, area1High, [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.Frame({9}); return nullptr; }},
        {"upgrade page affordable", 0, area0Low,
         [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.OpenUpPage(1); return nullptr; }},
        {"upgrade page not affordable", 0, [] { return broke(area0Low()); },
         [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.OpenUpPage(1); return nullptr; }},
        {"upgrade page on the zoo to build", 0, area0Low,  // three-figure stars beside its price
         [](ZooVisit& v, bool& ok) -> GameObject* { ok = v.OpenUpPage(3); return nullptr; }},
        {"need-animal popup", 0, [] { Progress p = area0Low(); p.animals = 3; return p; },
         [](ZooVisit& v, bool& ok) {
             ok = true;
             v.driver()->ZooNeedAnimal();
             v.harness->RunSeconds(0.6);
             return shown(v.ui()->zooNeedAnimalPopUp->background, ok);
         }},
        {"need-level popup", 0, area0Low,
         [](ZooVisit& v, bool& ok) {
             ok = true;
             v.driver()->ZooNeedLevel();
             v.harness->RunSeconds(0.6);
             return shown(v.ui()->zooNeedLevelPopUp->background, ok);
         }},
        {"get-more-money popup with a video", 0, [] { return broke(area0Low()); },
         [](ZooVisit& v, bool& ok) {
             ok = v.OpenUpPage(3);  // the next zoo to build, unpaid
             if (ok) v.TapButton(v.upPage()->zooUpBtnTrans.get());
             v.harness->RunSeconds(0.6);
             return shown(v.ui()->getMoreMoneyPopUp->background, ok);
         }},
        {"get-more-money popup without a video", 0, [] { return broke(area0Low()); },
         [](ZooVisit& v, bool& ok) {
             ok = v.OpenUpPage(3);
             if (ok) v.TapButton(v.upPage()->zooUpBtnTrans.get());
             v.harness->RunSeconds(0.6);
             return shown(v.ui()->getMoreMoneyPopUp->background, ok);
         },
         false},
        {"travel popup 5 of 6 built", 0, area0FiveBuilt,
         [](ZooVisit& v, bool& ok) {
             ok = true;
             v.ui()->ZooGoToOtherShow();
             v.harness->RunSeconds(0.6);
             return shown(v.ui()->zooGoToOtherPopUp->backGround, ok);
         }},
        {"travel popup 6 of 6 ready", 0, area0High,
         [](ZooVisit& v, bool& ok) {
             ok = true;
             v.ui()->ZooGoToOtherShow();
             v.harness->RunSeconds(0.6);
             return shown(v.ui()->zooGoToOtherPopUp->backGround, ok);
         }},
        {"idle display counting and ready", 0, area0Low,
         [](ZooVisit& v, bool& ok) -> GameObject* {
             ok = v.Frame({0, 1});
             v.IdleStartedAgo(0, 3600.0);
             v.IdleStartedAgo(1, 7200.0);
             v.harness->RunSeconds(0.5);
             ok = ok && v.TapDisplay(0);  // filling: the bubble with its time
             v.harness->RunSeconds(0.7);
             ok = ok && v.driver()->GetZooByIndex(0)->guaji->timeBg->ActiveInHierarchy();
             return nullptr;
         }},
        {"coin flight", 0, area0Low,
         [](ZooVisit& v, bool& ok) -> GameObject* {
             ok = v.Frame({1});
             v.IdleStartedAgo(1, 7200.0);
             v.harness->RunSeconds(0.5);
             ok = ok && v.driver()->GetZooByIndex(1)->IsCoinCanCollect() && v.TapDisplay(1);  // the batch flies
             v.harness->RunSeconds(0.5);
             ok = ok && !v.driver()->GetZooByIndex(1)->IsCoinCanCollect();
             return nullptr;
         }},
        {"star flight", 0, area0Low,
         [](ZooVisit& v, bool& ok) -> GameObject* {
             ok = v.OpenUpPage(2);
             if (ok) v.TapButton(v.upPage()->zooUpBtnTrans.get());  // 600 coins pay zoo 2's next level
             v.harness->RunSeconds(0.5);
             ok = ok && v.upPage()->isLevelUping;
             return nullptr;
         }},
    };
    return table;
}

// ---- Looking ---------------------------------------------------------------------------------

// Whether `words` are a figure the zoo writes: a count, a price, a grant, a time or a tally
// ("600", "+140", "00:59:59", "5/6"), which must never break over two lines.
bool isFigure(const std::string& words) {
    return !words.empty() && std::all_of(words.begin(), words.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == ':' || c == '/';
    });
}

// The share of the picture's pixels that are nearly the colour of its most common one: a blank
// or a flat cover is all one colour, the island never is.
float flatShare(const std::vector<uint8_t>& rgba, int width, int height) {
    std::map<int, int> counts;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            const glm::ivec4 p = rendertest::PixelAt(rgba, width, x, y);
            ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
        }
    int most = 0, all = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
        all += n;
    }
    return all ? float(most) / float(all) : 1.0f;
}

class ZooLookTest : public ::testing::TestWithParam<std::tuple<ScreenSize, std::string>> {};

TEST_P(ZooLookTest, TheIslandShowsAndPopupWordsStayOnScreen) {
    const auto& [screen, code] = GetParam();
    std::string why;
    if (!rendertest::UseSizedContext(screen.width, screen.height, &why)) SKIP_WITHOUT_DISPLAY(why);
    gl::Renderer renderer;
    ASSERT_TRUE(renderer.Init(&why)) << why;
    const int w = screen.width, h = screen.height;

    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        ZooVisit visit(screen, code, row.progress(), row.area, row.videoReady);
        ASSERT_TRUE(visit.Open(renderer)) << "the zoo area did not open";
        bool ok = false;
        GameObject* popup = row.show(visit, ok);
        ASSERT_TRUE(ok) << "the game did not get to " << row.name;

        visit.draw->RenderFrame(w, h);  // the canvases are laid out for this screen by the first draw
        visit.draw->RenderFrame(w, h);
        const std::vector<uint8_t> pixels = renderer.ReadPixels(0, 0, 0, w, h);
        if (const char* dir = std::getenv("BALL_ISLE_LOOK_DIR")) {
            std::string file = std::string("zoo-") + screen.name + "-" + code + "-" + row.name;
            std::replace(file.begin(), file.end(), ' ', '_');
            sdl::WritePng(std::string(dir) + "/" + file + ".png", w, h, pixels);
        }

        EXPECT_LT(flatShare(pixels, w, h), 0.8f) << "the camera sees the island";
        gl::DrawList list;
        visit.draw->Collect(list, w, h);
        for (const gl::UiItem& item : list.overlay) {
            if (item.command != gl::UiCommand::Text) continue;
            std::string words;
            for (const gl::TextRun& run : item.text.runs) words += run.text;
            if (isFigure(words)) EXPECT_EQ(renderer.Fonts().Layout(item.text).lineCount, 1) << "\"" << words << "\" breaks";
        }
        if (!popup) continue;
        const Rect onScreen{-1.0f, -1.0f, float(w) + 2.0f, float(h) + 2.0f};
        for (Text* text : popup->GetComponentsInChildren<Text>()) {
            if (text->text.empty()) continue;
            const Rect box = text->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(onScreen.Contains(box.Min()) && onScreen.Contains(box.Max()))
                << "\"" << text->text << "\" at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        }
    }
}

const ScreenSize kScreens[] = {{"phone", 540, 960}, {"large", 1080, 1920}};

// English and Russian: the two fonts and the longest words. The sanitizer build, there for
// memory faults any language meets, reads English alone.
std::vector<std::string> languages() {
#if defined(__SANITIZE_ADDRESS__)
    return {"en"};
#else
    return {"en", "ru"};
#endif
}

INSTANTIATE_TEST_SUITE_P(Zoo, ZooLookTest, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(languages())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

}  // namespace
