/*
 * Turns simple solids into vertices and indices appended to one mesh. The shape methods work out
 * corner or ring positions, then hand them to vertex(), which stamps the current paint on them,
 * and to triangle(), which settles the winding. Flat faces get vertices of their own so that their
 * edges stay hard, while curved surfaces share vertices between neighbours and shade smoothly.
 * Curved solids and grids count their indices from the vertex total at the start of the call, so
 * solids can follow one another in one mesh. Call paint() before the solids it is for, and
 * mirrorX() after the parts it copies.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853071795864f;
constexpr float kPi = 3.14159265358979f;
// Triangles smaller than this (twice the area, in square mesh units) are dropped: the apex of
// a cone or a pole of a sphere makes them, and they would only carry a NaN normal.
constexpr float kMinDoubleArea = 1e-7f;

// The cross product of the two diagonals gives a normal even if one edge has shrunk to a point,
// and its length is twice the area of a flat quad. The sign is then chosen to point away from
// `awayFrom`, so the corners may run round either way.
Vec3 outwardFace(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 awayFrom) {
    Vec3 n = glm::cross(c - a, d - b);
    Vec3 centre = (a + b + c + d) * 0.25f;
    if (glm::dot(n, centre - awayFrom) < 0.f) n = -n;
    return n;
}
}  // namespace

MeshBuilder& MeshBuilder::paint(PaintSlot slot, Vec3 shade) {
    paint_ = {slot, shade};
    return *this;
}

// The normal may have any length. A zero one becomes straight up, because dividing by its length
// would put NaN into the mesh.
std::uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal) {
    MeshVertex v;
    v.position = position;
    float len = glm::length(normal);
    v.normal = len > 0.f ? normal / len : Vec3(0, 1, 0);
    v.shade = paint_.shade;
    v.slot = static_cast<float>(paint_.slot);
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// With a = (0,0,0), b = (1,0,0) and c = (0,0,1), n is (0,1,0): an upward `outward` keeps the order
// a, b, c and a downward one swaps b and c. Just the sign of the dot product counts, so `outward`
// may be rough and of any length.
void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    Vec3 pa = mesh_.vertices[a].position, pb = mesh_.vertices[b].position, pc = mesh_.vertices[c].position;
    Vec3 n = glm::cross(pc - pa, pb - pa);
    // dot(n, n) is a squared length, so the limit is squared too. The corners stay in the vertex
    // list; dropping the triangle just leaves them without its indices.
    if (glm::dot(n, n) < kMinDoubleArea * kMinDoubleArea) return;
    if (glm::dot(n, outward) < 0.f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 awayFrom) {
    Vec3 n = outwardFace(a, b, c, d, awayFrom);
    // Tested before any vertex is added, so a collapsed face leaves nothing behind.
    if (glm::dot(n, n) < kMinDoubleArea * kMinDoubleArea) return;
    std::uint32_t ia = vertex(a, n), ib = vertex(b, n), ic = vertex(c, n), id = vertex(d, n);
    triangle(ia, ib, ic, n);
    triangle(ia, ic, id, n);
}

MeshBuilder& MeshBuilder::block(const std::array<Vec3, 8>& k) {
    Vec3 centre(0);
    // The mean of the eight corners serves as the inside point from which the faces turn away,
    // which holds for convex blocks.
    for (Vec3 p : k) centre += p * 0.125f;
    flatQuad(k[0], k[1], k[2], k[3], centre);
    flatQuad(k[4], k[5], k[6], k[7], centre);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        // Side i joins an edge of the first face to the matching edge of the opposite one; i = 3
        // wraps to j = 0 and takes corners 3, 0, 4, 7.
        flatQuad(k[i], k[j], k[j + 4], k[i + 4], centre);
    }
    return *this;
}

MeshBuilder& MeshBuilder::box(Vec3 center, Vec3 size, Quat rotation) {
    Vec3 h = size * 0.5f;
    // Corners are offsets from the centre in the order block() needs: round the bottom face, then
    // the top face with 4 + i above i.
    std::array<Vec3, 8> k = {Vec3(-h.x, -h.y, -h.z), Vec3(h.x, -h.y, -h.z), Vec3(h.x, -h.y, h.z), Vec3(-h.x, -h.y, h.z),
                             Vec3(-h.x, h.y, -h.z),  Vec3(h.x, h.y, -h.z),  Vec3(h.x, h.y, h.z),  Vec3(-h.x, h.y, h.z)};
    for (Vec3& p : k) p = center + rotation * p;
    return block(k);
}

MeshBuilder& MeshBuilder::slab(Vec3 rootLeading, float rootChord, Vec3 tipLeading, float tipChord, float thickness,
                               Vec3 up) {
    // Normalized so that `up` gives a direction alone and `thickness` the full size, half to
    // either side of the outline. `up` must not be zero.
    Vec3 half = glm::normalize(up) * (thickness * 0.5f);
    const Vec3 back(0, 0, -1);
    // Goes round the outline: root leading, tip leading, tip trailing, root trailing. A root at z
    // = 1 with a chord of 2 trails at z = -1.
    std::array<Vec3, 4> outline = {rootLeading, tipLeading, tipLeading + back * tipChord, rootLeading + back * rootChord};
    std::array<Vec3, 8> k;
    for (int i = 0; i < 4; ++i) {
        k[i] = outline[i] - half;
        k[i + 4] = outline[i] + half;
    }
    return block(k);
}

MeshBuilder& MeshBuilder::lathe(Vec3 start, Vec3 end, const std::vector<Station>& stations, int sides, Vec2 squash) {
    if (stations.size() < 2 || sides < 3) return *this;
    Vec3 axis = end - start;
    float length = glm::length(axis);
    if (length <= 0.f) return *this;
    Vec3 dir = axis / length;
    // The reference must not be parallel to the axis, or the cross product vanishes and
    // normalizing it gives NaN; a nearly vertical axis therefore takes x instead. For an axis
    // along +z, u comes out as +x and v as +y, so squash.x scales the width and squash.y the
    // height.
    Vec3 ref = std::abs(dir.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 u = glm::normalize(glm::cross(ref, dir));
    Vec3 v = glm::cross(dir, u);

    auto ringPoint = [&](std::size_t s, int k) {
        float a = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
        float r = stations[s].radius;
        return start + dir * (length * stations[s].t) + (u * (std::cos(a) * squash.x) + v * (std::sin(a) * squash.y)) * r;
    };
    // Slope of the radius along the axis at a station (central where it can be).
    auto slope = [&](std::size_t s) {
        // The end stations have one neighbour and use a one-sided difference. With length 2, t =
        // 0, 0.5, 1 and radii 0, 1, 1, the slopes are 1, 0.5 and 0.
        std::size_t lo = s == 0 ? 0 : s - 1, hi = std::min(s + 1, stations.size() - 1);
        float ds = (stations[hi].t - stations[lo].t) * length;
        // Stations at the same t can make ds zero; the slope then counts as flat instead of
        // dividing by it.
        return ds > 0.f ? (stations[hi].radius - stations[lo].radius) / ds : 0.f;
    };

    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (std::size_t s = 0; s < stations.size(); ++s) {
        float drds = slope(s);
        for (int k = 0; k < sides; ++k) {
            float a = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
            // The normal of an ellipse (sx cos a, sy sin a) points along (sy cos a, sx sin a).
            Vec3 radial = glm::normalize(u * (std::cos(a) * squash.y) + v * (std::sin(a) * squash.x));
            // Where the radius grows along the axis the normal leans back towards the start: a
            // slope of 1 on a round section gives radial - dir, 45 degrees. vertex() brings it to
            // unit length.
            vertex(ringPoint(s, k), radial - dir * drds);
        }
    }
    // The modulo joins the last side to the first vertex of the same ring, so no seam vertices are
    // needed.
    auto at = [&](std::size_t s, int k) { return first + static_cast<std::uint32_t>(s * sides + (k % sides)); };
    for (std::size_t s = 0; s + 1 < stations.size(); ++s) {
        for (int k = 0; k < sides; ++k) {
            std::uint32_t a = at(s, k), b = at(s, k + 1), c = at(s + 1, k + 1), d = at(s + 1, k);
            // The four normals summed show which way is out. Where a station has radius zero its
            // ring is a single point, and triangle() drops the half of the quad that collapses
            // there.
            Vec3 out = mesh_.vertices[a].normal + mesh_.vertices[b].normal + mesh_.vertices[c].normal +
                       mesh_.vertices[d].normal;
            triangle(a, b, c, out);
            triangle(a, c, d, out);
        }
    }
    // A cap repeats the ring with the axis direction as normal, since sharing the side's vertices
    // would smooth the rim. A pointed end needs none.
    auto cap = [&](std::size_t s, Vec3 outward) {
        if (stations[s].radius <= 0.f) return;
        std::uint32_t centre = vertex(start + dir * (length * stations[s].t), outward);
        std::uint32_t ring = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int k = 0; k < sides; ++k) vertex(ringPoint(s, k), outward);
        for (int k = 0; k < sides; ++k)
            triangle(centre, ring + static_cast<std::uint32_t>(k), ring + static_cast<std::uint32_t>((k + 1) % sides), outward);
    };
    cap(0, -dir);
    cap(stations.size() - 1, dir);
    return *this;
}

MeshBuilder& MeshBuilder::ellipsoid(Vec3 center, Vec3 radii, int slices, int stacks) {
    if (slices < 3 || stacks < 2) return *this;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int i = 0; i <= stacks; ++i) {
        float polar = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        for (int k = 0; k < slices; ++k) {
            float a = kTwoPi * static_cast<float>(k) / static_cast<float>(slices);
            // Rings run from the +y pole (polar 0) down to the -y pole, with `slices` vertices
            // even at the poles, which keeps the indexing regular.
            Vec3 unit(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            // The normal of an ellipsoid at p is p / radii², up to length.
            vertex(center + unit * radii, unit / radii);
        }
    }
    auto at = [&](int i, int k) { return first + static_cast<std::uint32_t>(i * slices + (k % slices)); };
    for (int i = 0; i < stacks; ++i) {
        for (int k = 0; k < slices; ++k) {
            std::uint32_t a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            // The sum of two opposite corners, both taken relative to the centre, points outward
            // on a convex surface.
            Vec3 out = mesh_.vertices[a].position + mesh_.vertices[c].position - center * 2.f;
            triangle(a, b, c, out);
            triangle(a, c, d, out);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    if (majorSegments < 3 || minorSegments < 3) return *this;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int i = 0; i < majorSegments; ++i) {
        float t = kTwoPi * static_cast<float>(i) / static_cast<float>(majorSegments);
        Vec3 round(std::cos(t), std::sin(t), 0.f);
        for (int j = 0; j < minorSegments; ++j) {
            float p = kTwoPi * static_cast<float>(j) / static_cast<float>(minorSegments);
            // `round` and z are perpendicular unit vectors, so n is a unit vector already. With
            // radii 2 and 0.5, p = 0 lies 2.5 from the z axis and p = pi lies 1.5 from it.
            Vec3 n = round * std::cos(p) + Vec3(0, 0, std::sin(p));
            vertex(round * majorRadius + n * minorRadius, n);
        }
    }
    // Both indices wrap, closing the ring and the tube without duplicate vertices.
    auto at = [&](int i, int j) {
        return first + static_cast<std::uint32_t>((i % majorSegments) * minorSegments + (j % minorSegments));
    };
    for (int i = 0; i < majorSegments; ++i) {
        for (int j = 0; j < minorSegments; ++j) {
            std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            Vec3 out = mesh_.vertices[a].normal + mesh_.vertices[c].normal;
            triangle(a, b, c, out);
            triangle(a, c, d, out);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::grid(Vec2 size, int cells, const std::function<Vec3(int, int)>& shadeAt) {
    if (cells < 1) return *this;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh_.vertices.size());
    // vertex() takes its shade from paint_, so the grid changes that for each vertex and puts it
    // back afterwards; otherwise later solids would inherit the last vertex's shade.
    const Vec3 keep = paint_.shade;
    for (int iz = 0; iz <= cells; ++iz) {
        for (int ix = 0; ix <= cells; ++ix) {
            if (shadeAt) paint_.shade = keep * shadeAt(ix, iz);
            // Runs from minus half the size to plus half: for size 10 and 4 cells, ix = 0, 2, 4
            // give -5, 0, 5. size.y is the extent along z.
            float x = (static_cast<float>(ix) / static_cast<float>(cells) - 0.5f) * size.x;
            float z = (static_cast<float>(iz) / static_cast<float>(cells) - 0.5f) * size.y;
            vertex(Vec3(x, 0, z), Vec3(0, 1, 0));
        }
    }
    paint_.shade = keep;
    auto at = [&](int ix, int iz) { return first + static_cast<std::uint32_t>(iz * (cells + 1) + ix); };
    for (int iz = 0; iz < cells; ++iz) {
        for (int ix = 0; ix < cells; ++ix) {
            triangle(at(ix, iz), at(ix + 1, iz), at(ix + 1, iz + 1), Vec3(0, 1, 0));
            triangle(at(ix, iz), at(ix + 1, iz + 1), at(ix, iz + 1), Vec3(0, 1, 0));
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::mirrorX(std::size_t firstVertex) {
    const std::size_t count = mesh_.vertices.size();
    // Copies are appended in the same order, so the copy of vertex i is i + offset. With
    // firstVertex 10 and 30 vertices the offset is 20, and vertex 10 is copied to 30. firstVertex
    // must not exceed the vertex count.
    const std::uint32_t offset = static_cast<std::uint32_t>(count - firstVertex);
    for (std::size_t i = firstVertex; i < count; ++i) {
        MeshVertex v = mesh_.vertices[i];
        v.position.x = -v.position.x;
        v.normal.x = -v.normal.x;
        mesh_.vertices.push_back(v);
    }
    // Counted before the loop, which appends to the same list and would otherwise go on to its own
    // copies.
    const std::size_t triangles = mesh_.indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
        std::uint32_t a = mesh_.indices[t * 3], b = mesh_.indices[t * 3 + 1], c = mesh_.indices[t * 3 + 2];
        // A triangle with a corner before firstVertex is left out, as that corner has no copy.
        if (a < firstVertex || b < firstVertex || c < firstVertex) continue;
        // A mirror turns the winding round, so two corners swap to keep the front outside.
        mesh_.indices.insert(mesh_.indices.end(), {a + offset, c + offset, b + offset});
    }
    return *this;
}

}  // namespace engine
