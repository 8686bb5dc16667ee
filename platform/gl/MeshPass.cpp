/*
 * Turns a camera pass's mesh instances into GL draws, for colour or for the depth pictures that
 * shadows read. Draw filters the instances and, for the translucent call, sorts them, then works
 * through the program kinds; DrawDepth uses a single program. Both hand each mesh to drawOne,
 * which fetches its buffers from upload's cache, sets the per-mesh uniforms and issues the call,
 * so the right program must already be in use. Blend and depth-test state is not set here: draws
 * run under whatever is current. Sweep drops cached buffers whose mesh has died.
 */
#include "platform/gl/MeshPass.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/facilities/Log.hpp"
#include "platform/gl/PassLights.hpp"

namespace platform::gl {
namespace {

// Works in camera space, where the camera is the origin, so the fragment shader can take -vPoint
// as the direction to the viewer. SHADOW must be defined for both stages or neither, because
// vShadow passes between them; its divide by w is left to lightShare.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModelView;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vPoint;
#ifdef SHADOW
uniform mat4 uShadowMatrix;  // local to the depth picture's coordinates and depth
out vec4 vShadow;
#endif
void main() {
    vNormal = uNormalMatrix * aNormal;
    vPoint = (uModelView * vec4(aPosition, 1.0)).xyz;
#ifdef SHADOW
    vShadow = uShadowMatrix * vec4(aPosition, 1.0);
#endif
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Needs EXTRA_LIGHTS defined ahead of it, and SHADOW_ONLY works only together with SHADOW. In
// lightShare the three weights of each axis add up to 2, hence the final division by 4. With
// uShadowStep 1 and a point at pixel 10.3, grid is 9.3, so the taps lie at 9.5, 10.5 and 11.5 with
// weights 0.7, 1 and 0.3, which centre on 10.3 again. Points outside the picture count as lit, and
// back faces are lit with their normal turned round.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vPoint;
uniform vec4 uColour;
uniform vec3 uLight;                    // camera space, towards the main light
uniform vec3 uLightColour;
uniform float uAmbient;
uniform float uLit;
uniform int uExtraCount;
uniform vec3 uExtraLight[EXTRA_LIGHTS];  // camera space, towards each extra light
uniform vec3 uExtraColour[EXTRA_LIGHTS];
out vec4 fragColour;
#ifdef SHADOW
uniform highp sampler2D uShadowMap;
uniform float uShadowStrength;
uniform float uShadowStep;  // spacing of the shadow taps, picture pixels
uniform float uShadowBias;
in vec4 vShadow;
float storedDepth(vec2 at, ivec2 size) {
    vec4 t = texelFetch(uShadowMap, clamp(ivec2(at), ivec2(0), size - 1), 0);
    return (floor(t.r * 255.0 + 0.5) * 256.0 + floor(t.g * 255.0 + 0.5)) / 65535.0;
}
// The share of the shadow's light reaching this point, 0 in full shadow to 1: nine depth tests
// on a 3 x 3 grid, weighted as two by two bilinear tests, so the edge is a smooth ramp over two
// tap spacings rather than a step. Each tap compares against this surface's own plane carried
// to the tap's place (its slope from the screen derivatives), so taps spread over a sloping face
// do not find the face itself in front of it.
float lightShare() {
    vec3 p = vShadow.xyz / vShadow.w;
    vec3 dx = dFdx(p);
    vec3 dy = dFdy(p);
    if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    ivec2 size = textureSize(uShadowMap, 0);
    float det = dx.x * dy.y - dx.y * dy.x;
    vec2 slope = abs(det) > 1e-14 ? vec2(dy.y * dx.z - dx.y * dy.z, dx.x * dy.z - dy.x * dx.z) / det : vec2(0.0);
    // A face seen almost edge-on from the picture's camera gives a slope without bound: held to
    // what a face at about 80 degrees has in a picture a few units wide and deep.
    slope = clamp(slope, vec2(-2.0), vec2(2.0));
    // Tap k of the grid sits at (k + 0.5) spacings; the two bilinear tests lie half a spacing
    // either side of the point.
    vec2 grid = p.xy * vec2(size) / uShadowStep - 1.0;
    vec2 base = floor(grid);
    vec2 f = grid - base;
    float wx[3] = float[3](1.0 - f.x, 1.0, f.x);
    float wy[3] = float[3](1.0 - f.y, 1.0, f.y);
    float lit = 0.0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            vec2 at = (base + vec2(float(i), float(j)) + 0.5) * uShadowStep;
            float receiver = p.z + dot(slope, at / vec2(size) - p.xy) - uShadowBias;
            lit += wx[i] * wy[j] * (receiver <= storedDepth(at, size) ? 1.0 : 0.0);
        }
    return lit / 4.0;
}
#endif
void main() {
#ifdef SHADOW_ONLY
    fragColour = vec4(uColour.rgb, uColour.a * uShadowStrength * (1.0 - lightShare()));
    return;
#endif
    if (uLit < 0.5) {
        fragColour = uColour;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uLight), 0.0);
    vec3 halfway = normalize(uLight + normalize(-vPoint));
    float spec = pow(max(dot(n, halfway), 0.0), 24.0) * 0.15;
#ifdef SHADOW
    // Only the main light's direct share and its highlight are shaded: the ambient and the
    // other lights stay.
    if (diffuse > 0.0) {
        float share = 1.0 - uShadowStrength * (1.0 - lightShare());
        diffuse *= share;
        spec *= share;
    }
#endif
    vec3 light = uLightColour * (uAmbient + (1.0 - uAmbient) * diffuse);
    for (int i = 0; i < EXTRA_LIGHTS; ++i) {
        if (i >= uExtraCount) break;
        light += uExtraColour[i] * ((1.0 - uAmbient) * max(dot(n, uExtraLight[i]), 0.0));
    }
    vec3 colour = uColour.rgb * light + uLightColour * spec;
    fragColour = vec4(colour, uColour.a);
}
)";

