/*
 * Checks the order in which the frame loop calls a component, and how objects are created,
 * switched, found, referenced and destroyed. Recorder components append their callbacks to the
 * fixture's calls vector through gCalls, and the tests compare that vector after stepping frames
 * by hand. Steps of 0.001 s keep fixed updates out of the expected lists, while one of 0.02 s
 * brings in exactly one. Destruction takes effect at the end of a frame, so tests that destroy
 * something step once before looking at the references. The last tests cover transform parenting
 * and Euler angle conversion.
 */
#include <string>
#include <vector>

#include "tests/engine_fixture.h"

namespace fr {
namespace {

using test::EngineTest;

// Points at the running test's calls vector and is null between tests; Note checks it, since a
// Recorder may get callbacks while no test is listening.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The label is read when the callback runs, so an entry shows whether the label had been set by
  // then: "r." means the callback came before the assignment.
  void Note(const char* what) {
    if (gCalls) gCalls->push_back(label + "." + what);
  }
};

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { gCalls = &calls; }
  // This body runs before calls is destroyed and before the base class is torn down. Without the
  // reset, a Recorder destroyed during that teardown would push into a dead vector.
  ~LifecycleTest() override { gCalls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(LifecycleTest, OrderOfOneFrame) {
  GameObject& go = GameObject::Create("A");
  go.AddComponent<Recorder>().label = "a";
  // Awake and OnEnable ran at creation (label set after, so they read "r").
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  Step(1, 0.02);  // exactly one fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateFieldsAreFilledBeforeAwake) {
  // The build function sets the label after AddComponent returns, yet the entries read "p".
  // Instantiate must therefore hold back Awake until the build function has finished, unlike a
  // plain AddComponent on an active object.
  Prefab prefab{"Spawned", [](GameObject& g) { g.AddComponent<Recorder>().label = "p"; }};
  Instantiate(prefab, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  GameObject* found = GameObject::Find("Spawned");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->transform().position(), Vec3(1, 2, 3));
}

// Creates one Recorder from inside the update pass. The flag limits it to a single spawn, so the
// second frame of the test shows the callbacks of that one object.
class SpawnsDuringUpdate : public Component {
 public:
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    GameObject& g = GameObject::Create("Late");
    g.AddComponent<Recorder>().label = "late";
  }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  GameObject::Create("Spawner").AddComponent<SpawnsDuringUpdate>();
  Step(1, 0.001);  // no fixed step this frame
  // Created mid-frame: Awake/OnEnable at once, but no Update in the frame it was made.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Clearing here separates the frames: what follows is the spawned object's first full frame,
  // where Start comes just before its first Update.
  calls.clear();
  Step(1, 0.001);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenSwitchedOn) {
  GameObject& parent = GameObject::Create("Parent");
  parent.SetActive(false);
  // The child is itself active but sits under an inactive parent, so it is inactive in the
  // hierarchy and gets no Awake until the parent is switched on. By then the label is set, hence
  // "c.Awake". Start still waits for the next frame.
  GameObject& child = GameObject::Create("Child", &parent.transform());
  child.AddComponent<Recorder>().label = "c";
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  Step(1, 0.001);
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  Step(1, 0.001);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
  calls.clear();
  // Switching the parent off again gives OnDisable and no OnDestroy, since the object still
  // exists.
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
  auto& r = GameObject::Create("A").AddComponent<Recorder>();
  r.label = "a";
  // Disabled before its first frame, the component has had Awake and OnEnable but not Start. Start
  // stays pending through three frames and runs in the first frame after enabling; Awake is not
  // repeated.
  r.SetEnabled(false);
  calls.clear();
  Step(3, 0.001);
  EXPECT_TRUE(calls.empty());
  r.SetEnabled(true);
  Step(1, 0.001);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& go = GameObject::Create("A");
  auto& r = go.AddComponent<Recorder>();
  r.label = "a";
  Ref<GameObject> ref(go);
  Ref<Recorder> cref(r);
  // One frame first, so that Start is out of the way and the list below holds just the frame of
  // the destruction.
  Step(1, 0.001);
  calls.clear();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Step(1, 0.001);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(cref.Get(), nullptr);
  // Destroyed before its Update of that frame? No: Update and LateUpdate ran, then OnDisable, OnDestroy.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
  GameObject& go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  Destroy(go, 1.f);
  // The delay is 1 s of game time: 0.9 s pass here, the 2 s at time scale 0 add nothing, and the
  // last 0.2 s bring the total to 1.1 s.
  RunFor(0.9);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0.f);
  RunFor(2.0);
  EXPECT_TRUE(ref) << "frozen game time holds a delayed destruction";
  Time::SetTimeScale(1.f);
  RunFor(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndRefsEmpty) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C", &parent.transform());
  Ref<GameObject> childRef(child);
  // A slash in the name walks down the hierarchy from parent to child.
  EXPECT_EQ(GameObject::Find("P/C"), &child);
  Destroy(parent);
  Step();
  EXPECT_FALSE(childRef);
}

