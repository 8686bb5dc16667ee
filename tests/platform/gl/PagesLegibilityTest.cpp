// Every page and popup of the game scene as a phone draws it, in every language the game ships,
// on a phone screen and on a tall one: each visible text fits its box (no overflow past its
// rectangle, no cut by a mask or the screen's edge, not covered by what is drawn after it),
// stands out from what lies behind it (a contrast of at least 4.5:1, 3:1 for large titles), and
// every button is at least 120 canvas units each way, a fingertip.
//
// The real scene is booted for each row and brought to the page the row names, the way play
// gets there. The frame's draw list is drawn three times: with every text's ink black, with it
// white, and the texts alone (white on black, no masks). White minus black is where ink shows;
// the texts alone are where it would show uncut; the black picture away from the glyphs is what
// the words are read against (the scene, the panel, a text's own halo).
//
// With BALL_ISLE_LOOK_DIR set the pictures are also written there, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GlContext.hpp"
#include "level/Ball.hpp"
#include "level/BallColor.hpp"
#include "level/GameManager.hpp"
#include "hud/GameNumController.hpp"
#include "level/GameModel.hpp"
#include "menus/HomePage.hpp"
#include "menus/LoveItPopUp.hpp"
#include "menus/RatePopUp.hpp"
#include "menus/ReviveAddBallPopUp.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/SignInPopUpController.hpp"
#include "menus/UIManager.hpp"
#include "menus/WinPage.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/PngFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/StartupScene.hpp"
#include "scenes/UiKit.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "services/LanguageHelper.hpp"
#include "services/LocalizationController.hpp"
#include "services/QVSceneManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

using namespace platform;

