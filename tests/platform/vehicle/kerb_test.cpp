// Every car of the roster climbs a 15 cm kerb from any angle and any speed
// with the gas held: a kerb never leaves a car standing.
#include <cmath>
#include <string>

#include "garage/vehicle_roster.h"
#include "platform/vehicle.h"
#include "scenes/example/world_kit.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

constexpr float kKerbHeight = 0.15f;
constexpr float kKerbEdge = 10.f;  // the kerb rises at z = 10 and runs 40 m on

// A raised slab beyond z = kKerbEdge, as the city builds its sidewalks: a
// triangle mesh (AS_MESH) or a box.
GameObject& BuildKerb(bool asMesh) {
  GameObject& g = GameObject::Create("Kerb");
  const Vec3 lo{-300.f, 0.f, kKerbEdge}, hi{300.f, kKerbHeight, kKerbEdge + 40.f};
  if (!asMesh) {
    g.transform().SetPosition((lo + hi) * 0.5f);
    g.AddComponent<BoxCollider>().size = hi - lo;
    return g;
  }
  auto& m = g.AddComponent<MeshCollider>();
  for (int i = 0; i < 8; ++i) m.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  // Top and the four sides; no bottom (it lies on the ground).
  const uint32_t quads[5][4] = {{2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads)
    for (uint32_t k : {q[0], q[1], q[2], q[0], q[2], q[3]}) m.indices.push_back(k);
  return g;
}

class KerbTest : public PhysicsTest {
 protected:
  KerbTest() { CreateFlatGround(400.f, 50.f); }
};

bool AllWheelsOnTop(const VehicleController& car) {
  for (const VehicleWheel& w : car.wheels())
    if (!w.isGrounded || w.contactPoint.y < kKerbHeight - 0.02f || w.contactPoint.z < kKerbEdge) return false;
  return true;
}

// Approach angles between the heading and the kerb's normal, from head-on to
// nearly along it; speeds from a standstill with the nose already over the
// kerb (where a car used to be pinned beside it) to a fast hit.
TEST_F(KerbTest, EveryCarClimbsAtEveryAngleAndSpeed) {
  for (const RosterVehicle& rv : VehicleRoster()) {
    for (bool mesh : {true, false}) {
      for (float angle : {0.f, 30.f, 60.f, 75.f, 82.f}) {
        for (float kmh : {0.f, 10.f, 30.f, 60.f}) {
          SCOPED_TRACE(rv.design.name + (mesh ? ", mesh kerb, " : ", box kerb, ") + std::to_string(int(angle)) +
                       " deg, " + std::to_string(int(kmh)) + " km/h");
          GameObject& kerb = BuildKerb(mesh);
          const float rad = angle * 0.017453292f;
          const Vec3 heading{std::sin(rad), 0.f, std::cos(rad)};
          // At a standstill the front corner nearest the kerb is 0.6 m over
          // it; moving, the nose starts 1 m short of it.
          const float half = rv.design.bodySize.z * 0.5f, side = rv.design.bodySize.x * 0.5f;
          const float reach = half * std::cos(rad) + side * std::sin(rad);
          const float gap = kmh > 0.f ? 1.f : -0.6f;
          const Vec3 at{0.f, 0.f, kKerbEdge - gap - reach};
          VehicleController& car = SpawnVehicle(rv.design, at, QuatFromEuler({0.f, angle, 0.f}));
          car.externalInputs = true;
          car.StartEngine();
          Steps(25);  // settle on the springs
          if (kmh > 0.f) car.rigid()->SetVelocity(heading * (kmh / 3.6f));
          car.SetInputs({1.f, 0.f, 0.f, false});
          bool up = false;
          for (int i = 0; i < 500 && !up; ++i) {
            Steps(1);
            up = AllWheelsOnTop(car);
          }
          EXPECT_TRUE(up) << "stopped at z " << car.transform().position().z << ", " << car.speed() << " km/h";
          Destroy(car.gameObject());
          Destroy(kerb);
          Steps(1);
        }
      }
    }
  }
}

// ---------------------------------------------------------------- the city's pavement

// A block's pavement as the city builds it: an 84 m slab, drawn without its
// bottom face, colliding as part of the block row's triangle mesh, on the
// streets' single box. Its kerb runs along z = kKerbEdge.
class CityKerbTest : public PhysicsTest {
 protected:
  CityKerbTest() {
    GameObject& streets = GameObject::Create("Streets");
    auto& box = streets.AddComponent<BoxCollider>();
    box.size = {816.f, 2.f, 816.f};
    box.center = {0.f, -1.f, 0.f};
    box.SetSurface(Surface::Asphalt);
    example::BatchSet b;
    b.For(Material::Surface(SurfaceKind::Paving))
        .AddBox({0.f, kKerbHeight * 0.5f, kKerbEdge + 42.f}, {84.f, kKerbHeight, 84.f}, 0.f,
                example::kAllFaces & ~example::kFaceBottom);
    b.FlushAll(&streets.transform(), "Blocks", true);
  }
};

// Every wheel on the pavement (TOP) or every wheel down on the street.
bool AllWheelsOn(const VehicleController& car, bool top) {
  for (const VehicleWheel& w : car.wheels()) {
    if (!w.isGrounded) return false;
    if (top && (w.contactPoint.y < kKerbHeight - 0.02f || w.contactPoint.z < kKerbEdge)) return false;
    if (!top && (w.contactPoint.y > 0.05f || w.contactPoint.z > kKerbEdge)) return false;
  }
  return true;
}

// Up onto the pavement and down off it, forwards under full gas and in
// reverse, straight or on full lock, from standing with the nose (or the
// tail) at the kerb and moving. A car counts as stopped when it stands under
// full gas for a second; a straight one must also get every wheel across.
TEST_F(CityKerbTest, EveryCarGetsOnAndOffThePavement) {
  for (const RosterVehicle& rv : VehicleRoster()) {
    for (bool down : {false, true})
      for (bool reverse : {false, true})
        for (float steer : {0.f, -1.f})
          for (float angle : {0.f, 60.f, 75.f})
            for (float kmh : {0.f, 5.f, 20.f}) {
              SCOPED_TRACE(rv.design.name + (down ? ", down, " : ", up, ") + (reverse ? "reverse, " : "forward, ") +
                           (steer != 0.f ? "full lock, " : "") + std::to_string(int(angle)) + " deg, " +
                           std::to_string(int(kmh)) + " km/h");
              const float rad = angle * 0.017453292f;
              const Vec3 travel{std::sin(rad), 0.f, down ? -std::cos(rad) : std::cos(rad)};
              const float yaw = (down ? 180.f - angle : angle) + (reverse ? 180.f : 0.f);
              const float half = rv.design.bodySize.z * 0.5f, side = rv.design.bodySize.x * 0.5f;
              const float reach = half * std::cos(rad) + side * std::sin(rad);
              const float gap = kmh > 0.f ? 1.f : 0.02f;
              const float z = down ? kKerbEdge + gap + reach : kKerbEdge - gap - reach;
              VehicleController& car =
                  SpawnVehicle(rv.design, {0.f, down ? kKerbHeight : 0.f, z}, QuatFromEuler({0.f, yaw, 0.f}));
              car.externalInputs = true;
              car.StartEngine();
              Steps(25);  // settle on the springs
              if (kmh > 0.f) car.rigid()->SetVelocity(travel * (kmh / 3.6f));
              car.SetInputs({reverse ? 0.f : 1.f, reverse ? 1.f : 0.f, steer, false});
              int still = 0, longest = 0;
              bool across = false;
              for (int i = 0; i < 250 && !(across && i >= 80); ++i) {
                Steps(1);
                still = std::abs(car.speed()) < 2.f ? still + 1 : 0;
                if (i >= 30) longest = std::max(longest, still);
                across = across || AllWheelsOn(car, !down);
              }
              EXPECT_LT(longest, 50) << "stood at z " << car.transform().position().z;
              EXPECT_TRUE(across || steer != 0.f) << "stopped at z " << car.transform().position().z;
              Destroy(car.gameObject());
              Steps(1);
            }
  }
}

}  // namespace
}  // namespace fr
