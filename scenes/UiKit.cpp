/*
 * Creates the elements, shapes, words and buttons that page and popup layouts are assembled from,
 * and paints small pictures in memory. Each element starts in element(), which adds the
 * RectTransform that the placing and filling helpers fetch later, so an element is created first,
 * then sized, then filled. Images and words start out ignoring taps; buttons and backdrops switch
 * them on again for the one image meant to catch them. The painters fill RGBA bytes row by row
 * from the top and move them into a Sprite. Nothing is kept between calls: what is built lives in
 * the scene's object tree.
 */
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "services/LocalizationController.hpp"

namespace scenes {

using namespace platform;

GameObject* element(const char* name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(kUiLayer);
    object->AddComponent<RectTransform>();
    return object;
}

// Both anchors sit on one point, so the size does not follow the parent's. The pivot is left as it
// was, and the object must already have its RectTransform.
RectTransform* place(GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectTransform* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* shape(GameObject* object, ImageShape outline, glm::vec4 colour, float cornerRadius) {
    Image* image = object->AddComponent<Image>();
    image->shape = outline;
    image->color = colour;
    image->cornerRadius = cornerRadius;
    // Decoration lying over a button must not swallow its taps; a caller that wants taps sets this
    // back afterwards, as pillButton does.
    image->raycastTarget = false;
    return image;
}

Image* picture(GameObject* object, std::shared_ptr<Sprite> sprite, glm::vec4 tint) {
    Image* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = tint;
    image->raycastTarget = false;
    return image;
}

Text* label(GameObject* object, const std::string& words, float size, glm::vec4 colour) {
    Text* text = object->AddComponent<Text>();
    text->text = words;
    text->fontSize = size;
    text->color = colour;
    text->alignment = TextAnchor::MiddleCenter;
    text->wordWrap = false;
    text->raycastTarget = false;
    return text;
}


std::shared_ptr<Sprite> paintColours(int width, int height, const std::function<glm::vec4(float, float)>& colour) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Samples at pixel centres, so the edges -1 and 1 are never hit exactly: a width of 4
            // gives -0.75, -0.25, 0.25 and 0.75.
            float x = (float(column) + 0.5f) / float(width) * 2.0f - 1.0f;
            // Turned over because row 0 is the top while y points up: with a height of 4 the first
            // row has y 0.75 and the last -0.75.
            float y = 1.0f - (float(row) + 0.5f) / float(height) * 2.0f;
            // A value outside 0..1 would not fit the byte conversion below, so callers' functions
            // may overshoot.
            glm::vec4 c = glm::clamp(colour(x, y), 0.0f, 1.0f);
            for (int i = 0; i < 4; ++i) rgba.push_back(std::uint8_t(c[i] * 255.0f + 0.5f));
        }
    return Sprite::FromPixels(width, height, std::move(rgba));
}

std::shared_ptr<Sprite> paint(int width, int height, const std::function<float(float, float)>& cover,
                              glm::vec4 colour) {
    // The colour stays whole even where the cover is 0 and only alpha varies, so soft edges do not
    // blend towards black.
    return paintColours(width, height, [&](float x, float y) {
        return glm::vec4(glm::vec3(colour), std::clamp(cover(x, y), 0.0f, 1.0f) * colour.a);
    });
}

// Works on straight alpha: each colour is weighted by its share of the result, then divided by the
// total alpha. An opaque top at a = 0.5 over a bottom of alpha 0.5 gives alpha 0.5 + 0.25 = 0.75,
// and a colour two thirds top, one third bottom.
glm::vec4 over(glm::vec4 bottom, glm::vec4 top, float a) {
    a *= top.a;
    float alpha = a + bottom.a * (1.0f - a);
    // With both layers clear there is no colour to recover, and the division below would be by
    // zero.
    if (alpha <= 0.0f) return glm::vec4(0.0f);
    glm::vec3 rgb = (glm::vec3(top) * a + glm::vec3(bottom) * bottom.a * (1.0f - a)) / alpha;
    return {rgb, alpha};
}

// The ramp is centred on the outline: 1 at -soft/2, 0.5 on the line, 0 at +soft/2. `soft` divides,
// so it must be above zero.
float inside(float distance, float soft) { return std::clamp(0.5f - distance / soft, 0.0f, 1.0f); }

