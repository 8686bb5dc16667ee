/*
 * Draws interface items and world texts as batches of quads that share one texture, keeping the
 * order in which they are given. Draw walks the items: addItemQuad and addText both end in
 * addQuad, which appends four vertices, and flush sends the batch to GL. Since a batch is drawn
 * with the GL state found at flush time, a change of texture, matrix, scissor or stencil has to
 * come after a flush of what is pending. Masks nest through a stack, as scissor rectangles where
 * the shape allows it and as stencil levels otherwise. Init has to succeed before anything is
 * drawn.
 */
#include "platform/gl/InterfacePass.hpp"

#include <span>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::gl {
namespace {

constexpr float kPi = 3.14159265f;

// addQuad writes these values into the vertex's shape, and kUiFragment compares them as plain
// numbers, so the two must change together.
enum Kind { kSolid = 0, kRounded = 1, kCircle = 2, kPicture = 3, kGlyph = 4 };

// The locations match the attribute calls in Init. The flat outputs need no interpolation because
// addQuad gives a quad's four vertices the same values.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec2 aFill2;
layout(location = 7) in float aCutoff;
uniform mat4 uMatrix;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec2 vFill2;
flat out float vCutoff;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vShape = aShape;
    vFill = aFill;
    vFill2 = aFill2;
    vCutoff = aCutoff;
    gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
}
)";

// Rounded rectangles and circles measure the distance d to their outline and fade over about one
// pixel: on the outline itself d is 0 and coverage is 0.5. Fill method 1 keeps the points whose
// position along an axis is within the fill amount; method 2 keeps those whose angle from the
// start, taken in the sweep's direction, is within that share of the sweep. While a mask is
// written, pixels under half alpha are discarded, because the stencil can only count a pixel as in
// or out.
const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec2 vFill2;
flat in float vCutoff;
uniform sampler2D uTexture;
uniform float uMaskWrite;
out vec4 fragColour;
void main() {
    int kind = int(vShape.x + 0.5);
    vec2 size = vShape.zw;
    vec4 c = vColour;
    float coverage = 1.0;
    float pictureAlpha = 1.0;
    if (kind == 1) {
        vec2 p = vLocal * size;
        float r = min(vShape.y, 0.5 * min(size.x, size.y));
        vec2 q = abs(p - 0.5 * size) - (0.5 * size - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else if (kind == 2) {
        vec2 q = vLocal * 2.0 - 1.0;
        float d = (length(q) - 1.0) * 0.5 * min(size.x, size.y);
        coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else if (kind == 3) {
        vec4 picture = texture(uTexture, vUv);
        c *= picture;
        pictureAlpha = picture.a;
    } else if (kind == 4) {
        c.a *= texture(uTexture, vUv).r;
    }
    int method = int(vFill.x + 0.5);
    if (method == 1) {
        if (dot(vLocal, vFill.zw) + vFill2.x > vFill.y) coverage = 0.0;
    } else if (method == 2) {
        vec2 v = vLocal - vFill.zw;
        if (dot(v, v) > 1e-10) {
            float delta = (atan(v.y, v.x) - vFill2.x) * sign(vFill2.y);
            delta = mod(delta, 6.2831853);
            if (delta > vFill.y * abs(vFill2.y) + 1e-4) coverage = 0.0;
        }
    }
    // A cutout (a gauge emptying along its picture's alpha ramp): the picture's alpha only
    // says where it shows, so what is left stays solid.
    if (vCutoff >= 0.0) {
        if (pictureAlpha <= vCutoff) discard;
        c.a = vColour.a;
    }
    c.a *= coverage;
    if (uMaskWrite > 0.5) {
        if (c.a < 0.5) discard;
    } else if (c.a <= 0.002) {
        discard;
    }
    fragColour = c;
}
)";

// Plain glyphs, most of what the interface draws: the same colour as the shader above gives a
// glyph, without its branches and derivatives, which the software renderer pays for per pixel.
const char* kGlyphVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
}
)";

// Knows nothing of shapes, fills, cutoffs or mask writing, so flush uses it only while
// batchGlyphs_ holds. Mask shapes never get here, as addItemQuad adds no glyph quads.
const char* kGlyphFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    float a = vColour.a * texture(uTexture, vUv).r;
    if (a <= 0.002) discard;
    fragColour = vec4(vColour.rgb, a);
}
)";

