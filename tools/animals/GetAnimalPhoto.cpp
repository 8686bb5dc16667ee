/*
 * A coroutine photographs the children of animalModel one after another: stage shows one child
 * alone, the frame is drawn, then capture reads the screen, scales the square and writes the PNG.
 * Start places the camera and launches the coroutine, which records its progress in done_,
 * written_ and failures_.
 */
#include "tools/animals/GetAnimalPhoto.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "tools/pictures/OffscreenPictures.hpp"

// Without an underscore find gives npos, and substr then keeps the whole name.
std::string GetAnimalPhoto::PhotoFileName(const std::string& childName, bool isGray) {
    return childName.substr(0, childName.find('_')) + (isGray ? "_locked" : "_unlocked") + ".png";
}

void GetAnimalPhoto::Start() {
    if (platform::Camera* c = camera.get()) {
        c->transform()->SetPosition({0.0f, 5.8f, 10.0f});
        c->transform()->SetEulerAngles({-30.0f, 0.0f, 0.0f});
    }
    StartSequence(takePhotos());
}

void GetAnimalPhoto::stage(int index, bool isGray) {
    if (platform::Image* back = colorBack.get()) {
        back->gameObject()->SetActive(true);
        back->sprite = isGray ? graySprite : normalSprite;
    }
    if (platform::GameObject* holder = animalModel.get()) {
        platform::Transform* t = holder->transform();
        for (int i = 0; i < t->ChildCount(); ++i) t->GetChild(i)->GetGameObject()->SetActive(i == index);
    }
}

bool GetAnimalPhoto::capture(const std::string& childName, bool isGray) {
    tools::Picture shot{capwidth, capheight, platform::RenderTexture::ReadScreenPixels(capx, capy, capwidth, capheight)};
    // A read of any other byte count is a failure, since the code below steps through four bytes
    // per pixel.
    if (shot.rgba.size() != size_t(capwidth) * size_t(capheight) * 4) return false;
    // A picture without alpha: what the screen shows there, opaque.
    for (size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    // Comes after the alpha loop because ResizePicture weights colour by alpha: pixels read back
    // as clear would drop out of the mean.
    tools::Picture picture = tools::ResizePicture(shot, pictureSize, pictureSize);
    std::filesystem::path file = outputFolder / PhotoFileName(childName, isGray);
    if (!tools::WritePng(file, picture, "animal photo", false)) return false;
    written_.push_back(file);
    return true;
}

platform::Sequence GetAnimalPhoto::takePhotos() {
    const int count = animalModel ? animalModel->transform()->ChildCount() : 0;
    for (bool pass : {true, false}) {
        for (int animalCount = 0; animalCount < count; ++animalCount) {
            const bool isGray = pass || int(backColor.size()) < animalCount;
            stage(animalCount, isGray);
            // The staged child is on the screen only once this frame is drawn, so the read waits
            // for its end.
            co_await platform::EndOfFrame();
            // The model may be destroyed during the wait; done_ is still set after the loops.
            if (!animalModel) break;
            const std::string name = animalModel->transform()->GetChild(animalCount)->GetGameObject()->Name();
            if (!capture(name, isGray)) ++failures_;
            // The next animal stands in the next frame.
            stage(-1, isGray);
            co_await platform::NextFrame();
        }
    }
    done_ = true;
}
