#pragma once
// The animal photo tool. Placed in a photo scene whose `animalModel` holds one child per animal
// model (each named after its animal, an underscore and a suffix: "monkey_model"), it
// photographs them one a frame and writes the pictures the game shows: first every animal
// "locked" (over the grey background), then every one "unlocked" (over the normal one). Each
// picture is the capture square of the 1080 x 1920 screen read at the end of its frame, without
// alpha, written at `pictureSize` pixels a side (the size the pages show it) as
// <name up to the first underscore>_locked.png or _unlocked.png in `outputFolder`.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Camera;
class GameObject;
class Image;
class Sprite;
}  // namespace platform

class GetAnimalPhoto : public platform::Behaviour {
public:
    platform::ObjectRef<platform::Camera> camera;
    platform::ObjectRef<platform::Image> colorBack;  // the background behind the model
    std::shared_ptr<platform::Sprite> graySprite;    // locked
    std::shared_ptr<platform::Sprite> normalSprite;  // unlocked
    platform::ObjectRef<platform::GameObject> animalModel;
    // The capture square in screen pixels, from the bottom-left corner.
    int capx = 100, capy = 600, capwidth = 900, capheight = 900;
    // One background colour per picture slot; only how many there are (55) matters: a slot
    // beyond them is photographed grey.
    std::vector<std::string> backColor;
    std::filesystem::path outputFolder;
    int pictureSize = 256;

    // The file written for the child `childName`: its name up to the first underscore and the
    // suffix, "_locked" when `isGray`, else "_unlocked", then ".png".
    static std::string PhotoFileName(const std::string& childName, bool isGray);

    // Puts the camera at (0, 5.8, 10) looking down 30 degrees (the layout's (0, 5.8, -10) and
    // (30, 0, 0) in this engine's right-handed world) and starts the two passes.
    void Start() override;

    // Whether both passes are over, and what they wrote or failed to write.
    bool Done() const { return done_; }
    const std::vector<std::filesystem::path>& Written() const { return written_; }
    int Failures() const { return failures_; }

private:
    platform::Sequence takePhotos();
    // Shows child `index` of animalModel alone (none for -1) over the background of `isGray`.
    void stage(int index, bool isGray);
    bool capture(const std::string& childName, bool isGray);

    bool done_ = false;
    int failures_ = 0;
    std::vector<std::filesystem::path> written_;
};
