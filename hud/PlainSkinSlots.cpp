/*
 * Connects the skin-slot hooks to plain ball models: Awake installs three callbacks, and SetColor
 * looks up a material and puts it on the slot's renderers.
 */
#include "hud/PlainSkinSlots.hpp"

#include "hud/SkinSlots.hpp"
#include "level/BallColor.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/GameObject.hpp"

using namespace platform;

void PlainSkinSlots::Awake() {
    // The hooks stay installed after this object is gone, so they hold a reference they can test,
    // not a bare this.
    ObjectRef<PlainSkinSlots> self(this);
    hud::SkinSlotsView view;
    view.SetColor = [self](int slot, int colorId) {
        if (self) self->SetColor(slot, colorId);
    };
    view.GetSkinByLstIndex = [self](int slot) { return self ? self->GetSkinByLstIndex(slot) : nullptr; };
    view.GetCurrentMaterial = [self] { return self ? self->GetCurrentMaterial() : nullptr; };
    hud::SetSkinSlots(std::move(view));
}

void PlainSkinSlots::SetColor(int slot, int colorId) {
    GameObject* model = GetSkinByLstIndex(slot);
    BallColor* colors = BallColor::Instance();
    std::shared_ptr<Material> material = colors ? colors->GetMaterialByColorId(colorId) : nullptr;
    if (!material) return;
    // Remembered before the model test, so a slot without a model still changes what
    // GetCurrentMaterial gives.
    currentMaterial = material;
    if (!model) return;
    for (BallRenderer* renderer : model->GetComponentsInChildren<BallRenderer>(true)) renderer->material = material;
}

GameObject* PlainSkinSlots::GetSkinByLstIndex(int slot) const {
    if (slot < 0 || slot >= int(slots.size())) return nullptr;
    return slots[slot].get();
}
