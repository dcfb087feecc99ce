/*
 * Generates the built-in shapes from formulas, centred on the origin. A name selects one or more
 * shape routines, which write vertices and triangles through a single MeshBuilder into a fresh
 * mesh; cylinder and cone share the side and cap routines. Corners where faces meet at a hard edge
 * get a vertex per face, because a vertex holds just one normal. The builder is finished once,
 * after the last shape. The name test and the selection list the same names and have to change
 * together.
 */
#include "platform/graphics/primitive_meshes.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/graphics/mesh_builder.h"

namespace Platform {
namespace {

// Coarse on purpose: wheels and lamps are a few pixels across, and every vertex costs on a phone.
constexpr int roundSegments = 8;
constexpr int sphereRings = 6;

// The viewer outside a face looks along -normal; with `up` upwards its right is cross(normal, up).
void addFace(MeshBuilder& builder, const glm::vec3& normal, const glm::vec3& up, float size = 1.0f) {
    // Normal and up must be unit vectors at right angles, or right would come out too short. For
    // the +x face with y up, right is (0, 0, 1) and the centre is (0.5, 0, 0).
    const glm::vec3 right = glm::cross(normal, up);
    builder.addFace(normal * (0.5f * size), normal, right * (0.5f * size), up * (0.5f * size));
}

void buildCube(MeshBuilder& builder) {
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    addFace(builder, x, y);
    addFace(builder, -x, y);
    addFace(builder, z, y);
    addFace(builder, -z, y);
    // The top and bottom need another up vector: with y the cross product would be zero.
    addFace(builder, y, z);
    addFace(builder, -y, -z);
}

// Starts at +x and turns towards +z: of 8 segments, segment 2 is a quarter turn and lies on +z.
// Segment 8 comes back to the start.
glm::vec3 ringPoint(int segment, float radius, float height) {
    const float angle = glm::two_pi<float>() * static_cast<float>(segment) / roundSegments;
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

// A flat disc at `height` facing up (+1) or down (-1).
void buildCap(MeshBuilder& builder, float height, float facing) {
    const glm::vec3 normal{0.0f, facing, 0.0f};
    const std::uint32_t centre = builder.addVertex({{0.0f, height, 0.0f}, normal, {0.5f, 0.5f}});
    std::uint32_t first = 0;
    // The last rim vertex repeats the first, so nine vertices close eight triangles. Both caps
    // pass their corners in the same order, so the winding that suits each facing is left to
    // addFacingTriangle.
    for (int i = 0; i <= roundSegments; ++i) {
        const glm::vec3 p = ringPoint(i, 0.5f, height);
        const std::uint32_t index = builder.addVertex({p, normal, {p.x + 0.5f, p.z + 0.5f}});
        if (i > 0) {
            builder.addFacingTriangle(centre, first, index);
        }
        first = index;
    }
}

// The side of a cylinder or cone between radius `bottom` at y -0.5 and radius `top` at y 0.5.
void buildSide(MeshBuilder& builder, float bottom, float top) {
    // A cone has slope 0.5: its side runs by (-0.5, 1) in radius and height, at right angles to
    // the normal's (1, 0.5). A cylinder has slope 0 and level normals.
    const float slope = bottom - top; // outward lean of the normal per unit of height
    std::uint32_t previousLow = 0;
    std::uint32_t previousHigh = 0;
    // The seam has two sets of vertices, with u 0 and u 1. With one shared set the last segment
    // would run the texture backwards from 7/8 to 0.
    for (int i = 0; i <= roundSegments; ++i) {
        const glm::vec3 around = ringPoint(i, 1.0f, 0.0f);
        const glm::vec3 normal = glm::normalize(glm::vec3(around.x, slope, around.z));
        const float u = static_cast<float>(i) / roundSegments;
        const std::uint32_t low = builder.addVertex({ringPoint(i, bottom, -0.5f), normal, {u, 0.0f}});
        const std::uint32_t high = builder.addVertex({ringPoint(i, top, 0.5f), normal, {u, 1.0f}});
        if (i > 0) {
            builder.addFacingTriangle(previousLow, low, high);
            // With a top radius of zero both upper points are the tip, and this triangle would
            // have no area. The tip still gets a vertex per segment, each with its own normal.
            if (top > 0.0f) {
                builder.addFacingTriangle(previousLow, high, previousHigh);
            }
        }
        previousLow = low;
        previousHigh = high;
    }
}

void buildSphere(MeshBuilder& builder) {
    std::array<std::uint32_t, roundSegments + 1> previous{};
    // Ring 0 is the top pole and ring 6 the bottom pole; previous holds the vertex indices of the
    // ring above.
    for (int ring = 0; ring <= sphereRings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / sphereRings;
        std::array<std::uint32_t, roundSegments + 1> current{};
        for (int i = 0; i <= roundSegments; ++i) {
            const glm::vec3 around = ringPoint(i, std::sin(polar), std::cos(polar));
            const glm::vec2 uv{static_cast<float>(i) / roundSegments,
                               1.0f - static_cast<float>(ring) / sphereRings};
            // The point lies on the unit sphere, so it serves as the normal as it is and, halved,
            // as the position.
            current[static_cast<std::size_t>(i)] = builder.addVertex({around * 0.5f, around, uv});
            if (ring > 0 && i > 0) {
                const auto k = static_cast<std::size_t>(i);
                // All points of a pole ring coincide, so the triangle with its edge on that ring
                // is left out. Rings 1 and 6 add one triangle per segment and rings 2 to 5 add
                // two: 8 * (2 + 8) = 80.
                if (ring > 1) {
                    builder.addFacingTriangle(previous[k - 1], previous[k], current[k]);
                }
                if (ring < sphereRings) {
                    builder.addFacingTriangle(previous[k - 1], current[k], current[k - 1]);
                }
            }
        }
        previous = current;
    }
}

// Twenty flat faces: the faceted tree crowns and bushes of the low-poly city, a tenth of a sphere's
// triangles. Scaled so that it spans exactly one unit along each axis.
void buildIcosahedron(MeshBuilder& builder) {
    // The golden ratio: corners at (±a, ±b, 0) and its rotations through the axes form a regular
    // icosahedron. With b at 0.5, a is about 0.309, so b alone sets the extent.
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const float a = 0.5f / phi;
    const float b = 0.5f;
    const std::array<glm::vec3, 12> corners{{{-a, b, 0},
                                             {a, b, 0},
                                             {-a, -b, 0},
                                             {a, -b, 0},
                                             {0, -a, b},
                                             {0, a, b},
                                             {0, -a, -b},
                                             {0, a, -b},
                                             {b, 0, -a},
                                             {b, 0, a},
                                             {-b, 0, -a},
                                             {-b, 0, a}}};
    constexpr std::array<std::array<int, 3>, 20> faces{
        {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
         {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
         {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
    for (const auto& face : faces) {
        const glm::vec3& p0 = corners[static_cast<std::size_t>(face[0])];
        const glm::vec3& p1 = corners[static_cast<std::size_t>(face[1])];
        const glm::vec3& p2 = corners[static_cast<std::size_t>(face[2])];
        // In a regular solid around the origin, the sum of a face's corners points straight out
        // through its middle, whatever order they are listed in.
        const glm::vec3 normal = glm::normalize(p0 + p1 + p2);
        const auto uvOf = [](const glm::vec3& p) { return glm::vec2(p.x + 0.5f, p.y + 0.5f); };
        // Corners are not shared between faces, which makes 60 vertices for 20 faces; sharing them
        // would force one normal on five faces and smooth the facets away.
        const std::uint32_t first = builder.addVertex({p0, normal, uvOf(p0)});
        const std::uint32_t second = builder.addVertex({p1, normal, uvOf(p1)});
        const std::uint32_t third = builder.addVertex({p2, normal, uvOf(p2)});
        builder.addFacingTriangle(first, second, third);
    }
}

} // namespace

bool isPrimitiveMeshName(std::string_view name) {
    return name == "cube" || name == "sphere" || name == "icosahedron" || name == "cylinder" ||
           name == "cone" || name == "plane" || name == "quad";
}

// An unlisted name matches no branch and yields an empty mesh, so test it with isPrimitiveMeshName
// first, as the mesh library does.
MeshData makePrimitiveMesh(std::string_view name) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    if (name == "cube") {
        buildCube(builder);
    } else if (name == "sphere") {
        buildSphere(builder);
    } else if (name == "icosahedron") {
        buildIcosahedron(builder);
    } else if (name == "cylinder") {
        buildSide(builder, 0.5f, 0.5f);
        // The caps close the side at its two ends, y 0.5 and -0.5; the cone, ending in a point,
        // needs only the lower one.
        buildCap(builder, 0.5f, 1.0f);
        buildCap(builder, -0.5f, -1.0f);
    } else if (name == "cone") {
        buildSide(builder, 0.5f, 0.0f);
        buildCap(builder, -0.5f, -1.0f);
    } else if (name == "plane") {
        // Plane and quad go straight to the builder because they pass through the origin, while
        // the local addFace moves a face half a unit out along its normal. Right is again
        // cross(normal, up), which is +x for both.
        builder.addFace({0.0f, 0.0f, 0.0f}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    } else if (name == "quad") {
        builder.addFace({0.0f, 0.0f, 0.0f}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    }
    builder.finish();
    return mesh;
}

} // namespace Platform
