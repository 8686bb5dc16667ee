/*
 * Starts the real game for benchmarks, drives it with simulated pointer frames, and gives it an
 * offscreen GL window to draw into. Drawing and play are separate: a caller sets an engine render
 * callback that draws through OffscreenRenderer, while GameRun advances the frames. Both share the
 * process-wide engine and facilities, so a run clears the pointers it put there as it ends. OnPage
 * and ButtonCentre read the menus' current state, which lets a caller wait for a page and then tap
 * a button where it really is. MeasureBareGlWindow works in a forked child, so its memory figures
 * hold none of the game's renderer.
 */
#include "bench/GameRun.hpp"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/FirstScene.hpp"
#include "app/GameStart.hpp"
#include "menus/kit/AbstractMenuPage.hpp"
#include "menus/UIManager.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/GlAttributes.hpp"
#include "platform/sqlite/SqliteStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace bench {

// Teardown runs opposite to Open. The callback goes first because it may draw through draw_, draw_
// goes before the renderer it was built on, and both go while the GL context still exists. The
// null checks let this run after an Open that stopped partway.
OffscreenRenderer::~OffscreenRenderer() {
    platform::Engine::SetRenderCallback(nullptr);
    draw_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool OffscreenRenderer::Open(int width, int height, std::string* error, platform::gl::RendererOptions options) {
    // SDL picks its video driver when the subsystem starts, so the variable has to be set before
    // that.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL applies GL attributes when a window and its context are created; requesting them later
    // would not change this window.
    platform::sdl::RequestGameGlAttributes();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL);
    // Handles are stored as soon as they are made, so a failure further down leaves them for the
    // destructor to release.
    window_ = window;
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    context_ = context;
    if (!context) {
        *error = std::string("no GL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // With interval 0 a swap does not wait for a display refresh, which would otherwise be counted
    // in frame times.
    SDL_GL_SetSwapInterval(0);
    width_ = width;
    height_ = height;
    renderer_ = std::make_unique<platform::gl::Renderer>();
    if (!renderer_->Init(error, options)) return false;
    draw_ = std::make_unique<platform::gl::SceneDraw>(*renderer_);
    return true;
}

void OffscreenRenderer::Swap() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

namespace {

// The least a window that draws anything does: one triangle of one colour, its corners made
// in the vertex shader. It loads the driver's shader compiler, as every drawing program must.
GLuint oneColourProgram() {
    // Vertex ids 0, 1 and 2 give (-0.5, -0.5), (0.5, -0.5) and (-0.5, 0.5), so no vertex buffer is
    // needed.
    static const char* const vertex =
        "#version 330 core\n"
        "void main() { gl_Position = vec4(vec2(gl_VertexID == 1, gl_VertexID == 2) - 0.5, 0.0, 1.0); }\n";
    static const char* const fragment =
        "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0, 0.8, 0.2, 1.0); }\n";
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here; GL keeps it until the program lets
        // go of it.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

}  // namespace

// The child sends its WindowMemory through a pipe as raw bytes, which works because both processes
// run the same code. On failure `memory` is left untouched.
bool MeasureBareGlWindow(int width, int height, int frames, WindowMemory* memory, std::string* error) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        *error = "cannot make a pipe for the bare window's child";
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        *error = "cannot start the bare window's child";
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        // The fields start at -1, so a child that gets no context still writes a full struct but
        // exits with 1.
        WindowMemory measured;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            platform::sdl::RequestGameGlAttributes();
            SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, SDL_WINDOW_OPENGL);
            SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
            if (context) {
                SDL_GL_MakeCurrent(window, context);
                SDL_GL_SetSwapInterval(0);
                const GLuint program = oneColourProgram();
                GLuint vao = 0;
                // A core profile context draws only with a vertex array bound, even when the
                // shader reads no attributes.
                glGenVertexArrays(1, &vao);
                for (int i = 0; i < frames; ++i) {
                    glViewport(0, 0, width, height);
                    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                    glUseProgram(program);
                    glBindVertexArray(vao);
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                    // Waits until the frame is really rendered, so the memory it needs is in use
                    // before the figures are read.
                    glFinish();
                    SDL_GL_SwapWindow(window);
                }
                measured = {ProcStatusKb("VmRSS"), ProcStatusKb("RssAnon"), ProcStatusKb("RssFile")};
            }
        }
        const ssize_t written = write(pipeFds[1], &measured, sizeof(measured));
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(written == ssize_t(sizeof(measured)) && measured.rssKb > 0 ? 0 : 1);
    }
    // The parent must drop its own write end: if the child dies before writing, read then returns
    // 0 instead of blocking forever.
    close(pipeFds[1]);
    WindowMemory measured;
    const ssize_t got = read(pipeFds[0], &measured, sizeof(measured));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != ssize_t(sizeof(measured)) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = "the bare GL window could not be opened";
        return false;
    }
    *memory = measured;
    return true;
}