namespace {

// The relative luminance of a display colour.
float luminance(glm::vec4 c) {
    // Display values are not proportional to light, so each channel is made linear before
    // weighting. The weights add up to 1, which gives white a luminance of 1; alpha is ignored.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

// The lighter colour goes on top, so the order of arguments does not matter. The 0.05 keeps black
// from dividing by zero: white against black is 1.05 / 0.05 = 21.
float contrastRatio(glm::vec4 a, glm::vec4 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 inkFor(glm::vec4 fill) {
    // White while it reads; dark ink on the light fills (mint, sunflower), whichever is clearer.
    if (contrastRatio(kWhite, fill) >= 4.5f) return kWhite;
    // On kMint white reaches only about 2.0:1 and the ink about 5.2:1, so the ink is chosen. The
    // winner may itself stay under 4.5, and a tie goes to white.
    return contrastRatio(kInk, fill) > contrastRatio(kWhite, fill) ? kInk : kWhite;
}

// Only the height carries detail, so four columns are enough. Colours are not clamped here: their
// components must lie in 0..1.
std::shared_ptr<Sprite> skyGradient(glm::vec3 top, glm::vec3 bottom) {
    constexpr int width = 4, height = 256;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size_t(width * height * 4));
    for (int y = 0; y < height; ++y) {
        // Row 0 is the picture's top.
        const float t = float(y) / float(height - 1);
        // Dividing by height - 1 makes t exactly 0 on the first row and 1 on the last, so both end
        // colours appear unmixed.
        const glm::vec3 c = glm::mix(top, bottom, t);
        for (int x = 0; x < width; ++x) {
            rgba.push_back(std::uint8_t(c.r * 255.0f + 0.5f));
            rgba.push_back(std::uint8_t(c.g * 255.0f + 0.5f));
            rgba.push_back(std::uint8_t(c.b * 255.0f + 0.5f));
            rgba.push_back(255);
        }
    }
    return Sprite::FromPixels(width, height, std::move(rgba));
}

// ---- Page pieces -----------------------------------------------------------------------------

GameObject* placedElement(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec2 anchor) {
    GameObject* object = element(name, parent);
    place(object, anchor, position, size);
    return object;
}

GameObject* stretched(const char* name, Transform* parent) {
    GameObject* object = placedElement(name, parent);
    object->GetComponent<RectTransform>()->StretchToParent();
    return object;
}

// The position is set last, measured from the final anchor to the final pivot. Negative y goes
// down from the top edge, and with pivotX 1 an x of -60 leaves the right side 60 units in from the
// anchor.
void pinTop(GameObject* object, float anchorX, float pivotX, glm::vec2 position) {
    RectTransform* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors({anchorX, 1.0f}, {anchorX, 1.0f});
    rect->SetPivot({pivotX, 0.5f});
    rect->SetAnchoredPosition(position);
}

// The automatic radius is half the shorter side, 75 for a 520 x 150 button. It is read once, so
// the element needs its size beforehand and a later resize keeps the old radius. Zero counts as
// given and means square corners.
Image* fillShape(GameObject* object, glm::vec4 colour, ImageShape outline, float radius) {
    const glm::vec2 size = object->GetComponent<RectTransform>()->Size();
    return shape(object, outline, colour, radius >= 0.0f ? radius : std::min(size.x, size.y) * 0.5f);
}

Text* translatedLabel(const char* name, Transform* parent, const char* key, float fontSize, glm::vec2 position,
                      glm::vec2 size, glm::vec4 colour) {
    GameObject* object = placedElement(name, parent, position, size);
    Text* text = object->AddComponent<Text>();
    // The key travels as the text itself, the controller being given nothing else, so it is
    // written before the controller is added.
    text->text = key;
    text->fontSize = fontSize;
    text->color = colour;
    text->raycastTarget = false;
    object->AddComponent<LocalizationController>();
    return text;
}

// Has no LocalizationController, so words written by the page are not treated as a key.
Text* codeLabel(const char* name, Transform* parent, float fontSize, glm::vec2 position, glm::vec2 size,
                glm::vec4 colour) {
    GameObject* object = placedElement(name, parent, position, size);
    Text* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = colour;
    text->raycastTarget = false;
    return text;
}

Button* pillButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour,
                   const char* key, std::function<void()> onClick, float fontSize) {
    GameObject* object = placedElement(name, parent, position, size);
    Image* image = fillShape(object, colour);
    // fillShape turned taps off; without this the button has no graphic to be hit on. The label
    // stays deaf, so taps on the words reach the pill.
    image->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick = std::move(onClick);
    // Either way the label becomes child 0, which callers rely on when they fetch or recolour it.
    if (key)
        translatedLabel("Label", object->transform(), key, fontSize, {0.0f, 0.0f}, size, inkFor(colour));
    else
        codeLabel("Label", object->transform(), fontSize, {0.0f, 0.0f}, size, inkFor(colour));
    return button;
}

Button* textButton(const char* name, Transform* parent, glm::vec2 position, const char* key,
                   std::function<void()> onClick, glm::vec4 colour) {
    // 120 units high at least, as every button, so a finger finds it.
    GameObject* object = placedElement(name, parent, position, {420.0f, 120.0f});
    // Fully transparent: it gives the button an area to be hit on without showing anything.
    Image* hit = fillShape(object, {1.0f, 1.0f, 1.0f, 0.0f});
    hit->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = hit;
    button->onClick = std::move(onClick);
    translatedLabel("Label", object->transform(), key, 50.0f, {0.0f, 0.0f}, {420.0f, 120.0f}, colour);
    return button;
}

// The page component goes on the root, so hiding the container does not deactivate the page
// itself.
GameObject* pageRootObject(const char* name, Transform* canvas, GameObject** container) {
    GameObject* root = stretched(name, canvas);
    *container = stretched("Container", root->transform());
    return root;
}

GameObject* popupRootObject(const char* name, Transform* canvas, GameObject** background) {
    GameObject* root = stretched(name, canvas);
    *background = stretched("Background", root->transform());
    // Added before any panel, so that what the layout puts on the background later draws over the
    // dimming.
    dimBackdrop((*background)->transform());
    return root;
}

void dimBackdrop(Transform* parent) {
    Image* dim = fillShape(stretched("Backdrop", parent), kDim, ImageShape::Rect, 0.0f);
    dim->raycastTarget = true;
}

void dimBackdropBelow(Transform* parent, float clear) {
    GameObject* below = placedElement("Backdrop", parent);
    RectTransform* rect = below->GetComponent<RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.0f});
    // The element stretches with its parent, less `clear` in height. With the pivot on the bottom
    // edge the whole cut comes off the top: on a 1920 unit parent, clear = 300 leaves the lower
    // 1620 dimmed. A centred pivot would take 150 from each end.
    rect->SetSizeDelta({0.0f, -clear});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    fillShape(below, kDim, ImageShape::Rect, 0.0f);
    // The whole screen still takes the taps meant for the scene underneath.
    Image* catcher = fillShape(stretched("TapCatcher", parent), {1.0f, 1.0f, 1.0f, 0.0f}, ImageShape::Rect, 0.0f);
    catcher->raycastTarget = true;
}

