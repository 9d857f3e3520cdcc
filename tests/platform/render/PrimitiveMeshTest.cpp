/*
 * Builds the primitive meshes and checks their geometry as plain vertex and index data, without
 * opening a window. A table pairs each shape with its expected box and feeds one parameterised
 * test, which builds the shape fine and coarse, walks its vertices for normals and bounds, then
 * its triangles for winding. A second test pins down which way the flat and sloped shapes face,
 * because a mesh with both winding and normals flipped would still agree with itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/glm.hpp>

#include "platform/render/PrimitiveMesh.h"

namespace {

struct ShapeCase {
    PrimitiveType type;
    glm::vec3 min, max;  // the documented bounds
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as its shape's
// name instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << PrimitiveMesh::Name(c.type); }

class PrimitiveMeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Faces the camera sees are those whose winding points outwards; a face wound the wrong way is culled
// and leaves a hole. Every triangle's winding must agree with its normals, and the normals must be unit;
// the coarse shapes hold the same box.
TEST_P(PrimitiveMeshShapes, WindingAgreesWithOutwardUnitNormalsAndBoundsAreAsDocumented) {
    const ShapeCase c = GetParam();
    for (bool coarse : {false, true}) {
    SCOPED_TRACE(coarse ? "coarse" : "fine");
    PrimitiveMesh m = PrimitiveMesh::Build(c.type, coarse);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Both corners start far outside on the wrong side, so the first vertex replaces them.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << PrimitiveMesh::Name(c.type) << " axis " << a;
        EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << PrimitiveMesh::Name(c.type) << " axis " << a;
    }
    int degenerate = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& d = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which the corners run counter-clockwise:
        // (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the triangle's area.
        glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        // A triangle without area has no direction to compare, so it is counted here and fails the
        // test once, after the loop.
        if (glm::length(face) < 1e-7f) {
            ++degenerate;
            continue;
        }
        // Only the sign of the dot product matters, so the sum needs no normalising.
        glm::vec3 normals = a.normal + b.normal + d.normal;
        EXPECT_GT(glm::dot(face, normals), 0) << PrimitiveMesh::Name(c.type) << " triangle " << i / 3;
        // Closed convex shapes: the outward side is away from the centre.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad && c.type != PrimitiveType::Wedge) {
            // The centre is the origin, so a triangle's centroid serves as its outward direction.
            // The plane and the quad contain the origin, as does the wedge's slope (y = z), which
            // would make this product zero.
            EXPECT_GT(glm::dot(face, (a.position + b.position + d.position) / 3.0f), 0)
                << PrimitiveMesh::Name(c.type) << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(degenerate, 0) << PrimitiveMesh::Name(c.type);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshShapes,
                         ::testing::Values(ShapeCase{PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
                                           ShapeCase{PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
                                           ShapeCase{PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           ShapeCase{PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           ShapeCase{PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
                                           ShapeCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                                           ShapeCase{PrimitiveType::Cone, glm::vec3(-0.5f), glm::vec3(0.5f)},
                                           ShapeCase{PrimitiveType::Wedge, glm::vec3(-0.5f), glm::vec3(0.5f)}),
                         [](const auto& info) { return std::string(PrimitiveMesh::Name(info.param.type)); });

TEST(PrimitiveMesh, FacingOfTheOpenShapes) {
    // The plane faces up, the quad faces a camera looking along +Z, and the ramp climbs towards +Z.
    for (const auto& v : PrimitiveMesh::Build(PrimitiveType::Plane).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const auto& v : PrimitiveMesh::Build(PrimitiveType::Quad).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
    // Without this flag the test would pass on a wedge that has no upward-facing vertices at all.
    bool slope = false;
    for (const auto& v : PrimitiveMesh::Build(PrimitiveType::Wedge).vertices)
        if (v.normal.y > 0.1f) {
            slope = true;
            EXPECT_LT(v.normal.z, 0) << "the slope faces back down the track";
            EXPECT_NEAR(v.position.y, v.position.z, 1e-5f) << "the slope runs from the low back to the high front";
        }
    EXPECT_TRUE(slope);
}

}  // namespace
