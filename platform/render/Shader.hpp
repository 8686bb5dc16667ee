#pragma once
// Named shaders and the global shader parameters.
//
// The renderer draws meshes with a few built-in programs. A shader is a name given to one of
// them, with the "RenderType" tag replacement drawing matches and, for the lit program, the
// global parameters its shadow comes from. Materials name their shader (Material::shader); a
// camera may draw what it sees with one shader instead (Camera::replacementShader). "Standard"
// (lit, RenderType "Opaque", no shadow) always exists; a material naming a shader that does not
// exist is drawn as "Standard".
//
// Global parameters are matrices and render textures set by name for every shader that reads
// them; they hold until set again or cleared. Engine::Reset clears the globals and every shader
// but "Standard".
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace platform {

class RenderTexture;

enum class BuiltInShader {
    // Lit as Light.hpp says (or flat, Material::lit false), optionally with a received shadow.
    Standard,
    // Depth for shadows: each surface writes its window depth in the camera's view (0 at the
    // near plane, 1 at the far plane) as a 16-bit value, EncodeDepth's bytes, with alpha 1. Only
    // meshes are drawn with it; balls, water, particles and texts are left out.
    Depth,
};

struct ShaderInfo {
    BuiltInShader program = BuiltInShader::Standard;
    // Its "RenderType" tag: a replacement camera whose replacementTag is "RenderType" draws only
    // meshes whose material's renderType equals the replacement shader's.
    std::string renderType = "Opaque";
    // Standard only, a received shadow: the global texture holding a depth picture drawn with a
    // Depth shader, and the global matrix taking world points to that picture's coordinates (x,
    // y 0..1 across it) and depth (z, 0..1 as the picture stores it). Where both are set, a
    // surface farther from the picture's camera than what the picture holds at its point is in
    // shadow and loses `shadowStrength` of the main light's direct share (its ambient stays).
    std::string shadowTexture;
    std::string shadowMatrix;
    float shadowStrength = 0.6f;
    // Half the width of the soft edge, in depth-picture pixels: the shadow test is averaged over
    // a disc of this radius (percentage-closer filtering), so edges fade instead of stepping.
    float shadowSoftness = 2.0f;
    // Depth a surface may lie behind the stored one and still count as lit, in picture depth
    // units (0..1), added to a slope share, so a lit face does not shadow itself.
    float shadowBias = 0.002f;
    // A shadow catcher: the surface itself is not drawn, only the shadow falling on it, as a
    // blend towards the material's colour by the material's alpha times shadowStrength times
    // the share of light taken. Without its globals set it draws nothing at all.
    bool shadowOnly = false;
};

namespace Shader {

// Adds or replaces the shader `name`. "Standard" cannot be replaced.
void Define(const std::string& name, ShaderInfo info);
// The shader called `name`; nullptr when there is none.
const ShaderInfo* Find(const std::string& name);
// The shader a material naming `name` is drawn with: Find(name), else "Standard".
const ShaderInfo& Resolve(const std::string& name);

void SetGlobalMatrix(const std::string& name, const glm::mat4& value);
// `texture` must stay alive while it is set; nullptr clears the name.
void SetGlobalTexture(const std::string& name, RenderTexture* texture);
// The value set under `name`; nullptr when none is.
const glm::mat4* GetGlobalMatrix(const std::string& name);
RenderTexture* GetGlobalTexture(const std::string& name);
// Forgets the matrix and the texture of `name`.
void ClearGlobal(const std::string& name);

// Back to only "Standard" and no globals (Engine::Reset calls it).
void Reset();

}  // namespace Shader

// A depth 0..1 as the Depth shader writes it: high byte in red, low byte in green; and back. A
// pixel cleared to white reads 1 (nothing nearer than the far plane).
void EncodeDepth(float depth, std::uint8_t& red, std::uint8_t& green);
float DecodeDepth(std::uint8_t red, std::uint8_t green);

}  // namespace platform
