// The browser page's entry point: wires the browser's facilities into the engine, builds the
// scene the address asks for and runs one engine frame per animation frame.
//
// Test hooks. The page exports these C functions for the browser tests (tests/web/), called as
// Module.ccall(name, returnType, argTypes, args). Points are the engine's screen pixels (device
// pixels, origin bottom-left), so a test that taps in CSS pixels also checks the conversion.
//   ballisle_frame_count() -> number             frames run so far
//   ballisle_screen_width() / _height() -> number  the engine's screen size, device pixels
//   ballisle_ball_color_at(x, y) -> number       colour id (1..4, the demo palette's order) of
//                                                the demo ball under the point; -1000 when no
//                                                ball is there or the demo is not running
//   ballisle_demo_taps() -> number               taps the demo has counted (-1 without the demo)
//   ballisle_demo_turn_degrees() -> number       how far drags have turned the demo's model
//   ballisle_app_paused() -> number              1 while the engine is told the page is hidden
//   ballisle_pointer_held() -> number            1 while the engine sees the pointer pressed
//   ballisle_system_language() -> string        the browser's language as the game names it ("Russian")
//   ballisle_language_code() -> string          the translation in use ("ru"), after ?lang=
//   ballisle_audio_state() -> string            "running", "suspended" or "none"
//   ballisle_sound_play(group)                   plays a sound group as the game would
//   ballisle_resource_size(path) -> number       bytes of a packaged resource ("Zoo/ZooLvData"),
//                                                -1 when there is none
//   ballisle_store_get_int(key, default) -> number
//   ballisle_store_set_int(key, value)
//   ballisle_store_get_string(key, default) -> string
//   ballisle_store_set_string(key, value)
//   ballisle_store_has_key(key) -> number (1 or 0)
//   ballisle_store_delete_key(key)
//   ballisle_store_all() -> string               every stored value as JSON: [[key, int or text], ...]
//   ballisle_quit_prompt_open() -> number        1 while the "Quit the game?" card shows
//   ballisle_quit_prompt_quit()                  presses the card's Quit button (nothing when closed)
// Module.ballIsleReady turns true once the first frame has been drawn.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/GameStart.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/render/Camera.hpp"
#include "platform/backend/ConsoleAnalytics.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Device.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/frame/Input.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/frame/Random.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/web/LocalStorageStore.hpp"
#include "platform/web/PageOptions.hpp"
#include "platform/backend/PointerQueue.hpp"
#include "platform/web/WebBackKey.hpp"
#include "platform/web/WebCanvas.hpp"
#include "platform/web/WebHaptics.hpp"
#include "platform/web/WebInput.hpp"
#include "platform/web/WebSound.hpp"
#include "platform/web/WebStoreFront.hpp"
#include "scenes/DemoScene.hpp"
#include "services/KLOVADManager.hpp"
#include "services/LanguageHelper.hpp"
#include "menus/QuitPrompt.hpp"
#include "menus/StandInVideoProvider.hpp"

