#pragma once
// The building blocks every scene's interface is laid out with, and the game's own painter:
// one friendly look, written once. Elements are on the interface layer, sized and placed in
// canvas units. The page and popup layouts (scenes/pages/) are built from the page pieces below.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Image.hpp"

#include "platform/scene/Object.hpp"

namespace platform {
class Button;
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
inline const glm::vec4 kDim{0.13f, 0.25f, 0.42f, 0.55f};    // a popup's backdrop over the game
inline const glm::vec4 kTrack{0.13f, 0.25f, 0.42f, 0.14f};  // the empty part of a bar or a dot
// Deeper tones for buttons that carry white words and for words on white or pale panels: white
// on the light coral, mint and blue above stays under 4.5:1, too faint to read at a glance.
inline const glm::vec4 kDeepCoral{0.76f, 0.19f, 0.23f, 1.0f};
inline const glm::vec4 kDeepBlue{0.16f, 0.40f, 0.80f, 1.0f};
inline const glm::vec4 kDeepGreen{0.07f, 0.50f, 0.28f, 1.0f};
inline const glm::vec4 kLockedGrey{0.36f, 0.43f, 0.52f, 1.0f};  // what is locked
inline const glm::vec4 kShade{0.13f, 0.25f, 0.42f, 0.82f};     // a plate under white words over the scene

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
// The contrast of two opaque colours, 1 to 21 (as the eye compares their lightness).
float contrastRatio(glm::vec4 a, glm::vec4 b);
// The words' colour that reads on `fill`: white, or the ink on a fill too light for white.
glm::vec4 inkFor(glm::vec4 fill);

// ---- Page pieces -----------------------------------------------------------------------------

// An element of `size` with its pivot `position` from the point `anchor` of its parent.
platform::GameObject* placedElement(const char* name, platform::Transform* parent, glm::vec2 position = {0.0f, 0.0f},
                                    glm::vec2 size = {100.0f, 100.0f}, glm::vec2 anchor = {0.5f, 0.5f});
// An element over the whole of its parent.
platform::GameObject* stretched(const char* name, platform::Transform* parent);
// Anchors `object` to the top edge of its parent at `anchorX` across (0 left, 1 right), its pivot
// `pivotX` across and halfway down, `position` canvas units from there: the top bar's counters
// and buttons, which the tall-screen rule moves down together.
void pinTop(platform::GameObject* object, float anchorX, float pivotX, glm::vec2 position);
// A flat shape of `colour` that takes no taps; a negative `radius` rounds it fully.
platform::Image* fillShape(platform::GameObject* object, glm::vec4 colour,
                           platform::ImageShape outline = platform::ImageShape::RoundedRect, float radius = -1.0f);
// A label whose text is the translation of `key`, in the font its language needs, from the first
// time it shows.
platform::Text* translatedLabel(const char* name, platform::Transform* parent, const char* key, float fontSize,
                                glm::vec2 position, glm::vec2 size, glm::vec4 colour = kInk);
// A label the page writes itself.
platform::Text* codeLabel(const char* name, platform::Transform* parent, float fontSize, glm::vec2 position,
                          glm::vec2 size, glm::vec4 colour = kInk);
// A rounded button of `colour` running `onClick`; its label (child 0) is the translation of
// `key`, or empty for the page to write when `key` is null, in the words' colour for `colour`.
platform::Button* pillButton(const char* name, platform::Transform* parent, glm::vec2 position, glm::vec2 size,
                             glm::vec4 colour, const char* key, std::function<void()> onClick, float fontSize = 60.0f);
// A quiet text-only button (no thanks, back); it takes taps over a fingertip's height.
platform::Button* textButton(const char* name, platform::Transform* parent, glm::vec2 position, const char* key,
                             std::function<void()> onClick, glm::vec4 colour = kInk);
// A dimmed full-screen backdrop that takes the taps meant for the scene underneath.
void dimBackdrop(platform::Transform* parent);
// The same, leaving the top `clear` canvas units undimmed: a page that shows the level display
// over it keeps the stage's name readable.
void dimBackdropBelow(platform::Transform* parent, float clear);
// A white title banner: the banner is white (it fades in to white) and its child 0, the title,
// slides in. The banner clips the title, which overshoots to the right as it lands.
platform::GameObject* banner(platform::Transform* parent, const char* titleKey, glm::vec2 position,
                             glm::vec4 titleColour);
// A pale rounded card.
platform::GameObject* card(platform::Transform* parent, glm::vec2 position, glm::vec2 size);
// Three dots, one per level of a stage.
std::vector<platform::Image*> levelDots(platform::Transform* parent, glm::vec2 centre, glm::vec4 colour);
// A switch's track picture: a pill of `colour`, painted, so that the popup's white tint shows
// it as it is and its transparent tint hides it.
std::shared_ptr<platform::Sprite> pillSprite(int width, int height, glm::vec4 colour);

// A page root over the whole canvas that stays active, with its container (to be hidden by the
// assembly) as child 0.
platform::GameObject* pageRootObject(const char* name, platform::Transform* canvas, platform::GameObject** container);
template <class Page>
Page* pageRoot(const char* name, platform::Transform* canvas, platform::GameObject** container) {
    Page* page = pageRootObject(name, canvas, container)->template AddComponent<Page>();
    page->container = *container;
    return page;
}

// A popup root over the whole canvas that stays active, with its background (a dimmed backdrop
// that takes the taps meant for the scene underneath) as child 0: the popup is shown and hidden
// by its background, which the layout closes once it has built the panel on it.
platform::GameObject* popupRootObject(const char* name, platform::Transform* canvas, platform::GameObject** background);
template <class Popup>
Popup* popupRoot(const char* name, platform::Transform* canvas) {
    platform::GameObject* background = nullptr;
    Popup* popup = popupRootObject(name, canvas, &background)->template AddComponent<Popup>();
    popup->background = background;
    return popup;
}

// A button's handler bound to the component's own On...Click: it runs while the component lives.
template <class Component>
std::function<void()> OnClick(Component* target, void (Component::*handler)()) {
    return [ref = platform::ObjectRef<Component>(target), handler] {
        if (Component* live = ref.get()) (live->*handler)();
    };
}

}  // namespace scenes