// Depth for shadows: the window depth as 16 bits, high byte in red, low byte in green.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Must stay the inverse of storedDepth in kMeshFragment. A depth of 0.01 gives v = 655, stored as
// high byte 2 and low byte 143, and read back as (2 * 256 + 143) / 65535. The two bytes mean
// nothing apart, so the picture has to be read texel by texel, as texelFetch does: filtering would
// blend them separately.
const char* kDepthFragment = R"(
out vec4 fragColour;
void main() {
    float v = floor(clamp(gl_FragCoord.z, 0.0, 1.0) * 65535.0 + 0.5);
    float high = floor(v / 256.0);
    fragColour = vec4(high / 255.0, (v - high * 256.0) / 255.0, 0.0, 1.0);
}
)";

}  // namespace

// The map entries hold bare GL names that nothing else deletes, so the GL context must still be
// current when the pass is destroyed.
MeshPass::~MeshPass() {
    for (auto& [key, gpu] : meshes_) release(gpu);
}

bool MeshPass::Init(std::string*) { return true; }

// Each program is built at the first frame that needs it (the home page shows no mesh, and
// only the animal's end receives shadows), so the driver keeps no copy of it before then. A
// program that cannot be built draws nothing of its kind and says so once.
MeshPass::Program* MeshPass::ensureProgram(Kind kind) {
    // Kind's value is the index into programs_, so a new Kind needs a larger array as well.
    Program& p = programs_[size_t(kind)];
    if (p.tried) return p.ready ? &p : nullptr;
    // Marked before building, so that a failure is remembered too: later calls return null at once
    // instead of compiling and logging again every frame.
    p.tried = true;
    std::string error;
    if (kind == Kind::Depth) {
        p.ready = p.program.Build(kDepthVertex, kDepthFragment, &error);
    } else {
        // The defines go in front of the source, where they select the #ifdef branches. ShadowOnly
        // sets both, since its early return calls lightShare, which exists only under SHADOW.
        const std::string defines = kind == Kind::Shadowed     ? "#define SHADOW 1\n"
                                    : kind == Kind::ShadowOnly ? "#define SHADOW 1\n#define SHADOW_ONLY 1\n"
                                                               : "";
        const std::string vertex = defines + kMeshVertex;
        // EXTRA_LIGHTS sizes arrays that only the fragment stage declares, so the vertex source
        // goes without it.
        const std::string fragment = defines + ExtraLightsDefine() + kMeshFragment;
        p.ready = p.program.Build(vertex.c_str(), fragment.c_str(), &error);
    }
    if (!p.ready) {
        const char* what = kind == Kind::Depth        ? "depth pictures are not drawn"
                           : kind == Kind::Shadowed   ? "meshes are drawn without shadows"
                           : kind == Kind::ShadowOnly ? "shadow catchers are not drawn"
                                                      : "meshes are not drawn";
        platform::LogLine(std::string("renderer: ") + what + ", their program failed: " + error);
        return nullptr;
    }
    // Uniforms that a variant does not use come back as -1. drawOne relies on this to tell what
    // the program reads and skips the work for the rest.
    const ShaderProgram& g = p.program;
    p.mvp = g.Uniform("uMvp");
    p.modelView = g.Uniform("uModelView");
    p.normalMatrix = g.Uniform("uNormalMatrix");
    p.colour = g.Uniform("uColour");
    p.light = g.Uniform("uLight");
    p.lightColour = g.Uniform("uLightColour");
    p.ambient = g.Uniform("uAmbient");
    p.lit = g.Uniform("uLit");
    p.extraCount = g.Uniform("uExtraCount");
    p.extraLight = g.Uniform("uExtraLight");
    p.extraColour = g.Uniform("uExtraColour");
    p.shadowMatrix = g.Uniform("uShadowMatrix");
    p.shadowMap = g.Uniform("uShadowMap");
    p.shadowStrength = g.Uniform("uShadowStrength");
    p.shadowStep = g.Uniform("uShadowStep");
    p.shadowBias = g.Uniform("uShadowBias");
    return &p;
}

