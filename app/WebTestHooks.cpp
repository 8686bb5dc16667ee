// The game's test hooks of the browser page, beside the engine's (platform/web/WebPage.hpp),
// for the browser tests (tests/e2e/web/). Points are the engine's screen pixels (device
// pixels, origin bottom-left), so a test that taps in CSS pixels also checks the conversion.
//   ballisle_ball_color_at(x, y) -> number     colour id (1..4, the demo palette's order) of the
//                                              demo ball under the point; -1000 when no ball is
//                                              there or the demo is not running
//   ballisle_demo_taps() -> number             taps the demo has counted (-1 without the demo)
//   ballisle_demo_turn_degrees() -> number     how far drags have turned the demo's model
//   ballisle_language_code() -> string         the translation in use ("ru"), after ?lang=
//   ballisle_quit_prompt_open() -> number      1 while the "Quit the game?" card shows
//   ballisle_quit_prompt_quit()                presses the card's Quit button (nothing when closed)
//   ballisle_scene_name() -> string            the scene shown ("StartupScene", "MainScene")
//   ballisle_page_index() -> number            the game scene's current page (a MenuPages value,
//                                              0 home, 1 in-game, 2 level finish, ...); -1 while
//                                              none shows or a page change is under way
//   ballisle_button_x(name), _y(name) -> number the centre of the current page's interactable
//                                              button of that object name (the game scene's page,
//                                              or in a zoo area the zoo's page); -1 when there is
//                                              none
//   ballisle_zoo_page_index() -> number        the zoo area's current page (0 collection, 1
//                                              upgrade); -1 outside a zoo area, while its cover
//                                              shows or a page change or slide is under way
//   ballisle_zoo_tap_x(zoo), _y(zoo) -> number where a tap opens the enclosure of that zoo index
//                                              in the zoo area shown; -1 when it is out of view
//   ballisle_front_ball_x(), _y() -> number    where the model's ball nearest the game camera
//                                              shows; -1 without a model
//   ballisle_shots_left() -> number            the level driver's shots left; -1 without one
//   ballisle_best_shot_x(), _y() -> number     where the bot would tap for the best shot in view;
//                                              -1 when no ball is in reach
//   ballisle_animal_shown() -> number          1 while the real animal of an animal stage shows
//   ballisle_not_kept_line() -> string         the home page's line saying progress is not saved,
//                                              "" while it does not show
#include <emscripten.h>

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/AutoPlayer.hpp"
#include "level/Ball.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/HomePage.hpp"
#include "menus/kit/AbstractMenuPage.hpp"
#include "menus/QuitPrompt.hpp"
#include "menus/UIManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/DemoScene.hpp"
#include "services/LanguageHelper.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

