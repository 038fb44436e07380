/*
 * Builds the model of each car in the roster from its style and design and checks the meshes by
 * geometry alone, with no engine or scene. One test covers completeness, vertex budget and
 * winding, one compares the paint with the wheels and the chassis size, and the last compares the
 * cars with each other. The limits come from each car's own design, so a car added to the roster
 * is checked without a change here.
 */
#include "garage/car_bodies.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace fr {
namespace {

// Every corner of a triangle faces the way its winding says (the renderer
// culls back faces, so a turned triangle is a hole in the body).
void ExpectFacesOutward(const Mesh& m, const std::string& what) {
  int turned = 0;
  for (size_t t = 0; t + 2 < m.indices().size(); t += 3) {
    const MeshVertex& a = m.vertices()[m.indices()[t]];
    const MeshVertex& b = m.vertices()[m.indices()[t + 1]];
    const MeshVertex& c = m.vertices()[m.indices()[t + 2]];
    // The cross product points to the side from which a, b, c run anticlockwise. For (0,0,0),
    // (1,0,0), (0,1,0) it is (0,0,1): normals along +z give a dot product of 3, normals along -z
    // give -3 and are counted. Summing the three normals judges a smooth-shaded triangle by their
    // average, and a triangle without area gives 0 and passes.
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(n, a.normal + b.normal + c.normal) < 0.f) ++turned;
  }
  EXPECT_EQ(turned, 0) << what << ": triangles wound against their normals";
}

TEST(CarBodies, EveryRosterCarIsWithinItsVertexBudgetWithEveryPartBuilt) {
  for (const RosterVehicle& v : VehicleRoster()) {
    const CarModel m = BuildCarModel(v.style, v.design);
    EXPECT_LE(VertexCount(m), kCarVertexBudget) << v.displayName;
    // The first entry spells out std::pair so that the type of the list can be deduced; the others
    // convert to it.
    for (const auto& [mesh, name] : {std::pair{m.body.paint, "paint"},
                                     {m.body.glass, "glass"},
                                     {m.body.trim, "trim"},
                                     {m.body.stripes, "stripes"},
                                     {m.body.head, "head"},
                                     {m.body.tail, "tail"},
                                     {m.body.brake, "brake"},
                                     {m.body.plate, "plate"},
                                     {m.wheel.tyre, "tyre"},
                                     {m.wheel.rim, "rim"}}) {
      // Stops the test at a missing part, because the next line dereferences the mesh.
      ASSERT_NE(mesh, nullptr) << v.displayName << " " << name;
      ExpectFacesOutward(*mesh, v.displayName + " " + name);
    }
  }
}

TEST(CarBodies, BodiesClearTheirWheelsAndKeepToTheChassisFootprint) {
  for (const RosterVehicle& v : VehicleRoster()) {
    const VehicleTemplate& d = v.design;
    const CarModel m = BuildCarModel(v.style, d);
    const float tyreHalf = 0.13f;
    int inside = 0;
    for (const MeshVertex& p : m.body.paint->vertices())
      for (float x : {-0.5f * d.track, 0.5f * d.track})
        for (float z : {-0.5f * d.wheelBase, 0.5f * d.wheelBase}) {
          // Distance from the axle seen from the side, with the axle one wheel radius above the
          // ground. A paint vertex is inside the tyre if it is nearer than the radius and also
          // within tyreHalf of the wheel's centre plane: for a track of 1.6 that is x from 0.67 to
          // 0.93.
          const float r = std::hypot(p.position.y - d.wheelRadius, p.position.z - z);
          if (std::abs(p.position.x - x) < tyreHalf && r < d.wheelRadius) ++inside;
        }
    EXPECT_EQ(inside, 0) << v.displayName << ": paint inside a tyre";
    const Bounds& b = m.body.paint->bounds();
    // The length must match the design within 0.05, while the width below only has an upper limit,
    // as the mirrors stand out past the body.
    EXPECT_NEAR(b.max.z - b.min.z, d.bodySize.z, 0.05f) << v.displayName;
    EXPECT_LE(b.max.x - b.min.x, d.bodySize.x + 0.5f) << v.displayName << " (mirrors included)";
    EXPECT_LT(m.body.stripes->bounds().max.y, b.max.y + 0.05f) << v.displayName << ": stripes float off the roof";
  }
}

TEST(CarBodies, TheSixSilhouettesDiffer) {
  // Height over length, and where the glasshouse starts and ends along the
  // car, tell the styles apart in a thumbnail: no two may be alike in all.
  std::vector<std::array<float, 3>> looks;
  for (const RosterVehicle& v : VehicleRoster()) {
    const CarModel m = BuildCarModel(v.style, v.design);
    const float l = v.design.bodySize.z;
    const Bounds& g = m.body.glass->bounds();
    // Dividing by the length leaves proportions only, so two cars of one shape in different sizes
    // still count as alike.
    looks.push_back({m.body.paint->bounds().max.y / l, g.min.z / l, g.max.z / l});
  }
  // Takes each pair once, 15 for six cars. One clear difference is enough: more than 0.015 of the
  // length in height, or more than 0.04 in where the glass starts or ends, which is 0.18 on a car
  // 4.5 long.
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_TRUE(std::abs(looks[i][0] - looks[j][0]) > 0.015f || std::abs(looks[i][1] - looks[j][1]) > 0.04f ||
                  std::abs(looks[i][2] - looks[j][2]) > 0.04f)
          << "cars " << i << " and " << j << " look alike";
}

}  // namespace
}  // namespace fr