GameObject* banner(Transform* parent, const char* titleKey, glm::vec2 position, glm::vec4 titleColour) {
    GameObject* band = placedElement("Banner", parent, position, {860.0f, 190.0f});
    fillShape(band, kWhite, ImageShape::RoundedRect, 60.0f);
    band->AddComponent<Mask>();
    // One line in every language: the longest titles ("Nível não concluído") fill the band at this size.
    Text* title = translatedLabel("Title", band->transform(), titleKey, 76.0f, {0.0f, 0.0f}, {840.0f, 170.0f}, titleColour);
    title->wordWrap = false;
    return band;
}

GameObject* card(Transform* parent, glm::vec2 position, glm::vec2 size) {
    GameObject* panel = placedElement("Card", parent, position, size);
    fillShape(panel, kSkyLow, ImageShape::RoundedRect, 70.0f);
    return panel;
}

// Dots run left to right at -130, 0 and 130 from the centre, so index 0 is the leftmost, with 50
// units between neighbours.
std::vector<Image*> levelDots(Transform* parent, glm::vec2 centre, glm::vec4 colour) {
    std::vector<Image*> dots;
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = placedElement("LevelDot", parent, centre + glm::vec2(float(i - 1) * 130.0f, 0.0f), {80.0f, 80.0f});
        dots.push_back(fillShape(dot, colour, ImageShape::Circle));
    }
    return dots;
}

// Measures each pixel's distance to the line joining the centres of the two round ends. The width
// must be at least the height, or the clamp bounds below cross, and the colour's components must
// lie in 0..1.
std::shared_ptr<Sprite> pillSprite(int width, int height, glm::vec4 colour) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    const float r = float(height) * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // For 200 x 100, r is 50 and cx stays within 50..150. The corner pixel is about 70
            // from (50, 50), beyond r, so it is clear; above the straight middle only the height
            // counts.
            const float cx = std::clamp(px, r, float(width) - r);
            const float d = std::hypot(px - cx, py - r);
            // Fades over one pixel centred on the outline, which smooths the curve.
            const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            for (float channel : {colour.r, colour.g, colour.b}) rgba.push_back(std::uint8_t(channel * 255.0f + 0.5f));
            rgba.push_back(std::uint8_t(coverage * colour.a * 255.0f + 0.5f));
        }
    return Sprite::FromPixels(width, height, std::move(rgba));
}

}  // namespace scenes
