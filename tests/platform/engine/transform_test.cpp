// World poses are cached per transform; every way a pose can change must
// reach the cached matrices and rotations of the whole subtree.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine_fixture.h"

namespace fr {
namespace {

class TransformTest : public test::EngineTest {
 protected:
  TransformTest() {
    SceneManager::RegisterScene("Poses", [](Scene&) {});
    engine_.LoadSceneNow("Poses");
  }
};

// The world matrix from the local poses up the chain, without any cache.
Mat4 Uncached(const Transform& t) {
  const Mat4 local = glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.f), t.localScale());
  return t.parent() ? Uncached(*t.parent()) * local : local;
}

void ExpectPose(const Transform& t, const Vec3& position, const char* what) {
  SCOPED_TRACE(what);
  const Mat4 m = t.localToWorldMatrix(), u = Uncached(t);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], u[c][r], 1e-4f);
  EXPECT_NEAR(glm::distance(t.position(), position), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(t.TransformPoint(Vec3{0.f}), position), 0.f, 1e-4f);
}

TEST_F(TransformTest, CachedPosesFollowEveryChangeAboveThem) {
  GameObject& root = GameObject::Create("Root");
  GameObject& mid = GameObject::Create("Mid", &root.transform());
  GameObject& leaf = GameObject::Create("Leaf", &mid.transform());
  mid.transform().SetLocalPosition({0.f, 0.f, 2.f});
  leaf.transform().SetLocalPosition({1.f, 0.f, 0.f});
  ExpectPose(leaf.transform(), {1.f, 0.f, 2.f}, "built");

  // Read first so the caches are warm, then change each way.
  root.transform().SetPosition({10.f, 0.f, 0.f});
  ExpectPose(leaf.transform(), {11.f, 0.f, 2.f}, "root moved by game code");

  root.transform().SetPoseFromSimulation({10.f, 0.f, 0.f}, glm::angleAxis(glm::radians(90.f), kUp));
  ExpectPose(leaf.transform(), {12.f, 0.f, -1.f}, "root turned by the physics");
  EXPECT_NEAR(glm::dot(leaf.transform().forward(), kRight), 1.f, 1e-4f) << "the cached rotation turned too";

  root.transform().SetLocalScale(Vec3{2.f});
  ExpectPose(leaf.transform(), {14.f, 0.f, -2.f}, "root scaled");

  leaf.transform().SetParent(nullptr, false);
  ExpectPose(leaf.transform(), {1.f, 0.f, 0.f}, "unparented");
  leaf.transform().SetParent(&mid.transform(), false);
  ExpectPose(leaf.transform(), {14.f, 0.f, -2.f}, "parented again");

  Destroy(root);
  Destroy(mid);
  leaf.transform().SetParent(nullptr, true);
  Step();
  ExpectPose(leaf.transform(), {14.f, 0.f, -2.f}, "kept its world pose as the parents went");
}

}  // namespace
}  // namespace fr