namespace {

// Words at least this many canvas units high are large titles: 24 CSS pixels, the usual bar for
// large text, on a phone 360 CSS pixels wide showing the canvas's 1080 units.
constexpr float kLargeTitleSize = 72.0f;
constexpr float kTextContrast = 4.5f, kTitleContrast = 3.0f;
constexpr float kFingertip = 120.0f;  // canvas units
// The share of a text's surroundings that must reach the contrast: a few pixels of a ball's
// glint or a panel's rounded edge inside the box do not make words unreadable.
constexpr float kSurroundingsShare = 0.9f;
// The share of a text's ink that must show; the rest is cut or covered.
constexpr float kInkShown = 0.97f;

struct ScreenSize {
    const char* name;
    int width, height;
};

void PrintTo(const ScreenSize& screen, std::ostream* out) {
    *out << screen.name << " " << screen.width << " x " << screen.height;
}

// ---- Colour ----------------------------------------------------------------------------------

float contrast(glm::vec3 a, glm::vec3 b) { return scenes::contrastRatio(glm::vec4(a, 1.0f), glm::vec4(b, 1.0f)); }
// Lighter colours contrast more with black.
float lightness(glm::vec4 c) { return scenes::contrastRatio(c, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }

// ---- The game on screen ----------------------------------------------------------------------

// The game scene booted headless on one screen in one language, drawn by the real renderer.
class Game {
public:
    Game(ScreenSize screen, const std::string& code) : screen_(screen) {
        HarnessOptions options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.systemLanguage = LanguageHelper::LanguageNameOfCode(code);
        harness = std::make_unique<SceneHarness>(options);
        I18n::Instance().Unload();
        auto provider = std::make_unique<ScriptedVideoProvider>();
        video = provider.get();
        video->SetReady(true);
        KLOVADManager::Instance().SetProvider(std::move(provider));
    }
    ~Game() {
        draw.reset();
        harness.reset();
        I18n::Instance().Unload();
    }

    // Boots to the home page and lets it settle; the renderer draws from then on.
    bool Boot(gl::Renderer& renderer) {
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        if (!harness->Boot(scenes::kStartupSceneName)) return false;
        if (!RunToPage(MenuPages::HomePage, 30.0)) return false;
        draw = std::make_unique<gl::SceneDraw>(renderer);
        Settle(1.5);
        return true;
    }

    UIManager* ui() const { return UIManager::Instance(); }
    GameManager* driver() const { return GameManager::Instance(); }
    bool OnPage(MenuPages page) const {
        return ui() && ui()->currentPage && ui()->currentPageIndex == page && !ui()->currentPage->inAnimation;
    }
    bool RunToPage(MenuPages page, double seconds = 10.0) {
        return harness->RunUntil([this, page] { return OnPage(page); }, int(seconds * 60.0));
    }
    // Changes to `page` from a settled page and lets its reveal run `seconds`.
    bool Show(MenuPages page, double seconds) {
        ui()->ChangePage(page, "unknow");
        if (!RunToPage(page)) return false;
        Settle(seconds);
        return true;
    }
    void Settle(double seconds) { harness->RunSeconds(seconds); }
    // The level in play, from the home page.
    bool StartLevel() {
        driver()->GameStart();
        if (!RunToPage(MenuPages::InGamePage)) return false;
        Settle(1.0);
        return true;
    }
    // Paints every ball of the model in the lightest or the darkest of the palettes' colours, the
    // extremes a level can show behind the home page's words.
    void PaintModel(bool lightest) {
        BallColor* colors = BallColor::Instance();
        std::shared_ptr<Material> chosen;
        for (const BallColor::MaterialList* list : {&colors->materialLst0, &colors->materialLst1, &colors->materialLst2,
                                                    &colors->materialLst3, &colors->materialLst4,
                                                    &colors->materialLstDifficult})
            for (const auto& material : *list) {
                if (!material) continue;
                const float l = lightness(material->color);
                if (!chosen || (lightest ? l > lightness(chosen->color) : l < lightness(chosen->color))) chosen = material;
            }
        for (Ball* ball : GameModel::Instance()->allBallLst)
            if (auto* renderer = ball->gameObject()->GetComponent<BallRenderer>()) renderer->material = chosen;
    }

    ScreenSize screen_;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<gl::SceneDraw> draw;
    ScriptedVideoProvider* video = nullptr;
};

// ---- The rows --------------------------------------------------------------------------------

// How a row brings the game to its page or popup. Returns the objects whose texts and buttons are
// read: a popup's own, a page's container and the level display when the page shows it (what a
// page dims beneath itself is not for reading); `ok` false when the game did not get there.
using Roots = std::vector<GameObject*>;
using ShowFn = std::function<Roots(Game&, bool& ok)>;

struct Row {
    std::string name;
    ShowFn show;
    // Whether it shows words at all (the zoo cover is pictures only).
    bool hasWords = true;
};

// What a page shows for reading: its container, and the level display when it shows it too.
Roots pageRoots(Game& game, MenuPages which, bool withLevelDisplay) {
    Roots roots{game.ui()->GetPage(which)->Container()};
    if (withLevelDisplay) roots.push_back(game.ui()->gameNumController->gameObject());
    return roots;
}

Roots page(Game& game, MenuPages which, double seconds, bool withLevelDisplay, bool& ok) {
    ok = game.Show(which, seconds);
    return pageRoots(game, which, withLevelDisplay);
}

// Progress for a stage of `type` (the page reads it when it shows).
void playing(int stage, StageType type, int animalIndex = 0) {
    ApplicationModel::CurrentStage = stage;
    ApplicationModel::CurrentStageType = int(type);
    ApplicationModel::CurrentAnimalIndex = animalIndex;
}

// The home page again after the progress changed.
Roots home(Game& game, bool& ok) {
    game.ui()->ChangePage(MenuPages::HomePage, "unknow");
    ok = game.RunToPage(MenuPages::HomePage);
    game.Settle(1.5);
    return pageRoots(game, MenuPages::HomePage, false);
}

// A page reached from the level, as the level's end or the pages lead there.
Roots fromLevel(Game& game, MenuPages which, double seconds, bool& ok) {
    if (!game.StartLevel()) return {};
    return page(game, which, seconds, which == MenuPages::WinPage || which == MenuPages::FailPage, ok);
}

Roots popup(MenuPopupController* controller, bool& ok) {
    ok = ok && controller && controller->background && controller->background->ActiveInHierarchy();
    return ok ? Roots{controller->background.get()} : Roots{};
}

// The zoo's first area entered from the home page as its zoo button goes, with `progress` (may
// be empty) set first, until the cover has opened on the collection page. Zoo 0 is built unless
// `progress` says otherwise.
bool enterZoo(Game& game, const std::function<void()>& progress = {}) {
    ApplicationModel::CurrentAnimalIndex = std::max(ApplicationModel::CurrentAnimalIndex, 1);
    ApplicationModel::CurrentZooIndex = std::max(ApplicationModel::CurrentZooIndex, 1);
    ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
    if (progress) progress();
    QVSceneManager::Instance()->LoadZooSceneByZooIndex(-1, "home");
    const bool open = game.harness->RunUntil([] {
        ZooUIManager* ui = ZooUIManager::Instance();
        ZooManager* zoo = ZooManager::Instance();
        return ui && zoo && !zoo->IsZooLoadHiding && ui->currentPage && ui->currentPageIndex == ZooPages::CollectPage &&
               !ui->currentPage->inAnimation;
    }, 600);
    game.Settle(1.0);
    return open;
}

Roots zooPage(ZooPages which) {
    ZooUIManager* ui = ZooUIManager::Instance();
    AbstractMenuPage* page = ui && size_t(which) < ui->zopages.size() ? ui->zopages[size_t(which)].get() : nullptr;
    return page ? Roots{page->Container()} : Roots{};
}

// Progress with zoos 0 .. built - 1 built at level 2, the next to build `built`, `animals` rescued,
// `coins` and star level `starLevel` (for enterZoo).
std::function<void()> zooProgress(int built, int animals, int coins, int starLevel) {
    return [=] {
        for (int zoo = 0; zoo < 12; ++zoo)
            ApplicationModel::GetZooLevelByIndex(zoo) = zoo < built ? std::array<int, 2>{2, 2} : std::array<int, 2>{0, 0};
        ApplicationModel::CurrentZooIndex = built;
        ApplicationModel::CurrentAnimalIndex = animals;
        ApplicationModel::CurrentCoin = coins;
        ApplicationModel::CurrentStarLevel = starLevel;
    };
}

// The upgrade page of zoo `zooIndex`, opened as a tap on the zoo opens it.
Roots zooUpPage(Game& game, int zooIndex, bool& ok) {
    ZooManager* driver = ZooManager::Instance();
    ok = ok && driver && driver->GetZooByIndex(zooIndex);
    if (!ok) return {};
    driver->CurrentZoo = driver->GetZooByIndex(zooIndex);
    driver->ZooApproach();
    game.Settle(1.0);
    AbstractMenuPage* page = ZooUIManager::Instance()->zopages[size_t(ZooPages::ZooUpPage)].get();
    ok = page && page->IsShown();
    return ok ? zooPage(ZooPages::ZooUpPage) : Roots{};
}

// A zoo popup once shown and settled: its own objects.
Roots zooPopUp(Game& game, GameObject* background, bool& ok) {
    game.Settle(1.0);
    ok = ok && background && background->ActiveInHierarchy();
    return ok ? Roots{background} : Roots{};
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"home", [](Game& g, bool& ok) { return home(g, ok); }},
        {"home over the lightest model",
         [](Game& g, bool& ok) {
             g.PaintModel(true);
             return home(g, ok);
         }},
        {"home over the darkest model",
         [](Game& g, bool& ok) {
             g.PaintModel(false);
             return home(g, ok);
         }},
        {"home (boss stage)",
         [](Game& g, bool& ok) {
             playing(5, StageType::BossStage, 1);
             return home(g, ok);
         }},
        {"home (toy stage)",
         [](Game& g, bool& ok) {
             playing(7, StageType::AnimalSatge, 2);
             return home(g, ok);
         }},
        {"home (locked zoo hint)",
         [](Game& g, bool& ok) {
             static_cast<HomePage*>(g.ui()->GetPage(MenuPages::HomePage))->OnZooButtonClick();
             g.Settle(0.65);  // risen, before it fades
             ok = true;
             return pageRoots(g, MenuPages::HomePage, false);
         }},
        {"in-game",
         [](Game& g, bool& ok) {
             ok = g.StartLevel();
             return pageRoots(g, MenuPages::InGamePage, true);
         }},
        {"in-game (boss stage)",
         [](Game& g, bool& ok) {
             playing(5, StageType::BossStage, 1);
             ok = g.StartLevel();
             return pageRoots(g, MenuPages::InGamePage, true);
         }},
        {"in-game (toy stage)",
         [](Game& g, bool& ok) {
             playing(7, StageType::AnimalSatge, 2);
             ok = g.StartLevel();
             return pageRoots(g, MenuPages::InGamePage, true);
         }},
        {"level finish",
         [](Game& g, bool& ok) {
             ok = g.StartLevel();
             g.ui()->ChangePage(MenuPages::LevelFinish, "unknow");
             g.Settle(0.5);  // the card has landed; it goes on at 0.6 s
             ok = ok && g.ui()->currentPageIndex == MenuPages::LevelFinish;
             return pageRoots(g, MenuPages::LevelFinish, false);
         }},
        // No thanks has come in; the offer ends at 5 s.
        {"revive", [](Game& g, bool& ok) { return fromLevel(g, MenuPages::ReveivePage, 3.6, ok); }},
        {"win (normal)",
         [](Game& g, bool& ok) {
             playing(2, StageType::NormalStage);
             return fromLevel(g, MenuPages::WinPage, 4.0, ok);
         }},
        {"win (reward)",
         [](Game& g, bool& ok) {
             playing(3, StageType::NormalStage);
             return fromLevel(g, MenuPages::WinPage, 4.0, ok);
         }},
        {"win (animal)",
         [](Game& g, bool& ok) {
             playing(4, StageType::AnimalSatge, 1);
             return fromLevel(g, MenuPages::WinPage, 4.0, ok);
         }},
        {"win (boss)",
         [](Game& g, bool& ok) {
             playing(5, StageType::BossStage, 1);
             return fromLevel(g, MenuPages::WinPage, 4.0, ok);
         }},
        {"wheel (turning)",
         [](Game& g, bool& ok) {
             playing(5, StageType::BossStage, 1);
             Roots roots = fromLevel(g, MenuPages::WinPage, 4.0, ok);
             if (ok) static_cast<WinPage*>(g.ui()->GetPage(MenuPages::WinPage))->OnSpinButtonClck();
             g.Settle(1.0);
             return roots;
         }},
        {"wheel (stopped)",
         [](Game& g, bool& ok) {
             playing(5, StageType::BossStage, 1);
             Roots roots = fromLevel(g, MenuPages::WinPage, 4.0, ok);
             if (ok) static_cast<WinPage*>(g.ui()->GetPage(MenuPages::WinPage))->OnSpinButtonClck();
             g.Settle(12.0);  // the roll, its coins and the offer of another
             return roots;
         }},
        {"fail (skip)",
         [](Game& g, bool& ok) {
             g.driver()->DeadCount = 2;
             return fromLevel(g, MenuPages::FailPage, 2.5, ok);
         }},
        {"fail (no skip)",
         [](Game& g, bool& ok) {
             g.driver()->DeadCount = 0;
             return fromLevel(g, MenuPages::FailPage, 2.5, ok);
         }},
        {"skins", [](Game& g, bool& ok) { return page(g, MenuPages::SkinPage, 1.5, false, ok); }},
        {"settings (home)",
         [](Game& g, bool& ok) {
             g.ui()->SettingPopUpHomeShow();
             g.Settle(1.5);
             ok = true;
             return popup(g.ui()->settingPopUp.get(), ok);
         }},
        {"settings (in-game)",
         [](Game& g, bool& ok) {
             ok = g.StartLevel();
             g.ui()->SettingPopUpInGameShow();
             g.Settle(1.5);
             return popup(g.ui()->settingPopUp.get(), ok);
         }},
        {"sign-in",
         [](Game& g, bool& ok) {
             ApplicationModel::SignNum = 2;  // two days signed before today: every look of a day shows
             SignInPopUpController* signIn = g.ui()->signInPopUp.get();
             if (signIn) signIn->Show();
             g.Settle(4.0);  // the plain claim has come in
             ok = true;
             return popup(signIn, ok);
         }},
        {"love-it",
         [](Game& g, bool& ok) {
             g.ui()->LovePopUpShow();
             g.Settle(1.5);
             LoveItPopUp* love = g.ui()->lovePopUp.get();
             ok = love && love->IsOpen();
             return ok ? Roots{love->background.get()} : Roots{};
         }},
        {"rate",
         [](Game& g, bool& ok) {
             g.ui()->RatePopUpShow();
             g.Settle(2.5);  // the stars' reveal and the glint under way
             RatePopUp* rate = g.ui()->ratePopUp.get();
             ok = rate && rate->IsOpen();
             return ok ? Roots{rate->background.get()} : Roots{};
         }},
        {"zoo cover",
         [](Game& g, bool& ok) {
             bool covered = false;
             g.ui()->ZooLoadingShow([&covered] { covered = true; });
             g.Settle(1.0);
             ok = covered && g.ui()->zooLoading;
             return ok ? Roots{g.ui()->zooLoading->gameObject()} : Roots{};
         },
         false},
        {"zoo collection",
         [](Game& g, bool& ok) {
             ok = enterZoo(g);
             return zooPage(ZooPages::CollectPage);
         }},
        {"extra-shots toast",
         [](Game& g, bool& ok) {
             ok = g.StartLevel();
             g.ui()->ReviveAddBallPopUpShow(5);
             g.Settle(0.7);  // landed, before it shrinks
             return popup(g.ui()->reviveAddBallPopUp.get(), ok);
         }},
        // The zoo's upgrade page and its four popups, each reached as play reaches it.
        {"zoo upgrade",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(3, 6, 1000, 5));
             return zooUpPage(g, 1, ok);
         }},
        {"zoo upgrade (first build, too few coins)",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(0, 1, 10, 0));
             return zooUpPage(g, 0, ok);
         }},
        {"zoo upgrade (no video: the hint)",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, [] { ApplicationModel::GetZooLevelByIndex(0) = {3, 3}; });
             g.video->SetReady(false);
             Roots roots = zooUpPage(g, 0, ok);
             if (ok) {
                 auto* page = static_cast<ZooUpPage*>(ZooUIManager::Instance()->zopages[size_t(ZooPages::ZooUpPage)].get());
                 page->OnAnimalLevelUpClick();
                 g.Settle(0.8);  // risen, before it fades
             }
             return roots;
         }},
        {"zoo upgrade (top levels)",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, [] { ApplicationModel::GetZooLevelByIndex(0) = {5, 5}; });
             return zooUpPage(g, 0, ok);
         }},
        {"zoo trip (five built)",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(5, 6, 0, 5));
             if (ok) ZooUIManager::Instance()->ZooGoToOtherShow();
             return zooPopUp(g, ok ? ZooUIManager::Instance()->zooGoToOtherPopUp->backGround.get() : nullptr, ok);
         }},
        {"zoo trip (six built)",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(6, 6, 0, 6));
             if (ok) ZooUIManager::Instance()->ZooGoToOtherShow();
             return zooPopUp(g, ok ? ZooUIManager::Instance()->zooGoToOtherPopUp->backGround.get() : nullptr, ok);
         }},
        {"zoo animal missing",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(2, 2, 0, 5));
             if (ok) ZooManager::Instance()->ZooNeedAnimal();
             return zooPopUp(g, ok ? ZooUIManager::Instance()->zooNeedAnimalPopUp->background.get() : nullptr, ok);
         }},
        {"zoo star level",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(3, 6, 0, 2));
             if (ok) ZooManager::Instance()->ZooNeedLevel();
             return zooPopUp(g, ok ? ZooUIManager::Instance()->zooNeedLevelPopUp->background.get() : nullptr, ok);
         }},
        {"zoo more coins",
         [](Game& g, bool& ok) {
             ok = enterZoo(g, zooProgress(1, 3, 0, 5));
             zooUpPage(g, 1, ok);
             if (ok) ZooUIManager::Instance()->GetMoreMoneyShow(
                 static_cast<ZooUpPage*>(ZooUIManager::Instance()->zopages[size_t(ZooPages::ZooUpPage)].get()));
             return zooPopUp(g, ok ? ZooUIManager::Instance()->getMoreMoneyPopUp->background.get() : nullptr, ok);
         }},
    };
    return table;
}

