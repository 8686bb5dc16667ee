#include "platform/gl/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <stb/stb_image.h>

#include "platform/gl/BallPass.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/gl/ClearRegions.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/InterfacePass.hpp"
#include "platform/gl/MeshPass.hpp"
#include "platform/gl/ParticlePass.hpp"
#include "platform/gl/WaterPass.hpp"

namespace platform::gl {

namespace {

const char* kUpscaleVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColour;
void main() {
    fragColour = texture(uScene, vUv);
}
)";

// Interface items laid out in window pixels, moved to a framebuffer `scale` times the window's
// size (x and y), as the window's smaller 3D scene draws the canvases under its camera.
std::vector<UiItem> ScaledItems(const UiItem* items, size_t count, glm::vec2 scale) {
    std::vector<UiItem> out(items, items + count);
    const float uniform = std::sqrt(scale.x * scale.y);
    for (UiItem& item : out) {
        for (glm::vec2& corner : item.quad.corners) corner *= scale;
        item.quad.cornerRadius *= uniform;
        item.text.boxMin *= scale;
        item.text.boxMax *= scale;
        for (TextRun& run : item.text.runs) run.size *= uniform;
    }
    return out;
}

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool rowsBottomFirst = false;
    bool ownedByTarget = false;
    bool opaque = false;  // every pixel's alpha is 1 (pictures only; a target's colour never counts)
};

bool allOpaque(const uint8_t* rgba, int width, int height) {
    const size_t pixels = size_t(width) * size_t(height);
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Whether `item` paints every pixel of a `width` x `height` window opaquely: an upright picture
// or solid rectangle over all of it, fully shown, at full alpha.
bool paintsWholeWindow(const UiItem& item, int width, int height, const std::map<TextureId, Texture>& textures) {
    if (item.command != UiCommand::Quad) return false;
    const UiQuad& q = item.quad;
    if (q.tint.a < 1.0f || (q.fill != UiFill::None && q.fillAmount < 1.0f)) return false;
    if (q.shape == UiShape::Picture) {
        auto found = textures.find(q.texture);
        if (found == textures.end() || !found->second.opaque) return false;
    } else if (q.shape != UiShape::Solid) {
        return false;
    }
    const glm::vec2 want[4] = {{0, 0}, {float(width), 0}, {float(width), float(height)}, {0, float(height)}};
    for (int i = 0; i < 4; ++i)
        if (glm::any(glm::greaterThan(glm::abs(q.corners[i] - want[i]), glm::vec2(0.01f)))) return false;
    return true;
}

struct Target {
    GLuint framebuffer = 0, depthStencil = 0;
    TextureId colour = 0;
    int width = 0, height = 0;
};

}  // namespace

// Ids are never reused, not even by another renderer, so a handle kept from an earlier one
// (a render texture outliving its renderer) cannot name something else.
static uint32_t newId() {
    static uint32_t last = 0;
    return ++last;
}

struct Renderer::Impl {
    explicit Impl(Renderer& owner)
        : interface(owner.fonts_, [this](TextureId id) {
              auto found = textures.find(id);
              if (found == textures.end()) return TextureBinding{};
              return TextureBinding{found->second.id, found->second.rowsBottomFirst};
          }) {}

    BallPass balls;
    MeshPass meshes;
    WaterPass water;
    ParticlePass particles;
    InterfacePass interface;
    std::map<TextureId, Texture> textures;
    std::map<TargetId, Target> targets;
    // The window's 3D scene when it is drawn smaller than the window, and the program that
    // stretches it over the window (a textured triangle: cheaper than a blit on the software
    // renderer).
    GLuint sceneFramebuffer = 0, sceneColour = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    // Built at the first frame that is drawn smaller: a window that never scales does not keep
    // the driver's copy of a program it never runs.
    ShaderProgram upscale;
    GLuint upscaleVao = 0;
    bool upscaleTried = false, upscaleReady = false;

    bool ensureUpscale() {
        if (upscaleTried) return upscaleReady;
        upscaleTried = true;
        std::string error;
        upscaleReady = upscale.Build(kUpscaleVertex, kUpscaleFragment, &error);
        if (upscaleReady)
            glGenVertexArrays(1, &upscaleVao);
        else
            platform::LogLine("renderer: the scene is drawn at the window's size, its stretch program failed: " + error);
        return upscaleReady;
    }