// A failed step leaves its reason in error_ and returns early with backend_ still null, so callers
// check Error() before stepping or using Backend().
GameRun::GameRun(int width, int height, const std::function<void(platform::KeyValueStore&)>& seedStore, uint32_t seed) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/ball-isle-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        error_ = "cannot make a data folder under /tmp";
        return;
    }
    dataDir_ = std::string(pattern) + "/";
    if (seedStore) {
        // The seeding store closes at the end of this block, before the start-up below opens the
        // same folder.
        std::unique_ptr<platform::KeyValueStore> store = platform::CreateSqliteStore(dataDir_);
        seedStore(*store);
    }
    options_.headless = true;
    options_.dataDir = dataDir_;
    options_.seed = seed;
    options_.clock = platform::LocalDateTime::FromLocal(2026, 6, 15, 12, 0, 0, 0, 0);
    options_.windowWidth = width;
    options_.windowHeight = height;
    // As the headless runner does, in its order.
    startup_ = std::make_unique<app::Startup>(options_);
    if (!startup_->Error().empty()) {
        error_ = startup_->Error();
        return;
    }
    error_ = app::CheckGameContent();
    if (!error_.empty()) return;
    platform::Facilities& facilities = platform::GetFacilities();
    // The facilities hold plain pointers to this object's members, so they must be cleared before
    // the members go.
    facilities.sound = &sound_;
    facilities.haptics = &haptics_;
    facilities.storeFront = &storeFront_;
    startup_->BeginGame();
    platform::Screen::SetSize(width, height);
    app::LoadFirstScene(options_);
    backend_ = std::make_unique<platform::HeadlessBackend>(startup_->SetClock());
    x_ = float(width) / 2.0f;
    y_ = float(height) / 2.0f;
}

GameRun::~GameRun() {
    platform::Engine::Reset();
    platform::Facilities& facilities = platform::GetFacilities();
    facilities.sound = nullptr;
    facilities.haptics = nullptr;
    facilities.storeFront = nullptr;
    backend_.reset();
    startup_.reset();
    platform::ProcessRecords::ResetAll();
    if (!dataDir_.empty()) {
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void GameRun::Step(bool down, float x, float y) {
    down_ = down;
    x_ = x;
    y_ = y;
    Step();
}

// Repeats the last pointer state, so a press stays held across calls until a Step with down false.
void GameRun::Step() {
    backend_->SetPointer(down_, {x_, y_});
    backend_->Step();
}

// Waiting releases the pointer where it last was, ending any held press. A `done` that stays false
// runs exactly maxFrames frames, so 30 makes a plain 30-frame wait; with 0 it is just tested once.
bool GameRun::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(false, x_, y_);
    }
    return done();
}

void GameRun::Tap(float x, float y) {
    Step(true, x, y);
    Step(false, x, y);
}

// A page still in its show motion does not count, even though it is already current.
bool OnPage(int index) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->currentPage && int(ui->currentPageIndex) == index && !ui->currentPage->inAnimation;
}

// Takes the first match that passes every check; when none does, x and y keep their old values.
bool ButtonCentre(const std::string& name, float& x, float& y, platform::GameObject* root) {
    UIManager* ui = UIManager::Instance();
    AbstractMenuPage* page = ui ? ui->currentPage.get() : nullptr;
    platform::GameObject* container = root ? root : page ? page->Container() : nullptr;
    if (!container) return false;
    for (platform::Button* button : container->GetComponentsInChildren<platform::Button>()) {
        // A round button takes the press on its face, a child of the named object.
        const platform::Transform* parent = button->transform()->Parent();
        const bool named = button->gameObject()->Name() == name || (parent && parent->GetGameObject()->Name() == name);
        if (!named || !button->IsInteractable()) continue;
        auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        const glm::vec2 centre = rect->GetScreenRect().Center();
        // The raycast must return this very button, so one covered by a popup is passed over and
        // the search goes on.
        if (platform::UIRaycast(centre).button != button) continue;
        x = centre.x;
        y = centre.y;
        return true;
    }
    return false;
}

}  // namespace bench
