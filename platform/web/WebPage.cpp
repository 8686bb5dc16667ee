#include "platform/facilities/Log.hpp"
#include "platform/web/WebPage.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/backend/ConsoleAnalytics.hpp"
#include "platform/backend/PointerQueue.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Device.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Input.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/frame/Time.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/web/LocalStorageStore.hpp"
#include "platform/web/WebBackKey.hpp"
#include "platform/web/WebCanvas.hpp"
#include "platform/web/WebHaptics.hpp"
#include "platform/web/WebInput.hpp"
#include "platform/web/WebSound.hpp"
#include "platform/web/WebStoreFront.hpp"

// The text is copied into memory from the module's malloc, with one byte more for the closing
// zero, and the C++ caller must free it; takeText does so.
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
        // Set as plain text, so characters such as < in the message show as written instead of
        // being read as markup.
        status.textContent = UTF8ToString(text);
    }
});

namespace platform {

// The order of the members matters, since they are destroyed from last to first: draw goes before
// the renderer it is built on, sound before resources, analytics before clock, and input before
// the canvas and pointer its callbacks use. Put a new member after whatever it depends on.
struct WebPage::State {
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
    // The emscripten_get_now() time of the previous frame, in milliseconds; Run gives it its first
    // value.
    double lastFrameMs = 0.0;
    bool ready = false;
};

namespace {

// The page's sound player, for the audio-state hook (one page per module).
WebSound* liveSound = nullptr;

// Takes over a malloc'd string from the page's JavaScript: copies it, then frees it. Null gives an
// empty string, and free accepts null.
std::string takeText(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

// The font files packaged with the page (see app/CMakeLists.txt), by plain file name.
std::optional<std::string> readPackagedFont(const std::string& fileName) {
    // Only a plain name directly under /fonts/ gets through: an empty name, one with a slash such
    // as "a/b.ttf" and one starting with a dot are refused before a path is built.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName[0] == '.') return std::nullopt;
    std::ifstream in("/fonts/" + fileName, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The main loop takes a plain C function and one pointer, so the page travels as that pointer and
// is cast back here.
void runFrame(void* page) { static_cast<WebPage*>(page)->RunFrame(); }

}  // namespace

WebPage::WebPage() : options_(ParsePageQuery(takeText(ballisle_page_query()))), state_(std::make_unique<State>()) {
    for (const std::string& problem : options_.problems) LogLine("page address: " + problem);
}

// The sound player is destroyed with state_ right after this body, so the audio-state hook must
// let go of its address first.
WebPage::~WebPage() { liveSound = nullptr; }

// The clock is made before the analytics and the resources before the sound, because each is
// passed to the other's constructor. The global facilities get plain pointers, so they are valid
// only while this page lives.
void WebPage::InstallFacilities() {
    State& s = *state_;
    s.store = CreateLocalStorageStore();
    s.resources = CreateFolderResources(DefaultContentRoot());
    s.clock = CreateSystemClock();
    s.analytics = std::make_unique<ConsoleAnalytics>(s.clock.get());
    s.sound = std::make_unique<WebSound>(s.resources.get());
    liveSound = s.sound.get();
    Facilities& facilities = GetFacilities();
    facilities.store = s.store.get();
    facilities.resources = s.resources.get();
    facilities.clock = s.clock.get();
    facilities.haptics = &s.haptics;
    facilities.sound = s.sound.get();
    facilities.analytics = s.analytics.get();
    facilities.storeFront = &s.storeFront;
    // The browser's runtime fills LANG from the browser's own language.
    facilities.systemLanguage = SystemLanguage();
}

// Each step needs the one before: the renderer is started with the WebGL2 context already current,
// and SceneDraw is built on a started renderer. Either failure returns before the render callback
// and the screen size are set, so the engine is not left with a half-made renderer.
bool WebPage::OpenCanvas() {
    State& s = *state_;
    if (!s.canvas.CreateContext()) {
        ShowProblem("This browser cannot show the game: it offers no WebGL2.");
        return false;
    }
    s.renderer = std::make_unique<gl::Renderer>();
    std::string why;
    // The renderer's own defaults, as the desktop window's: the same 3D resolution rule for a
    // canvas of the same device pixels.
    if (!s.renderer->Init(&why, gl::RendererOptions{})) {
        LogLine("ball-isle: the renderer cannot start: " + why);
        ShowProblem("This browser cannot show the game: its WebGL2 lacks what the game draws with.");
        return false;
    }
    s.renderer->Fonts().SetSource(readPackagedFont);
    s.draw = std::make_unique<gl::SceneDraw>(*s.renderer);
    // The callback outlives this call. It refers to the State object itself, not to a local, and
    // reads the canvas size at each render, so a resize needs no new callback.
    Engine::SetRenderCallback([&s] { s.draw->RenderFrame(s.canvas.Width(), s.canvas.Height()); });
    Screen::SetSize(s.canvas.Width(), s.canvas.Height());
    return true;
}

// Call it once the canvas is open. The browser keeps `this` and the addresses of the canvas and
// pointer after the return, so the page must stay alive.
void WebPage::Run() {
    State& s = *state_;
    WebBackKey::Attach();
    s.input.Attach(&s.canvas, &s.pointer, [](bool paused) { Engine::SetApplicationPaused(paused); });
    // Starts the clock here so the first frame measures from this moment; left at 0, a page open
    // for 5 seconds would begin with a 5-second step.
    s.lastFrameMs = emscripten_get_now();
    // 0 frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(runFrame, this, 0, false);
}

// The canvas is fitted before the tick, so the engine works with this frame's size. A frame 16 ms
// after the last one gives a delta of 0.016 s, unless a fixed step replaces the measured time.
void WebPage::RunFrame() {
    State& s = *state_;
    double now = emscripten_get_now();
    // The browser stops animation frames while the page is hidden; the engine caps the game's
    // frame time, so the frame after a long gap does not make the game jump.
    float delta = options_.fixedStep ? float(*options_.fixedStep) : float((now - s.lastFrameMs) / 1000.0);
    // Updated with a fixed step too, so it always holds the time of the latest frame.
    s.lastFrameMs = now;
    if (s.canvas.FitToWindow()) Screen::SetSize(s.canvas.Width(), s.canvas.Height());
    PointerQueue::Sample pointer = s.pointer.TakeFrame();
    Input::FeedPointer(pointer.down, pointer.position);
    // A negative or NaN step becomes 0, so the engine's time does not run backwards.
    Engine::Tick(delta > 0.0f ? delta : 0.0f);
    // Signalled after the first tick has returned, and only once, so whoever waits for the flag
    // finds a page that has already run a frame.
    if (!s.ready) {
        s.ready = true;
        ballisle_mark_ready();
    }
}

void WebPage::ShowProblem(const std::string& text) { ballisle_show_problem(text.c_str()); }

}  // namespace platform

// The engine's test hooks (see WebPage.hpp). Strings returned are held until the next call of
// the same hook; ccall copies them out at once.
extern "C" {

using namespace platform;

EMSCRIPTEN_KEEPALIVE int ballisle_frame_count() { return Time::frameCount(); }
EMSCRIPTEN_KEEPALIVE int ballisle_screen_width() { return Screen::width(); }
EMSCRIPTEN_KEEPALIVE int ballisle_screen_height() { return Screen::height(); }
EMSCRIPTEN_KEEPALIVE int ballisle_app_paused() { return Engine::IsApplicationPaused() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int ballisle_pointer_held() { return Input::GetMouseButton(0) ? 1 : 0; }

// Points into the facilities' own string, so the text holds until systemLanguage is next assigned.
EMSCRIPTEN_KEEPALIVE const char* ballisle_system_language() { return GetFacilities().systemLanguage.c_str(); }

// The static string keeps the characters alive after the return. The answer is "none" while no
// page has installed its sound player.
EMSCRIPTEN_KEEPALIVE const char* ballisle_audio_state() {
    static std::string state;
    state = liveSound ? liveSound->AudioState() : "none";
    return state.c_str();
}
EMSCRIPTEN_KEEPALIVE void ballisle_sound_play(const char* group) {
    if (SoundPlayer* sound = GetFacilities().sound) sound->Play(group);
}

// An existing but empty resource gives 0, so -1 stands only for a failed load or no loader.
EMSCRIPTEN_KEEPALIVE int ballisle_resource_size(const char* path) {
    const ResourceLoader* resources = GetFacilities().resources;
    auto bytes = resources ? resources->LoadBytes(path) : std::nullopt;
    return bytes ? int(bytes->size()) : -1;
}

EMSCRIPTEN_KEEPALIVE int ballisle_store_get_int(const char* key, int defaultValue) {
    return GetFacilities().store->GetInt(key, defaultValue);
}
EMSCRIPTEN_KEEPALIVE void ballisle_store_set_int(const char* key, int value) { GetFacilities().store->SetInt(key, value); }
EMSCRIPTEN_KEEPALIVE const char* ballisle_store_get_string(const char* key, const char* defaultValue) {
    static std::string last;
    last = GetFacilities().store->GetString(key, defaultValue);
    return last.c_str();
}
EMSCRIPTEN_KEEPALIVE void ballisle_store_set_string(const char* key, const char* value) {
    GetFacilities().store->SetString(key, value);
}
EMSCRIPTEN_KEEPALIVE int ballisle_store_has_key(const char* key) { return GetFacilities().store->HasKey(key) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void ballisle_store_delete_key(const char* key) { GetFacilities().store->DeleteKey(key); }
EMSCRIPTEN_KEEPALIVE void ballisle_store_begin_batch() { GetFacilities().store->BeginBatch(); }
EMSCRIPTEN_KEEPALIVE void ballisle_store_end_batch() { GetFacilities().store->EndBatch(); }
EMSCRIPTEN_KEEPALIVE const char* ballisle_store_all() {
    static std::string text;
    nlohmann::json all = nlohmann::json::array();
    for (const StoredValue& value : GetFacilities().store->All()) {
        if (value.intValue)
            all.push_back({value.key, *value.intValue});
        else if (value.textValue)  // a damaged entry is left out, as the game reads it as nothing
            all.push_back({value.key, *value.textValue});
    }
    // A text written into localStorage by something else may not be valid UTF-8: replace, never throw.
    text = all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

}  // extern "C"
