#pragma once
// The building blocks every scene's interface is laid out with, and the game's own painter:
// one friendly look, written once. Elements are on the interface layer, sized and placed in
// canvas units.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Image.hpp"

namespace platform {
class GameObject;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace scenes {

inline constexpr int kUiLayer = 5;  // the layer interface elements are drawn on

// The game's palette for interface pictures and words (display values): the balls of the
// loading picture, the ink of words, the pale sky low on the screen.
inline const glm::vec4 kCoral{0.98f, 0.42f, 0.42f, 1.0f};
inline const glm::vec4 kSunflower{1.00f, 0.78f, 0.26f, 1.0f};
inline const glm::vec4 kMint{0.35f, 0.80f, 0.55f, 1.0f};
inline const glm::vec4 kSkyBlue{0.33f, 0.58f, 0.96f, 1.0f};
inline const glm::vec4 kInk{0.13f, 0.25f, 0.42f, 1.0f};
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kSkyTop{0.45f, 0.74f, 0.97f, 1.0f};
inline const glm::vec4 kSkyLow{0.86f, 0.95f, 0.99f, 1.0f};

// An empty interface element named `name` under `parent`.
platform::GameObject* element(const char* name, platform::Transform* parent);
// Makes `object` `size` canvas units big, its pivot `position` from the point `anchor` of its parent.
platform::RectTransform* place(platform::GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A flat shape in `colour` that takes no taps.
platform::Image* shape(platform::GameObject* object, platform::ImageShape outline, glm::vec4 colour,
                       float cornerRadius = 0.0f);
// A picture tinted by `tint` that takes no taps.
platform::Image* picture(platform::GameObject* object, std::shared_ptr<platform::Sprite> sprite,
                         glm::vec4 tint = kWhite);
// Centred words on one line, `size` canvas units high, that take no taps.
platform::Text* label(platform::GameObject* object, const std::string& words, float size, glm::vec4 colour);

// The painter: a picture whose alpha at each point of the square -1..1 (y up) is `cover(x, y)`,
// in `colour` (white by default, so the image's colour tints it).
std::shared_ptr<platform::Sprite> paint(int width, int height, const std::function<float(float, float)>& cover,
                                        glm::vec4 colour = kWhite);
// A picture in several colours: `colour(x, y)` over the square -1..1 (y up), straight alpha.
std::shared_ptr<platform::Sprite> paintColours(int width, int height,
                                               const std::function<glm::vec4(float, float)>& colour);
// `top` over `bottom` at coverage `a`.
glm::vec4 over(glm::vec4 bottom, glm::vec4 top, float a);
// A sky from `top` to `bottom`: a narrow vertical gradient a background stretches over the screen.
std::shared_ptr<platform::Sprite> skyGradient(glm::vec3 top, glm::vec3 bottom);
// Coverage of the inside of a signed distance (negative inside), smoothed over `soft` units.
float inside(float distance, float soft);

}  // namespace scenes
