/*
 * Runs endless tweens on a button and whichever of its three decorations are set. Both Init forms
 * go through prepare, which begins with Stop so that no earlier loop survives, then measures and
 * shows the decorations. DoAni starts the loops from the places prepare stored in _y and
 * upDefaultPos. Stop leaves light and badge hidden, so a restart has to go through Init, not DoAni
 * alone.
 */
#include "menus/kit/ButtonScaleAni.hpp"

#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace platform;

namespace {

// Null, or an object without a RectTransform, counts as zero-sized.
glm::vec2 sizeOf(const GameObject* object) {
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Size() : glm::vec2(0.0f);
}

}  // namespace

void ButtonScaleAni::Init() {
    prepare();
    DoAni();
}

void ButtonScaleAni::Init(int spriteIndex) {
    prepare();
    // An index outside the list, negative included, leaves the badge's picture as it was.
    if (GameObject* badge = _up.get(); badge && spriteIndex >= 0 && spriteIndex < int(upSpriteLst.size())) {
        if (Image* picture = badge->GetComponent<Image>()) picture->sprite = upSpriteLst[spriteIndex];
    }
    DoAni();
}

void ButtonScaleAni::prepare() {
    Stop();
    if (!gameObject()->GetComponent<Mask>()) gameObject()->AddComponent<Mask>();
    if (Image* light = _light.get()) {
        _y = light->transform()->localPosition.y;
        light->gameObject()->SetActive(true);
    }
    if (GameObject* badge = _up.get()) {
        const glm::vec2 size = sizeOf(gameObject());
        // Measured in the parent's space, as the badge is a sibling: a 300 x 120 button at the
        // origin puts it at (90, 55).
        upDefaultPos = transform()->localPosition + glm::vec3(size.x / 2.0f - 60.0f, size.y / 2.0f - 5.0f, 0.0f);
        badge->transform()->localPosition = upDefaultPos;
        badge->SetActive(true);
    }
    if (Image* overlay = secondColorImage.get()) overlay->color = {1.0f, 1.0f, 1.0f, 0.0f};
}

void ButtonScaleAni::DoAni() {
    // Yoyo swings back to the starting value, so this is the low end of the breathing.
    transform()->localScale = glm::vec3(0.95f);
    DOScale(transform(), 1.05f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    if (Image* light = _light.get()) {
        // Half of each width, so with centred pivots the light clears the button at both ends:
        // widths 300 and 100 give -200 to 200.
        const float d = sizeOf(gameObject()).x / 2.0f + sizeOf(light->gameObject()).x / 2.0f;
        light->transform()->localPosition.x = -d;
        light->transform()->localPosition.y = _y;
        DOLocalMoveX(light->transform(), d, 1.0f).SetEase(Ease::InQuint).SetLoops(-1, LoopType::Restart);
    }
    if (GameObject* badge = _up.get()) {
        badge->transform()->localPosition = upDefaultPos;
        DOLocalMoveY(badge->transform(), upDefaultPos.y + 15.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    if (Image* overlay = secondColorImage.get())
        DOFade(overlay, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void ButtonScaleAni::Stop() {
    if (Image* light = _light.get()) {
        KillTweens(light->gameObject());
        light->gameObject()->SetActive(false);
    }
    if (GameObject* badge = _up.get()) {
        KillTweens(badge);
        badge->SetActive(false);
    }
    if (Image* overlay = secondColorImage.get()) {
        KillTweens(overlay->gameObject());
        overlay->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
    // Killed before the scale is reset, or a live loop would write over it.
    KillTweens(gameObject());
    transform()->localScale = glm::vec3(1.0f);
}