// The table, with the home page's line for each way the progress may not be kept.
const std::vector<Row>& allRows() {
    static const std::vector<Row> table = [] {
        std::vector<Row> all = rows();
        for (StoreKeeping reason : {StoreKeeping::Damaged, StoreKeeping::Foreign, StoreKeeping::ReadOnly,
                                    StoreKeeping::InUse, StoreKeeping::Full, StoreKeeping::WriteFailed,
                                    StoreKeeping::Unavailable}) {
            all.push_back({std::string("home (progress not kept: ") + StoreKeepingName(reason) + ")",
                           [reason](Game& g, bool& ok) {
                               g.harness->Store().SetKeeping(reason);
                               return home(g, ok);
                           }});
        }
        return all;
    }();
    return table;
}

// ---- Measuring -------------------------------------------------------------------------------

Rect inkBox(const gl::TextLayout& layout) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const gl::PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.max.x <= glyph.min.x || glyph.max.y <= glyph.min.y) continue;
        lo = glm::min(lo, glyph.min);
        hi = glm::max(hi, glyph.max);
    }
    return hi.x > lo.x ? Rect::MinMax(lo, hi) : Rect{};
}

std::string pathOf(GameObject* object) {
    std::string path = object->Name();
    for (Transform* up = object->transform()->Parent(); up; up = up->Parent())
        path = up->GetGameObject()->Name() + "/" + path;
    return path;
}

