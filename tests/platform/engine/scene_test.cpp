/*
 * Checks scene changes and the single-instance helpers that must survive them. Two scenes hold a
 * Marker with different values, so the value read through Marker::Instance() tells which scene is
 * live. LoadScene and LoadSceneAsync take effect as frames are stepped, while LoadSceneNow gives
 * the tests a scene to start from.
 */
#include "tests/engine_fixture.h"

namespace fr {
namespace {

using test::EngineTest;

class Marker : public Component, public FoundOnFirstUse<Marker> {
 public:
  int value = 0;
};

// The claim is made in Awake, so it is settled as soon as the component is added. With FirstWins a
// later copy's object is destroyed; Newest below hands the instance to the latest claimer instead.
class Keeper : public Component, public SetAtCreation<Keeper> {
 public:
  void Awake() override { ClaimInstance(this, InstancePolicy::FirstWins); }
};

class Newest : public Component, public SetAtCreation<Newest> {
 public:
  void Awake() override { ClaimInstance(this, InstancePolicy::NewestWins); }
};

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    SceneManager::RegisterScene("One", [](Scene& s) { s.CreateObject("M").AddComponent<Marker>().value = 1; });
    SceneManager::RegisterScene("Two", [](Scene& s) { s.CreateObject("M").AddComponent<Marker>().value = 2; });
    SceneManager::RegisterScene("Empty", [](Scene&) {});
  }
};

TEST_F(SceneTest, FoundOnFirstUseIsRefoundAfterASceneChange) {
  ASSERT_TRUE(engine_.LoadSceneNow("One"));
  ASSERT_NE(Marker::Instance(), nullptr);
  EXPECT_EQ(Marker::Instance()->value, 1);
  SceneManager::LoadScene("Two");
  Step();
  ASSERT_NE(Marker::Instance(), nullptr);
  EXPECT_EQ(Marker::Instance()->value, 2);
  SceneManager::LoadScene("Empty");
  Step();
  // The instance found in the previous scene must not linger: with no Marker in this scene the
  // lookup gives null.
  EXPECT_EQ(Marker::Instance(), nullptr);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsAnObjectAndFirstWinsDestroysCopies) {
  engine_.LoadSceneNow("One");
  GameObject& a = GameObject::Create("KeeperA");
  a.AddComponent<Keeper>();
  DontDestroyOnLoad(a);
  GameObject& b = GameObject::Create("KeeperB");
  b.AddComponent<Keeper>();
  Ref<GameObject> bRef(b);
  SceneManager::LoadScene("Two");
  Step();
  EXPECT_EQ(Keeper::instance.Get(), a.GetComponent<Keeper>());
  EXPECT_FALSE(bRef) << "the later copy destroyed its own object";
  EXPECT_EQ(GameObject::Find("KeeperA"), &a);

  GameObject& n1 = GameObject::Create("N1");
  n1.AddComponent<Newest>();
  GameObject& n2 = GameObject::Create("N2");
  n2.AddComponent<Newest>();
  EXPECT_EQ(Newest::instance.Get(), n2.GetComponent<Newest>());
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  engine_.LoadSceneNow("One");
  auto op = SceneManager::LoadSceneAsync("Two");
  // Set before the first step, so the load cannot go live on its own. It then waits at 0.9 with
  // the old scene still active, until the flag is set and one more frame runs.
  op->allowSceneActivation = false;
  EXPECT_LT(op->progress(), 0.9f);
  Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Marker::Instance()->value, 1) << "the new scene is not live yet";
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
  EXPECT_EQ(Marker::Instance()->value, 2);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  engine_.LoadSceneNow("One");
  LogCapture logs;
  SceneManager::LoadScene("Nowhere");
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
  EXPECT_TRUE(logs.Contains("Nowhere"));
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Step(3);
  // The caller still gets an operation to hold, but after three frames it has not completed.
  EXPECT_FALSE(op->isDone());
}

}  // namespace
}  // namespace fr
