#pragma once
// The interface: quads (solid, rounded, circle, picture) with tint, alpha, fills and cutouts, text
// glyphs from the atlas, and nested masks (scissor for upright rectangles, stencil for the
// rest), batched into as few draws as the textures allow. World text uses the same shader
// with the camera's matrices.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/GlyphAtlas.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace platform::gl {

// The GL texture behind a picture id; `rowsBottomFirst` for render targets.
struct TextureBinding {
    GLuint texture = 0;
    bool rowsBottomFirst = false;
};
using TextureLookup = std::function<TextureBinding(TextureId)>;

class InterfacePass {
public:
    InterfacePass(FontLibrary& fonts, TextureLookup lookup);
    ~InterfacePass();
    InterfacePass(const InterfacePass&) = delete;
    InterfacePass& operator=(const InterfacePass&) = delete;

    bool Init(std::string* error);
    // Draws `items` in order over the bound framebuffer of `width` x `height` pixels (its
    // stencil is cleared here if a mask needs it). Returns the number of draw calls.
    int Draw(const std::vector<UiItem>& items, int width, int height);
    // The same for the `count` items from `items` (a stretch of a longer list).
    int Draw(const UiItem* items, size_t count, int width, int height);
    // Draws a camera pass's world texts, depth-tested against its scene.
    int DrawWorldText(const CameraPass& pass);

private:
    struct Vertex {
        float pos[2];
        float uv[2];
        float local[2];
        uint8_t rgba[4];
        float shape[4];   // kind, corner radius, width, height (pixels)
        float fill[4];    // method, amount, axis or pivot
        float fill2[2];   // offset or start angle, signed sweep
        float cutoff;     // picture alpha at or below which nothing is drawn; negative: none
    };
    struct Mask {
        bool stencil;
        GLint scissor[4];
        bool scissorOn;
        UiQuad quad;
    };
    void addQuad(const UiQuad& quad, int kind, GLuint texture, bool rowsBottomFirst, const glm::vec4& uv);
    void addText(const TextDraw& text, float unitsToPixels);
    void addItemQuad(const UiQuad& quad);
    void flush();
    void beginMask(const UiItem& item);
    void endMask();

    FontLibrary& fonts_;
    GlyphAtlas atlas_;
    TextureLookup lookup_;
    ShaderProgram program_;
    GLint matrix_ = -1, texture_ = -1, maskWrite_ = -1;
    ShaderProgram glyphProgram_;  // for batches of plain glyphs only
    GLint glyphMatrix_ = -1;
    glm::mat4 matrixValue_{1.0f};  // the matrix the batch is drawn with
    bool batchGlyphs_ = true;      // the batch holds plain glyphs only
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    size_t indexQuads_ = 0, vertexCapacity_ = 0;
    std::vector<Vertex> batch_;
    GLuint batchTexture_ = 0;
    GLuint whiteTexture_ = 0;
    int calls_ = 0;
    int width_ = 0, height_ = 0;
    // Layouts of the texts drawn lately: laying out (kerning above all) costs more than drawing.
    struct CachedLayout {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    const TextLayout& layoutOf(const TextDraw& text, float unitsToPixels);
    std::unordered_map<std::string, CachedLayout> layouts_;
    uint64_t drawCount_ = 1;  // entries used at 0 are the ones not laid out yet
    int stencilDepth_ = 0;
    bool stencilCleared_ = false;
    std::vector<Mask> masks_;
};

}  // namespace platform::gl
