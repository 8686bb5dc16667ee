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
#include "tools/pictures/OffscreenPictures.hpp"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;

constexpr int kPictureSize = 256;
constexpr int kSheetCell = 160;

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
    tools::OffscreenDrawer drawer;
    std::string error;
    if (!drawer.Init("skin_pictures", &error)) {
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
        tools::Picture picture =
            tools::ShrinkPicture(drawer.Draw(camera, kPictureSize * kSupersample, kPictureSize * kSupersample), kSupersample);
        if (!tools::WritePng(content / (level::SkinPicturePath(id) + ".png"), picture, "skin_pictures")) ++failures;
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
    tools::Picture sheet = tools::ShrinkPicture(drawer.Draw(camera, kSheetCell * columns * 2, kSheetCell * rows * 2), 2);
    if (!tools::WritePng(out / "skin_sheet.png", sheet, "skin_pictures")) ++failures;
    platform::Engine::Reset();
    return failures == 0 ? 0 : 1;
}