    void releaseScene() {
        if (sceneFramebuffer) glDeleteFramebuffers(1, &sceneFramebuffer);
        if (sceneColour) glDeleteTextures(1, &sceneColour);
        if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
        sceneFramebuffer = sceneColour = sceneDepth = 0;
        sceneWidth = sceneHeight = 0;
    }

    void ensureScene(int width, int height) {
        if (sceneFramebuffer && sceneWidth == width && sceneHeight == height) return;
        releaseScene();
        glGenFramebuffers(1, &sceneFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glGenTextures(1, &sceneColour);
        glBindTexture(GL_TEXTURE_2D, sceneColour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour, 0);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        sceneWidth = width;
        sceneHeight = height;
    }
};

glm::ivec2 SceneResolution(const RendererOptions& options, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const long long pixels = (long long)width * height;
    if (options.maxScenePixels <= 0 || pixels <= options.maxScenePixels) return {width, height};
    // Rounded down, so the scene never has more pixels than it is allowed.
    const double scale = std::sqrt(double(options.maxScenePixels) / double(pixels));
    return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (!impl_) return;
    impl_->releaseScene();
    if (impl_->upscaleVao) glDeleteVertexArrays(1, &impl_->upscaleVao);
    for (auto& [id, target] : impl_->targets) {
        glDeleteFramebuffers(1, &target.framebuffer);
        if (target.depthStencil) glDeleteRenderbuffers(1, &target.depthStencil);
    }
    for (auto& [id, texture] : impl_->textures) glDeleteTextures(1, &texture.id);
}

bool Renderer::Init(std::string* error, RendererOptions options) {
    options_ = options;
    auto impl = std::make_unique<Impl>(*this);
    if (!impl->balls.Init(error) || !impl->meshes.Init(error) || !impl->water.Init(error) ||
        !impl->particles.Init(error) || !impl->interface.Init(error))
        return false;
    Impl* raw = impl.get();
    impl->meshes.SetTextureLookup([raw](TextureId id) -> GLuint {
        auto found = raw->textures.find(id);
        return found == raw->textures.end() ? 0 : found->second.id;
    });
    impl_ = std::move(impl);
    return true;
}

TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    if (!impl_ || width <= 0 || height <= 0 || !rgba) return 0;
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.opaque = allOpaque(rgba, width, height);
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TextureId id = newId();
    impl_->textures[id] = texture;
    return id;
}

TextureId Renderer::LoadTexture(const std::string& encoded, bool smooth) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(encoded.data()),
                                                  int(encoded.size()), &width, &height, &channels, 4);
    if (!pixels) return 0;
    TextureId id = CreateTexture(width, height, pixels, smooth);
    stbi_image_free(pixels);
    return id;
}

void Renderer::UpdateTexture(TextureId id, int width, int height, const uint8_t* rgba) {
    if (!impl_ || !rgba) return;
    auto found = impl_->textures.find(id);
    if (found == impl_->textures.end() || found->second.ownedByTarget) return;
    Texture& texture = found->second;
    texture.opaque = allOpaque(rgba, width, height);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (width == texture.width && height == texture.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        texture.width = width;
        texture.height = height;
    }
}

void Renderer::DestroyTexture(TextureId id) {
    if (!impl_) return;
    auto found = impl_->textures.find(id);
    if (found == impl_->textures.end() || found->second.ownedByTarget) return;
    glDeleteTextures(1, &found->second.id);
    impl_->textures.erase(found);
}

glm::ivec2 Renderer::TextureSize(TextureId id) const {
    if (!impl_) return {0, 0};
    auto found = impl_->textures.find(id);
    return found == impl_->textures.end() ? glm::ivec2(0) : glm::ivec2(found->second.width, found->second.height);
}

TargetId Renderer::CreateTarget(int width, int height, bool withDepth) {
    if (!impl_ || width <= 0 || height <= 0) return 0;
    Texture colour;
    colour.width = width;
    colour.height = height;
    colour.rowsBottomFirst = true;
    colour.ownedByTarget = true;
    glGenTextures(1, &colour.id);
    glBindTexture(GL_TEXTURE_2D, colour.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Target target;
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id, 0);
    // Stencil comes with depth: a target's canvas may use masks. Without depth a target still
    // gets a stencil so interface masks work there too.
    glGenRenderbuffers(1, &target.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, withDepth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_STENCIL_ATTACHMENT,
                              GL_RENDERBUFFER, target.depthStencil);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depthStencil);
        glDeleteTextures(1, &colour.id);
        platform::LogLine("renderer: a " + std::to_string(width) + "x" + std::to_string(height) + " render texture is not supported here");
        return 0;
    }
    TextureId colourId = newId();
    impl_->textures[colourId] = colour;
    target.colour = colourId;
    TargetId id = newId();
    impl_->targets[id] = target;
    return id;
}