EM_JS(char*, ballisle_page_query, (), {
    var text = window.location.search || "";
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(void, ballisle_mark_ready, (), {
    Module["ballIsleReady"] = true;
    var status = document.getElementById("status");
    if (status) status.style.display = "none";
});

// Shows a problem to the player in the page's status line (kept over the loader's own lines).
EM_JS(void, ballisle_show_problem, (const char* text), {
    var status = document.getElementById("status");
    if (status) {
        status.dataset.problem = "shown";
        status.style.display = "block";
        status.textContent = UTF8ToString(text);
    }
});

namespace {

using namespace platform;

// Everything the page keeps for its whole life (the page never unloads its module).
struct Page {
    PageOptions options;
    WebCanvas canvas;
    PointerQueue pointer;
    WebInput input;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ResourceLoader> resources;
    std::unique_ptr<DeviceClock> clock;
    std::unique_ptr<ConsoleAnalytics> analytics;
    std::unique_ptr<WebSound> sound;
    WebHaptics haptics;
    WebStoreFront storeFront;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<gl::SceneDraw> draw;
    double lastFrameMs = 0.0;
    bool ready = false;
};

Page* page = nullptr;

void runFrame() {
    double now = emscripten_get_now();
    // The browser stops animation frames while the page is hidden; the engine caps the game's
    // frame time, so the frame after a long gap does not make the game jump.
    float delta = float((now - page->lastFrameMs) / 1000.0);
    page->lastFrameMs = now;
    if (page->canvas.FitToWindow()) Screen::SetSize(page->canvas.Width(), page->canvas.Height());
    PointerQueue::Sample pointer = page->pointer.TakeFrame();
    Input::FeedPointer(pointer.down, pointer.position);
    Engine::Tick(delta > 0.0f ? delta : 0.0f);
    if (!page->ready) {
        page->ready = true;
        ballisle_mark_ready();
    }
}

// The font files packaged with the page (see CMakeLists.txt), by plain file name.
std::optional<std::string> readPackagedFont(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName[0] == '.') return std::nullopt;
    std::ifstream in("/fonts/" + fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The scene the game starts in, once the game's scenes are registered.
constexpr const char* GameSceneName = "MainScene";
constexpr const char* EmptySceneName = "Empty";

void loadFirstScene() {
    if (page->options.demo == "balls") {
        scenes::RegisterDemoScene(page->options.demoBalls);
        SceneManager::LoadScene(scenes::kDemoSceneName);
        return;
    }
    if (SceneManager::HasScene(GameSceneName)) {
        SceneManager::LoadScene(GameSceneName);
        return;
    }
    std::printf("no game scene yet: running an empty scene\n");
    SceneManager::RegisterScene(EmptySceneName, [](Scene&) {});
    SceneManager::LoadScene(EmptySceneName);
}

scenes::DemoModel* demoModel() {
    GameObject* model = GameObject::Find("Model");
    return model ? model->GetComponent<scenes::DemoModel>() : nullptr;
}

std::string takeText(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int ballisle_frame_count() { return Time::frameCount(); }
EMSCRIPTEN_KEEPALIVE int ballisle_screen_width() { return Screen::width(); }
EMSCRIPTEN_KEEPALIVE int ballisle_screen_height() { return Screen::height(); }

EMSCRIPTEN_KEEPALIVE int ballisle_ball_color_at(float screenX, float screenY) {
    constexpr int NoBall = -1000;
    scenes::DemoModel* demo = demoModel();
    if (!demo || !demo->camera) return NoBall;
    // The same ray and layer the demo's own tap uses.
    RaycastHit hit;
    Ray ray = demo->camera->ScreenPointToRay({screenX, screenY});
    if (!Physics::Raycast(ray, hit, 100.0f, Layers::GetMask("ball"))) return NoBall;
    BallRenderer* ball = hit.gameObject() ? hit.gameObject()->GetComponent<BallRenderer>() : nullptr;
    if (!ball) return NoBall;
    for (size_t i = 0; i < demo->palette.size(); ++i)
        if (demo->palette[i] == ball->material) return int(i) + 1;
    return NoBall;
}

EMSCRIPTEN_KEEPALIVE int ballisle_demo_taps() {
    scenes::DemoModel* demo = demoModel();
    return demo ? demo->Taps() : -1;
}

EMSCRIPTEN_KEEPALIVE double ballisle_demo_turn_degrees() {
    scenes::DemoModel* demo = demoModel();
    return demo ? double(glm::degrees(glm::angle(demo->transform()->Rotation()))) : 0.0;
}

EMSCRIPTEN_KEEPALIVE int ballisle_app_paused() { return Engine::IsApplicationPaused() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int ballisle_pointer_held() { return Input::GetMouseButton(0) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* ballisle_system_language() { return GetFacilities().systemLanguage.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* ballisle_language_code() {
    static std::string code;  // the caller copies it out before the next call
    code = LanguageHelper::GetLocaleCodeSystemLanguage();
    return code.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ballisle_audio_state() {
    static std::string state;  // the caller copies it out before the next call
    state = page->sound->AudioState();
    return state.c_str();
}
EMSCRIPTEN_KEEPALIVE void ballisle_sound_play(const char* group) { page->sound->Play(group); }

EMSCRIPTEN_KEEPALIVE int ballisle_resource_size(const char* path) {
    auto bytes = page->resources->LoadBytes(path);
    return bytes ? int(bytes->size()) : -1;
}

EMSCRIPTEN_KEEPALIVE int ballisle_store_get_int(const char* key, int defaultValue) {
    return page->store->GetInt(key, defaultValue);
}
EMSCRIPTEN_KEEPALIVE void ballisle_store_set_int(const char* key, int value) { page->store->SetInt(key, value); }
EMSCRIPTEN_KEEPALIVE const char* ballisle_store_get_string(const char* key, const char* defaultValue) {
    static std::string last;  // the caller copies it out before the next call
    last = page->store->GetString(key, defaultValue);
    return last.c_str();
}
EMSCRIPTEN_KEEPALIVE void ballisle_store_set_string(const char* key, const char* value) {
    page->store->SetString(key, value);
}
EMSCRIPTEN_KEEPALIVE int ballisle_store_has_key(const char* key) { return page->store->HasKey(key) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void ballisle_store_delete_key(const char* key) { page->store->DeleteKey(key); }
EMSCRIPTEN_KEEPALIVE const char* ballisle_store_all() {
    static std::string text;  // the caller copies it out before the next call
    nlohmann::json all = nlohmann::json::array();
    for (const StoredValue& value : page->store->All()) {
        if (value.intValue)
            all.push_back({value.key, *value.intValue});
        else
            all.push_back({value.key, value.textValue.value_or("")});
    }
    // A text written into localStorage by something else may not be valid UTF-8: replace, never throw.
    text = all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int ballisle_quit_prompt_open() { return QuitPrompt::Current() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void ballisle_quit_prompt_quit() {
    if (QuitPrompt* prompt = QuitPrompt::Current()) prompt->QuitButton()->Click();
}

}  // extern "C"

int main() {
    page = new Page();
    page->options = ParsePageQuery(takeText(ballisle_page_query()));
    for (const std::string& problem : page->options.problems) std::printf("page address: %s\n", problem.c_str());

    page->store = CreateLocalStorageStore();
    page->resources = CreateFolderResources(DefaultContentRoot());
    page->clock = CreateSystemClock();
    page->analytics = std::make_unique<ConsoleAnalytics>(page->clock.get());
    page->sound = std::make_unique<WebSound>(page->resources.get());
    Facilities& facilities = GetFacilities();
    facilities.store = page->store.get();
    facilities.resources = page->resources.get();
    facilities.clock = page->clock.get();
    facilities.haptics = &page->haptics;
    facilities.sound = page->sound.get();
    facilities.analytics = page->analytics.get();
    facilities.storeFront = &page->storeFront;
    // The browser's runtime fills LANG from the browser's own language.
    facilities.systemLanguage = SystemLanguage();
    if (!page->options.language.empty()) {
        // Translation codes are lower case ("zh-tw"); an address may well say "zh-TW".
        std::string code = page->options.language;
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (!LanguageHelper::SetLanguageOverride(code))
            std::printf("page address: lang=%s: not a language the game knows (en, ru, zh-tw, pt, ...)\n", code.c_str());
    }
    if (page->options.seed)
        SeedRandom(*page->options.seed);
    else
        SeedRandomFromEntropy();
    // Rewarded videos are the game's own stand-in card, as on the desktop.
    VideoReadiness readiness = VideoReadiness::Always;
    ParseVideoReadiness(page->options.video, readiness);
    KLOVADManager::Instance().SetProvider(std::make_unique<StandInVideoProvider>(readiness));
    // The progress record's first load, from localStorage, before any scene reads it.
    app::StartGame();

    if (!page->canvas.CreateContext()) {
        ballisle_show_problem("This browser cannot show the game: it offers no WebGL2.");
        return 1;
    }
    page->renderer = std::make_unique<gl::Renderer>();
    std::string why;
    if (!page->renderer->Init(&why)) {
        std::fprintf(stderr, "ball-isle: the renderer cannot start: %s\n", why.c_str());
        ballisle_show_problem("This browser cannot show the game: its WebGL2 lacks what the game draws with.");
        return 1;
    }
    page->renderer->Fonts().SetSource(readPackagedFont);
    page->draw = std::make_unique<gl::SceneDraw>(*page->renderer);
    Engine::SetRenderCallback([] { page->draw->RenderFrame(page->canvas.Width(), page->canvas.Height()); });
    Screen::SetSize(page->canvas.Width(), page->canvas.Height());
    loadFirstScene();
    // The back key closes the game's popups, or asks before the page is left.
    QuitPrompt::Install([] { WebBackKey::LeavePage(); });
    WebBackKey::Attach();
    page->input.Attach(&page->canvas, &page->pointer, [](bool paused) { Engine::SetApplicationPaused(paused); });

    page->lastFrameMs = emscripten_get_now();
    // 0 frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop(runFrame, 0, false);
    return 0;
}
