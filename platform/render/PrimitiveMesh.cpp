/*
 * Generates the vertices and triangles of the built-in shapes. Build chooses the level of detail
 * and calls one builder per shape; the plane fills its grid directly, while the others append
 * parts through the Add helpers. Each helper counts its indices from the vertices already there,
 * so parts can follow one another. Flat faces and triangles turn themselves away from inside_,
 * which must be set before they are added; revolutions and discs depend on the order of their
 * input instead. Indices have 16 bits, so a mesh can address at most 65536 vertices.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <stdexcept>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around the Y axis
// Ring counts must be even, here and in the coarse set: Capsule splits the rings at the equator,
// and an odd count has no ring there.
constexpr int kRings = 10;     // pole to pole on a sphere
// A fine sphere has 11 * 17 = 187 vertices and 288 triangles, a coarse one 7 * 9 = 63 and 80.
constexpr int kCoarseSegments = 8, kCoarseRings = 6;
}  // namespace

const char* PrimitiveMesh::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Wedge:
            return "Wedge";
    }
    return "?";
}

// These radii are written out by hand, not measured from the vertices, so a change to a builder's
// sizes must be repeated here.
float PrimitiveMesh::BoundingRadius(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
        case PrimitiveType::Wedge:
            return 0.8660254f;  // half the unit cube's diagonal
        case PrimitiveType::Sphere:
            return 0.5f;
        case PrimitiveType::Capsule:
            // The hemisphere centres lie 0.5 from the origin and their radius adds another 0.5.
            return 1.0f;
        case PrimitiveType::Cylinder:
            return 1.1180340f;  // sqrt(0.5^2 + 1^2)
        case PrimitiveType::Plane:
            return 7.0710678f;  // sqrt(5^2 + 5^2)
        case PrimitiveType::Quad:
        case PrimitiveType::Cone:
            // A quad's corner and the rim of a cone's base are both sqrt(0.5^2 + 0.5^2) from the
            // origin.
            return 0.7071068f;
    }
    return 1.0f;
}

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type, bool coarse) {
    const int segments = coarse ? kCoarseSegments : kSegments, rings = coarse ? kCoarseRings : kRings;
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere(segments, rings);
        case PrimitiveType::Capsule:
            return Capsule(segments, rings);
        case PrimitiveType::Cylinder:
            return Cylinder(segments);
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Cone:
            return Cone(segments);
        case PrimitiveType::Wedge:
            return Wedge();
    }
    // Unlike Name and BoundingRadius, which fall back to a default, an unknown type has no shape
    // to return.
    throw std::invalid_argument("unknown primitive type");
}

// Appends a flat four-cornered face as two triangles that share the diagonal a-c. The corners must
// follow the outline, in either direction, and a, b and c must not lie on one line, or the normal
// has no length to divide by. Every face gets vertices of its own, so edges between faces stay
// sharp.
void PrimitiveMesh::AddFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    glm::vec3 centre = (a + b + c + d) * 0.25f;
    auto base = static_cast<uint16_t>(vertices.size());
    // A normal that points towards inside_ means the corners run clockwise seen from outside.
    // Winding and normal are then reversed together. For the box side at x = -0.5 the corners give
    // the normal +X, the product is -0.5 and the face is turned; at x = +0.5 it is kept.
    if (glm::dot(n, centre - inside_) < 0) {
        n = -n;
        vertices.insert(vertices.end(), {{a, n}, {d, n}, {c, n}, {b, n}});
    } else {
        vertices.insert(vertices.end(), {{a, n}, {b, n}, {c, n}, {d, n}});
    }
    indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                   static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
}

// Follows the same rule as AddFace for three corners; swapping b and c reverses the winding.
void PrimitiveMesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    glm::vec3 centre = (a + b + c) / 3.0f;
    auto base = static_cast<uint16_t>(vertices.size());
    if (glm::dot(n, centre - inside_) < 0) {
        n = -n;
        vertices.insert(vertices.end(), {{a, n}, {c, n}, {b, n}});
    } else {
        vertices.insert(vertices.end(), {{a, n}, {b, n}, {c, n}});
    }
    indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2)});
}

// A surface of revolution about Y. `profile` holds (radius, y) from the bottom up and `normals` the
// matching (radial, y) normal components. Rings of radius 0 (poles, apexes) get no degenerate triangles.
void PrimitiveMesh::AddRevolution(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
                                  int segments) {
    auto base = static_cast<int>(vertices.size());
    const int columns = segments + 1;  // the seam is duplicated
    for (size_t i = 0; i < profile.size(); ++i) {
        for (int j = 0; j < columns; ++j) {
            float theta = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            float s = std::sin(theta), c = std::cos(theta);
            // Angle 0 lies on +Z and grows towards +X. Together with a profile listed from the
            // bottom up, this makes the triangles counter-clockwise from outside; a profile listed
            // from the top down would turn them inside out.
            glm::vec3 p(profile[i].x * s, profile[i].y, profile[i].x * c);
            glm::vec3 n = glm::normalize(glm::vec3(normals[i].x * s, normals[i].y, normals[i].x * c));
            vertices.push_back({p, n});
        }
    }
    auto at = [&](size_t ring, int j) { return static_cast<uint16_t>(base + static_cast<int>(ring) * columns + j); };
    // Written as i + 1 < size because size() - 1 would wrap round for an empty profile.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // When a ring shrinks to a point, the triangle with an edge along that ring has no area.
        // The other triangle of each cell still closes the surface.
        bool lowerPoint = profile[i].x <= 1e-6f, upperPoint = profile[i + 1].x <= 1e-6f;
        for (int j = 0; j < segments; ++j) {
            // Seen from outside: (i, j) bottom-left, (i, j+1) bottom-right, (i+1, j+1) top-right, (i+1, j) top-left.
            if (!lowerPoint) indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            if (!upperPoint) indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
}

// Appends a flat cap as a fan around a centre vertex. The rim vertices are not shared with the
// side, whose normals point outwards instead of along Y; sharing them would blur the edge. The
// segment count must equal the side's for the two rims to meet.
void PrimitiveMesh::AddDisc(float y, float radius, bool up, int segments) {
    auto centre = static_cast<uint16_t>(vertices.size());
    glm::vec3 n(0, up ? 1 : -1, 0);
    vertices.push_back({glm::vec3(0, y, 0), n});
    for (int j = 0; j <= segments; ++j) {
        float theta = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        vertices.push_back({glm::vec3(radius * std::sin(theta), y, radius * std::cos(theta)), n});
    }
    for (int j = 0; j < segments; ++j) {
        // On a fine cylinder the side takes vertices 0 to 33, so the top centre is 34 and its rim
        // 35 to 51; the last triangle uses 50 and 51.
        auto a = static_cast<uint16_t>(centre + 1 + j), b = static_cast<uint16_t>(centre + 2 + j);
        if (up)
            indices.insert(indices.end(), {centre, a, b});
        else
            indices.insert(indices.end(), {centre, b, a});
    }
}

PrimitiveMesh PrimitiveMesh::Box() {
    PrimitiveMesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-h, h}) {
            glm::vec3 corners[4];
            // u and v are the two axes that span the face. Both sides use the same corner order,
            // since AddFace settles which way each one faces.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const float us[4] = {-h, h, h, -h}, vs[4] = {-h, -h, h, h};
            for (int k = 0; k < 4; ++k) {
                corners[k][axis] = side;
                corners[k][u] = us[k];
                corners[k][v] = vs[k];
            }
            m.AddFace(corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return m;
}

PrimitiveMesh PrimitiveMesh::Sphere(int segments, int rings) {
    PrimitiveMesh m;
    std::vector<glm::vec2> profile, normals;
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * (1.0f - static_cast<float>(i) / rings);  // bottom pole to top pole
        glm::vec2 n(std::sin(phi), std::cos(phi));
        // The sine of a float pi is not exactly 0, so the poles are set by hand to bring their
        // whole ring to one point.
        if (i == 0 || i == rings) n.x = 0;
        normals.push_back(n);
        profile.push_back(glm::vec2(i == 0 || i == rings ? 0.0f : 0.5f * n.x, 0.5f * n.y));
    }
    m.AddRevolution(profile, normals, segments);
    return m;
}

// Builds a sphere cut at the equator with its halves moved apart. The equator ring appears twice,
// and the band between the two copies is the straight side.
PrimitiveMesh PrimitiveMesh::Capsule(int segments, int rings) {
    PrimitiveMesh m;
    std::vector<glm::vec2> profile, normals;
    const int half = rings / 2;
    for (int i = 0; i <= rings + 1; ++i) {
        // Rings 0..half: the bottom hemisphere (centre y = -0.5); half+1..rings+1: the top one (y = +0.5).
        bool top = i > half;
        // With 10 rings, i = 5 and i = 6 both give k = 5: the equator at y = -0.5 and again at y =
        // +0.5.
        int k = top ? i - 1 : i;
        float phi = kPi * (1.0f - static_cast<float>(k) / rings);
        glm::vec2 n(std::sin(phi), std::cos(phi));
        bool pole = i == 0 || i == rings + 1;
        if (pole) n.x = 0;
        normals.push_back(n);
        profile.push_back(glm::vec2(pole ? 0.0f : 0.5f * n.x, 0.5f * n.y + (top ? 0.5f : -0.5f)));
    }
    m.AddRevolution(profile, normals, segments);
    return m;
}

PrimitiveMesh PrimitiveMesh::Cylinder(int segments) {
    PrimitiveMesh m;
    m.AddRevolution({{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}}, segments);
    m.AddDisc(1.0f, 0.5f, true, segments);
    m.AddDisc(-1.0f, 0.5f, false, segments);
    return m;
}

PrimitiveMesh PrimitiveMesh::Cone(int segments) {
    PrimitiveMesh m;
    glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));  // perpendicular to the side (-0.5, 1)
    // The apex is a ring of vertices at one point, each with the normal of its own column, because
    // a single shared vertex could not match the slope all the way round.
    m.AddRevolution({{0.5f, -0.5f}, {0.0f, 0.5f}}, {n, n}, segments);
    m.AddDisc(-0.5f, 0.5f, false, segments);
    return m;
}

PrimitiveMesh PrimitiveMesh::Plane() {
    PrimitiveMesh m;
    const int cells = 20;
    const float size = 10;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            m.vertices.push_back({glm::vec3(size * (static_cast<float>(i) / cells - 0.5f), 0,
                                            size * (static_cast<float>(j) / cells - 0.5f)),
                                  glm::vec3(0, 1, 0)});
    // i runs along X and j along Z; stepping along j first makes the triangles counter-clockwise
    // seen from above. The grid has 21 * 21 = 441 vertices.
    auto at = [&](int i, int j) { return static_cast<uint16_t>(i * (cells + 1) + j); };
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            m.indices.insert(m.indices.end(),
                             {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    return m;
}

PrimitiveMesh PrimitiveMesh::Quad() {
    PrimitiveMesh m;
    // The default inside_, the origin, lies in the quad's own plane and could not tell front from
    // back.
    m.inside_ = glm::vec3(0, 0, 1);  // faces away from +Z
    m.AddFace({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    return m;
}

PrimitiveMesh PrimitiveMesh::Wedge() {
    PrimitiveMesh m;
    const float h = 0.5f;
    // The slope passes through the origin, so the default inside_ would give it a product of 0.
    // This point is strictly inside.
    m.inside_ = glm::vec3(0, -1.0f / 6, 1.0f / 6);                  // the centroid of the ramp's cross-section
    m.AddFace({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // floor
    m.AddFace({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // high end
    m.AddFace({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h});    // slope
    for (float x : {-h, h}) m.AddTriangle({x, -h, -h}, {x, -h, h}, {x, h, h});
    return m;
}
