#pragma once
// What a surface looks like: a colour and whether light shades it, and for balls an optional
// dressed look (gloss, a pattern, a trim band, facets). Plain data shared by pointer among
// renderers; changing a field shows from the next frame on.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace platform {

// A pattern drawn on a dressed ball, worked out from the ball's own surface direction, so it
// turns with the ball's object. "Count" and "size" are BallLook::patternCount / patternSize.
enum class BallPattern {
    None,      // the colour alone
    Stripes,   // count bands from pole to pole (along local y); size: the pattern's share of each band pair
    Swirl,     // count arms winding round local y from pole to pole; size: an arm's share
    Segments,  // count wedges meeting at the poles, every other one in the pattern colour; size: the
               // radius of the cap at each pole (0 none), as the height of the sphere 0..1
    Dots,      // round dots spread evenly: count 1..4 gives 6, 24, 54 or 96 dots; size: a dot's
               // diameter as a share of their spacing
    Stars,     // five-pointed stars placed as Dots, each turned its own way and edged in a darker shade
               // of the ball colour; size as Dots
    Face,      // a smiling face looking along local +z: eyes and smile in the pattern colour, and
               // soft pink cheeks; count and size unused
};

// A ball's dressed surface. Colours are display values (sRGB 0..1, no conversion), as `color`.
// The defaults give exactly the plain ball's shading, which is what a ball without a look gets.
struct BallLook {
    float gloss = 0.4f;                  // strength of the light's highlight, 0 none .. 1 full highlightColor
    float shininess = 48.0f;             // highlight tightness: 8 broad satin, 48 the plain ball, 300 a glint
    glm::vec3 highlightColor{1.0f};      // the highlight's colour
    float rim = 0.15f;                   // strength of the glow along the outline (towards the viewer)
    glm::vec3 rimColor{1.0f};            // its colour
    BallPattern pattern = BallPattern::None;
    glm::vec4 patternColor{1.0f};        // the second colour; alpha: the pattern's opacity
    float patternCount = 6.0f;           // how many (see BallPattern)
    float patternSize = 0.5f;            // how big (see BallPattern)
    glm::vec4 trimColor{0.0f};           // a band round the ball's local equator (x-z plane); alpha 0: none
    float trimWidth = 0.12f;             // the band's half width, as the height of the sphere 0..1
    int facets = 0;                      // 0 smooth; 1..4 cut into 6, 24, 54 or 96 facets like a gem, each
                                         // a little lighter or darker than the next, lit mostly flat
};

class Material {
public:
    std::string name;
    // RGBA 0..1 as displayed (sRGB, no conversion); alpha below 1 draws blended.
    glm::vec4 color{1.0f};
    bool lit = true;                     // meshes: false draws the colour as it is, no light
    // Balls only: none draws the plain ball (the level's thousands, the cheapest path); set, the
    // ball is drawn dressed in it (a few balls: the skins).
    std::optional<BallLook> ballLook;
    // Meshes: the shader they are drawn with (platform/render/Shader.hpp; a received shadow
    // comes from it), and the tag a replacement camera matches. Balls are always lit their own way.
    std::string shader = "Standard";
    std::string renderType = "Opaque";

    // A lit material of one colour.
    static std::shared_ptr<Material> Create(const std::string& name, glm::vec4 color);
};

}  // namespace platform
