#pragma once
// What the renderer draws in one frame, as plain data. The scene walker (SceneDraw) fills it
// from the active scenes; the benchmark and tests fill it by hand. Nothing here touches GL.
//
// Units: world space in world units; interface in screen pixels with the origin at the
// bottom-left corner of the window (or of the render target); colours RGBA 0..1 as
// displayed (sRGB values, no conversion; see Renderer.hpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"

namespace platform::gl {

// A texture the renderer owns (pictures, render textures); 0 means none.
using TextureId = uint32_t;
// A render target the renderer owns; 0 is the window itself.
using TargetId = uint32_t;

// One ball drawn as a lit sphere impostor.
struct BallInstance {
    glm::vec3 position{0.0f};  // centre, world units
    float radius = 0.03f;      // world units
    glm::vec4 colour{1.0f};    // alpha below 1 draws it blended, after the solid ones
};

// A ball dressed in a look (gloss, pattern, trim, facets): drawn by the ball pass's dressed
// shading, its pattern turned with `rotation`. Few of these a frame (the skins' balls).
struct DressedBallInstance {
    BallInstance ball;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the ball's world rotation
    BallLook look;
};

// Balls that share one holder. When `convexShell` is set the balls lie on a closed surface
// around `shellCentre`: with a `coreRadius`, the sphere of that radius around it is inside the
// solid, and a ball whose sight line runs through it is covered and not drawn (right for any
// shape); without one, the body is a sphere, and a ball whose outward side faces away from the
// eye is covered by the near side and not drawn.
struct BallGroup {
    std::vector<BallInstance> balls;
    bool convexShell = false;
    glm::vec3 shellCentre{0.0f};  // world units
    float coreRadius = 0.0f;      // world units; 0: no core
};

// Triangles with normals; shared by every instance that draws it. The renderer uploads it
// once per `version` and forgets it when the last owner lets go.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position
    std::vector<uint32_t> indices;   // three per triangle
    uint64_t version = 0;            // bump after changing the arrays

    // Ready-made shapes, centred on the origin.
    static std::shared_ptr<MeshData> Box(glm::vec3 size);             // size in world units
    static std::shared_ptr<MeshData> Plane(glm::vec2 size, int cells);  // in the x-z plane, facing +y
    static std::shared_ptr<MeshData> Sphere(float radius, int subdivisions);  // icosphere: 20 * 4^n triangles
};

// A shadow a lit mesh receives (platform/render/Shader.hpp): a depth picture drawn by a depth
// pass and the matrix taking world points to its coordinates (x, y 0..1) and depth (z 0..1).
struct ReceivedShadow {
    TextureId depthPicture = 0;  // a render target's colour; 0: no shadow
    glm::mat4 worldToPicture{1.0f};
    float strength = 0.6f;       // share of the main light's direct light a full shadow takes
    float softness = 2.0f;       // half width of the soft edge, picture pixels
    float bias = 0.002f;         // picture depth units a surface may lie behind and stay lit
    bool only = false;           // a shadow catcher: only the shadow is drawn, blended over
                                 // what lies behind (in the translucent meshes' turn)
};

struct MeshInstance {
    std::shared_ptr<const MeshData> mesh;
    glm::mat4 model{1.0f};    // local to world
    glm::vec4 colour{1.0f};   // material colour; alpha below 1 draws it blended
    bool lit = true;          // false: flat colour (shown colliders, markers)
    bool wireframe = false;   // edges only, for shown colliders
    ReceivedShadow shadow;    // lit opaque meshes only
};

// The water surface: a plane in its local x-z plane with soft moving waves.
struct WaterDraw {
    glm::mat4 model{1.0f};      // local to world; the plane spans -0.5..0.5 in x and z
    glm::vec4 deepColour{0.05f, 0.30f, 0.55f, 1.0f};
    glm::vec4 shallowColour{0.25f, 0.65f, 0.85f, 1.0f};
    float waveHeight = 0.04f;   // world units
    float timeSeconds = 0.0f;   // drives the waves
};

// One particle, drawn as a round soft dot facing the camera.
struct ParticleInstance {
    glm::vec3 position{0.0f};  // world units
    float size = 0.05f;        // diameter, world units
    glm::vec4 colour{1.0f};
};

// Text laid out by the renderer's font library.
enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// A stretch of text in one font, size and colour (from rich-text markup).
struct TextRun {
    std::string text;        // UTF-8
    std::string fontTag;     // rich-text font name ("ru_SDF", "zh_tw_SDF"); empty: the default face
    float size = 32.0f;      // pixels (interface) or local units (world text)
    glm::vec4 colour{1.0f};
    bool bold = false;       // the bold face where the font has one
};

struct TextDraw {
    std::vector<TextRun> runs;
    glm::vec2 boxMin{0.0f};   // the box the text is laid out in
    glm::vec2 boxMax{0.0f};
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true;         // break lines at the box width
    float lineSpacing = 1.0f; // times the font's own line height
    // A halo round every glyph, drawn under all of them: `outlineWidth` layout units (pixels
    // for interface text) out from each stroke, in `outlineColour`; none when 0.
    glm::vec4 outlineColour{0.0f};
    float outlineWidth = 0.0f;
};

