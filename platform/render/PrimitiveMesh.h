#pragma once
// PrimitiveMesh: the built-in shapes every MeshRenderer draws, generated once on the CPU.
//
// Sizes (object space, centred on the origin unless said otherwise):
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2, along Y
//   Cylinder  diameter 1, height 2, along Y, capped
//   Plane     10 x 10 in XZ facing +Y, a 20 x 20 grid (enough vertices for a wave)
//   Quad      1 x 1 in XY facing -Z (towards a camera looking along +Z)
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Wedge     a ramp in the unit box: the floor at y = -0.5, rising along +Z from y = -0.5 at z = -0.5
//             to y = +0.5 at z = +0.5 (a slope up in the race direction)
// Triangles wind counter-clockwise seen from outside; normals are unit length and point outwards.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Wedge };
inline constexpr int kPrimitiveTypeCount = 8;

class PrimitiveMesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // triangles

    // `coarse`: the round shapes (sphere, capsule, cylinder, cone) with half the segments around and
    // fewer rings, for a shape drawn a few pixels across; the others are the same either way.
    static PrimitiveMesh Build(PrimitiveType type, bool coarse = false);
    // Whether the coarse shape differs from the fine one (the round shapes).
    static bool HasCoarse(PrimitiveType type) {
        return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder ||
               type == PrimitiveType::Cone;
    }
    static const char* Name(PrimitiveType type);
    // The radius of a sphere about the origin that holds the whole shape.
    static float BoundingRadius(PrimitiveType type);

private:
    void AddFace(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddRevolution(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments);
    void AddDisc(float y, float radius, bool up, int segments);
    // Flat faces are turned to face away from this point inside the (convex) shape.
    glm::vec3 inside_{0};
    static PrimitiveMesh Box();
    static PrimitiveMesh Sphere(int segments, int rings);
    static PrimitiveMesh Capsule(int segments, int rings);
    static PrimitiveMesh Cylinder(int segments);
    static PrimitiveMesh Plane();
    static PrimitiveMesh Quad();
    static PrimitiveMesh Cone(int segments);
    static PrimitiveMesh Wedge();
};
