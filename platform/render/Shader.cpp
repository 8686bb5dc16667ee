/*
 * Keeps a process-wide table of shaders, matrices and render textures by name, and packs depths
 * into two bytes. Shader lookups can fall back to the built-in entry through Resolve, while an
 * unset global gives nullptr. Textures are held as plain pointers and are not owned here.
 */
#include "platform/render/Shader.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {
namespace {

constexpr const char* kStandard = "Standard";

struct Registry {
    std::map<std::string, ShaderInfo> shaders{{kStandard, ShaderInfo{}}};
    std::map<std::string, glm::mat4> matrices;
    std::map<std::string, RenderTexture*> textures;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

namespace Shader {

void Define(const std::string& name, ShaderInfo info) {
    if (name == kStandard) return;
    // Redefining a name assigns into its existing map node, so pointers from Find stay valid and
    // see the new values.
    registry().shaders[name] = std::move(info);
}

const ShaderInfo* Find(const std::string& name) {
    auto found = registry().shaders.find(name);
    return found == registry().shaders.end() ? nullptr : &found->second;
}

const ShaderInfo& Resolve(const std::string& name) {
    const ShaderInfo* info = Find(name);
    // at() cannot throw: the entry is seeded with the registry, Define refuses to touch it and
    // Reset seeds it again.
    return info ? *info : registry().shaders.at(kStandard);
}

void SetGlobalMatrix(const std::string& name, const glm::mat4& value) { registry().matrices[name] = value; }

void SetGlobalTexture(const std::string& name, RenderTexture* texture) {
    if (texture)
        registry().textures[name] = texture;
    else
        registry().textures.erase(name);
}

const glm::mat4* GetGlobalMatrix(const std::string& name) {
    auto found = registry().matrices.find(name);
    return found == registry().matrices.end() ? nullptr : &found->second;
}

RenderTexture* GetGlobalTexture(const std::string& name) {
    auto found = registry().textures.find(name);
    return found == registry().textures.end() ? nullptr : found->second;
}

void ClearGlobal(const std::string& name) {
    registry().matrices.erase(name);
    registry().textures.erase(name);
}

// Pointers and references handed out earlier dangle after this.
void Reset() { registry() = Registry{}; }

}  // namespace Shader

void EncodeDepth(float depth, std::uint8_t& red, std::uint8_t& green) {
    // NaN and both infinities count as the far plane.
    const float clamped = std::isfinite(depth) ? std::clamp(depth, 0.0f, 1.0f) : 1.0f;
    // For example, 0.5 gives 32767.5, rounded to 32768: red 128, green 0.
    const auto value = unsigned(std::lround(clamped * 65535.0f));
    red = std::uint8_t(value >> 8);
    green = std::uint8_t(value & 0xffu);
}

float DecodeDepth(std::uint8_t red, std::uint8_t green) { return float(unsigned(red) * 256u + green) / 65535.0f; }

}  // namespace platform