// Also accepts an entry with nothing uploaded yet, as upload passes for a new mesh.
void MeshPass::release(Gpu& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    GLuint buffers[] = {gpu.vertices, gpu.indices, gpu.edges};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    // Clears the names so they cannot be deleted twice, and zeroes edges so that upload builds a
    // new edge list for the new geometry.
    gpu = Gpu{};
}

// Returns the mesh's buffers, filling them on first use or after a version change; the edge list
// is added only once a wireframe draw asks for it. The pointer stays good while other meshes are
// added, because std::map does not move its entries, but not past the Sweep that erases it.
MeshPass::Gpu* MeshPass::upload(const std::shared_ptr<const MeshData>& mesh, bool needEdges) {
    Gpu& gpu = meshes_[mesh.get()];
    // The key is a bare address, which a new mesh can reuse after the old one is freed. The old
    // owner then locks to null, differs from `mesh`, and forces a fresh upload even if the
    // versions match.
    if (gpu.owner.lock() != mesh || gpu.version != mesh->version) {
        release(gpu);
        gpu.owner = mesh;
        gpu.version = mesh->version;
        std::vector<float> interleaved;
        interleaved.reserve(mesh->positions.size() * 6);
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            // A mesh with fewer normals than positions gets an upward normal for the remaining
            // vertices, so each vertex still has its six floats.
            glm::vec3 n = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
            const glm::vec3& p = mesh->positions[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        // Indices that point past the vertices would read outside the buffer: leave them out.
        std::vector<uint32_t> indices;
        indices.reserve(mesh->indices.size());
        // The bound drops an incomplete last triangle: with 8 indices the loop takes 0 and 3, and
        // stops at 6 because 6 + 2 is not below 8.
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            size_t count = mesh->positions.size();
            if (a < count && b < count && c < count) indices.insert(indices.end(), {a, b, c});
        }
        glGenVertexArrays(1, &gpu.vao);
        glBindVertexArray(gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // One vertex is 24 bytes: position at byte 0, normal at byte 12. The locations 0 and 1
        // match the layout qualifiers in the vertex shaders.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &gpu.indices);
        // The vertex array records this binding while it is bound, so drawOne gets the triangle
        // indices just by binding the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = GLsizei(indices.size());
        glBindVertexArray(0);
    }
    if (needEdges && !gpu.edges) {
        // GLES has no line polygon mode: shown colliders draw each triangle edge once as a line.
        std::set<std::pair<uint32_t, uint32_t>> unique;
        std::vector<uint32_t> edges;
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                uint32_t a = mesh->indices[i + size_t(k)], b = mesh->indices[i + size_t((k + 1) % 3)];
                if (a >= mesh->positions.size() || b >= mesh->positions.size()) continue;
                // minmax orders the pair, so an edge walked in either direction is one key.
                // Triangles 0 1 2 and 2 1 3 share edge 1-2 and give five lines, not six.
                if (unique.insert(std::minmax(a, b)).second) edges.insert(edges.end(), {a, b});
            }
        // When the geometry was already cached, the vertex array of the previous draw may still be
        // bound, and binding the edge buffer would replace that one's triangle indices.
        glBindVertexArray(0);
        glGenBuffers(1, &gpu.edges);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.edges);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(edges.size() * sizeof(uint32_t)), edges.data(), GL_STATIC_DRAW);
        // Counts indices, two for each line, as glDrawElements expects: five edges give 10.
        gpu.edgeCount = GLsizei(edges.size());
    }
    return &gpu;
}