// Expects corners in the order bottom-left, bottom-right, top-right, top-left. Rotated, mirrored
// and zero-sized quads fail the test, and beginMask then masks them through the stencil.
bool isUprightRectangle(const UiQuad& q) {
    const float e = 0.01f;
    auto same = [&](float a, float b) { return std::fabs(a - b) < e; };
    return same(q.corners[0].y, q.corners[1].y) && same(q.corners[1].x, q.corners[2].x) &&
           same(q.corners[2].y, q.corners[3].y) && same(q.corners[3].x, q.corners[0].x) &&
           q.corners[1].x > q.corners[0].x && q.corners[3].y > q.corners[0].y;
}

}  // namespace

InterfacePass::InterfacePass(FontLibrary& fonts, TextureLookup lookup)
    : fonts_(fonts), atlas_(fonts), lookup_(std::move(lookup)) {}

InterfacePass::~InterfacePass() {
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
}

bool InterfacePass::Init(std::string* error) {
    if (!program_.Build(kUiVertex, kUiFragment, error)) return false;
    matrix_ = program_.Uniform("uMatrix");
    texture_ = program_.Uniform("uTexture");
    maskWrite_ = program_.Uniform("uMaskWrite");
    if (!glyphProgram_.Build(kGlyphVertex, kGlyphFragment, error)) return false;
    glyphMatrix_ = glyphProgram_.Uniform("uMatrix");
    glyphProgram_.Use();
    // Uniform values stay with their program, so setting texture unit 0 once is enough, but the
    // program has to be in use at that moment.
    glUniform1i(glyphProgram_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // come before the attributes.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const GLsizei stride = sizeof(Vertex);
    auto attribute = [&](GLuint index, GLint count, GLenum type, bool normalised, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalised ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, pos));
    attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
    attribute(2, 2, GL_FLOAT, false, offsetof(Vertex, local));
    // Colours travel as bytes and are normalised, so 255 reaches the shader as 1.0.
    attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, rgba));
    attribute(4, 4, GL_FLOAT, false, offsetof(Vertex, shape));
    attribute(5, 4, GL_FLOAT, false, offsetof(Vertex, fill));
    attribute(6, 2, GL_FLOAT, false, offsetof(Vertex, fill2));
    attribute(7, 1, GL_FLOAT, false, offsetof(Vertex, cutoff));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
    // Untextured shapes still sample something; a white pixel keeps every batch valid.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Draws the pending quads in one call and starts a new batch; an empty batch costs no call and is
