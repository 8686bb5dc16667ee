/*
 * Each frame, the live scene is turned into a draw list of camera passes and interface items,
 * which is then handed to the renderer. Collect drops stale cache entries first, then gathers
 * balls and world texts once, and after that builds a pass per camera by filtering those gathered
 * lists through the camera's culling mask. Interface items come last, because they refer by index
 * to passes already built. Meshes, sprites and render targets are found through caches that
 * compare revisions or handles, so unchanged ones cost a look-up. Creating and destroying GPU
 * objects happens during collection too, not just while rendering.
 */
#include "platform/gl/SceneDraw.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/BallRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Shader.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/render/Water.hpp"

namespace platform::gl {
namespace {

// Layers are bit positions in the mask: an object on layer 5 is seen when the camera's mask has
// bit 32 (1 << 5) set.
bool seenBy(const Camera* camera, const GameObject* object) {
    int layer = object->Layer();
    return (camera->cullingMask & (1 << layer)) != 0;
}

// The first three columns are where the matrix sends the x, y and z axes, so their lengths are the
// scales even after a rotation. A turned object scaled by (1, 2, 3) gives 3.
float largestAxis(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Relies on the anchors being numbered row by row from the top left, 0 to 8. Index 5 gives 5 % 3 =
// 2, Right, and 5 / 3 = 1, Middle; a value outside that range would read past the arrays.
void alignmentOf(TextAnchor anchor, TextAlignH& h, TextAlignV& v) {
    int index = int(anchor);
    const TextAlignH hs[3] = {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right};
    const TextAlignV vs[3] = {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom};
    h = hs[index % 3];
    v = vs[index / 3];
}

// Copies the scene's runs into the renderer's own run type. Sizes alone are scaled: interface text
// passes its item's scale, world text passes 0.85, so a size of 40 there becomes 34.
std::vector<TextRun> convertRuns(const std::vector<platform::TextRun>& runs, float scale) {
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (const platform::TextRun& run : runs) {
        TextRun r;
        r.text = run.text;
        // The default font carries Latin and Cyrillic; named fonts pick their face by name.
        r.fontTag = run.style.fontName == kDefaultFontName ? std::string() : run.style.fontName;
        r.size = run.style.fontSize * scale;
        r.colour = run.style.color;
        r.bold = run.style.bold;
        out.push_back(std::move(r));
    }
    return out;
}

// The lights of one camera's view into its pass, by the rule of Light.hpp: the first active main
// light that shines on a layer the camera sees replaces the default sun; the other lights that do
// add theirs, first-made first, as many as the pass holds.
void gatherLights(const Camera* camera, CameraPass& pass) {
    // Until a main light is found the pass keeps the light values it was constructed with, which
    // is how the default sun stays in place.
    bool haveMain = false;
    for (const Light* light : Light::All()) {
        // One shared layer between the two masks is enough. The test is made per camera and not
        // per object, so a light that passes it shines on everything in the pass.
        if (!light->IsActiveAndEnabled() || (light->cullingMask & camera->cullingMask) == 0) continue;
        glm::vec3 colour = light->color * std::max(light->intensity, 0.0f);
        // A second main light fails this test and drops to the branch below, where it adds its
        // light like the others while there is room.
        if (light->isMainLight && !haveMain) {
            haveMain = true;
            pass.lightDirection = light->Direction();
            pass.lightColour = colour;
            pass.ambient = std::clamp(light->ambient, 0.0f, 1.0f);
        } else if (pass.extraLightCount < kMaxExtraLights) {
            pass.extraLights[size_t(pass.extraLightCount++)] = {light->Direction(), colour};
        }
    }
}

// One ball as gathered once a frame, then shared out to the cameras that see its layer.
struct GatheredBall {
    BallInstance ball;
    int layer;
    // Null for a ball without a shell. Otherwise its address is the key by which Collect puts
    // balls into groups, and it is held only for the length of one Collect call.
    const GameObject* shell;
    glm::vec3 shellCentre;
    // In world units, already multiplied by the shell's largest scale; 0 when there is no shell.
    float coreRadius;
};

}  // namespace

// Both hooks capture this object, so it must not move, and the destructor has to take them back
// before it goes.
SceneDraw::SceneDraw(Renderer& renderer) : renderer_(renderer) {
    RenderTexture::SetPixelReader([this](const RenderTexture* target, int x, int y, int w, int h) {
        // A null target stands for the window, which the renderer knows as target 0.
        if (!target) return renderer_.ReadPixels(0, x, y, w, h);
        // No handle means no target has been made for this texture yet, so there are no pixels to
        // give. Passing the 0 on would read the window instead.
        if (target->rendererHandle == 0) return std::vector<uint8_t>();
        return renderer_.ReadPixels(target->rendererHandle, x, y, w, h);
    });
    // A render texture may go while the GL context is busy elsewhere: free its side next frame.
    RenderTexture::SetReleaser([this](uint32_t handle) { releasedTargets_.push_back(handle); });
}

SceneDraw::~SceneDraw() {
    RenderTexture::SetPixelReader(nullptr);
    RenderTexture::SetReleaser(nullptr);
    // Textures belong to this cache, not to the sprites, so they are given back here while the
    // renderer still exists.
    for (auto& [key, entry] : sprites_)
        if (entry.texture) renderer_.DestroyTexture(entry.texture);
}

// Gives the renderer's copy of a mesh, rebuilt only when the mesh changed. The cache is keyed by
// address but holds the mesh weakly, so being cached does not keep a mesh alive.
std::shared_ptr<const MeshData> SceneDraw::meshFor(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& entry = meshes_[mesh.get()];
    // An address can be reused by a new mesh after the old one is freed. Comparing the locked weak
    // pointer catches that, where the revision number alone could match by chance.
    if (entry.source.lock() != mesh || !entry.data || entry.revision != mesh->Revision()) {
        // Changed meshes get a new block and the old one is left untouched, because draw lists may
        // still share it.
        auto data = std::make_shared<MeshData>();
        data->positions = mesh->vertices;
        data->normals = mesh->normals;
        if (data->normals.size() != data->positions.size()) {
            // Flat normals of the triangles touching each vertex, for meshes given without any.
            data->normals.assign(data->positions.size(), glm::vec3(0.0f));
            // The i + 2 bound leaves out an unfinished triangle at the end: with 8 indices,
            // triangles start at 0 and 3, and the last two indices are passed over.
            for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
                if (a >= data->positions.size() || b >= data->positions.size() || c >= data->positions.size()) continue;
                // The cross product is left unnormalised on purpose of weight: its length is twice
                // the triangle's area, so larger triangles pull a shared vertex's normal further
                // their way.
                glm::vec3 n = glm::cross(data->positions[b] - data->positions[a], data->positions[c] - data->positions[a]);
                data->normals[a] += n;
                data->normals[b] += n;
                data->normals[c] += n;
            }
            // Vertices that no triangle touched, or whose sums cancel out, have a zero vector.
            // Normalising that would give NaN, so they point up instead.
            for (glm::vec3& n : data->normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        }
        data->indices = mesh->indices;
        // Counts up from the replaced block's version, so new data for the same entry differs in
        // number from the old; the first build gets 1.
        data->version = (entry.data ? entry.data->version : 0) + 1;
        entry.source = mesh;
        entry.revision = mesh->Revision();
        entry.data = data;
    }
    return entry.data;
}

// Gives the sprite's texture, from its pixels if it has any, else from its path, and 0 when there
// is no picture to show. The sprite must not be null.
TextureId SceneDraw::textureFor(const std::shared_ptr<Sprite>& sprite) {
    SpriteEntry& entry = sprites_[sprite.get()];
    // True for a new entry and also when another sprite now lives at a freed sprite's address. In
    // the second case the old texture must go before the entry is reset, or its id would be lost.
    if (entry.source.lock() != sprite) {
        if (entry.texture) renderer_.DestroyTexture(entry.texture);
        entry = SpriteEntry{};
        entry.source = sprite;
        entry.revision = sprite->revision + 1;  // forces the first upload
    }
    if (entry.failed) return 0;
    if (!sprite->pixels.empty()) {
        if (entry.revision != sprite->revision || !entry.texture) {
            // Four bytes per pixel: a 2 x 3 sprite needs 24. Negative sizes count as 0, which the
            // next test rejects, so the upload never reads beyond the pixel buffer.
            size_t expected = size_t(std::max(0, sprite->size.x)) * size_t(std::max(0, sprite->size.y)) * 4;
            if (sprite->pixels.size() != expected || expected == 0) {
                entry.failed = true;
                return 0;
            }
            // Same-sized pictures are overwritten in place and keep their id; a change of size
            // needs a new texture.
            if (entry.texture && renderer_.TextureSize(entry.texture) == sprite->size)
                renderer_.UpdateTexture(entry.texture, sprite->size.x, sprite->size.y, sprite->pixels.data());
            else {
                if (entry.texture) renderer_.DestroyTexture(entry.texture);
                entry.texture = renderer_.CreateTexture(sprite->size.x, sprite->size.y, sprite->pixels.data());
            }
            entry.revision = sprite->revision;
        }
    } else if (!entry.texture && !sprite->path.empty()) {
        // Reached only while there is no texture, so a file is read once and not every frame. A
        // missing loader, a missing file and an undecodable one all end as id 0 and are marked
        // failed below.
        ResourceLoader* resources = GetFacilities().resources;
        std::optional<std::string> bytes = resources ? resources->LoadBytes(sprite->path) : std::nullopt;
        entry.texture = bytes ? renderer_.LoadTexture(*bytes) : 0;
        entry.revision = sprite->revision;
        if (!entry.texture) entry.failed = true;
    }
    return entry.texture;
}

// Makes the GPU side on first use and keeps its handle in the texture itself, where the pixel
// reader also finds it. The result can still be 0 if the target could not be made, so callers
// check it.
TargetId SceneDraw::targetFor(RenderTexture* texture) {
    // A handle this renderer does not know came from an earlier one: make the target afresh.
    if (texture->rendererHandle == 0 || renderer_.TargetTexture(texture->rendererHandle) == 0)
        texture->rendererHandle = renderer_.CreateTarget(texture->width(), texture->height(), texture->hasDepthBuffer());
    return texture->rendererHandle;
}

// Catches up on what died since the last frame. The releaser hook only queues handles, and this is
// where the targets are really destroyed.
void SceneDraw::sweep() {
    for (uint32_t handle : releasedTargets_) renderer_.DestroyTarget(handle);
    releasedTargets_.clear();
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns. Mesh
    // entries hold plain shared data, so nothing else needs freeing.
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.source.expired()) {
            // Unlike a mesh entry, a sprite entry owns a GPU texture, which would leak if the
            // entry were erased first.
            if (it->second.texture) renderer_.DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes one flat list in drawing order, in which masks are begin and end pairs around the items
// they clip. It expects `inside` sorted by rising order, since it walks it once.
void SceneDraw::collectInterface(std::vector<UiItem>& out, const std::vector<std::pair<int, int>>& inside) {
    size_t nextInside = 0;
    // Puts in the waiting cameras whose order is below the given one. With cameras at 0 and 5 and
    // canvases at 0, 3 and 10, camera 0 goes in before canvas 3 and camera 5 before canvas 10.
    auto camerasUpTo = [&](bool all, int order) {
        for (; nextInside < inside.size() && (all || inside[nextInside].first < order); ++nextInside) {
            UiItem camera;
            camera.command = UiCommand::Camera;
            camera.pass = inside[nextInside].second;
            out.push_back(camera);
        }
    };
    for (Canvas* canvas : Canvas::AllCanvases()) {
        camerasUpTo(false, canvas->sortingOrder);
        bool clipOpen = false;
        Rect openClip;
        // Does nothing when no mask is open, so it can be called freely and each BeginMask still
        // gets exactly one EndMask.
        auto closeClip = [&] {
            if (!clipOpen) return;
            UiItem end;
            end.command = UiCommand::EndMask;
            out.push_back(end);
            clipOpen = false;
        };
        for (const UIDrawItem& item : canvas->BuildDrawList()) {
            // Tested before any mask work, so an invisible item neither opens a mask nor breaks a
            // run of items that share one.
            if (!item.visible || item.color.a <= 0.0f) continue;
            // Masks clip to upright screen rectangles: consecutive graphics under the same
            // mask share one scissor.
            if (clipOpen && (!item.clipped || !(item.clipRect == openClip))) closeClip();
            if (item.clipped && !clipOpen) {
                // An empty mask hides the whole item. Skipping it before BeginMask is written
                // leaves no mask open that would need an end.
                if (item.clipRect.width <= 0.0f || item.clipRect.height <= 0.0f) continue;
                UiItem begin;
                begin.command = UiCommand::BeginMask;
                const Rect& r = item.clipRect;
                begin.quad.corners[0] = {r.x, r.y};
                begin.quad.corners[1] = {r.x + r.width, r.y};
                begin.quad.corners[2] = {r.x + r.width, r.y + r.height};
                begin.quad.corners[3] = {r.x, r.y + r.height};
                out.push_back(begin);
                clipOpen = true;
                openClip = r;
            }
            if (item.image) {
                const Image& image = *item.image;
                UiItem ui;
                ui.command = UiCommand::Quad;
                UiQuad& q = ui.quad;
                // UIDrawItem corners run lower-left, upper-left, upper-right, lower-right.
                q.corners[0] = item.corners[0];
                // Corners 1 and 3 change places, because UiQuad runs lower-left, lower-right,
                // upper-right, upper-left. The aspect code below counts on corner 1 lying across
                // from corner 0 and corner 3 above it.
                q.corners[1] = item.corners[3];
                q.corners[2] = item.corners[2];
                q.corners[3] = item.corners[1];
                q.tint = item.color;
                // A sprite takes precedence: the image's shape is looked at only when there is
                // none.
                if (image.sprite) {
                    q.shape = UiShape::Picture;
                    q.texture = textureFor(image.sprite);
                    if (image.preserveAspect && image.sprite->size.x > 0 && image.sprite->size.y > 0) {
                        glm::vec2 origin = q.corners[0];
                        glm::vec2 across = q.corners[1] - origin, up = q.corners[3] - origin;
                        float w = glm::length(across), h = glm::length(up);
                        float aspect = float(image.sprite->size.x) / float(image.sprite->size.y);
                        // Fits the largest rectangle of the sprite's aspect into the quad. A
                        // square sprite in a 200 x 100 quad gives fw = min(200, 100) = 100 and fh
                        // = 100; a 400 x 100 one has aspect 4 and gives 200 x 50.
                        float fw = std::min(w, h * aspect), fh = fw / aspect;
                        // Measures along the quad's own edges, so a rotated image stays rotated.
                        // An edge of zero length has no direction to divide out, hence the fixed
                        // axes.
                        glm::vec2 ax = w > 0 ? across / w : glm::vec2(1, 0), ay = h > 0 ? up / h : glm::vec2(0, 1);
                        // Half of the spare room goes on each side: the square sprite above moves
                        // 50 across and 0 up.
                        glm::vec2 start = origin + ax * (w - fw) * 0.5f + ay * (h - fh) * 0.5f;
                        q.corners[0] = start;
                        q.corners[1] = start + ax * fw;
                        q.corners[2] = start + ax * fw + ay * fh;
                        q.corners[3] = start + ay * fh;
                    }
                } else if (image.shape == ImageShape::RoundedRect) {
                    q.shape = UiShape::RoundedRect;
                    q.cornerRadius = image.cornerRadius * item.scale;
                } else if (image.shape == ImageShape::Circle) {
                    q.shape = UiShape::Circle;
                }
                // Other image types leave the quad's fill fields at their defaults. A method that
                // is neither horizontal nor vertical is drawn as radial.
                if (image.type == ImageType::Filled) {
                    q.fill = image.fillMethod == FillMethod::Horizontal ? UiFill::Horizontal
                             : image.fillMethod == FillMethod::Vertical ? UiFill::Vertical
                                                                         : UiFill::Radial360;
                    q.fillAmount = image.ClampedFill();
                    q.fillOrigin = image.fillOrigin;
                    q.fillClockwise = image.fillClockwise;
                }
                q.cutoff = image.DrawnCutoff();
                out.push_back(ui);
            } else if (item.text) {
                const Text& text = *item.text;
                UiItem ui;
                ui.command = UiCommand::Text;
                ui.text.runs = convertRuns(text.Runs(), item.scale);
                // Runs carry the text's own colour (and their colour tags); a button's tint on
                // the text is what the draw item's colour adds to it.
                glm::vec4 tint(1.0f);
                if (item.color != text.color) {
                    // Recovers the factor by channel: text colour 0.8 drawn as 0.4 gives 0.5,
                    // which then also halves runs coloured by tags. The small floor avoids
                    // dividing by zero, and the clamp means a tint can darken or fade but not
                    // brighten.
                    tint = glm::clamp(item.color / glm::max(text.color, glm::vec4(1e-4f)), 0.0f, 1.0f);
                    for (TextRun& run : ui.text.runs) run.colour *= tint;
                }
                if (text.outlineWidth > 0.0f) {
                    // The outline takes the same tint, so it fades together with the letters when
                    // a button fades.
                    ui.text.outlineColour = text.outlineColor * tint;
                    ui.text.outlineWidth = text.outlineWidth * item.scale;
                }
                ui.text.boxMin = item.screenRect.Min();
                ui.text.boxMax = item.screenRect.Max();
                alignmentOf(text.alignment, ui.text.alignH, ui.text.alignV);
                ui.text.wrap = text.wordWrap;
                out.push_back(std::move(ui));
            }
        }
        // Closes at the end of each canvas, so a mask cannot reach into the next canvas or a
        // camera picture between them.
        closeClip();
    }
    // Cameras whose order is not below that of any canvas are still waiting here and go on top;
    // without this they would not be drawn.
    camerasUpTo(true, 0);
}

// Appends green wireframes to the pass's ordinary meshes, one for each active collider on a layer
// the camera sees.
void SceneDraw::collectColliders(const Camera* camera, CameraPass& pass) {
    // Made on first use and then shared; each collider's own size goes into its model matrix.
    if (!wireSphere_) wireSphere_ = MeshData::Sphere(1.0f, 1);
    if (!wireBox_) wireBox_ = MeshData::Box(glm::vec3(1.0f));
    for (Collider* collider : Collider::All()) {
        if (!collider->IsActiveAndEnabled() || !seenBy(camera, collider->gameObject())) continue;
        glm::mat4 world = collider->transform()->LocalToWorldMatrix();
        MeshInstance m;
        m.wireframe = true;
        m.lit = false;
        m.colour = {0.1f, 1.0f, 0.3f, 1.0f};
        if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            // A sphere stays round: its radius times the largest axis scale (as picking does).
            glm::vec3 centre = glm::vec3(world * glm::vec4(sphere->center, 1.0f));
            // A radius of 0.5 under scales (1, 2, 1) gives 1.0. The model below is built from
            // centre and radius alone, so the object's rotation and uneven scale do not reach the
            // drawn sphere.
            float radius = sphere->radius * largestAxis(world);
            m.mesh = wireSphere_;
            m.model = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(radius));
        } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            m.mesh = wireBox_;
            // Read from right to left: the unit box is sized, moved to the collider's centre, then
            // placed by the object's matrix, so it turns and stretches with the object.
            m.model = glm::scale(glm::translate(world, box->center), box->size);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
            if (!mesh->sharedMesh) continue;
            // The cast only fits meshFor's parameter type; the mesh is read and not changed. A
            // collider sharing its mesh with a renderer also shares the cached data.
            m.mesh = meshFor(std::const_pointer_cast<Mesh>(mesh->sharedMesh));
            m.model = world;
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
            auto key = std::make_pair(capsule->radius, capsule->height);
            // One shape for each exact pair of radius and height. The map holds the mesh strongly,
            // which keeps it from being swept out of the mesh cache between frames.
            auto& shape = capsules_[key];
            if (!shape) shape = Mesh::CreateCapsule(capsule->radius, capsule->height, 12, 4);
            m.mesh = meshFor(shape);
            // The shape runs along y; direction 0 and 2 lay it along x and z.
            glm::mat4 turn(1.0f);
            if (capsule->direction == 0) turn = glm::rotate(turn, glm::radians(-90.0f), glm::vec3(0, 0, 1));
            if (capsule->direction == 2) turn = glm::rotate(turn, glm::radians(90.0f), glm::vec3(1, 0, 0));
            // The turn comes innermost, so the capsule rotates about its own centre before being
            // moved off the object's origin.
            m.model = glm::translate(world, capsule->center) * turn;
        } else {
            continue;
        }
        pass.meshes.push_back(std::move(m));
    }
}

