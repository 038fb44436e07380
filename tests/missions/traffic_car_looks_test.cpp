// The traffic's coarse bodies: a fraction of the detailed body's corners,
// every face turned outward, and the car's own size and roof line.
#include "missions/traffic_car_looks.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

TEST(TrafficCarLooksTest, CoarseBodiesAreSmallFaceOutwardAndKeepTheCarsOutline) {
  // One size of each body type.
  const Vec3 sizes[] = {{1.8f, 1.45f, 4.3f}, {1.75f, 1.4f, 4.0f}, {1.8f, 1.35f, 4.4f},
                        {1.9f, 1.7f, 4.7f},  {1.9f, 1.7f, 5.2f},  {2.0f, 2.1f, 5.2f}};
  for (const Vec3& size : sizes) {
    // Adds the body type's number to failure messages, since the loop runs the same checks for
    // each size.
    SCOPED_TRACE(std::to_string(static_cast<int>(TrafficCarLooks::BodyFor(size))));
    const CarShape shape = TrafficCarLooks::ShapeFor(size);
    const FarCarMeshes far = BuildFarCarBody(shape);
    ASSERT_TRUE(far.paint && far.dark);
    const size_t corners = far.paint->vertexCount() + far.dark->vertexCount();
    // The coarse body must have fewer than a quarter of the detailed body's vertices, counting
    // both of its meshes.
    EXPECT_LT(corners * 4, VertexCount(BuildCarBody(shape))) << corners << " corners";
    float top = 0.f;
    for (const Mesh* m : {far.paint.get(), far.dark.get()}) {
      for (size_t t = 0; t + 2 < m->indices().size(); t += 3) {
        const MeshVertex& a = m->vertices()[m->indices()[t]];
        const MeshVertex& b = m->vertices()[m->indices()[t + 1]];
        const MeshVertex& c = m->vertices()[m->indices()[t + 2]];
        // The cross product of two edges follows the winding order. A positive dot product with
        // the sum of the corner normals means that winding and normals agree, so the face is not
        // drawn inside out.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.f) << "triangle " << t / 3 << " turned inward";
      }
      EXPECT_LE(m->bounds().max.x, size.x * 0.5f + 0.01f);
      EXPECT_GE(m->bounds().min.z, -size.z * 0.5f - 0.01f);
      EXPECT_LE(m->bounds().max.z, size.z * 0.5f + 0.01f);
      EXPECT_GE(m->bounds().min.y, -0.01f);
      // The roof may belong to either mesh, so the height is taken over both before it is compared
      // with the car's.
      top = std::max(top, m->bounds().max.y);
    }
    EXPECT_NEAR(top, size.y, 0.08f) << "the roof where the detailed body has it";
  }
}

}  // namespace
}  // namespace fr