// not counted.
void InterfacePass::flush() {
    if (batch_.empty()) return;
    size_t quads = batch_.size() / 4;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    StreamBufferData(GL_ARRAY_BUFFER, vertexCapacity_, batch_.data(), batch_.size() * sizeof(Vertex));
    // The indices depend only on the number of quads, so they are rebuilt just when a batch
    // outgrows them, with half as much again to spare: 300 quads make room for 450, and 100 for
    // the minimum of 256.
    if (quads > indexQuads_) {
        indexQuads_ = std::max(quads * 3 / 2, size_t(256));
        std::vector<uint32_t> indices;
        indices.reserve(indexQuads_ * 6);
        for (uint32_t q = 0; q < indexQuads_; ++q)
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : whiteTexture_);
    if (batchGlyphs_) {
        glyphProgram_.Use();
        // Draw and DrawWorldText set the matrix on program_ alone, so the glyph program gets its
        // copy here.
        glUniformMatrix4fv(glyphMatrix_, 1, GL_FALSE, &matrixValue_[0][0]);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    // The mask code sets uMaskWrite without selecting a program, so program_ must be the current
    // one whenever flush returns.
    if (batchGlyphs_) program_.Use();
    glBindVertexArray(0);
    batch_.clear();
    batchGlyphs_ = true;
    ++calls_;
}

// Appends one quad, or nothing when it is fully transparent or its fill is empty. A fill amount of
// 1 or more is drawn as if there were no fill. `uv` runs from the quad's first corner to the
// opposite one.
void InterfacePass::addQuad(const UiQuad& quad, int kind, GLuint texture, bool rowsBottomFirst, const glm::vec4& uv) {
    if (quad.tint.a <= 0.0f) return;
    if (quad.fill != UiFill::None && quad.fillAmount <= 0.0f) return;
    // Solid, rounded and circle shapes sample no texture and join whatever batch is open; a
    // picture or glyph on another texture ends it first, which keeps the drawing order.
    if (!batch_.empty() && texture != batchTexture_ && (kind == kPicture || kind == kGlyph)) flush();
    if (kind == kPicture || kind == kGlyph) batchTexture_ = texture;
    // One quad that needs the full shader moves the whole batch to it.
    if (kind != kGlyph || (quad.fill != UiFill::None && quad.fillAmount < 1.0f)) batchGlyphs_ = false;

    // Taken along the edges, so a rotated quad keeps its own size for the shader's corner and
    // outline distances.
    float width = glm::length(quad.corners[1] - quad.corners[0]);
    float height = glm::length(quad.corners[3] - quad.corners[0]);
    // Method 0 in the first element makes the shader skip the fill test.
    float fill[4] = {0, 1, 0, 0};
    float fill2[2] = {0, 0};
    if (quad.fill != UiFill::None && quad.fillAmount < 1.0f) {
        fill[1] = quad.fillAmount;
        // Keeps the index within the four-element tables below, whatever number the quad carries.
        int origin = quad.fillOrigin & 3;
        switch (quad.fill) {
            case UiFill::Horizontal:
            case UiFill::Vertical: {
                // From the far side the axis is reversed and offset by 1: for an amount of 0.25
                // the shader's test becomes 1 - x <= 0.25, which keeps x from 0.75 up.
                bool fromFar = (quad.fillOrigin & 1) != 0;
                fill[0] = 1;
                glm::vec2 axis = quad.fill == UiFill::Horizontal ? glm::vec2(1, 0) : glm::vec2(0, 1);
                if (fromFar) axis = -axis;
                fill[2] = axis.x;
                fill[3] = axis.y;
                fill2[0] = fromFar ? 1.0f : 0.0f;
                break;
            }
            // Sweeps a full turn round the centre. Angles grow counter-clockwise, so from the
            // bottom (-pi/2) an amount of 0.25 keeps the bottom-right quarter, or the bottom-left
            // one when clockwise.
            case UiFill::Radial360: {
                const float start[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
                fill[0] = 2;
                fill[2] = 0.5f;
                fill[3] = 0.5f;
                fill2[0] = start[origin];
                fill2[1] = (quad.fillClockwise ? -1.0f : 1.0f) * 2 * kPi;
                break;
            }
            // Sweeps half a turn round the middle of one edge, starting a quarter turn to the side
            // of the inward direction. From the bottom and clockwise it starts at pi, pointing
            // left, so an amount of 0.5 keeps the left half.
            case UiFill::Radial180: {
                const glm::vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
                const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
                fill[0] = 2;
                fill[2] = pivots[origin].x;
                fill[3] = pivots[origin].y;
                fill2[0] = inward[origin] + (quad.fillClockwise ? kPi / 2 : -kPi / 2);
                fill2[1] = (quad.fillClockwise ? -1.0f : 1.0f) * kPi;
                break;
            }
            // Sweeps a quarter turn round one corner, starting an eighth of a turn to the side of
            // the diagonal. Clockwise from the bottom-left corner it starts at pi/2, up the left
            // edge, and ends along the bottom edge.
            case UiFill::Radial90: {
                const glm::vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // corners from bottom-left, clockwise
                const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
                fill[0] = 2;
                fill[2] = pivots[origin].x;
                fill[3] = pivots[origin].y;
                fill2[0] = inward[origin] + (quad.fillClockwise ? kPi / 4 : -kPi / 4);
                fill2[1] = (quad.fillClockwise ? -1.0f : 1.0f) * kPi / 2;
                break;
            }
            case UiFill::None:
                break;
        }
    }
    // Same order as the quad's corners; the fills and shape distances in the shader are measured
    // in this 0 to 1 square.
    const glm::vec2 locals[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint8_t rgba[4] = {ColourByte(quad.tint.r), ColourByte(quad.tint.g), ColourByte(quad.tint.b), ColourByte(quad.tint.a)};
    for (int i = 0; i < 4; ++i) {
        Vertex v{};
        v.pos[0] = quad.corners[i].x;
        v.pos[1] = quad.corners[i].y;
        float s = uv.x + (uv.z - uv.x) * locals[i].x;
        float t = uv.y + (uv.w - uv.y) * locals[i].y;
        v.uv[0] = s;
        // For a texture whose rows start at the top, the quad's bottom edge (t = 0) has to read
        // the last row, v = 1.
        v.uv[1] = rowsBottomFirst ? t : 1.0f - t;
        v.local[0] = locals[i].x;
        v.local[1] = locals[i].y;
        std::copy(rgba, rgba + 4, v.rgba);
        v.shape[0] = float(kind);
        v.shape[1] = quad.cornerRadius;
        v.shape[2] = width;
        v.shape[3] = height;
        std::copy(fill, fill + 4, v.fill);
        std::copy(fill2, fill2 + 2, v.fill2);
        v.cutoff = quad.cutoff;
        batch_.push_back(v);
    }
}

// beginMask and endMask come through here as well, so a picture used as a mask cuts by its own
// alpha.
void InterfacePass::addItemQuad(const UiQuad& quad) {
    switch (quad.shape) {
        case UiShape::Solid: addQuad(quad, kSolid, 0, false, quad.uvRect); break;
        case UiShape::RoundedRect: addQuad(quad, kRounded, 0, false, quad.uvRect); break;
        case UiShape::Circle: addQuad(quad, kCircle, 0, false, quad.uvRect); break;
        case UiShape::Picture: {
            TextureBinding binding = lookup_ ? lookup_(quad.texture) : TextureBinding{};
            if (binding.texture == 0) {
                addQuad(quad, kSolid, 0, false, quad.uvRect);  // a missing picture shows as its tint
            } else {
                addQuad(quad, kPicture, binding.texture, binding.rowsBottomFirst, quad.uvRect);
            }
            break;
        }
    }
}

// Returns the layout of a text, made once and found again by a key of the raw bytes of what shapes
// it. A field that changes the layout or the glyph colours has to be in the key, or a stale layout
// would be drawn; the outline is left out because addText applies it afterwards.
const TextLayout& InterfacePass::layoutOf(const TextDraw& text, float unitsToPixels) {
    std::string key;
    auto put = [&key](const void* data, size_t size) { key.append(static_cast<const char*>(data), size); };
    put(&unitsToPixels, sizeof unitsToPixels);
    put(&text.boxMin, sizeof text.boxMin);
    put(&text.boxMax, sizeof text.boxMax);
    put(&text.alignH, sizeof text.alignH);
    put(&text.alignV, sizeof text.alignV);
    put(&text.wrap, sizeof text.wrap);
    put(&text.lineSpacing, sizeof text.lineSpacing);
    for (const TextRun& run : text.runs) {
        put(&run.size, sizeof run.size);
        put(&run.colour, sizeof run.colour);
        put(&run.bold, sizeof run.bold);
        key += run.fontTag;
        // The zero byte keeps tag "a" with text "bc" apart from tag "ab" with text "c".
        key += '\0';
        key += run.text;
        key += '\0';
    }
    CachedLayout& entry = layouts_[key];
    // A zero mark means the lookup above has just created the entry. Draw raises drawCount_ before
    // it lays out any text, and its clean-up compares this mark with that count.
    if (entry.lastUsed == 0) entry.layout = fonts_.Layout(text, unitsToPixels);
    entry.lastUsed = drawCount_;
    return entry.layout;
}

// Adds the quads of one text in layout units, leaving the matrix set by the caller to place them.
// Glyphs whose atlas entry is empty add nothing.
void InterfacePass::addText(const TextDraw& text, float unitsToPixels) {
    const TextLayout& layout = layoutOf(text, unitsToPixels);
    auto addGlyph = [&](const GlyphAtlas::Entry& entry, glm::vec2 min, glm::vec2 max, const glm::vec4& tint) {
        if (entry.empty) return;
        UiQuad quad;
        quad.corners[0] = min;
        quad.corners[1] = {max.x, min.y};
        quad.corners[2] = max;
        quad.corners[3] = {min.x, max.y};
        quad.tint = tint;
        // The atlas rect is already in texture rows (v0 is the glyph's bottom row).
        addQuad(quad, kGlyph, entry.texture, true, entry.uv);
    };
    // The halo: each glyph's ink spread round its strokes (a bitmap the atlas keeps), all under
    // the glyphs themselves so it never covers a neighbour's stroke; one more quad a glyph.
    if (text.outlineWidth > 0.0f && text.outlineColour.a > 0.0f) {
        for (const PlacedGlyph& glyph : layout.glyphs) {
            // The plain bitmap gives the scale from layout units to bitmap pixels, and tells which
            // glyphs have no ink to outline.
            const GlyphAtlas::Entry& plain = atlas_.Find(glyph);
            if (plain.empty) continue;
            const glm::vec2 box = glyph.max - glyph.min;
            // The width in the glyph's bitmap pixels (interface text is drawn a pixel a pixel).
            const int radius = std::max(1, int(std::lround(text.outlineWidth * float(plain.size.x) / std::max(box.x, 1e-3f))));
            // With an outline of 2 units and a 20-pixel bitmap on a box 10 units wide, the radius
            // is 4 pixels; grow.x is then 4/20, which widens the box by 2 units on each side, the
            // outline's width again.
            const GlyphAtlas::Entry& halo = atlas_.FindHalo(glyph, radius);
            glm::vec4 tint = text.outlineColour;
            // The halo fades together with its glyph.
            tint.a *= glyph.colour.a;
            addGlyph(halo, glyph.min - halo.grow * box, glyph.max + halo.grow * box, tint);
        }
    }
    for (const PlacedGlyph& glyph : layout.glyphs) addGlyph(atlas_.Find(glyph), glyph.min, glyph.max, glyph.colour);
}

// Limits later items to the mask's shape, within the masks already open. The flush comes first
// because quads still pending belong outside this mask; a visible mask is then drawn as an
// ordinary quad before it starts to cut.
void InterfacePass::beginMask(const UiItem& item) {
    flush();
    if (item.showMask) {
        addItemQuad(item.quad);
        flush();
    }
    Mask mask{};
    mask.quad = item.quad;
    // Remembers the scissor as it was, so that endMask can put it back, including one set before
    // Draw.
    mask.scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, mask.scissor);
    mask.stencil = !(item.quad.shape == UiShape::Solid && isUprightRectangle(item.quad));
    if (!mask.stencil) {
        // Rounds outwards to whole pixels: an edge pair at 10.4 and 50.6 becomes 10 to 51.
        int x0 = int(std::floor(item.quad.corners[0].x)), y0 = int(std::floor(item.quad.corners[0].y));
        int x1 = int(std::ceil(item.quad.corners[2].x)), y1 = int(std::ceil(item.quad.corners[2].y));
        // Intersecting with the current box keeps a nested mask from showing more than its parent
        // does.
        if (mask.scissorOn) {
            x0 = std::max(x0, mask.scissor[0]);
            y0 = std::max(y0, mask.scissor[1]);
            x1 = std::min(x1, mask.scissor[0] + mask.scissor[2]);
            y1 = std::min(y1, mask.scissor[1] + mask.scissor[3]);
        }
        glEnable(GL_SCISSOR_TEST);
        // Boxes that do not overlap would give a negative size, which glScissor rejects; zero
        // hides everything instead.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        if (!stencilCleared_) {
            // Stencil is cleared only in frames that use it: a full clear costs on large windows.
            glDisable(GL_SCISSOR_TEST);
            // glClear obeys the scissor test, which is why it is switched off around this call.
            glClear(GL_STENCIL_BUFFER_BIT);
            if (mask.scissorOn) glEnable(GL_SCISSOR_TEST);
            stencilCleared_ = true;
        }
        // Raise the stencil by one where the mask's shape covers what its parent masks let through.
        glEnable(GL_STENCIL_TEST);
        // Only pixels at the current depth pass and are raised. The first mask turns 0 into 1; one
        // nested in it turns 1 into 2, and only where the first already let pixels through.
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        // The shape goes into the stencil alone and must leave no colour behind.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUniform1f(maskWrite_, 1.0f);
        UiQuad shape = item.quad;
        // An invisible mask has to cut as well: addQuad would drop a quad with zero alpha, and the
        // shader discards anything under one half.
        shape.tint.a = 1.0f;
        addItemQuad(shape);
        // The shape has to be drawn before mask writing, colour and stencil state change back
        // below.
        flush();
        glUniform1f(maskWrite_, 0.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        ++stencilDepth_;
        // From here items are drawn only where the stencil equals the new depth, and they no
        // longer change it.
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    masks_.push_back(mask);
}

// Undoes the mask opened last, so masks must close in the reverse of the order they were opened
// in. Items still pending are flushed first, while the mask holds.
void InterfacePass::endMask() {
    if (masks_.empty()) return;  // an unmatched end: nothing to undo
    flush();
    Mask mask = masks_.back();
    masks_.pop_back();
    if (!mask.stencil) {
        // The box is restored even if the test was off, since GL keeps it separately from the
        // switch.
        glScissor(mask.scissor[0], mask.scissor[1], mask.scissor[2], mask.scissor[3]);
        if (!mask.scissorOn) glDisable(GL_SCISSOR_TEST);
        return;
    }
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    // Drawing the same shape again lowers exactly the pixels beginMask raised, back to the
    // parent's depth. This is why the mask keeps a copy of its quad, and why the alpha is forced
    // to 1 here too.
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUniform1f(maskWrite_, 1.0f);
    UiQuad shape = mask.quad;
    shape.tint.a = 1.0f;
    addItemQuad(shape);
    flush();
    glUniform1f(maskWrite_, 0.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    --stencilDepth_;
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    // At depth 0 no stencil mask is open, so the test can go.
    if (stencilDepth_ == 0) glDisable(GL_STENCIL_TEST);
}

int InterfacePass::Draw(const std::vector<UiItem>& items, int width, int height) {
    return Draw(items.data(), items.size(), width, height);
}

// Draws one canvas in pixels, origin at the bottom left, and returns the number of draw calls. Old
// layouts are swept on every 64th draw, before any item holds a reference to one: at draw 128 a
// text last used at 60 goes, while one from 68 stays.
int InterfacePass::Draw(const UiItem* items, size_t count, int width, int height) {
    if (count == 0 || width <= 0 || height <= 0) return 0;
    // Texts not drawn for a second or so (60 draws) are forgotten.
    if (++drawCount_ % 64 == 0)
        for (auto it = layouts_.begin(); it != layouts_.end();)
            it = it->second.lastUsed + 60 < drawCount_ ? layouts_.erase(it) : std::next(it);
    calls_ = 0;
    width_ = width;
    height_ = height;
    stencilDepth_ = 0;
    // Makes the first stencil mask of this call clear the buffer, whatever was left in it.
    stencilCleared_ = false;
    masks_.clear();
    batch_.clear();
    batchGlyphs_ = true;
    batchTexture_ = 0;
    program_.Use();
    glm::mat4 matrix(1.0f);
    // Maps pixels to clip space: at a width of 800, x = 0 becomes -1, 400 becomes 0 and 800
    // becomes 1.
    matrix[0][0] = 2.0f / float(width);
    matrix[1][1] = 2.0f / float(height);
    matrix[3][0] = -1.0f;
    matrix[3][1] = -1.0f;
    matrixValue_ = matrix;
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, &matrix[0][0]);
    glUniform1i(texture_, 0);
    glUniform1f(maskWrite_, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: 0.5 drawn over 0.5 gives
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiItem& item : std::span(items, count)) {
        switch (item.command) {
            case UiCommand::Quad: addItemQuad(item.quad); break;
            case UiCommand::Text: addText(item.text, 1.0f); break;
            case UiCommand::BeginMask: beginMask(item); break;
            case UiCommand::EndMask: endMask(); break;
            case UiCommand::Camera: break;  // the renderer draws those passes between stretches
        }
    }
    // Sends the last batch, which no later change of texture or mask would push out.
    flush();
    while (!masks_.empty()) endMask();  // masks left open end with the canvas
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls_;
}

// Draws a camera pass's texts in the scene and returns the number of draw calls. Depth is tested,
// so nearer geometry hides a text, but not written, so the transparent parts of glyph quads block
// nothing.
int InterfacePass::DrawWorldText(const CameraPass& pass) {
    if (pass.texts.empty()) return 0;
    calls_ = 0;
    batch_.clear();
    batchGlyphs_ = true;
    program_.Use();
    glUniform1i(texture_, 0);
    glUniform1f(maskWrite_, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const WorldText& text : pass.texts) {
        glm::mat4 matrix = pass.projection * pass.view * text.model;
        matrixValue_ = matrix;
        glUniformMatrix4fv(matrix_, 1, GL_FALSE, &matrix[0][0]);
        // The vertices stay in the text's own units; pixelsPerUnit only sets how finely its glyphs
        // are rasterised.
        addText(text.text, text.pixelsPerUnit);
        // Each text has its own matrix, so its quads must be drawn before the next one replaces
        // it.
        flush();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls_;
}

}  // namespace platform::gl