void SceneDraw::Collect(DrawList& list, int width, int height) {
    (void)width;
    (void)height;
    list.Clear();
    // Must come before any look-up below, so that the list being built does not pick up a texture
    // or target about to be destroyed.
    sweep();

    // Balls, gathered once: a level holds thousands under a few holders, so each holder's
    // matrix is worked out once rather than once per ball.
    std::vector<GatheredBall> balls;
    balls.reserve(BallRenderer::All().size());
    // What a ball needs from its parent. It is kept for this call only, since parents may move or
    // be switched off before the next frame.
    struct Holder {
        glm::mat4 matrix;
        float scale;  // its largest axis
        bool active;  // active in the hierarchy
    };
    std::unordered_map<const Transform*, Holder> holders;
    struct GatheredDressedBall {
        DressedBallInstance ball;
        int layer;
    };
    std::vector<GatheredDressedBall> dressed;
    const Transform* lastParent = nullptr;  // balls of one holder come in runs: skip the look-up
    Holder lastHolder{glm::mat4(1.0f), 1.0f, true};
    const GameObject* lastShell = nullptr;
    glm::vec3 lastShellCentre(0.0f);
    float lastCoreScale = 1.0f;
    for (BallRenderer* renderer : BallRenderer::All()) {
        const GameObject* object = renderer->gameObject();
        // Checks the ball's own switches only; whether its parents are active is answered by the
        // holder further down.
        if (!renderer->IsEnabled() || !object->ActiveSelf()) continue;
        const Transform* t = renderer->transform();
        // A ball without a parent keeps this identity holder, so its local place is its world
        // place, and its own switch alone decides whether it is active.
        Holder holder{glm::mat4(1.0f), 1.0f, true};
        if (const Transform* parent = t->Parent()) {
            if (parent != lastParent) {
                auto found = holders.find(parent);
                if (found == holders.end()) {
                    glm::mat4 m = parent->LocalToWorldMatrix();
                    found = holders.emplace(parent, Holder{m, largestAxis(m), parent->GetGameObject()->ActiveInHierarchy()}).first;
                }
                lastParent = parent;
                lastHolder = found->second;
            }
            holder = lastHolder;
        }
        // A ball switched on is active when its holder is, so the walk up from each of
        // thousands of balls is made once per holder; one being destroyed asks for itself.
        bool active = object->IsDestroying() ? object->ActiveInHierarchy() : holder.active;
        if (!active) continue;
        // A ball's own turn does not change a sphere: its place and largest scale are enough.
        glm::vec3 own = glm::abs(t->localScale);
        GatheredBall g;
        // The holder's matrix times the place, written out (in the same order of sums) so the
        // compiler keeps it inline in this loop over thousands of balls.
        const glm::mat4& m = holder.matrix;
        const glm::vec3 p = t->localPosition;
        g.ball.position = (glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y) + (glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
        // A radius of 0.5 in a holder of scale 2, with own scale (1, 3, 1), gives 0.5 * 2 * 3 = 3.
        g.ball.radius = renderer->radius * holder.scale * std::max({own.x, own.y, own.z});
        g.ball.colour = renderer->material ? renderer->material->color : glm::vec4(1.0f);
        g.layer = renderer->gameObject()->Layer();
        if (renderer->material && renderer->material->ballLook) {
            // A dressed ball (a skin): its pattern turns with it, so its turn counts here.
            dressed.push_back({{g.ball, t->Rotation(), *renderer->material->ballLook}, g.layer});
            // Dressed balls stop here: they carry no shell data and do not join a ball group.
            continue;
        }
        g.shell = renderer->shellCentre.get();
        // Position and scale are worked out once per run of balls with the same shell. The core
        // radius is still computed for each ball, as every renderer has its own value.
        if (g.shell && g.shell != lastShell) {
            lastShell = g.shell;
            lastShellCentre = g.shell->transform()->Position();
            glm::vec3 scale = glm::abs(g.shell->transform()->LossyScale());
            lastCoreScale = std::max({scale.x, scale.y, scale.z});
        }
        g.shellCentre = g.shell ? lastShellCentre : glm::vec3(0.0f);
        g.coreRadius = g.shell ? renderer->shellCoreRadius * lastCoreScale : 0.0f;
        balls.push_back(g);
    }

    // World texts, found once a frame by walking from the roots, so equal sorting orders keep
    // the hierarchy's order. (The walk visits every object: it is the costliest part here, so it
    // is skipped when no world text exists at all, as in a level.)
    std::vector<TextMesh*> worldTexts;
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::GetPersistentScene()}) {
        if (!scene || TextMesh::LiveCount() == 0) continue;
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (!root->ActiveInHierarchy()) continue;
            for (TextMesh* mesh : root->GetComponentsInChildren<TextMesh>())
                if (mesh->IsEnabled()) worldTexts.push_back(mesh);
        }
    }

    // One buffer serves all bursts and cameras, which saves allocating anew for each.
    std::vector<ParticleBurst::Particle> particles;
    std::vector<std::pair<int, int>> inside;  // interface order, index into interfacePasses
    for (Camera* camera : Camera::AllCameras()) {
        CameraPass pass;
        pass.view = camera->ViewMatrix();
        pass.projection = camera->ProjectionMatrix();
        pass.orthographic = camera->orthographic;
        pass.viewport = camera->rect;
        pass.worldView = camera->isMainCamera;
        switch (camera->clearFlags) {
            case CameraClearFlags::Skybox:
                pass.clear = ClearMode::Colour;
                pass.clearColour = skyColour;
                break;
            case CameraClearFlags::SolidColor:
                pass.clear = ClearMode::Colour;
                pass.clearColour = camera->backgroundColor;
                break;
            case CameraClearFlags::Depth: pass.clear = ClearMode::DepthOnly; break;
            case CameraClearFlags::Nothing: pass.clear = ClearMode::Nothing; break;
        }
        if (RenderTexture* texture = camera->TargetTexture()) {
            pass.target = targetFor(texture);
            // Target 0 would mean the window further down, so a camera whose texture got no target
            // is left out instead of painting over the screen.
            if (pass.target == 0) continue;
        }
        gatherLights(camera, pass);

        // A replacement shader draws the meshes it matches instead of each material's; a depth
        // one draws nothing else.
        const ShaderInfo* replacement =
            camera->replacementShader.empty() ? nullptr : Shader::Find(camera->replacementShader);
        // With no shader named, or none found, `replacement` is null and the camera draws as
        // usual.
        pass.depthOnly = replacement && replacement->program == BuiltInShader::Depth;
        auto replaces = [&](const Material* material) {
            // Without a replacement or a tag to match, every mesh passes.
            if (!replacement || camera->replacementTag.empty()) return true;
            if (camera->replacementTag != "RenderType") return false;  // no material carries another tag
            // A mesh without a material counts as Opaque, so an Opaque replacement keeps it and
            // drops a mesh whose material has another render type.
            return (material ? material->renderType : std::string("Opaque")) == replacement->renderType;
        };
        if (pass.depthOnly) {
            for (MeshRenderer* renderer : MeshRenderer::All()) {
                // Wireframes are left out of depth pictures, and only shape and place are filled
                // in: colour, light and shadow keep their defaults.
                if (!renderer->mesh || renderer->wireframe || !renderer->IsActiveAndEnabled() ||
                    !seenBy(camera, renderer->gameObject()) || !replaces(renderer->material.get()))
                    continue;
                MeshInstance m;
                m.mesh = meshFor(renderer->mesh);
                m.model = renderer->transform()->LocalToWorldMatrix();
                pass.meshes.push_back(std::move(m));
            }
            list.passes.push_back(std::move(pass));
            continue;
        }

        // Maps a shell to an index in pass.ballGroups. An index stays right when the vector grows
        // and moves its groups; a pointer would not.
        std::map<const GameObject*, size_t> groups;
        const GameObject* lastShell = nullptr;
        size_t lastGroup = SIZE_MAX;
        for (size_t i = 0; i < balls.size(); ++i) {
            const GatheredBall& g = balls[i];
            if ((camera->cullingMask & (1 << g.layer)) == 0) continue;
            // SIZE_MAX marks that no group exists yet; null cannot, being the valid key of balls
            // without a shell. Shells in the order A, A, null, A give groups 0, 0, 1, 0.
            if (lastGroup == SIZE_MAX || g.shell != lastShell) {  // balls of one holder come in runs
                auto found = groups.find(g.shell);
                if (found == groups.end()) {
                    found = groups.emplace(g.shell, pass.ballGroups.size()).first;
                    BallGroup group;
                    group.convexShell = g.shell != nullptr;
                    group.shellCentre = g.shellCentre;
                    // Comes from the first ball of the shell that this camera sees. Later balls
                    // are not compared with it, so balls sharing a shell should share a core
                    // radius too.
                    group.coreRadius = g.coreRadius;
                    // Room for the balls still to come at once, rather than growing a level's
                    // thousands step by step.
                    group.balls.reserve(balls.size() - i);
                    pass.ballGroups.push_back(std::move(group));
                }
                lastShell = g.shell;
                lastGroup = found->second;
            }
            pass.ballGroups[lastGroup].balls.push_back(g.ball);
        }

        for (const GatheredDressedBall& g : dressed)
            if ((camera->cullingMask & (1 << g.layer)) != 0) pass.dressedBalls.push_back(g.ball);

        for (MeshRenderer* renderer : MeshRenderer::All()) {
            if (!renderer->mesh || !renderer->IsActiveAndEnabled() || !seenBy(camera, renderer->gameObject()) ||
                !replaces(renderer->material.get()))
                continue;
            MeshInstance m;
            m.mesh = meshFor(renderer->mesh);
            m.model = renderer->transform()->LocalToWorldMatrix();
            // A mesh without a material is drawn white and lit, and receives no shadow.
            m.colour = renderer->material ? renderer->material->color : glm::vec4(1.0f);
            m.lit = renderer->material ? renderer->material->lit : true;
            m.wireframe = renderer->wireframe;
            if (renderer->material) {
                m.shadow = receivedShadow(renderer->material->shader);
                // A shadow catcher with no shadow to show has nothing to draw.
                if (Shader::Resolve(renderer->material->shader).shadowOnly && m.shadow.depthPicture == 0) continue;
            }
            pass.meshes.push_back(std::move(m));
        }

        if (showColliders) collectColliders(camera, pass);

        for (Water* water : Water::All()) {
            if (!water->IsActiveAndEnabled() || !seenBy(camera, water->gameObject())) continue;
            WaterDraw w;
            glm::mat4 model = water->transform()->LocalToWorldMatrix();
            // Stretches the surface in its own space before the object's matrix applies: size.x
            // goes along x, size.y along z, and heights stay as they are. A size of (10, 4)
            // multiplies x by 10 and z by 4.
            w.model = model * glm::mat4(glm::vec4(water->size.x, 0, 0, 0), glm::vec4(0, 1, 0, 0),
                                        glm::vec4(0, 0, water->size.y, 0), glm::vec4(0, 0, 0, 1));
            w.deepColour = water->deepColor;
            w.shallowColour = water->shallowColor;
            w.waveHeight = water->waveHeight;
            w.timeSeconds = Time::time();
            pass.water.push_back(w);
        }

        for (ParticleBurst* burst : ParticleBurst::All()) {
            if (!burst->IsPlaying() || !burst->IsActiveAndEnabled() || !seenBy(camera, burst->gameObject())) continue;
            burst->CurrentParticles(particles);
            for (const ParticleBurst::Particle& p : particles) pass.particles.push_back({p.position, p.size, p.color});
        }

        std::vector<std::pair<int, WorldText>> texts;
        for (TextMesh* mesh : worldTexts) {
            if (!seenBy(camera, mesh->gameObject())) continue;
            WorldText w;
            // Sizes are line heights; the font library works in em sizes, about 0.85 of one.
            w.text.runs = convertRuns(mesh->Runs(), 0.85f);
            w.text.wrap = false;
            alignmentOf(mesh->anchor, w.text.alignH, w.text.alignV);
            w.model = mesh->transform()->LocalToWorldMatrix();
            // Aims at about 64 pixels per em. Font size 2 is 1.7 units, giving roughly 37.6; size
            // 0.01 would give about 7529 and is held at 4096, while size 100 is raised to 1. The
            // inner floor guards against a font size of zero.
            w.pixelsPerUnit = std::clamp(64.0f / std::max(mesh->fontSize * 0.85f, 1e-3f), 1.0f, 4096.0f);
            texts.emplace_back(mesh->sortingOrder, std::move(w));
        }
        // Lower orders are drawn first. The sort has to be stable, or texts of equal order would
        // lose the order in which the walk found them.
        std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [order, text] : texts) pass.texts.push_back(std::move(text));

        // Only cameras drawing to the window can go between canvases; one with a render texture
        // stays an ordinary pass. The index is taken before the push, so it names the pass being
        // added.
        if (camera->drawInInterface && pass.target == 0) {
            inside.emplace_back(camera->interfaceOrder, int(list.interfacePasses.size()));
            list.interfacePasses.push_back(std::move(pass));
        } else {
            list.passes.push_back(std::move(pass));
        }
    }

    // Render textures first, so the window's cameras show what they hold this frame (a shadow's
    // depth picture drawn by a camera with a higher depth).
    std::stable_partition(list.passes.begin(), list.passes.end(), [](const CameraPass& p) { return p.target != 0; });
    // In interface order, cameras of one order in their drawing order.
    std::stable_sort(inside.begin(), inside.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Needs `inside` sorted and all interface passes in place, as the Camera commands carry their
    // indices.
    collectInterface(list.overlay, inside);
    ++frames_;
}