// Tests only the weak owner and never follows the key, which may point to freed memory by now.
void MeshPass::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            // Erasing the entry alone would leak its GL objects, as Gpu has no destructor that
            // deletes them.
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Expects `program` to be in use and the instance's mesh to be non-null; Draw and DrawDepth see to
// both. It leaves the mesh's vertex array bound, and the callers unbind it after their last mesh.
void MeshPass::drawOne(const Program& p, const CameraPass& pass, const MeshInstance& instance) {
    Gpu* gpu = upload(instance.mesh, instance.wireframe);
    glm::mat4 modelView = pass.view * instance.model;
    glm::mat4 mvp = pass.projection * modelView;
    glUniformMatrix4fv(p.mvp, 1, GL_FALSE, &mvp[0][0]);
    // Each only where the program reads it: the depth program reads none of them, and a shadow
    // catcher's needs no normals.
    if (p.modelView >= 0) glUniformMatrix4fv(p.modelView, 1, GL_FALSE, &modelView[0][0]);
    if (p.normalMatrix >= 0) {
        // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by
        // 2 takes a surface direction (1, -1, 0) to (2, -1, 0); the normal (1, 1, 0) becomes (0.5,
        // 1, 0), still at a right angle, where the plain matrix would give (2, 1, 0). Its length
        // does not matter, as the fragment shader normalizes it.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelView)));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    }
    if (p.colour >= 0) glUniform4fv(p.colour, 1, &instance.colour[0]);
    // Wireframe lines take the flat colour even on a lit instance.
    if (p.lit >= 0) glUniform1f(p.lit, instance.lit && !instance.wireframe ? 1.0f : 0.0f);
    if (p.shadowMatrix >= 0) {
        const ReceivedShadow& shadow = instance.shadow;
        // The shader multiplies this by mesh-local positions, so the model matrix has to be
        // applied first.
        glm::mat4 toPicture = shadow.worldToPicture * instance.model;
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &toPicture[0][0]);
        glUniform1f(p.shadowStrength, std::clamp(shadow.strength, 0.0f, 1.0f));
        // The 3 x 3 taps' edge spans two spacings: a spacing of the soft half width, and never
        // below one pixel (finer taps would only repeat a pixel).
        glUniform1f(p.shadowStep, std::max(shadow.softness, 1.0f));
        glUniform1f(p.shadowBias, shadow.bias);
        // Unit 1 is the one Draw assigns to uShadowMap. Unit 0 is made active again afterwards, so
        // that later texture binds do not land on the shadow's unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, lookup_ ? lookup_(shadow.depthPicture) : 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(gpu->vao);
    if (instance.wireframe) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->edges);
        glDrawElements(GL_LINES, gpu->edgeCount, GL_UNSIGNED_INT, nullptr);
        // The edge binding would otherwise stay recorded in this vertex array, and the next solid
        // draw of the same mesh would read line indices as triangles.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
    } else {
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

// Decides both which program a mesh gets and whether a catcher is drawn at all. A translucent mesh
// takes no shadow unless it is a catcher. The test for an empty lookup_ must come before the call,
// since calling an empty std::function throws.
bool MeshPass::receivesShadow(const MeshInstance& m) const {
    return m.shadow.depthPicture != 0 && m.lit && !m.wireframe && (m.colour.a >= 1.0f || m.shadow.only) && lookup_ &&
           lookup_(m.shadow.depthPicture) != 0;
}

int MeshPass::Draw(const CameraPass& pass, bool translucent) {
    std::vector<const MeshInstance*> chosen;
    for (const MeshInstance& m : pass.meshes) {
        // A fully transparent instance is skipped in both calls, catchers included.
        if (!m.mesh || m.mesh->indices.empty() || m.colour.a <= 0.0f) continue;
        // A shadow catcher blends over what is behind it, so it comes with the translucent ones;
        // without its picture it has nothing to draw.
        if (m.shadow.only ? translucent && receivesShadow(m) : (m.colour.a < 1.0f) == translucent) chosen.push_back(&m);
    }
    if (chosen.empty()) return 0;
    if (translucent) {
        // The camera looks along negative z, so ascending z puts the farthest first: -10 comes
        // before -2. Depth is taken at the instance's origin (the model matrix's translation), not
        // per triangle.
        auto depth = [&](const MeshInstance* m) { return (pass.view * m->model[3]).z; };
        std::sort(chosen.begin(), chosen.end(), [&](auto* a, auto* b) { return depth(a) < depth(b); });
    }
    // Only the view's 3 x 3 part, because directions must not be moved by the camera's position.
    // The main light and the extra lights both go through it, to match the camera-space normals.
    const glm::mat3 toCamera(pass.view);
    const glm::vec3 light = TowardsLight(toCamera, pass.lightDirection);
    int calls = 0;
    // Plain meshes with one program, then those receiving a shadow with the other, so a frame
    // without shadows never builds or switches to it. A shadowed program that cannot be built
    // leaves its meshes to the plain one.
    Program* shadowed = nullptr;
    // One receiving mesh is enough to ask for the program. If it cannot be built, `shadowed` stays
    // null and kindOf sends these meshes to Plain.
    for (const MeshInstance* m : chosen)
        if (!m->shadow.only && receivesShadow(*m)) {
            shadowed = ensureProgram(Kind::Shadowed);
            break;
        }
    auto kindOf = [&](const MeshInstance& m) {
        if (m.shadow.only) return Kind::ShadowOnly;
        return shadowed && receivesShadow(m) ? Kind::Shadowed : Kind::Plain;
    };
    // The order set up in `chosen` holds within each kind; catchers come after the plain
    // translucent meshes.
    for (Kind kind : {Kind::Plain, Kind::Shadowed, Kind::ShadowOnly}) {
        Program* p = nullptr;
        for (const MeshInstance* m : chosen) {
            if (kindOf(*m) != kind) continue;
            if (!p) {
                // Reached at the first mesh of a kind, so a kind with no meshes builds nothing and
                // the pass-wide uniforms are set once per kind. A failed build abandons this kind
                // only.
                if (!(p = kind == Kind::Shadowed ? shadowed : ensureProgram(kind))) break;
                p->program.Use();
                glUniform3fv(p->light, 1, &light[0]);
                glUniform3fv(p->lightColour, 1, &pass.lightColour[0]);
                glUniform1f(p->ambient, pass.ambient);
                SetExtraLights(pass, toCamera, p->extraCount, p->extraLight, p->extraColour);
                if (p->shadowMap >= 0) glUniform1i(p->shadowMap, 1);
            }
            drawOne(*p, pass, *m);
            ++calls;
        }
    }
    // Unbound so that index buffers bound later do not alter the last mesh's vertex array.
    glBindVertexArray(0);
    return calls;
}

// Takes the meshes in list order, with no sorting or split by alpha; wireframe ones leave no
// depth. The target has to keep the two colour bytes exactly as kDepthFragment writes them.
int MeshPass::DrawDepth(const CameraPass& pass) {
    Program* p = nullptr;
    int calls = 0;
    for (const MeshInstance& m : pass.meshes) {
        if (!m.mesh || m.mesh->indices.empty() || m.wireframe) continue;
        if (!p && !(p = ensureProgram(Kind::Depth))) return 0;
        // Once is enough, as neither upload nor drawOne switches programs.
        if (calls == 0) p->program.Use();
        drawOne(*p, pass, m);
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform::gl
