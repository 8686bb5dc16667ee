#pragma once
// What an interface image is drawn with besides its sprite and tint: named float parameters
// that the interface shader reads. Plain data shared by pointer: every image holding one
// material shows its present values (two images that must differ need a material each); a
// change shows from the next frame drawn.
//
// Parameters the interface shader reads:
//   "_Cutoff"  0..1: the image is drawn only where its picture's alpha is above the cutoff, and
//              there at the image's own colour and alpha (the picture's alpha then says only
//              where it shows, not how much): 0 shows the whole picture, 1 none of it, so a
//              picture painted with an alpha ramp empties along the ramp as the cutoff rises.
//              An image without a sprite counts as alpha 1 everywhere. Values beyond 0..1 count
//              as the nearer end; one that is not a number as 1.
// An image without a material, or whose material lacks a parameter, is drawn as usual.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ImageMaterial {
public:
    static constexpr const char* Cutoff = "_Cutoff";

    std::string name;

    // A material without parameters.
    static std::shared_ptr<ImageMaterial> Create(std::string name);

    // Sets parameter `parameter` to `value`, adding it when missing.
    void SetFloat(const std::string& parameter, float value);
    // Its value, or `fallback` when the material has no such parameter.
    float GetFloat(const std::string& parameter, float fallback = 0.0f) const;
    bool HasFloat(const std::string& parameter) const;

private:
    std::vector<std::pair<std::string, float>> floats_;  // a handful: a list beats a map
};

}  // namespace platform