// A slot freed by a destroyed object is handed to a later one; a reference to
// the old object must still read empty, never as the newcomer.
TEST_F(LifecycleTest, ARefStaysEmptyWhenItsSlotIsReused) {
  GameObject& old = GameObject::Create("Old");
  const Ref<GameObject> stale(old);
  // The index is saved now because old must not be touched once the frame has ended and the object
  // is gone.
  const uint32_t slot = old.id().index;
  Destroy(old);
  Step();
  ASSERT_FALSE(stale);
  GameObject* reuser = nullptr;
  // Which freed slot is handed out first is not assumed, so up to 64 objects are created until one
  // lands in the old slot.
  for (int i = 0; i < 64 && !reuser; ++i) {
    GameObject& o = GameObject::Create("New " + std::to_string(i));
    if (o.id().index == slot) reuser = &o;
  }
  ASSERT_NE(reuser, nullptr) << "the freed slot was never reused; this test no longer shows anything";
  EXPECT_FALSE(stale) << "the stale reference must not resolve to the object in its old slot";
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(*reuser));
}

TEST_F(LifecycleTest, FindsFirstActiveByTagAndClass) {
  // A is created first and carries the same tag, but is inactive. A search that ignored the active
  // state would return A, or count two objects instead of one.
  GameObject& a = GameObject::Create("A");
  a.SetTag("Diamond");
  a.SetActive(false);
  GameObject& b = GameObject::Create("B");
  b.SetTag("Diamond");
  b.AddComponent<Recorder>();
  EXPECT_EQ(GameObject::FindWithTag("Diamond"), &b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Diamond").size(), 1u);
  EXPECT_EQ(FindObjectOfType<Recorder>(), b.GetComponent<Recorder>());
  b.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Diamond"), nullptr);
  EXPECT_EQ(GameObject::FindIncludingInactive("B"), &b);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
  GameObject& parent = GameObject::Create("P");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  GameObject& child = GameObject::Create("C");
  child.transform().SetPosition({10, 0, 5});
  child.transform().SetParent(&parent.transform());
  EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(10, 0, 5)), 0.f, 1e-4f);
  // Child 5 m ahead in world Z; parent yawed 90 deg faces +X, so the child is on its left (-X local).
  EXPECT_NEAR(child.transform().localPosition().x, -5.f, 1e-4f);
  // The child's local pose is not touched below, so a higher version can come only from the
  // parent's move.
  const uint64_t before = child.transform().poseVersion();
  parent.transform().SetPosition({0, 0, 0});
  EXPECT_GT(child.transform().poseVersion(), before) << "moving a parent moves its children";
}

TEST_F(LifecycleTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 180, 0}};
  for (const Vec3& e : cases) {
    const Quat q = QuatFromEuler(e);
    const Quat back = QuatFromEuler(EulerFromQuat(q));
    // Compares rotations, not angles: different Euler triples can describe one rotation, for
    // example 350 and -10 degrees about an axis. The absolute value is needed because q and -q are
    // the same rotation, with a dot product of -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << " " << e.y << " " << e.z;
  }
}

}  // namespace
}  // namespace fr
