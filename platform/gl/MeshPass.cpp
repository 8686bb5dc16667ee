#include "platform/gl/MeshPass.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/facilities/Log.hpp"
#include "platform/gl/PassLights.hpp"

namespace platform::gl {
namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModelView;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vPoint;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vPoint = (uModelView * vec4(aPosition, 1.0)).xyz;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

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
void main() {
    if (uLit < 0.5) {
        fragColour = uColour;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uLight), 0.0);
    vec3 halfway = normalize(uLight + normalize(-vPoint));
    float spec = pow(max(dot(n, halfway), 0.0), 24.0) * 0.15;
    vec3 light = uLightColour * (uAmbient + (1.0 - uAmbient) * diffuse);
    for (int i = 0; i < EXTRA_LIGHTS; ++i) {
        if (i >= uExtraCount) break;
        light += uExtraColour[i] * ((1.0 - uAmbient) * max(dot(n, uExtraLight[i]), 0.0));
    }
    vec3 colour = uColour.rgb * light + uLightColour * spec;
    fragColour = vec4(colour, uColour.a);
}
)";

}  // namespace

MeshPass::~MeshPass() {
    for (auto& [key, gpu] : meshes_) release(gpu);
}

bool MeshPass::Init(std::string*) { return true; }

// Built at the first frame with a mesh to draw (the home page shows none), so the driver keeps
// no copy of the program before then. A program that cannot be built draws no meshes.
bool MeshPass::ensureProgram() {
    if (tried_) return ready_;
    tried_ = true;
    static const std::string fragment = ExtraLightsDefine() + kMeshFragment;
    std::string error;
    ready_ = program_.Build(kMeshVertex, fragment.c_str(), &error);
    if (!ready_) {
        platform::LogLine("renderer: meshes are not drawn, their program failed: " + error);
        return false;
    }
    mvp_ = program_.Uniform("uMvp");
    modelView_ = program_.Uniform("uModelView");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    colour_ = program_.Uniform("uColour");
    light_ = program_.Uniform("uLight");
    lightColour_ = program_.Uniform("uLightColour");
    ambient_ = program_.Uniform("uAmbient");
    lit_ = program_.Uniform("uLit");
    extraCount_ = program_.Uniform("uExtraCount");
    extraLight_ = program_.Uniform("uExtraLight");
    extraColour_ = program_.Uniform("uExtraColour");
    return true;
}

void MeshPass::release(Gpu& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    GLuint buffers[] = {gpu.vertices, gpu.indices, gpu.edges};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    gpu = Gpu{};
}

MeshPass::Gpu* MeshPass::upload(const std::shared_ptr<const MeshData>& mesh, bool needEdges) {
    Gpu& gpu = meshes_[mesh.get()];
    if (gpu.owner.lock() != mesh || gpu.version != mesh->version) {
        release(gpu);
        gpu.owner = mesh;
        gpu.version = mesh->version;
        std::vector<float> interleaved;
        interleaved.reserve(mesh->positions.size() * 6);
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            glm::vec3 n = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
            const glm::vec3& p = mesh->positions[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        // Indices that point past the vertices would read outside the buffer: leave them out.
        std::vector<uint32_t> indices;
        indices.reserve(mesh->indices.size());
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
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &gpu.indices);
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
                if (unique.insert(std::minmax(a, b)).second) edges.insert(edges.end(), {a, b});
            }
        glBindVertexArray(0);
        glGenBuffers(1, &gpu.edges);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.edges);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(edges.size() * sizeof(uint32_t)), edges.data(), GL_STATIC_DRAW);
        gpu.edgeCount = GLsizei(edges.size());
    }
    return &gpu;
}

void MeshPass::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshPass::drawOne(const CameraPass& pass, const MeshInstance& instance) {
    Gpu* gpu = upload(instance.mesh, instance.wireframe);
    glm::mat4 modelView = pass.view * instance.model;
    glm::mat4 mvp = pass.projection * modelView;
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(modelView)));
    glUniformMatrix4fv(mvp_, 1, GL_FALSE, &mvp[0][0]);
    glUniformMatrix4fv(modelView_, 1, GL_FALSE, &modelView[0][0]);
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(colour_, 1, &instance.colour[0]);
    glUniform1f(lit_, instance.lit && !instance.wireframe ? 1.0f : 0.0f);
    glBindVertexArray(gpu->vao);
    if (instance.wireframe) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->edges);
        glDrawElements(GL_LINES, gpu->edgeCount, GL_UNSIGNED_INT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
    } else {
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

int MeshPass::Draw(const CameraPass& pass, bool translucent) {
    std::vector<const MeshInstance*> chosen;
    for (const MeshInstance& m : pass.meshes)
        if (m.mesh && !m.mesh->indices.empty() && m.colour.a > 0.0f && (m.colour.a < 1.0f) == translucent)
            chosen.push_back(&m);
    if (chosen.empty() || !ensureProgram()) return 0;
    if (translucent) {
        auto depth = [&](const MeshInstance* m) { return (pass.view * m->model[3]).z; };
        std::sort(chosen.begin(), chosen.end(), [&](auto* a, auto* b) { return depth(a) < depth(b); });
    }
    program_.Use();
    const glm::mat3 toCamera(pass.view);
    glm::vec3 light = TowardsLight(toCamera, pass.lightDirection);
    glUniform3fv(light_, 1, &light[0]);
    glUniform3fv(lightColour_, 1, &pass.lightColour[0]);
    glUniform1f(ambient_, pass.ambient);
    SetExtraLights(pass, toCamera, extraCount_, extraLight_, extraColour_);
    for (const MeshInstance* m : chosen) drawOne(pass, *m);
    glBindVertexArray(0);
    return int(chosen.size());
}

}  // namespace platform::gl
