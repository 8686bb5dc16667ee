#pragma once
// The plain look of the three slot balls (shot, current, next) without skins: each slot is a
// ball model whose ball renderers take the colour table's material of the colour they are given.
// Wires itself as the displays' skin slots when it wakes, so a scene without the skin applier
// (the displays shown on their own, in tests and look pictures) still shows its balls in their
// colours; once it is gone the wiring does nothing.
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

class PlainSkinSlots : public platform::Behaviour {
public:
    // Entry i is the ball model of slot i (set up in the scene).
    std::vector<platform::ObjectRef<platform::GameObject>> slots;

    void Awake() override;

    // The colour table's material of `colorId` on every ball renderer of the slot's model (the
    // model keeps its material when there is no colour table); remembered as the last assigned.
    void SetColor(int slot, int colorId);
    // The slot's model, or null.
    platform::GameObject* GetSkinByLstIndex(int slot) const;
    // The material last assigned (null before the first).
    std::shared_ptr<platform::Material> GetCurrentMaterial() const { return currentMaterial; }

private:
    std::shared_ptr<platform::Material> currentMaterial;
};
