/*
 * Computes world placement by walking the parent chain and turns world values back into local
 * ones. Only the local position, rotation and scale are stored, so moving a parent moves
 * everything below it without any update pass. The links live in two places that must agree:
 * parent_ here, and the ordered list the transform stands in, which is the parent's children_ or,
 * for a root, the scene's roots_. World setters work against the current parent_, so relinking has
 * to come before them.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/frame/EngineInternal.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

glm::vec3 safeDivide(glm::vec3 a, glm::vec3 b) {
    // A zero scale squashes an axis flat; mapping back onto it gives 0 rather than infinity.
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

}  // namespace

// The rightmost factor acts first, so this product turns about z, then x, then y. QuatToEuler
// reads its angles from the same order, and the two must change together.
glm::quat EulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };  // GLM stores columns
    // For the y * x * z product the element in row 1, column 2 is -sin(x). Rounding can push it
    // slightly past 1, where asin would give NaN, hence the clamp.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: y and z turn about the same axis; put it all in y
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    // atan2 gives -180 as well as 180 for a half turn (by the sign of a rounding error): keep 180
    // so the range is half-open and one rotation reads one way.
    for (int axis : {1, 2})
        if (degrees[axis] <= -180.0f) degrees[axis] += 360.0f;
    return degrees;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// The list this transform stands in now. The choice follows parent_, so a caller that relinks must
// fetch the old list before changing parent_.
std::vector<Transform*>& Transform::siblings() {
    if (parent_) return parent_->children_;
    return gameObject_->GetScene()->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf also follows the chain upwards, so a parent below this transform is caught here.
    // Such a link would close a loop, and Root() and the world getters would not come to an end.
    if (parent == this || (parent && parent->IsChildOf(this))) return;
    if (parent == parent_) return;
    // World values and the scene are read while the old links still hold; after parent_ changes
    // they would be worked out from the new parent.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    Scene* scene = gameObject_->GetScene();

    auto& old = siblings();
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        gameObject_->scene_ = scene;  // a new root stays in the scene it was in
        scene->roots_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Under a parent with world scale 4, a world scale of 2 becomes a local scale of 0.5.
        localScale = parent ? safeDivide(worldScale, parent->LossyScale()) : worldScale;
    }
    EngineState::Get().RefreshTree(gameObject_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    auto it = std::find(list.begin(), list.end(), this);
    return int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The range is taken after removal, so the index means the final place: in A, B, C, moving A
    // to 2 leaves B, C and gives B, C, A. SetAsLastSibling passes 3 here, which is clamped to 2.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(int(siblings().size())); }

// Walks one name per step. An empty path, or the part after a trailing '/', looks for a child
// whose name is empty instead of returning the current transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t begin = 0;
    while (at && begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(begin, end - begin);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->gameObject_->Name() == name) {
                next = child;
                break;
            }
        at = next;
        if (end == path.size()) break;
        begin = end + 1;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
    localRotation = parent_ ? glm::inverse(parent_->Rotation()) * world : world;
}

glm::vec3 Transform::LossyScale() const {
    // Take the rotation out of the world matrix; what remains on the diagonal is the scale.
    glm::mat3 m = glm::mat3(LocalToWorldMatrix());
    glm::mat3 s = glm::mat3_cast(glm::inverse(Rotation())) * m;
    return {s[0][0], s[1][1], s[2][2]};
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { localRotation = EulerToQuat(degrees); }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// Scale, then rotation, then translation, repeated for each ancestor. InverseTransformPoint undoes
// the same steps in reverse, starting from the topmost ancestor.
glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return safeDivide(glm::inverse(localRotation) * (inParent - localPosition), localScale);
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return Rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::TransformVector(glm::vec3 local) const {
    // Subtracting the transformed origin cancels the translations and leaves rotation and scale.
    return TransformPoint(local) - TransformPoint(glm::vec3(0.0f));
}

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, -1); }

void Transform::Rotate(glm::vec3 axis, float degrees, bool worldSpace) {
    // Normalizing a zero axis would divide by zero and put NaN into the rotation.
    if (glm::length(axis) == 0.0f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        localRotation = localRotation * q;
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) == 0.0f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turning 90 degrees about +y through (1, 0, 0) takes an object at (2, 0, 0) to (1, 0, -1):
    // its offset (1, 0, 0) becomes (0, 0, -1).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) == 0.0f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = glm::length(worldUp) > 0.0f ? glm::normalize(worldUp) : glm::vec3(0, 1, 0);
    // An up vector almost parallel to the view direction (within about 0.8 degrees) leaves the
    // roll undefined, so another axis stands in. Looking straight up with the default worldUp has
    // dir.z = 0 and uses +z; looking along z uses +x.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    SetRotation(glm::quatLookAtRH(dir, up));
}

}  // namespace platform
