#pragma once
// The photo tool's scene: the 1080 x 1920 screen, the background picture on a canvas, the game's
// sun and the animal's fill light, the camera drawn over the background, and under
// "AnimalModel" one child per animal, "<name>_model", holding that animal's template turned
// three-quarters to the camera and sized to fill the capture square. Shared by animal_preview
// and the test that reproduces its pictures.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class GetAnimalPhoto;

namespace platform {
class GameObject;
}

namespace tools {

class OffscreenDrawer;

// The corners of every cube of an animal's blocky model, in world space: what a picture frames.
std::vector<glm::vec3> ModelCorners(platform::GameObject* animal);

// Builds the scene in the loaded scene and returns its photo tool (not started yet: it starts in
// the next frame); nullptr, with the reason in `error`, when a template cannot be built.
GetAnimalPhoto* BuildAnimalPhotoScene(const std::vector<std::string>& names, const std::filesystem::path& outputFolder,
                                      std::string* error);

// Runs the photo tool over `names` in a fresh engine, drawing every frame with `drawer` (whose
// window must be 1080 x 1920, drawn at full size), and writes the pictures into `outputFolder`.
// Returns the files written; false, with the reason in `error`, when a template is missing or
// a picture could not be read or written.
bool TakeAnimalPhotos(OffscreenDrawer& drawer, const std::vector<std::string>& names,
                      const std::filesystem::path& outputFolder, std::vector<std::filesystem::path>* written,
                      std::string* error);

}  // namespace tools