void Renderer::DestroyTarget(TargetId id) {
    if (!impl_) return;
    auto found = impl_->targets.find(id);
    if (found == impl_->targets.end()) return;
    glDeleteFramebuffers(1, &found->second.framebuffer);
    glDeleteRenderbuffers(1, &found->second.depthStencil);
    auto colour = impl_->textures.find(found->second.colour);
    if (colour != impl_->textures.end()) {
        glDeleteTextures(1, &colour->second.id);
        impl_->textures.erase(colour);
    }
    impl_->targets.erase(found);
}

TextureId Renderer::TargetTexture(TargetId id) const {
    if (!impl_) return 0;
    auto found = impl_->targets.find(id);
    return found == impl_->targets.end() ? 0 : found->second.colour;
}

std::vector<uint8_t> Renderer::ReadPixels(TargetId id, int x, int y, int width, int height) const {
    std::vector<uint8_t> pixels;
    if (!impl_ || width <= 0 || height <= 0) return pixels;
    GLuint framebuffer = 0;
    if (id != 0) {
        auto found = impl_->targets.find(id);
        if (found == impl_->targets.end()) return pixels;
        framebuffer = found->second.framebuffer;
    }
    pixels.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the bottom row first; pictures and PNG files want the top row first.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int r = 0; r < height / 2; ++r) {
        uint8_t* a = pixels.data() + size_t(r) * row;
        uint8_t* b = pixels.data() + size_t(height - 1 - r) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return pixels;
}

