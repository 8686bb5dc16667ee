#pragma once
// Building blocks of the game's own full-screen cards (the stand-in video, the quit prompt):
// a persistent root with its canvas over everything, a dark backdrop that takes every tap, and
// translated labels and buttons laid out in canvas units (1080 x 1920 reference).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "services/I18n.hpp"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace menus {

// A persistent root object named `name` with a canvas at `sortingOrder`, an event system of its
// own (the card's buttons must work in any scene, also after a scene change), and a full-screen backdrop of
// `backdrop` colour that catches every tap so nothing underneath reacts.
platform::GameObject* CreateRoot(const std::string& name, int sortingOrder, glm::vec4 backdrop);

// An interface element (on the interface layer, with a rect) under `parent`.
platform::GameObject* Element(const std::string& name, platform::Transform* parent);

// A centred white label of `fontSize` at `position` (from the parent's centre) with `size`.
platform::Text* Label(const std::string& name, platform::Transform* parent, float fontSize, glm::vec2 position,
                      glm::vec2 size);

// A rounded button of `colour` at `position` (from the parent's centre) with a centred label.
platform::Button* RoundButton(const std::string& name, platform::Transform* parent, glm::vec2 position,
                              glm::vec2 size, glm::vec4 colour, const std::string& label, float fontSize);

// The translation of `key` in the font its language needs.
std::string Translated(const std::string& key, const std::vector<I18nArg>& args = {});

}  // namespace menus