bool under(GameObject* object, const Roots& roots) {
    for (Transform* t = object->transform(); t; t = t->Parent())
        for (GameObject* root : roots)
            if (root && t == root->transform()) return true;
    return false;
}

// How much one side of `inner` (glyph boxes) sticks out of `outer`, pixels; 0 when inside, with
// the slack of a glyph's bitmap box, which is rounded out to whole pixels round its ink.
float overflow(const Rect& inner, const Rect& outer) {
    const float out = std::max({outer.x - inner.x, outer.y - inner.y, inner.Max().x - outer.Max().x,
                                inner.Max().y - outer.Max().y, 0.0f});
    return out > 1.5f ? out : 0.0f;
}

// Whether `text` holds a character of the scripts that break between any two characters (CJK).
bool breaksAnywhere(const std::string& text) {
    for (uint32_t c : gl::FontLibrary::DecodeUtf8(text))
        if (c >= 0x2E80) return true;
    return false;
}

// The first word of `draw` (between spaces) whose ink, laid out alone on one line, is wider than
// `width` pixels: wrapping would have to cut it. Empty when every word fits.
std::string wordWiderThan(gl::Renderer& renderer, const gl::TextDraw& draw, float width) {
    for (const gl::TextRun& run : draw.runs) {
        std::istringstream words(run.text);
        std::string word;
        while (words >> word) {
            if (breaksAnywhere(word)) continue;
            gl::TextDraw alone = draw;
            alone.wrap = false;
            alone.runs = {run};
            alone.runs.front().text = word;
            if (inkBox(renderer.Fonts().Layout(alone, 1.0f)).width > width + 1.5f) return word;
        }
    }
    return {};
}

