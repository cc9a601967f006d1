#pragma once
// How the world renderer shades a mesh kind. Most meshes are plain: their vertex colours, lit
// by the sun and the sky. Ground (terrain and rock) is coloured where it is drawn: bare rock on
// steep faces, the vertex colour's cover (grass, scree, snow) on gentle ones, layered and
// grained by a detail pattern laid along the world's axes, so that a hillside shows its form
// and its nearness up close. A beacon is what the player steers by (the rings): half lit by
// itself, with a bright rim, kept out of the haze longer, and never thinner on screen than
// kBeaconMinPixels, so that it reads against any background at any distance.
#include <cstdint>

namespace engine {

struct MeshSurface {
    enum class Kind : std::uint8_t { Plain, Ground, Beacon };
    // The least half-thickness a beacon's thin parts keep on screen, in pixels.
    static constexpr float kBeaconMinPixels = 1.25f;

    Kind kind = Kind::Plain;
    // A beacon's thin parts are this far (mesh units) from the line they are drawn round (a
    // ring's tube radius): it grows along its normals from there when it would look thinner.
    float thinRadius = 0.f;

    bool operator==(const MeshSurface&) const = default;
};

}  // namespace engine