namespace {

// The current page's interactable button named `name` (the game scene's page, else the zoo's),
// or null.
platform::Button* pageButton(const char* name) {
    UIManager* ui = UIManager::Instance();
    ZooUIManager* zooUi = ZooUIManager::Instance();
    AbstractMenuPage* page = ui ? ui->currentPage.get() : zooUi ? zooUi->currentPage.get() : nullptr;
    platform::GameObject* container = page ? page->Container() : nullptr;
    if (!container) return nullptr;
    for (platform::Button* button : container->GetComponentsInChildren<platform::Button>())
        if (button->gameObject()->Name() == name && button->IsInteractable()) return button;
    return nullptr;
}

glm::vec2 buttonCentre(const char* name) {
    platform::Button* button = pageButton(name);
    auto* rect = button ? button->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->GetScreenRect().Center() : glm::vec2(-1.0f);
}

glm::vec2 frontBall() {
    GameManager* manager = GameManager::Instance();
    GameModel* model = GameModel::Instance();
    platform::GameObject* cameraObject = manager ? manager->gameCamera.get() : nullptr;
    platform::Camera* camera = cameraObject ? cameraObject->GetComponent<platform::Camera>() : nullptr;
    if (!camera || !model) return glm::vec2(-1.0f);
    std::optional<glm::vec3> front;
    for (Ball* ball : model->allBallLst) {
        const glm::vec3 at = camera->WorldToScreenPoint(ball->transform()->Position());
        if (!front || at.z < front->z) front = at;
    }
    return front ? glm::vec2(*front) : glm::vec2(-1.0f);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int ballisle_ball_color_at(float screenX, float screenY) {
    constexpr int NoBall = -1000;
    scenes::DemoModel* demo = scenes::DemoModel::Find();
    std::optional<int> colour = demo ? demo->BallColorAt({screenX, screenY}) : std::nullopt;
    return colour ? *colour : NoBall;
}

EMSCRIPTEN_KEEPALIVE int ballisle_demo_taps() {
    scenes::DemoModel* demo = scenes::DemoModel::Find();
    return demo ? demo->Taps() : -1;
}

EMSCRIPTEN_KEEPALIVE double ballisle_demo_turn_degrees() {
    scenes::DemoModel* demo = scenes::DemoModel::Find();
    return demo ? double(glm::degrees(glm::angle(demo->transform()->Rotation()))) : 0.0;
}

EMSCRIPTEN_KEEPALIVE const char* ballisle_language_code() {
    static std::string code;  // the caller copies it out before the next call
    code = LanguageHelper::GetLocaleCodeSystemLanguage();
    return code.c_str();
}

EMSCRIPTEN_KEEPALIVE int ballisle_quit_prompt_open() { return QuitPrompt::Current() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void ballisle_quit_prompt_quit() {
    if (QuitPrompt* prompt = QuitPrompt::Current()) prompt->QuitButton()->Click();
}

EMSCRIPTEN_KEEPALIVE const char* ballisle_scene_name() {
    static std::string name;  // the caller copies it out before the next call
    name = platform::SceneManager::GetActiveScene()->Name();
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE int ballisle_page_index() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->currentPage || ui->currentPage->inAnimation) return -1;
    return int(ui->currentPageIndex);
}

EMSCRIPTEN_KEEPALIVE int ballisle_zoo_page_index() {
    ZooUIManager* ui = ZooUIManager::Instance();
    const ZooManager* manager = ZooManager::Instance();
    if (!ui || !manager || !ui->currentPage || ui->currentPage->inAnimation || manager->IsZooLoadHiding ||
        app::AutoPlayer::ZooCoverShowing())
        return -1;
    // The upgrade page counts once its panel is in (its catcher shows then).
    if (auto* upPage = dynamic_cast<ZooUpPage*>(ui->currentPage.get()))
        if (!upPage->bgBtn || !upPage->bgBtn->ActiveInHierarchy()) return -1;
    return int(ui->currentPageIndex);
}

EMSCRIPTEN_KEEPALIVE double ballisle_zoo_tap_x(int zooIndex) {
    glm::vec2 at(-1.0f);
    return app::ZooEnclosureTapPoint(zooIndex, at) ? at.x : -1.0;
}
EMSCRIPTEN_KEEPALIVE double ballisle_zoo_tap_y(int zooIndex) {
    glm::vec2 at(-1.0f);
    return app::ZooEnclosureTapPoint(zooIndex, at) ? at.y : -1.0;
}

EMSCRIPTEN_KEEPALIVE const char* ballisle_not_kept_line() {
    static std::string line;  // the caller copies it out before the next call
    line.clear();
    UIManager* ui = UIManager::Instance();
    auto* home = ui ? dynamic_cast<HomePage*>(ui->GetPage(MenuPages::HomePage)) : nullptr;
    platform::GameObject* plate = home ? home->notKept.get() : nullptr;
    if (plate && plate->ActiveInHierarchy() && plate->GetChildObject(0))
        if (auto* text = plate->GetChildObject(0)->GetComponent<platform::Text>()) line = text->text;
    return line.c_str();
}

EMSCRIPTEN_KEEPALIVE double ballisle_button_x(const char* name) { return buttonCentre(name).x; }
EMSCRIPTEN_KEEPALIVE double ballisle_button_y(const char* name) { return buttonCentre(name).y; }
EMSCRIPTEN_KEEPALIVE double ballisle_front_ball_x() { return frontBall().x; }
EMSCRIPTEN_KEEPALIVE double ballisle_front_ball_y() { return frontBall().y; }

EMSCRIPTEN_KEEPALIVE double ballisle_best_shot_x() {
    glm::vec2 at(-1.0f);
    return app::BestShotInView(at) ? at.x : -1.0;
}
EMSCRIPTEN_KEEPALIVE double ballisle_best_shot_y() {
    glm::vec2 at(-1.0f);
    return app::BestShotInView(at) ? at.y : -1.0;
}

EMSCRIPTEN_KEEPALIVE int ballisle_shots_left() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlayerBallNum() : -1;
}

EMSCRIPTEN_KEEPALIVE int ballisle_animal_shown() {
    GameModel* model = GameModel::Instance();
    return model && model->animalObj && model->animalObj->ActiveInHierarchy() ? 1 : 0;
}

}  // extern "C"
