#include <cmath>

#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;
using RC = RigidbodyConstraints;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsOntoStaticGroundAndRests) {
  // The box is 1 m high and centred at -0.5, so its top lies at y = 0 and a ball of radius 0.5
  // comes to rest with its centre at 0.5.
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& ball = DynamicSphere("Ball", {0, 3, 0});
  Steps(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(ball.velocity()), 0.05f);
}

// Each case: the constraints, and which position and rotation axes must stay put.
struct ConstraintCase {
  // The constraint flags under test; in the two arrays below, index 0 is x, 1 is y and 2 is z.
  RC constraints;
  bool posFrozen[3];
  bool rotFrozen[3];
};

TEST_F(RigidbodyTest, ConstraintsFreezeExactlyTheNamedAxes) {
  const ConstraintCase cases[] = {
      {RC::FreezePositionX, {true, false, false}, {false, false, false}},
      {RC::FreezePositionY, {false, true, false}, {false, false, false}},
      {RC::FreezePositionZ, {false, false, true}, {false, false, false}},
      {RC::FreezeRotationX, {false, false, false}, {true, false, false}},
      {RC::FreezeRotationY, {false, false, false}, {false, true, false}},
      {RC::FreezeRotationZ, {false, false, false}, {false, false, true}},
      // The countdown's hold: no horizontal motion, no turning, free to settle.
      {RC::FreezePositionX | RC::FreezePositionZ | RC::FreezeRotation, {true, false, true}, {true, true, true}},
      {RC::FreezeAll, {true, true, true}, {true, true, true}},
  };
  for (const ConstraintCase& c : cases) {
    GameObject& g = GameObject::Create("Body");
    g.AddComponent<BoxCollider>();
    auto& rb = g.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(c.constraints);
    rb.SetVelocity({1, 1, 1});
    rb.SetAngularVelocity({1, 1, 1});
    rb.AddForce({3, 3, 3}, ForceMode::Acceleration);
    Steps(10);
    const Vec3 p = g.transform().position();
    const Vec3 w = rb.angularVelocity();
    for (int a = 0; a < 3; ++a) {
      if (c.posFrozen[a])
        EXPECT_FLOAT_EQ(p[a], 0.f) << "axis " << a;
      else
        EXPECT_GT(std::abs(p[a]), 0.05f) << "axis " << a;
      if (c.rotFrozen[a])
        EXPECT_FLOAT_EQ(w[a], 0.f) << "axis " << a;
      else
        EXPECT_GT(std::abs(w[a]), 0.1f) << "axis " << a;
    }
    // All cleared at once: every axis moves again.
    rb.SetConstraints(RC::None);
    rb.SetVelocity({1, 1, 1});
    rb.SetAngularVelocity({1, 1, 1});
    const Vec3 before = g.transform().position();
    Steps(5);
    for (int a = 0; a < 3; ++a) EXPECT_GT(std::abs(g.transform().position()[a] - before[a]), 0.05f);
    EXPECT_GT(std::abs(rb.angularVelocity().x), 0.1f);
    Destroy(g);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, AccelerationIgnoresMassForceDoesNot) {
  // The bodies stand 10 m apart so that they never touch.
  Rigidbody& light = DynamicSphere("Light", {0, 0, 0}, 0.5f, 1.f);
  Rigidbody& heavy = DynamicSphere("Heavy", {10, 0, 0}, 0.5f, 100.f);
  Rigidbody& pushed = DynamicSphere("Pushed", {20, 0, 0}, 0.5f, 100.f);
  for (Rigidbody* rb : {&light, &heavy, &pushed}) rb->SetUseGravity(false);
  // The push is added again before each step, as it acts for one step only. At 10 m/s² a step adds
  // 0.2 m/s, which makes 10 m/s after 50 steps for both masses; 10 N on 100 kg gives 0.1 m/s² and
  // so 0.1 m/s.
  for (int i = 0; i < 50; ++i) {  // 1 s
    light.AddForce({0, 0, 10}, ForceMode::Acceleration);
    heavy.AddForce({0, 0, 10}, ForceMode::Acceleration);
    pushed.AddForce({0, 0, 10}, ForceMode::Force);
    Steps(1);
  }
  EXPECT_NEAR(light.velocity().z, 10.f, 0.05f);
  EXPECT_NEAR(heavy.velocity().z, 10.f, 0.05f);
  EXPECT_NEAR(pushed.velocity().z, 0.1f, 0.01f);
}

TEST_F(RigidbodyTest, ImpulseAndVelocityChange) {
  Rigidbody& a = DynamicSphere("A", {0, 0, 0}, 0.5f, 4.f);
  Rigidbody& b = DynamicSphere("B", {10, 0, 0}, 0.5f, 4.f);
  a.SetUseGravity(false);
  b.SetUseGravity(false);
  // An impulse is divided by the mass, 8 / 4 = 2 m/s, while a velocity change is taken as it is.
  // No step follows, so the new velocity must be readable at once.
  a.AddForce({8, 0, 0}, ForceMode::Impulse);
  b.AddForce({8, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(a.velocity().x, 2.f, 1e-4f);
  EXPECT_NEAR(b.velocity().x, 8.f, 1e-4f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsAndKeepsTheVelocity) {
  Rigidbody& ball = DynamicSphere("Ball", {0, 0, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({5, 0, 0});
  Steps(5);
  // The body must take over the new place and go on from there: one step at 5 m/s adds 0.1 m,
  // hence 100.1.
  ball.transform().SetPosition({100, 20, -30});
  Steps(1);
  EXPECT_NEAR(ball.transform().position().x, 100.1f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 20.f, 1e-3f);
  EXPECT_NEAR(ball.velocity().x, 5.f, 1e-4f);
}

TEST_F(RigidbodyTest, SwitchedOffLeavesTheWorldAndComesBackAtItsTransform) {
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& ball = DynamicSphere("Ball", {0, 0.5f, 0});
  Rigidbody& other = DynamicSphere("Other", {5, 0.5f, 0});
  Steps(2);
  const size_t inWorld = engine_.GetSystem<PhysicsSystem>()->BodyCount(*engine_.activeScene());
  // No step runs before the checks below, so the body has to leave the world during this call.
  ball.gameObject().SetActive(false);
  EXPECT_FALSE(ball.inWorld());
  EXPECT_EQ(engine_.GetSystem<PhysicsSystem>()->BodyCount(*engine_.activeScene()), inWorld - 1);
  // The other ball rolls through where it was: nothing is there.
  other.SetVelocity({-5, 0, 0});
  // Two seconds at about 5 m/s bring the other ball from x = 5 past the origin; a body left behind
  // there would stop it.
  Steps(100);
  EXPECT_LT(other.transform().position().x, -1.f);
  // Moved while it has no body in the world, so the body must be placed from the transform when
  // the object is switched on.
  ball.transform().SetPosition({-10, 0.5f, 5});
  ball.gameObject().SetActive(true);
  Steps(1);
  EXPECT_TRUE(ball.inWorld());
  EXPECT_NEAR(ball.transform().position().x, -10.f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().z, 5.f, 1e-3f);
}

TEST_F(RigidbodyTest, ResetInertiaAndStoppingTheBody) {
  GameObject& g = GameObject::Create("Box");
  g.AddComponent<BoxCollider>().size = {2, 1, 4};
  auto& rb = g.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetAngularVelocity({0, 3, 0});
  Steps(3);
  // Recomputing the inertia in mid-spin must not leave any motion behind once both velocities are
  // set to zero.
  rb.ResetInertiaTensor();
  rb.SetVelocity(Vec3(0.f));
  rb.SetAngularVelocity(Vec3(0.f));
  const Vec3 p = g.transform().position();
  const Quat q = g.transform().rotation();
  Steps(10);
  EXPECT_LT(glm::length(g.transform().position() - p), 1e-5f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_GT(std::abs(glm::dot(g.transform().rotation(), q)), 0.99999f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& pusher = StaticBox("Pusher", {-3, 1, 0}, {1, 2, 3});
  auto& kin = pusher.AddComponent<Rigidbody>();
  kin.SetKinematic(true);
  Rigidbody& ball = DynamicSphere("Ball", {0, 0.5f, 0});
  Steps(5);
  for (int i = 0; i < 50; ++i) {
    // Fifty moves of 0.1 m take the pusher from x = -3 to 2. It is 1 m wide, so its front face
    // ends at 2.5 and the ball must have been driven ahead of it.
    pusher.transform().Translate({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.f, 1e-4f);
  EXPECT_GT(ball.transform().position().x, 2.4f);
}

TEST_F(RigidbodyTest, QueriesSeeCollidersAndSkipTriggersAndTheCaster) {
  StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
  StaticBox("Mist", {0, 0, 5}, {4, 4, 1}, true);
  Rigidbody& self = DynamicSphere("Self", {0, 0, 0});
  self.SetUseGravity(false);
  RaycastHit hit;
  QueryFilter filter;
  // The ray starts inside the caster's own sphere, which is therefore left out of the search.
  filter.ignore = &self;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, &hit, filter));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // The wall is 1 m thick and centred at z = 10, so its near face is at 9.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  filter.hitTriggers = true;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, &hit, filter));
  EXPECT_EQ(hit.collider->gameObject().name(), "Mist");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 50.f, &hit, {false, &self}));
  EXPECT_TRUE(Physics::CheckBox({0, 0, 10}, Vec3(0.5f), Quat(1, 0, 0, 0)));
  // The trigger box fills this place, but a query with the default filter does not report
  // triggers.
  EXPECT_FALSE(Physics::CheckBox({0, 0, 5}, Vec3(0.5f), Quat(1, 0, 0, 0)));
  EXPECT_FALSE(Physics::CheckBox({0, 0, 20}, Vec3(0.5f), Quat(1, 0, 0, 0)));
}

TEST_F(RigidbodyTest, MeshAndHeightFieldGroundHoldBodies) {
  GameObject& mesh = GameObject::Create("Mesh");
  auto& mc = mesh.AddComponent<MeshCollider>();
  mc.vertices = {{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}};
  // Two triangles form a 20 m square at y = 0; with this vertex order both face up by the
  // right-hand rule.
  mc.indices = {0, 2, 1, 1, 2, 3};
  GameObject& field = GameObject::Create("Field");
  field.transform().SetPosition({30, 0, 0});
  auto& hf = field.AddComponent<HeightFieldCollider>();
  hf.columns = hf.rows = 11;
  hf.cellSize = 2.f;
  // 11 × 11 samples make 121 heights and, with 2 m cells, a field 20 m across. At height 1 a ball
  // of radius 0.5 rests at 1.5.
  hf.heights.assign(121, 1.f);
  Rigidbody& a = DynamicSphere("A", {0, 2, 0});
  Rigidbody& b = DynamicSphere("B", {40, 3, 10});
  Steps(150);
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(b.transform().position().y, 1.5f, 0.05f);
}

// A static mesh's collision tree is made when something first reaches it:
// whatever comes first (a ray, a body, a box check, a switch off and on),
// the mesh answers as one that was ready from the start.
TEST_F(RigidbodyTest, MeshesNothingHasReachedYetAnswerRaysBodiesAndBoxes) {
  auto meshGround = [](const char* name, float x) -> GameObject& {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition({x, 0, 0});
    auto& mc = g.AddComponent<MeshCollider>();
    mc.vertices = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    mc.indices = {0, 2, 1, 1, 2, 3};
    return g;
  };
  meshGround("RayFirst", 0.f);
  meshGround("BodyFirst", 20.f);
  meshGround("BoxFirst", 40.f);
  GameObject& toggled = meshGround("Toggled", 60.f);
  // Puts the meshes into the world while nothing touches them yet; each is then reached first by
  // what its name says.
  Steps(2);
  toggled.SetActive(false);
  Steps(1);
  toggled.SetActive(true);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 10.f, &hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
  EXPECT_EQ(&hit.collider->gameObject(), GameObject::Find("RayFirst"));
  // Asked straight after switching on, with no step between, so the mesh must already be back in
  // the world.
  ASSERT_TRUE(Physics::Raycast({60, 3, 0}, {0, -1, 0}, 10.f, &hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
  EXPECT_TRUE(Physics::CheckBox({40, 0, 0}, Vec3(0.5f), Quat(1, 0, 0, 0)));
  EXPECT_FALSE(Physics::CheckBox({40, 2, 0}, Vec3(0.5f), Quat(1, 0, 0, 0)));

  Rigidbody& a = DynamicSphere("A", {0, 2, 0});
  // Lands on the mesh that no query has touched, while the other ball lands on one a ray has
  // already hit. Their final heights must be equal.
  Rigidbody& b = DynamicSphere("B", {20, 2, 0});
  Steps(150);
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(b.transform().position().y, a.transform().position().y) << "the same fall on the same ground";
  // Cast at z = 3, clear of the ball resting at z = 0, so that the ray meets the mesh.
  ASSERT_TRUE(Physics::Raycast({20, 3, 3}, {0, -1, 0}, 10.f, &hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
}

TEST_F(RigidbodyTest, BadShapesAreLoggedAndLeftOut) {
  LogCapture log;
  GameObject& g = GameObject::Create("Broken");
  auto& mc = g.AddComponent<MeshCollider>();
  mc.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 7 points past the two vertices; likewise the 3 × 3 field below needs nine heights and
  // gets two.
  mc.indices = {0, 1, 7};
  GameObject& h = GameObject::Create("Broken Field");
  auto& hf = h.AddComponent<HeightFieldCollider>();
  hf.columns = 3;
  hf.rows = 3;
  hf.heights = {1, 2};
  Steps(2);
  EXPECT_TRUE(log.Contains("triangle index past its vertices"));
  EXPECT_TRUE(log.Contains("height field"));
  Rigidbody& ball = DynamicSphere("Ball", {0.5f, 1, 0});
  Steps(20);
  EXPECT_LT(ball.transform().position().y, 0.5f);  // fell through: nothing was built
}

TEST(RigidbodyWithoutPhysics, ComponentsAreInertAndKeepTheirValues) {
  EngineConfig c = EngineConfig::Quiet();
  Engine engine(std::move(c));
  GameObject& g = GameObject::Create("Ball");
  g.AddComponent<SphereCollider>();
  auto& rb = g.AddComponent<Rigidbody>();
  rb.SetVelocity({1, 2, 3});
  rb.AddForce({1, 0, 0}, ForceMode::VelocityChange);
  rb.AddForce({1, 0, 0});
  engine.Step(0.02, 10);
  // The set velocity (1, 2, 3) plus the velocity change (1, 0, 0) gives (2, 2, 3). The plain force
  // adds nothing, as there is no simulation to turn it into speed.
  EXPECT_EQ(rb.velocity(), Vec3(2, 2, 3));
  EXPECT_EQ(g.transform().position(), Vec3(0.f));
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10.f, nullptr));
}

}  // namespace
}  // namespace fr