// Each early return gives a ReceivedShadow as constructed, meaning no shadow. Collect calls this
// for every mesh that has a material.
ReceivedShadow SceneDraw::receivedShadow(const std::string& shaderName) {
    ReceivedShadow shadow;
    const ShaderInfo& shader = Shader::Resolve(shaderName);
    if (shader.program != BuiltInShader::Standard || shader.shadowTexture.empty()) return shadow;
    const glm::mat4* matrix = Shader::GetGlobalMatrix(shader.shadowMatrix);
    RenderTexture* picture = Shader::GetGlobalTexture(shader.shadowTexture);
    // Matrix and picture belong together: without the matrix, a point in the world could not be
    // found in the picture.
    if (!matrix || !picture) return shadow;
    // May create the target before the camera that fills it has been collected. That works because
    // passes with a target are moved ahead of the window's.
    TargetId target = targetFor(picture);
    // A 0 here is what makes Collect leave out meshes whose shader shows nothing but shadow.
    shadow.depthPicture = target ? renderer_.TargetTexture(target) : 0;
    shadow.worldToPicture = *matrix;
    shadow.strength = shader.shadowStrength;
    shadow.softness = shader.shadowSoftness;
    shadow.bias = shader.shadowBias;
    shadow.only = shader.shadowOnly;
    return shadow;
}

// Collect empties list_ before filling it, so no item is carried over from the last frame. Both
// steps use the renderer, so the GL context must be current for the whole call.
void SceneDraw::RenderFrame(int width, int height) {
    Collect(list_, width, height);
    renderer_.Render(list_, width, height);
}

}  // namespace platform::gl
