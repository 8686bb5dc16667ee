/*
 * Keeps one process-wide table of 32 layer names that every lookup goes through; an empty string
 * marks a layer as unnamed. The table gets the built-in names on first use and again on Reset.
 */
#include "platform/scene/Layers.hpp"

#include <array>

namespace platform {

namespace {

std::array<std::string, 32> builtInNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& names() {
    static std::array<std::string, 32> table = builtInNames();
    return table;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Without this check an empty name would match the first unnamed layer, which is 3 in the
    // built-in table.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return names()[size_t(layer)];
}

bool Layers::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) return false;
    names()[size_t(layer)] = name;
    return true;
}

int Layers::AddLayer(const std::string& name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    // Layers 3, 6 and 7 are never handed out here, though they start unnamed.
    for (int i = 8; i < 32; ++i)
        if (names()[size_t(i)].empty()) {
            names()[size_t(i)] = name;
            return i;
        }
    return -1;
}

int Layers::GetMask(std::initializer_list<std::string> layerNames) {
    unsigned mask = 0;
    // "Default" and "UI" give bits 0 and 5, so 1 + 32 = 33.
    for (const std::string& name : layerNames)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return int(mask);
}

void Layers::Reset() { names() = builtInNames(); }

}  // namespace platform