// A drawn text: its component and its draw item in the frame's list.
struct DrawnText {
    Text* text = nullptr;
    size_t item = 0;  // index into the overlay
    bool clipped = false;
    Rect clip;
};

// The texts of the overlay in drawing order, matched with their components: the draw list takes
// the canvases' items in order, skipping what does not show, as listed here.
std::vector<DrawnText> drawnTexts(const gl::DrawList& list, std::string* mismatch) {
    std::vector<DrawnText> texts;
    for (Canvas* canvas : Canvas::AllCanvases())
        for (const UIDrawItem& item : canvas->BuildDrawList()) {
            if (!item.visible || item.color.a <= 0.0f || !item.text) continue;
            if (item.clipped && (item.clipRect.width <= 0.0f || item.clipRect.height <= 0.0f)) continue;
            texts.push_back({item.text, 0, item.clipped, item.clipRect});
        }
    size_t next = 0;
    for (size_t i = 0; i < list.overlay.size(); ++i) {
        if (list.overlay[i].command != gl::UiCommand::Text) continue;
        if (next < texts.size()) texts[next].item = i;
        ++next;
    }
    if (next != texts.size())
        *mismatch = std::to_string(next) + " texts drawn, " + std::to_string(texts.size()) + " on the canvases";
    return texts;
}