// Interface element shapes. Pictures sample `texture`; the others are drawn from the shape.
enum class UiShape { Solid, RoundedRect, Circle, Picture };
// How a fill amount below 1 hides part of the element.
enum class UiFill { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UiQuad {
    // Corners in pixels, counter-clockwise from bottom-left: rotated or scaled elements keep
    // their shape because the shape is computed in the element's own 0..1 square.
    glm::vec2 corners[4]{};
    UiShape shape = UiShape::Solid;
    float cornerRadius = 0.0f;          // pixels, for RoundedRect
    TextureId texture = 0;              // for Picture
    glm::vec4 uvRect{0, 0, 1, 1};       // u0, v0, u1, v1 of the picture (v up)
    glm::vec4 tint{1.0f};               // multiplies the picture or is the colour
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;            // 0..1
    int fillOrigin = 0;                 // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                                        // radial: 0 bottom, 1 right, 2 top, 3 left (corner order for Radial90)
    bool fillClockwise = true;
    // A cutout: drawn only where the picture's alpha (1 without a picture) is above `cutoff`,
    // and there at the tint's alpha; negative: drawn as usual, the picture's alpha blending.
    float cutoff = -1.0f;
};

// One interface command, in drawing order. Masks nest: everything between a BeginMask and its
// EndMask is clipped to the mask quad (a scissor for axis-aligned rectangles, else a stencil).
// Camera draws DrawList::interfacePasses[pass] at that point, over what the interface drew
// before it and under what follows (never inside a mask).
enum class UiCommand { Quad, Text, BeginMask, EndMask, Camera };

struct UiItem {
    UiCommand command = UiCommand::Quad;
    int pass = 0;       // Camera: index into DrawList::interfacePasses
    UiQuad quad;        // Quad, BeginMask (the mask's shape; `showMask` draws it too)
    TextDraw text;      // Text, in pixels
    bool showMask = false;
};

// Text placed in the world: the layout box is in local units, mapped by `model`.
struct WorldText {
    TextDraw text;
    glm::mat4 model{1.0f};
    float pixelsPerUnit = 100.0f;  // glyph raster resolution per local unit
};

// A camera with what it sees, already filtered by its culling mask.
enum class ClearMode { Colour, DepthOnly, Nothing };

// A light besides the main one: it adds its diffuse light only (no highlight, no ambient).
struct ExtraLight {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // world, towards which light travels
    glm::vec3 colour{1.0f};                 // colour times intensity
};
constexpr int kMaxExtraLights = platform::Light::kMaxLights - 1;

struct CameraPass {
    glm::mat4 view{1.0f};          // world to camera (camera looks down -z)
    glm::mat4 projection{1.0f};    // camera to clip
    bool orthographic = false;
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, w, h as fractions of the target
    ClearMode clear = ClearMode::Colour;
    glm::vec4 clearColour{0.55f, 0.78f, 0.95f, 1.0f};
    TargetId target = 0;
    // A depth pass (a camera drawing with a Depth replacement shader): only its meshes are drawn,
    // each writing its depth as the Depth shader says; its lights and colours do not matter.
    bool depthOnly = false;
    // For a camera drawn in the interface: it shows the world behind the interface (the main
    // camera), so as the lowest camera there it belongs to the window's 3D scene, with what
    // the interface drew under it (see RendererOptions).
    bool worldView = false;
    // The main light (the defaults are the sun of a scene without lights); the shading rule is
    // Light.hpp's.
    glm::vec3 lightDirection{-0.4f, -0.8f, -0.45f};  // world, towards which light travels
    glm::vec3 lightColour{1.0f};                     // colour times intensity
    float ambient = 0.38f;                           // share of the main light on every surface
    std::array<ExtraLight, kMaxExtraLights> extraLights{};
    int extraLightCount = 0;                         // how many of extraLights shine

    std::vector<BallGroup> ballGroups;
    std::vector<DressedBallInstance> dressedBalls;
    std::vector<MeshInstance> meshes;
    std::vector<WaterDraw> water;
    std::vector<ParticleInstance> particles;
    std::vector<WorldText> texts;
    std::vector<UiItem> interface;  // a canvas drawn by this camera, over its 3D content
};

struct DrawList {
    std::vector<CameraPass> passes;  // in camera depth order
    std::vector<UiItem> overlay;     // screen-space interface, drawn last at full resolution
    // Window cameras drawn inside the interface (at their Camera commands of `overlay`), at the
    // window's full size: 3D models shown among interface elements.
    std::vector<CameraPass> interfacePasses;
    glm::vec4 screenClear{0, 0, 0, 1};  // the window's colour where no camera draws

    void Clear() { passes.clear(); overlay.clear(); interfacePasses.clear(); }
};

}  // namespace platform::gl
