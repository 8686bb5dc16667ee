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
#include <emscripten.h>

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "menus/QuitPrompt.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/DemoScene.hpp"
#include "services/LanguageHelper.hpp"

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

}  // extern "C"