constexpr size_t kEveryText = size_t(-1);

// The frame's list with the ink of text item `which` (or of every text) in one colour, its halo
// kept.
gl::DrawList inked(const gl::DrawList& list, glm::vec3 ink, size_t which = kEveryText) {
    gl::DrawList copy = list;
    for (size_t i = 0; i < copy.overlay.size(); ++i)
        if (copy.overlay[i].command == gl::UiCommand::Text && (which == kEveryText || which == i))
            for (gl::TextRun& run : copy.overlay[i].text.runs) run.colour = glm::vec4(ink, 1.0f);
    return copy;
}

// Text item `which` (or every text) alone, white on black, unmasked and without its halo: where
// its ink would be.
gl::DrawList textsAlone(const gl::DrawList& list, size_t which = kEveryText) {
    gl::DrawList alone;
    alone.screenClear = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < list.overlay.size(); ++i) {
        const gl::UiItem& item = list.overlay[i];
        if (item.command != gl::UiCommand::Text || (which != kEveryText && which != i)) continue;
        gl::UiItem copy = item;
        copy.text.outlineWidth = 0.0f;
        for (gl::TextRun& run : copy.text.runs) run.colour = glm::vec4(1.0f);
        alone.overlay.push_back(copy);
    }
    return alone;
}

