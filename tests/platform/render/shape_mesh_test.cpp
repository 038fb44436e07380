/*
 * Checks that generated meshes face outward and keep the size asked for. MeshBuilder is fed
 * triangles in both windings, while Lathe and RoundedBar are judged by their finished triangles. A
 * triangle faces outward when the normal of its winding points away from a centre inside the
 * shape, so each check needs a centre that suits its shape.
 */
#include "platform/render/shape_mesh.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

// The winding's normal of each triangle points away from CENTRE.
int TrianglesFacingIn(const Mesh& m, const Vec3& centre) {
  int in = 0;
  for (size_t t = 0; t + 2 < m.indices().size(); t += 3) {
    const Vec3 a = m.vertices()[m.indices()[t]].position, b = m.vertices()[m.indices()[t + 1]].position,
               c = m.vertices()[m.indices()[t + 2]].position;
    // Only the sign matters, so nothing is normalised; a triangle without area gives 0 and is not
    // counted.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f - centre) < 0.f) ++in;
  }
  return in;
}

TEST(ShapeMesh, TrianglesAreTurnedToFaceOutwardAndDegenerateOnesDropped) {
  MeshBuilder b;
  const uint32_t a = b.Vertex({0.f, 0.f, 0.f}), c = b.Vertex({1.f, 0.f, 0.f}), d = b.Vertex({0.f, 0.f, 1.f});
  b.Triangle(a, c, d, {0.f, 1.f, 0.f});
  b.Triangle(a, d, c, {0.f, 1.f, 0.f});  // given the other way round: turned too
  b.Triangle(a, c, c, {0.f, 1.f, 0.f});  // no area: dropped
  ASSERT_EQ(b.triangleCount(), 2u);
  b.SmoothNormals();
  auto m = b.Build();
  // The centre lies below the flat triangles, so facing away from it means facing up.
  EXPECT_EQ(TrianglesFacingIn(*m, {0.3f, -1.f, 0.3f}), 0);
  EXPECT_GT(m->vertices()[0].normal.y, 0.99f);
  EXPECT_EQ(MeshBuilder{}.Build(), nullptr);
}

TEST(ShapeMesh, ClosedShapesFaceAwayFromTheirMiddle) {
  // A ring (a tyre's section swept round the X axis) and bars with and without rounding.
  auto ring = Lathe({{0.6f, -0.1f}, {1.f, -0.1f}, {1.f, 0.1f}, {0.6f, 0.1f}}, 12, {0.8f, 0.f}, true);
  ASSERT_NE(ring, nullptr);
  int inward = 0;
  for (size_t t = 0; t + 2 < ring->indices().size(); t += 3) {
    const Vec3 a = ring->vertices()[ring->indices()[t]].position, b = ring->vertices()[ring->indices()[t + 1]].position,
               c = ring->vertices()[ring->indices()[t + 2]].position;
    const Vec3 mid = (a + b + c) / 3.f;
    const Vec3 radial = glm::normalize(Vec3{0.f, mid.y, mid.z});
    // A ring has no single middle: its inner wall rightly faces the axis. Each triangle is
    // measured from the middle of the section beside it, at radius (0.6 + 1) / 2 = 0.8.
    const Vec3 sectionCentre = radial * 0.8f;
    if (glm::dot(glm::cross(b - a, c - a), mid - sectionCentre) < 0.f) ++inward;
  }
  EXPECT_EQ(inward, 0);
  EXPECT_NEAR(ring->bounds().max.y, 1.f, 1e-4f);
  // Sharp edges, a normal rounding, and a radius far larger than the bar.
  for (float radius : {0.f, 0.05f, 5.f}) {
    auto bar = RoundedBar({2.f, 0.4f, 0.3f}, radius, 3);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TrianglesFacingIn(*bar, Vec3{0.f}), 0) << radius;
    EXPECT_NEAR(bar->bounds().max.x - bar->bounds().min.x, 2.f, 1e-4f);
    EXPECT_NEAR(bar->bounds().max.y - bar->bounds().min.y, 0.4f, 1e-4f) << "radius clamped to the bar";
    EXPECT_NEAR(bar->bounds().max.z - bar->bounds().min.z, 0.3f, 1e-4f);
  }
  EXPECT_EQ(Lathe({{1.f, 0.f}}, 12, {0.f, 0.f}), nullptr);
}

}  // namespace
}  // namespace fr
