#pragma once
// A picture for images: a resource path the renderer loads (a PNG under content/), or pixels the
// game painted itself. Plain data shared by pointer; the renderer keeps a texture for each sprite
// while the sprite lives, and uploads painted pixels again when `revision` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class ResourceLoader;

class Sprite {
public:
    std::string path;                   // resource path ("AnimalCutMine/monkey_locked"); empty when painted
    glm::ivec2 size{0};                 // pixels; an image's native size in canvas units
    std::vector<std::uint8_t> pixels;   // painted pictures: RGBA8, top row first; empty otherwise
    std::uint32_t revision = 0;         // bump after repainting `pixels`

    // A picture to be loaded from `path`, of `size` pixels.
    static std::shared_ptr<Sprite> FromResource(const std::string& path, glm::ivec2 size);
    // A painted picture of `width` x `height` RGBA8 pixels (top row first); nullptr when
    // `rgba` does not hold exactly that many.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // A picture from a PNG resource, its size read from the file's header; nullptr when there
    // is no such resource or it is not a PNG, and then `problem` (when given) says which, as
    // MissingContent or DamagedContent word it.
    static std::shared_ptr<Sprite> Load(const ResourceLoader& resources, const std::string& path,
                                        std::string* problem = nullptr);
};

// The width and height in a PNG file's header; false when `bytes` does not start like a PNG.
bool ReadPngSize(const std::string& bytes, int& width, int& height);

}  // namespace platform
