#pragma once
// The skin applier's numbered ball models as the in-level displays use them: slot 0 is the shot
// ball, slot 1 the colour bar's current ball, slot 2 its next ball (slot 3, the revive page's
// ball, is the page's own). The game scene wires these to the skin applier (SkinController); a
// scene without it, to PlainSkinSlots. An operation left empty does nothing (or gives null).
// Kept until replaced or until the process-wide records are reset.
#include <functional>
#include <memory>

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace hud {

struct SkinSlotsView {
    // Gives the slot's ball the material of `colorId` and remembers it as the last assigned.
    std::function<void(int slot, int colorId)> SetColor;
    // The slot's ball model (null when the slot has none).
    std::function<platform::GameObject*(int slot)> GetSkinByLstIndex;
    // The material last assigned by SetColor (null before the first).
    std::function<std::shared_ptr<platform::Material>()> GetCurrentMaterial;
};

inline constexpr int kShotSlot = 0;
inline constexpr int kCurrentBallSlot = 1;
inline constexpr int kNextBallSlot = 2;

// Makes `slots` the ball models the displays colour.
void SetSkinSlots(SkinSlotsView slots);
const SkinSlotsView& SkinSlots();

// The operations, doing nothing (or giving null) when not wired.
void SkinSetColor(int slot, int colorId);
platform::GameObject* SkinGetSkinByLstIndex(int slot);
std::shared_ptr<platform::Material> SkinGetCurrentMaterial();

}  // namespace hud
