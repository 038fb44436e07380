/*
 * Checks a FloorReflection by stepping the engine and reading back the copies it draws of a car
 * built from two boxes. The fixture parks the car near the floor object, sets the mirror plane at
 * height 0.1 and hands over a separate object as the contact shadow. One test then lets the car
 * stand, turn and leave, with a Step after each change so the reflection has caught up before it
 * is read.
 */
#include "garage/floor_reflection.h"

#include "platform/render.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class FloorReflectionTest : public test::EngineTest {
 protected:
  FloorReflectionTest() {
    car = &GameObject::Create("Car");
    car->transform().SetPosition({1.f, 0.f, 2.f});
    for (const Vec3& at : {Vec3{0.f, 0.5f, 0.f}, Vec3{0.8f, 0.3f, 1.4f}}) {
      GameObject& part = GameObject::Create("Part", &car->transform());
      part.transform().SetLocalPosition(at);
      auto& r = part.AddComponent<MeshRenderer>();
      r.mesh = Mesh::Box();
      r.sharedMaterial = Material::Make(Color::Red());
    }
    shadow = &GameObject::Create("Shadow");
    auto& floor = GameObject::Create("Floor").AddComponent<FloorReflection>();
    floor.floorHeight = 0.1f;
    floor.radius = 10.f;
    floor.source = Ref<GameObject>(car);
    floor.contactShadow = Ref<GameObject>(shadow);
    mirror = &floor;
  }
  // The world positions of the drawn copies.
  std::vector<Vec3> Copies() const {
    std::vector<Vec3> out;
    // Copies are told from the car's own parts by object name alone.
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
      if (r->gameObject().name() == "Reflection") out.push_back(r->transform().position());
    return out;
  }
  GameObject* car = nullptr;
  GameObject* shadow = nullptr;
  FloorReflection* mirror = nullptr;
};

TEST_F(FloorReflectionTest, TheCarIsMirroredUnderTheFloorWhileItStandsNearby) {
  Step();
  ASSERT_EQ(mirror->shownCopies(), 2);
  const std::vector<Vec3> copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  // y' = 2 x 0.1 - y for each part; x and z stay.
  EXPECT_NEAR(glm::distance(copies[0], Vec3{1.f, -0.3f, 2.f}), 0.f, 1e-4);
  EXPECT_NEAR(glm::distance(copies[1], Vec3{1.8f, -0.1f, 3.4f}), 0.f, 1e-4);
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_NEAR(shadow->transform().position().x, 1.f, 1e-4);

  car->transform().SetEulerAngles({0.f, 90.f, 0.f});
  Step();
  // A yaw of 90 swings the local offset (0.8, 1.4) in x and z to (1.4, -0.8), so the part lands at
  // 1 + 1.4 and 2 - 0.8.
  EXPECT_NEAR(glm::distance(Copies()[1], Vec3{2.4f, -0.1f, 1.2f}), 0.f, 1e-4) << "follows the car's pose";

  // About 40 m out, well past the radius of 10.
  car->transform().SetPosition({40.f, 0.f, 0.f});  // out on a drive
  Step();
  EXPECT_EQ(mirror->shownCopies(), 0);
  EXPECT_TRUE(Copies().empty());
  EXPECT_FALSE(shadow->activeSelf());
}

}  // namespace
}  // namespace fr
