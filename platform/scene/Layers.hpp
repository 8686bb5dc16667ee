#pragma once
#include <initializer_list>
#include <string>

namespace platform {

// Named layers 0..31 and masks of them (bit n = layer n). Built in: "Default" 0,
// "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; the game names its own ("ball", ...).
class Layers {
public:
    // The layer named `name`, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // The name of `layer`, or "" when it has none (or is out of range).
    static std::string LayerToName(int layer);
    // Names `layer` (0..31); replaces an earlier name of it. Returns false when out of range.
    static bool SetLayerName(int layer, const std::string& name);
    // Names the lowest unnamed layer from 8 up and returns it, or the layer already so named;
    // -1 when all are taken.
    static int AddLayer(const std::string& name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static int GetMask(const std::string& name) { return GetMask({name}); }
    // Every layer.
    static constexpr int Everything = ~0;
    // Back to the built-in names only (Engine::Reset calls it).
    static void Reset();
};

}  // namespace platform
