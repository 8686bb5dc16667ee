/*
 * Passes the displays' slot calls on to the set of hooks installed last. The set sits in a
 * function-local static, built on first use, so it exists even when another static initialiser
 * reaches for it early.
 */
#include "hud/SkinSlots.hpp"

#include <utility>

#include "platform/frame/ProcessRecords.hpp"
#include "platform/render/Material.hpp"

namespace hud {
namespace {

SkinSlotsView& slotsView() {
    static SkinSlotsView instance;
    return instance;
}

[[maybe_unused]] const bool resetRegisteredSkinSlots =
    platform::ProcessRecords::RegisterReset("skin slots view", [] { slotsView() = SkinSlotsView{}; });

}  // namespace

void SetSkinSlots(SkinSlotsView slots) { slotsView() = std::move(slots); }
const SkinSlotsView& SkinSlots() { return slotsView(); }

void SkinSetColor(int slot, int colorId) {
    if (slotsView().SetColor) slotsView().SetColor(slot, colorId);
}

platform::GameObject* SkinGetSkinByLstIndex(int slot) {
    // Each hook is tested on its own, so a view may fill in just some of them.
    return slotsView().GetSkinByLstIndex ? slotsView().GetSkinByLstIndex(slot) : nullptr;
}

std::shared_ptr<platform::Material> SkinGetCurrentMaterial() {
    return slotsView().GetCurrentMaterial ? slotsView().GetCurrentMaterial() : nullptr;
}

}  // namespace hud
