/*
 * Builds interface elements in steps and computes pictures pixel by pixel, keeping no state
 * between calls. An object from element() gets its frame from place() and its look from shape(),
 * picture() or label(). For painting, paint() wraps a coverage function as a colour function for
 * paintColours(), which samples it and passes the bytes to Sprite; inside() and over() are
 * arithmetic helpers that such functions can combine.
 */
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace scenes {

using namespace platform;

GameObject* element(const char* name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(kUiLayer);
    object->AddComponent<RectTransform>();
    return object;
}

// The object must already have a RectTransform, as element() gives it. Both anchors are one point,
// so the size stays fixed instead of stretching with the parent.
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
    // Taps pass through to what lies behind; a caller that wants them must switch this back on.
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
            // Samples sit at pixel centres: a width of 4 gives x = -0.75, -0.25, 0.25, 0.75. y is
            // flipped because row 0 is the top.
            float x = (float(column) + 0.5f) / float(width) * 2.0f - 1.0f;
            float y = 1.0f - (float(row) + 0.5f) / float(height) * 2.0f;
            glm::vec4 c = glm::clamp(colour(x, y), 0.0f, 1.0f);
            // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1.0 stays 255 thanks to
            // the clamp.
            for (int i = 0; i < 4; ++i) rgba.push_back(std::uint8_t(c[i] * 255.0f + 0.5f));
        }
    return Sprite::FromPixels(width, height, std::move(rgba));
}

std::shared_ptr<Sprite> paint(int width, int height, const std::function<float(float, float)>& cover,
                              glm::vec4 colour) {
    return paintColours(width, height, [&](float x, float y) {
        // Uncovered pixels keep the colour at zero alpha, so smoothing between pixels brings no
        // dark fringe.
        return glm::vec4(glm::vec3(colour), std::clamp(cover(x, y), 0.0f, 1.0f) * colour.a);
    });
}

glm::vec4 over(glm::vec4 bottom, glm::vec4 top, float a) {
    a *= top.a;
    float alpha = a + bottom.a * (1.0f - a);
    if (alpha <= 0.0f) return glm::vec4(0.0f);
    // Dividing by alpha returns straight colour: white at half coverage over a clear bottom stays
    // white at alpha 0.5, not grey.
    glm::vec3 rgb = (glm::vec3(top) * a + glm::vec3(bottom) * bottom.a * (1.0f - a)) / alpha;
    return {rgb, alpha};
}

// The outline itself is half covered; with soft 0.1, distance -0.05 gives 1 and 0.05 gives 0. soft
// must be above zero.
float inside(float distance, float soft) { return std::clamp(0.5f - distance / soft, 0.0f, 1.0f); }

std::shared_ptr<Sprite> skyGradient(glm::vec3 top, glm::vec3 bottom) {
    constexpr int width = 4, height = 256;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size_t(width * height * 4));
    for (int y = 0; y < height; ++y) {
        // Row 0 is the picture's top.
        const float t = float(y) / float(height - 1);
        // Nothing clamps the result, so both colours must lie within 0..1 to fit a byte.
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

}  // namespace scenes
