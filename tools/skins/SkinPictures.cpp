// skin_pictures: draws each of the nine skins' balls offscreen with the game's renderer and writes
// their pictures for the skins page and the lottery wheel, and a sheet that shows every skin
// painted in the colours of a level, so a content maker sees that each look reads in play.
//
//   skin_pictures [--content DIR] [--out DIR]
//
// Writes DIR/Skins/skin_<id>.png (the skin's model on a clear background, 256 x 256; DIR defaults
// to the content folder) and OUT/skin_sheet.png (every skin in each colour of palette 1 on the
// game's sky; OUT defaults to build/skin-preview).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <stb/stb_image_write.h>

#include "level/BallPalettes.hpp"
#include "level/SkinLooks.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/gl/SceneDraw.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;

constexpr int kPictureSize = 256;
constexpr int kSheetCell = 160;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

class Drawer {
public:
    bool Init(std::string* error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            *error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("skin_pictures", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            *error = std::string("no GL context: ") + SDL_GetError();
            return false;
        }
        renderer_ = std::make_unique<platform::gl::Renderer>();
        if (!renderer_->Init(error)) return false;
        draw_ = std::make_unique<platform::gl::SceneDraw>(*renderer_);
        return true;
    }
    ~Drawer() {
        draw_.reset();
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Draws the live scene through `camera` into a `width` x `height` target and reads it back.
    Picture Draw(platform::Camera* camera, int width, int height) {
        platform::RenderTexture target(width, height, true);
        camera->SetTargetTexture(&target, width, height);
        platform::gl::DrawList list;
        draw_->Collect(list, 64, 64);
        renderer_->Render(list, 64, 64);
        Picture picture{width, height, target.ReadPixels(0, 0, width, height)};
        camera->SetTargetTexture(nullptr, 0, 0);
        return picture;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<platform::gl::Renderer> renderer_;
    std::unique_ptr<platform::gl::SceneDraw> draw_;
};

// Averages n x n blocks, weighting colour by coverage so edges against a clear background do
// not darken: smooth edges without multisampling.
Picture shrink(const Picture& in, int n) {
    Picture out{in.width / n, in.height / n, {}};
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float rgb[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx) {
                    const uint8_t* p = &in.rgba[(size_t(n * y + dy) * size_t(in.width) + size_t(n * x + dx)) * 4];
                    float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
                    alpha += a;
                }
            uint8_t* q = &out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) q[c] = alpha > 0 ? uint8_t(std::lround(rgb[c] / alpha)) : 0;
            q[3] = uint8_t(std::lround(alpha / float(n * n) * 255.0f));
        }
    return out;
}

bool writePng(const fs::path& file, const Picture& picture) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        std::fprintf(stderr, "skin_pictures: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

void freshScene() {
    platform::Engine::Reset();
    platform::Screen::SetSize(64, 64);
    platform::SceneManager::RegisterScene("Skins", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Skins");
}

// An orthographic camera on +z looking at the origin, `halfHeight` units above and below.
platform::Camera* makeCamera(float halfHeight, float aspect, glm::vec4 background) {
    GameObject* object = GameObject::Create("Camera");
    platform::Camera* camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = halfHeight;
    camera->SetAspect(aspect);
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100.0f;
    object->transform()->localPosition = {0.0f, 0.0f, 10.0f};
    return camera;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = platform::DefaultContentRoot();
    fs::path out = "build/skin-preview";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else {
            std::fprintf(stderr, "usage: skin_pictures [--content DIR] [--out DIR]\n");
            return 2;
        }
    }
    Drawer drawer;
    std::string error;
    if (!drawer.Init(&error)) {
        std::fprintf(stderr, "skin_pictures: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    constexpr int kSupersample = 4;
    for (int id = 0; id < level::SkinCount; ++id) {
        freshScene();
        // The ball fills the picture but for a thin margin: the page's cells frame it.
        platform::Instantiate(level::SkinModel(id), nullptr);
        platform::Camera* camera = makeCamera(0.54f, 1.0f, glm::vec4(0.0f));
        Picture picture =
            shrink(drawer.Draw(camera, kPictureSize * kSupersample, kPictureSize * kSupersample), kSupersample);
        if (!writePng(content / (level::SkinPicturePath(id) + ".png"), picture)) ++failures;
    }

    // The sheet: a row per skin, a column per colour of a level's palette, on the sky.
    freshScene();
    const auto& palette = level::BallPalettes::Palettes[1];
    int columns = int(palette.size()), rows = level::SkinCount;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            GameObject* skin = platform::Instantiate(level::SkinModel(row), nullptr);
            skin->transform()->localPosition = {float(column) - 0.5f * float(columns - 1),
                                                0.5f * float(rows - 1) - float(row), 0.0f};
            skin->transform()->localScale = glm::vec3(0.86f);
            auto* ball = skin->transform()->GetChild(0)->GetGameObject()->GetComponent<platform::BallRenderer>();
            auto colour = platform::Material::Create("sheet", level::BallPalettes::ToColor(palette[size_t(column)]));
            ball->material = level::SkinMaterial(row, colour);
        }
    platform::Camera* camera =
        makeCamera(0.5f * float(rows), float(columns) / float(rows), {0.62f, 0.82f, 0.96f, 1.0f});
    Picture sheet = shrink(drawer.Draw(camera, kSheetCell * columns * 2, kSheetCell * rows * 2), 2);
    if (!writePng(out / "skin_sheet.png", sheet)) ++failures;
    platform::Engine::Reset();
    return failures == 0 ? 0 : 1;
}
