#pragma once
// Helpers the collider shapes share: moving a world ray into an object's local space.
#include <glm/glm.hpp>

#include "platform/physics/Ray.hpp"

namespace platform::collider_math {

// The ray in the local space of `localToWorld`, direction NOT normalised, so a local parameter t
// is the same point (and the same world distance) as t along the unit world ray. False when the
// matrix cannot be inverted (a zero scale): such a shape has no extent to hit.
bool ToLocal(const Ray& worldRay, const glm::mat4& localToWorld, Ray& local, glm::mat4& worldToLocal);
// A local normal carried to world space (inverse transpose), unit length.
glm::vec3 NormalToWorld(const glm::mat4& worldToLocal, glm::vec3 localNormal);
// Length of the matrix's local axis `axis` in world units (the scale along it).
float AxisScale(const glm::mat4& localToWorld, int axis);

}  // namespace platform::collider_math
