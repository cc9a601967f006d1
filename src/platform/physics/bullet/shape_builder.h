#pragma once
// Bullet shapes from colliders' fields. A shape is built at the scale it is placed with (the
// object's, or the part's on its body): Bullet's mesh and height-field shapes build their trees
// once, at the final size, and no shape carries a scale of its own.
#include <string>

#include "platform/core/math.h"

namespace engine {

class Collider;
struct ColliderRecord;

// Builds the record's shape (and the data it reads) at `scale`, and sets the record's offset,
// concave and trigger fields. False, with the shape gone, when there is nothing usable; a bad
// mesh or grid says why in the log.
bool buildShape(ColliderRecord& r, Vec3 scale);

// "MeshCollider on \"Rock\"": how log lines name a collider.
std::string describe(const Collider& c, const char* type);

}  // namespace engine
