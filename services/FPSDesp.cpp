#include "services/FPSDesp.hpp"

#include <cmath>
#include <cstdio>

#include "platform/frame/Screen.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

constexpr int kUiLayer = 5;

// `value` with `decimals` decimals, a half rounded away from zero. A float times a power of ten
// up to 100 is exact in a double, so the tie test sees the float's own value.
std::string fixed(float value, int decimals) {
    double scale = decimals == 0 ? 1.0 : std::pow(10.0, decimals);
    double rounded = std::round(double(value) * scale) / scale;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

}  // namespace

std::string FPSDesp::FormatFrameTime(float seconds) {
    if (!(seconds > 0.0f)) return {};
    float msec = seconds * 1000.0f;
    float fps = 1.0f / seconds;
    return fixed(msec, 1) + " ms (" + fixed(fps, 0) + " fps)";
}

void FPSDesp::Awake() {
    platform::GameObject* root = gameObject();
    root->SetLayer(kUiLayer);
    platform::Canvas* canvas = root->GetComponent<platform::Canvas>();
    if (!canvas) canvas = root->AddComponent<platform::Canvas>();
    canvas->sortingOrder = CanvasSortingOrder;

    platform::GameObject* element = platform::GameObject::Create("FPSText", root->transform());
    element->SetLayer(kUiLayer);
    platform::RectTransform* rect = element->AddComponent<platform::RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    platform::Text* text = element->AddComponent<platform::Text>();
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->alignment = platform::TextAnchor::UpperLeft;
    text->richText = false;
    text->wordWrap = false;
    text->raycastTarget = false;  // a readout takes no taps
    label_ = text;
}

void FPSDesp::Update() { deltaTime += (platform::Time::unscaledDeltaTime() - deltaTime) * Smoothing; }

void FPSDesp::LateUpdate() {
    platform::Text* text = label_.get();
    if (!text) return;
    text->text = FormatFrameTime(deltaTime);
    // A fortieth of the screen height in pixels, in the canvas's units.
    platform::Canvas* canvas = gameObject()->GetComponent<platform::Canvas>();
    float pixels = float(platform::Screen::height() / 40);
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    text->fontSize = pixels / scale;
    if (platform::RectTransform* rect = text->rectTransform()) rect->SetSizeDelta({0.0f, text->fontSize * 1.5f});
}