class Picture {
public:
    Picture(std::vector<uint8_t> rgba, int width, int height) : rgba_(std::move(rgba)), width_(width), height_(height) {}
    // Pixel (x, y) counted from the bottom-left, as screen rectangles are.
    glm::vec3 At(int x, int y) const {
        const size_t i = (size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4;
        return glm::vec3(rgba_[i], rgba_[i + 1], rgba_[i + 2]) / 255.0f;
    }
    const std::vector<uint8_t>& Bytes() const { return rgba_; }

private:
    std::vector<uint8_t> rgba_;
    int width_, height_;
};

Picture drawn(gl::Renderer& renderer, const gl::DrawList& list, int width, int height) {
    renderer.Render(list, width, height);
    return Picture(renderer.ReadPixels(0, 0, 0, width, height), width, height);
}

class PagesLegibilityTest : public ::testing::TestWithParam<std::tuple<ScreenSize, std::string>> {};

TEST_P(PagesLegibilityTest, EveryTextFitsAndStandsOutAndEveryButtonTakesAFingertip) {
    const auto& [screen, code] = GetParam();
    std::string why;
    if (!rendertest::UseSizedContext(screen.width, screen.height, &why)) SKIP_WITHOUT_DISPLAY(why);
    gl::Renderer renderer;
    ASSERT_TRUE(renderer.Init(&why)) << why;
    const int w = screen.width, h = screen.height;
    const float k = Canvas::ComputeScaleFactor(w, h);

    for (const Row& row : allRows()) {
        SCOPED_TRACE(row.name);
        Game game(screen, code);
        ASSERT_TRUE(game.Boot(renderer)) << "the game did not reach its home page";
        ASSERT_EQ(I18n::Instance().GetLocale(), code);
        bool ok = false;
        const Roots roots = row.show(game, ok);
        ASSERT_TRUE(ok) << "the game did not get to " << row.name;

        gl::DrawList list;
        game.draw->Collect(list, w, h);  // lays the canvases out for this screen
        game.draw->Collect(list, w, h);
        std::string mismatch;
        const std::vector<DrawnText> texts = drawnTexts(list, &mismatch);
        ASSERT_TRUE(mismatch.empty()) << mismatch;
        const Picture black = drawn(renderer, inked(list, glm::vec3(0.0f)), w, h);
        const Picture white = drawn(renderer, inked(list, glm::vec3(1.0f)), w, h);
        const Picture alone = drawn(renderer, textsAlone(list), w, h);
        if (const char* dir = std::getenv("BALL_ISLE_LOOK_DIR")) {
            const Picture look = drawn(renderer, list, w, h);
            std::string file = std::string(screen.name) + "-" + code + "-" + row.name;
            std::replace_if(file.begin(), file.end(), [](char c) { return c == ' ' || c == '(' || c == ')'; }, '_');
            sdl::WritePng(std::string(dir) + "/" + file + ".png", w, h, look.Bytes());
        }

        // Every drawn text's ink box: a text whose box meets another's is measured on its own.
        std::vector<Rect> inks;
        for (const DrawnText& drawnText : texts) inks.push_back(inkBox(renderer.Fonts().Layout(list.overlay[drawnText.item].text, 1.0f)));
        auto meetsAnother = [&](size_t i) {
            for (size_t j = 0; j < inks.size(); ++j)
                if (j != i && inks[j].width > 0.0f && inks[i].Intersect(inks[j]).width > 0.0f &&
                    inks[i].Intersect(inks[j]).height > 0.0f)
                    return true;
            return false;
        };

        auto find = [](const std::string& finding) { ADD_FAILURE() << finding; };

        int textsRead = 0;
        for (size_t t = 0; t < texts.size(); ++t) {
            const DrawnText& drawnText = texts[t];
            Text* text = drawnText.text;
            if (!under(text->gameObject(), roots)) continue;
            const gl::TextDraw& draw = list.overlay[drawnText.item].text;
            std::string words;
            for (const gl::TextRun& run : draw.runs) words += run.text;
            if (words.find_first_not_of(" ") == std::string::npos) continue;
            const Rect ink = inks[t];
            if (ink.width <= 0.0f) continue;
            std::optional<Picture> ownBlack, ownWhite, ownAlone;
            if (meetsAnother(t)) {
                ownBlack = drawn(renderer, inked(list, glm::vec3(0.0f), drawnText.item), w, h);
                ownWhite = drawn(renderer, inked(list, glm::vec3(1.0f), drawnText.item), w, h);
                ownAlone = drawn(renderer, textsAlone(list, drawnText.item), w, h);
            }
            const Picture& onBlack = ownBlack ? *ownBlack : black;
            const Picture& onWhite = ownWhite ? *ownWhite : white;
            const Picture& uncutInk = ownAlone ? *ownAlone : alone;
            const auto* translated = text->gameObject()->GetComponent<LocalizationController>();
            std::ostringstream who;
            who << row.name << ", " << code << ", " << screen.name << ": \"" << words << "\" (key "
                << (translated ? "\"" + translated->Key() + "\"" : std::string("none, written by the page")) << ", "
                << pathOf(text->gameObject()) << ")";

            // Shows, and stands out from what is behind it.
            const int x0 = std::max(0, int(std::floor(ink.x)) - 2), x1 = std::min(w, int(std::ceil(ink.Max().x)) + 2);
            const int y0 = std::max(0, int(std::floor(ink.y)) - 2), y1 = std::min(h, int(std::ceil(ink.Max().y)) + 2);
            double inkAlone = 0.0, inkShown = 0.0;
            std::vector<float> against;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const float uncut = uncutInk.At(x, y).r;
                    const glm::vec3 shown = onWhite.At(x, y) - onBlack.At(x, y);
                    inkAlone += uncut;
                    inkShown += std::clamp((shown.r + shown.g + shown.b) / 3.0f, 0.0f, uncut);
                    if (uncut > 0.02f) continue;  // a glyph's pixel
                    const glm::vec3 behind = onBlack.At(x, y);
                    float worst = 1e9f;
                    for (const gl::TextRun& run : draw.runs)
                        worst = std::min(worst, contrast(glm::mix(behind, glm::vec3(run.colour), run.colour.a), behind));
                    against.push_back(worst);
                }
            // Covered whole on purpose (the locked zoo button's own label under its lock): drawn,
            // never seen, nothing to read.
            if (inkAlone > 0.0 && inkShown < 0.05 * inkAlone) continue;
            ++textsRead;
            std::ostringstream finding;
            if (inkAlone > 0.0 && inkShown < kInkShown * inkAlone)
                finding << who.str() << " is partly hidden: " << int(100.0 * inkShown / inkAlone) << " % of its ink shows\n";

            // Fits: inside its box, its masks and the screen, and no word cut in two to fit.
            const Rect box = Rect::MinMax(draw.boxMin, draw.boxMax);
            if (draw.wrap)
                if (std::string word = wordWiderThan(renderer, draw, box.width); !word.empty())
                    finding << who.str() << " breaks the word \"" << word << "\" across lines: it is wider than its box of "
                            << box.width << " px\n";
            if (float by = overflow(ink, box))
                finding << who.str() << " overflows its box by " << by << " px: ink " << ink.width << " x " << ink.height
                        << " in a box of " << box.width << " x " << box.height << "\n";
            if (drawnText.clipped)
                if (float by = overflow(ink, drawnText.clip)) finding << who.str() << " is cut by a mask by " << by << " px\n";
            if (float by = overflow(ink, Rect::MinMax({0.0f, 0.0f}, {float(w), float(h)})))
                finding << who.str() << " runs off the screen by " << by << " px\n";

            if (!against.empty()) {
                std::sort(against.begin(), against.end());
                const float measured = against[size_t(float(against.size() - 1) * (1.0f - kSurroundingsShare))];
                const bool large = text->fontSize >= kLargeTitleSize;
                const float needed = large ? kTitleContrast : kTextContrast;
                if (measured < needed)
                    finding << who.str() << " has a contrast of " << measured << ":1 against "
                            << int(100 * kSurroundingsShare) << " % of what is behind it (median "
                            << against[against.size() / 2] << ":1), needs " << needed << ":1"
                            << (large ? " (large title, " : " (") << text->fontSize << " units)\n";
            }
            if (!finding.str().empty()) find(finding.str());
        }
        if (row.hasWords) {
            EXPECT_GT(textsRead, 0) << row.name << " shows no words";
        }

        // Buttons a fingertip can take.
        std::vector<Button*> buttons;
        for (Canvas* canvas : Canvas::AllCanvases())
            for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>())
                if (button->IsInteractable() && under(button->gameObject(), roots))
                    buttons.push_back(button);
        const Rect wholeScreen = Rect::MinMax({0.0f, 0.0f}, {float(w), float(h)});
        for (Button* button : buttons) {
            auto* rect = button->gameObject()->GetComponent<RectTransform>();
            const Rect onScreen = rect->GetScreenRect();
            if (onScreen.width < 1.0f || onScreen.height < 1.0f) continue;  // not revealed
            // Its layout size, and the part of it the screen shows (a button half off the edge
            // takes only what is left).
            const glm::vec2 size = rect->Size();
            const Rect seen = onScreen.Intersect(wholeScreen);
            const glm::vec2 seenSize = glm::vec2(std::max(seen.width, 0.0f), std::max(seen.height, 0.0f)) / k;
            // Pulsing buttons are measured at their layout size: a pulse shrinks them a moment only.
            const glm::vec2 pulse = glm::vec2(onScreen.width, onScreen.height) / k / glm::max(size, glm::vec2(1.0f));
            const glm::vec2 takes = glm::min(size, seenSize / glm::max(pulse, glm::vec2(1e-3f)));
            if (takes.x + 0.5f < kFingertip || takes.y + 0.5f < kFingertip) {
                std::ostringstream finding;
                finding << row.name << ", " << code << ", " << screen.name << ": the button " << pathOf(button->gameObject())
                        << " is " << size.x << " x " << size.y << " canvas units, " << seenSize.x << " x " << seenSize.y
                        << " of it on the screen as drawn, under " << kFingertip << " each way";
                find(finding.str());
            }
        }
    }
}

const ScreenSize kScreens[] = {{"phone", 540, 960}, {"tall", 1080, 2340}};

// The languages each screen is read in: all of them, except in the sanitizer build, which is
// there for memory faults that every row's pages meet in any language. A case costs a minute
// there, so it reads English and Russian (the other font, long words); the look is the Release
// build's to judge.
std::vector<std::string> languagesToRead() {
#if defined(__SANITIZE_ADDRESS__)
    return {"en", "ru"};
#else
    return rendertest::ShippedLanguages();
#endif
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesLegibilityTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(languagesToRead())),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
