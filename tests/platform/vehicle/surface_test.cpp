// What the car touches: each wheel's ground surface, and the body's contacts
// with their surface, push and slide.
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

class SurfaceTest : public PhysicsTest {
 protected:
  VehicleController& Car(const Vec3& at, float yawDegrees = 0.f) {
    VehicleController& car = SpawnVehicle(VehicleTemplate::Default(), at, QuatFromEuler({0.f, yawDegrees, 0.f}));
    car.externalInputs = true;
    car.StartEngine();
    Steps(25);
    return car;
  }
};

TEST(SurfaceTableTest, EveryRowIsNamedAndOutOfRangeReadsAsDefault) {
  for (int i = 0; i < static_cast<int>(Surface::Count); ++i) {
    const SurfaceInfo& s = SurfaceInfoOf(static_cast<Surface>(i));
    EXPECT_NE(std::string(s.name), "");
    EXPECT_GE(s.friction, 0.f);
    EXPECT_GE(s.dust, 0.f);
    EXPECT_LE(s.dust, 1.f);
  }
  EXPECT_EQ(&SurfaceInfoOf(static_cast<Surface>(200)), &SurfaceInfoOf(Surface::Default));
  // Loose ground throws dust and no sparks; the road neither dust nor rumble.
  EXPECT_GT(SurfaceInfoOf(Surface::Dirt).dust, 0.5f);
  EXPECT_FALSE(SurfaceInfoOf(Surface::Grass).sparks);
  EXPECT_EQ(SurfaceInfoOf(Surface::Asphalt).dust, 0.f);
  EXPECT_EQ(SurfaceInfoOf(Surface::Asphalt).rumble, 0.f);
  EXPECT_TRUE(SurfaceInfoOf(Surface::Barrier).sparks);
}

// A car standing on each kind of ground reads it under all four wheels, and
// nothing in the air.
TEST_F(SurfaceTest, EachWheelReadsTheGroundUnderIt) {
  struct Case {
    const char* name;
    Surface ground;
    bool heightField;
  };
  const Case cases[] = {
      {"asphalt slab", Surface::Asphalt, false},
      {"dirt slab", Surface::Dirt, false},
      {"grass height field", Surface::Grass, true},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 40.f;
    GameObject& g = GameObject::Create(c.name);
    if (c.heightField) {
      g.transform().SetPosition({x - 10.f, 0.f, -10.f});
      auto& hf = g.AddComponent<HeightFieldCollider>();
      hf.columns = hf.rows = 5;
      hf.cellSize = 5.f;
      hf.heights.assign(25, 0.f);
      hf.surface = c.ground;
    } else {
      g.transform().SetPosition({x, -0.5f, 0.f});
      auto& box = g.AddComponent<BoxCollider>();
      box.size = {20.f, 1.f, 20.f};
      box.SetSurface(c.ground);
    }
    VehicleController& car = Car({x, 0.f, 0.f});
    ASSERT_EQ(car.groundedWheelCount(), 4);
    for (const VehicleWheel& w : car.wheels()) EXPECT_EQ(w.surface, c.ground);
    WheelHit hit;
    ASSERT_TRUE(car.GetGroundHit(WheelPosition::RearLeft, &hit));
    EXPECT_EQ(hit.surface, c.ground);
    car.transform().SetPosition({x, 30.f, 0.f});
    Steps(3);
    for (const VehicleWheel& w : car.wheels()) EXPECT_EQ(w.surface, Surface::Default);
    Destroy(car.gameObject());
    Steps(1);
  }
}

// A height field's cells can each be their own ground; a list of the wrong
// size, or a point off the field, reads as the collider's own surface.
TEST_F(SurfaceTest, AHeightFieldTellsItsCellsApart) {
  GameObject& g = GameObject::Create("Field");
  g.transform().SetPosition({-10.f, 0.f, -10.f});
  auto& hf = g.AddComponent<HeightFieldCollider>();
  hf.columns = hf.rows = 5;  // 4 x 4 cells of 5 m
  hf.cellSize = 5.f;
  hf.heights.assign(25, 0.f);
  hf.surface = Surface::Grass;
  hf.cellSurfaces.assign(16, Surface::Grass);
  for (int r = 0; r < 4; ++r) hf.cellSurfaces[static_cast<size_t>(r * 4 + 2)] = Surface::Dirt;  // x 0..5
  EXPECT_EQ(hf.SurfaceAt({2.f, 0.f, 0.f}), Surface::Dirt);
  EXPECT_EQ(hf.SurfaceAt({-2.f, 0.f, 0.f}), Surface::Grass);
  EXPECT_EQ(hf.SurfaceAt({50.f, 0.f, 0.f}), Surface::Grass);
  const std::vector<Surface> cells = hf.cellSurfaces;
  hf.cellSurfaces.resize(3);
  EXPECT_EQ(hf.SurfaceAt({2.f, 0.f, 0.f}), Surface::Grass);
  hf.cellSurfaces = cells;
  // The car's right wheels on the dirt column, the left ones on grass.
  VehicleController& car = Car({0.f, 0.f, 0.f});
  EXPECT_EQ(car.wheel(WheelPosition::FrontRight).surface, Surface::Dirt);
  EXPECT_EQ(car.wheel(WheelPosition::FrontLeft).surface, Surface::Grass);
}

// Driven into a barrier at a shallow angle, the body reports the barrier,
// its push and the slide along it, and scrape() picks it; driving on
// beside the wall reports nothing.
TEST_F(SurfaceTest, TheBodyReportsWhatItScrapesAlong) {
  CreateFlatGround(300.f, 50.f);
  GameObject& wall = StaticBox("Barrier", {3.f, 0.6f, 100.f}, {0.6f, 1.2f, 200.f});
  wall.GetComponent<BoxCollider>()->SetSurface(Surface::Barrier);
  VehicleController& car = Car({0.f, 0.f, 0.f}, 8.f);  // nose a little toward the wall (+x)
  car.rigid()->SetVelocity(car.transform().forward() * (70.f / 3.6f));
  car.SetInputs({0.6f, 0.f, 0.f, false});
  float fastest = 0.f, hardest = 0.f;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    if (const ContactPoint* s = car.scrape()) {
      EXPECT_EQ(s->surface, Surface::Barrier);
      EXPECT_LT(s->normal.x, -0.7f) << "the normal points off the wall, toward the car";
      fastest = std::max(fastest, s->slideSpeed);
      hardest = std::max(hardest, s->impulse);
    }
  }
  EXPECT_GT(fastest, 8.f) << "the body slid along the barrier at speed";
  EXPECT_GT(hardest, 0.f);
  for (const ContactPoint& c : car.contacts()) EXPECT_NE(c.other, nullptr);

  VehicleController& clear = Car({-40.f, 0.f, 0.f});
  clear.rigid()->SetVelocity(kForward * (70.f / 3.6f));
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    EXPECT_EQ(clear.scrape(), nullptr);
  }
  EXPECT_TRUE(clear.contacts().empty());
}

}  // namespace
}  // namespace fr