void Renderer::Render(const DrawList& list, int width, int height) {
    stats_ = FrameStats{};
    if (!impl_ || width <= 0 || height <= 0) return;
    Impl& impl = *impl_;
    impl.meshes.Sweep();

    // The window's 3D scene: the window cameras, and when the lowest camera drawn in the
    // interface shows the world (the main camera), the interface under it and that camera. It
    // goes into a smaller framebuffer when the window has more pixels than the scene may have,
    // and is stretched over the window before the rest of the interface is drawn at full size.
    int sceneCamera = -1;  // index in the overlay of the camera that closes the scene
    for (size_t i = 0; i < list.overlay.size(); ++i) {
        if (list.overlay[i].command != UiCommand::Camera) continue;
        const int index = list.overlay[i].pass;
        if (index >= 0 && index < int(list.interfacePasses.size()) && list.interfacePasses[size_t(index)].worldView)
            sceneCamera = int(i);
        break;
    }
    bool windowPasses = std::any_of(list.passes.begin(), list.passes.end(), [](const CameraPass& p) { return p.target == 0; });
    int sceneWidth = width, sceneHeight = height;
    if (windowPasses || sceneCamera >= 0) {
        glm::ivec2 size = SceneResolution(options_, width, height);
        if (size != glm::ivec2(width, height) && impl.ensureUpscale()) {
            sceneWidth = size.x;
            sceneHeight = size.y;
        }
    }
    bool scaled = sceneWidth != width || sceneHeight != height;
    if (scaled) impl.ensureScene(sceneWidth, sceneHeight);
    stats_.sceneWidth = sceneWidth;
    stats_.sceneHeight = sceneHeight;
    // Interface items under the scene camera are laid out in window pixels: in a smaller scene
    // they are drawn at its scale.
    const glm::vec2 sceneScale(float(sceneWidth) / float(width), float(sceneHeight) / float(height));

    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? impl.sceneFramebuffer : 0);
    glViewport(0, 0, sceneWidth, sceneHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clearing a large framebuffer is a real cost on the software renderer: skip the window's
    // own clear when its first camera clears all of it anyway.
    const CameraPass* firstWindowPass = nullptr;
    for (const CameraPass& pass : list.passes)
        if (pass.target == 0) {
            firstWindowPass = &pass;
            break;
        }
    bool covered = firstWindowPass && firstWindowPass->clear == ClearMode::Colour &&
                   firstWindowPass->viewport == glm::vec4(0, 0, 1, 1);
    // Nor when the scene starts with an opaque picture over the whole window (the sky): a scene
    // camera that clears clears the depth it needs itself, and the interface its stencil.
    if (!firstWindowPass && sceneCamera > 0 &&
        list.interfacePasses[size_t(list.overlay[size_t(sceneCamera)].pass)].clear != ClearMode::Nothing &&
        paintsWholeWindow(list.overlay[0], width, height, impl.textures))
        covered = true;
    if (!covered) {
        glClearColor(list.screenClear.r, list.screenClear.g, list.screenClear.b, list.screenClear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // One camera's pass; window passes go into `windowFramebuffer` of the size given.
    auto drawPass = [&](const CameraPass& pass, GLuint windowFramebuffer, int windowWidth, int windowHeight) {
        int targetWidth = windowWidth, targetHeight = windowHeight;
        GLuint framebuffer = windowFramebuffer;
        if (pass.target != 0) {
            auto found = impl.targets.find(pass.target);
            if (found == impl.targets.end()) return;  // its render texture is gone
            framebuffer = found->second.framebuffer;
            targetWidth = found->second.width;
            targetHeight = found->second.height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        int vx = int(std::lround(pass.viewport.x * targetWidth));
        int vy = int(std::lround(pass.viewport.y * targetHeight));
        int vw = std::max(1, int(std::lround(pass.viewport.z * targetWidth)));
        int vh = std::max(1, int(std::lround(pass.viewport.w * targetHeight)));
        glViewport(vx, vy, vw, vh);
        if (pass.depthOnly) {
            const bool partial = vx != 0 || vy != 0 || vw != targetWidth || vh != targetHeight;
            if (partial) {
                glScissor(vx, vy, vw, vh);
                glEnable(GL_SCISSOR_TEST);
            }
            if (pass.clear == ClearMode::Colour) {
                glClearColor(pass.clearColour.r, pass.clearColour.g, pass.clearColour.b, pass.clearColour.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            } else if (pass.clear == ClearMode::DepthOnly) {
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            glDisable(GL_SCISSOR_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            stats_.drawCalls += impl.meshes.DrawDepth(pass);
            glDisable(GL_DEPTH_TEST);
            return;
        }
        // Balls first: where they can reach decides where depth must be cleared.
        for (const BallGroup& group : pass.ballGroups) stats_.ballsSubmitted += int(group.balls.size());
        impl.balls.Prepare(pass);
        bool partial = vx != 0 || vy != 0 || vw != targetWidth || vh != targetHeight;
        auto clearRows = [&](int first, int last, GLbitfield bits) {
            if (first >= last) return;
            if (partial || first > 0 || last < vh) {
                glScissor(vx, vy + first, vw, last - first);
                glEnable(GL_SCISSOR_TEST);
            }
            glClear(bits);
            glDisable(GL_SCISSOR_TEST);
        };
        // Clearing is a large share of a frame on the software renderer, so a camera clears
        // colour only above the rows its opaque water paints over anyway, and depth only on the
        // rows its solid balls can reach. Off those rows nothing writes depth, so the depth test
        // there always passes: what tests depth later is drawn there without it.
        RowSpan depthRows{0, vh};
        bool banded = pass.clear != ClearMode::Nothing && pass.meshes.empty() && pass.texts.empty();
        if (banded) depthRows = BallRows(impl.balls.Solid(), pass.projection, vh);
        const GLbitfield depthBits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (pass.clear == ClearMode::Colour) {
            glClearColor(pass.clearColour.r, pass.clearColour.g, pass.clearColour.b, pass.clearColour.a);
            int waterRows = WaterCoveredRows(pass, vw, vh);
            if (waterRows == 0 && depthRows.first == 0 && depthRows.last == vh) {
                clearRows(0, vh, GL_COLOR_BUFFER_BIT | depthBits);
            } else {
                clearRows(waterRows, vh, GL_COLOR_BUFFER_BIT);
                clearRows(depthRows.first, depthRows.last, depthBits);
            }
        } else if (pass.clear == ClearMode::DepthOnly) {
            clearRows(depthRows.first, depthRows.last, depthBits);
        }
        bool fullDepth = depthRows.first == 0 && depthRows.last == vh;
        auto depthTested = [&](auto&& draw) {
            if (fullDepth) return draw();
            int calls = 0;
            glEnable(GL_SCISSOR_TEST);
            if (!depthRows.Empty()) {
                glScissor(vx, vy + depthRows.first, vw, depthRows.last - depthRows.first);
                calls = std::max(calls, draw());
            }
            glDisable(GL_DEPTH_TEST);
            if (depthRows.first > 0) {
                glScissor(vx, vy, vw, std::min(depthRows.first, vh));
                calls = std::max(calls, draw());
            }
            if (depthRows.last < vh) {
                int from = std::max(depthRows.last, 0);
                glScissor(vx, vy + from, vw, vh - from);
                calls = std::max(calls, draw());
            }
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_SCISSOR_TEST);
            return calls;
        };

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);

        // Solid things first, nearest first, so covered pixels are rejected before shading;
        // the water is drawn after them for the same reason.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Split into bands, the water would be drawn (and its vertices worked out) once per
        // band: when it cannot hide any ball it is painted first instead, in one draw, and the
        // balls over it; what shows is the same.
        bool waterFirst = !fullDepth && WaterBelowBalls(pass, impl.balls.Solid());
        if (waterFirst) {
            glDisable(GL_DEPTH_TEST);
            stats_.drawCalls += impl.water.Draw(pass);
            glEnable(GL_DEPTH_TEST);
        }
        int solid = impl.balls.DrawSolid(pass);
        stats_.ballsDrawn += solid;
        stats_.drawCalls += solid > 0;
        stats_.drawCalls += impl.meshes.Draw(pass, false);
        if (!waterFirst) stats_.drawCalls += depthTested([&] { return impl.water.Draw(pass); });

        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        stats_.drawCalls += impl.meshes.Draw(pass, true);
        int clear = depthTested([&] { return impl.balls.DrawClear(pass); });
        stats_.ballsDrawn += clear;
        stats_.drawCalls += clear > 0;
        stats_.drawCalls += depthTested([&] { return impl.particles.Draw(pass); }) > 0;
        glDepthMask(GL_TRUE);
        stats_.drawCalls += impl.interface.DrawWorldText(pass);
        glDisable(GL_DEPTH_TEST);
        if (!pass.interface.empty()) {
            glViewport(0, 0, targetWidth, targetHeight);
            if (pass.target == 0 && windowFramebuffer != 0 && scaled) {
                std::vector<UiItem> items = ScaledItems(pass.interface.data(), pass.interface.size(), sceneScale);
                stats_.drawCalls += impl.interface.Draw(items, targetWidth, targetHeight);
            } else {
                stats_.drawCalls += impl.interface.Draw(pass.interface, targetWidth, targetHeight);
            }
        }
        glDisable(GL_BLEND);
    };
    const GLuint sceneFramebuffer = scaled ? impl.sceneFramebuffer : 0;
    for (const CameraPass& pass : list.passes) drawPass(pass, sceneFramebuffer, sceneWidth, sceneHeight);
    size_t stretch = 0;  // the first overlay item not drawn yet
    if (sceneCamera >= 0) {
        const CameraPass& scenePass = list.interfacePasses[size_t(list.overlay[size_t(sceneCamera)].pass)];
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glViewport(0, 0, sceneWidth, sceneHeight);
        // The camera's opaque water paints over the rows it covers whatever lies under it: the
        // canvases under the camera (the sky picture) are not filled in there.
        const int waterRows = scenePass.viewport == glm::vec4(0, 0, 1, 1)
                                  ? WaterCoveredRows(scenePass, sceneWidth, sceneHeight)
                                  : 0;
        if (waterRows > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, waterRows, sceneWidth, std::max(0, sceneHeight - waterRows));
        }
        if (scaled) {
            std::vector<UiItem> under = ScaledItems(list.overlay.data(), size_t(sceneCamera), sceneScale);
            stats_.drawCalls += impl.interface.Draw(under, sceneWidth, sceneHeight);
        } else {
            stats_.drawCalls += impl.interface.Draw(list.overlay.data(), size_t(sceneCamera), width, height);
        }
        glDisable(GL_SCISSOR_TEST);
        drawPass(scenePass, sceneFramebuffer, sceneWidth, sceneHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        stretch = size_t(sceneCamera) + 1;
    }

    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        impl.upscale.Use();
        glUniform1i(impl.upscale.Uniform("uScene"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, impl.sceneColour);
        glBindVertexArray(impl.upscaleVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++stats_.drawCalls;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // The interface in stretches, with the cameras drawn inside it between them.
    for (size_t i = stretch; i <= list.overlay.size(); ++i) {
        if (i < list.overlay.size() && list.overlay[i].command != UiCommand::Camera) continue;
        stats_.drawCalls += impl.interface.Draw(list.overlay.data() + stretch, i - stretch, width, height);
        stretch = i + 1;
        if (i == list.overlay.size()) break;
        const int index = list.overlay[i].pass;
        if (index < 0 || index >= int(list.interfacePasses.size())) continue;
        drawPass(list.interfacePasses[index], 0, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
}

}  // namespace platform::gl
