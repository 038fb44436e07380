/*
 * Checks which trigger callbacks reach which side, how often and in what order. The fixture sets
 * up a trigger volume and a ball, each with a TriggerLog that writes into one shared list, so the
 * order between the two sides can be seen too. Tests move the ball or switch objects on and off,
 * clear the list before the step of interest and then compare its contents. Some exits must arrive
 * within the call that causes them, others only with the next step.
 */
#include <string>
#include <vector>

#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

// Writes every trigger callback as "<own object> enter|stay|exit <other object>".
class TriggerLog : public Component {
 public:
  // Points to the fixture's list, which this component does not own; while it is null, callbacks
  // are not recorded.
  std::vector<std::string>* out = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    if (out) out->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

class TriggerTest : public PhysicsTest {
 protected:
  // A 4 m trigger cube at the origin and a ball that can fly through it.
  TriggerTest() {
    // The ball starts at x = -6, well outside the volume's face at -2, so nothing overlaps until a
    // test moves it.
    volume = &StaticBox("Volume", {0, 0, 0}, Vec3(4.f), true);
    volume->AddComponent<TriggerLog>().out = &events;
    ball = &DynamicSphere("Ball", {-6, 0, 0});
    ball->SetUseGravity(false);
    ball->gameObject().AddComponent<TriggerLog>().out = &events;
  }

  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& s : events) n += s == e;
    return n;
  }

  GameObject* volume = nullptr;
  Rigidbody* ball = nullptr;
  std::vector<std::string> events;
};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnceToBothSides) {
  ball->SetVelocity({5, 0, 0});  // 0.1 m per step: inside from x = -2.5 to 2.5, about 50 steps
  Steps(150);
  EXPECT_EQ(Count("Volume enter Ball"), 1);
  EXPECT_EQ(Count("Ball enter Volume"), 1);
  EXPECT_EQ(Count("Volume exit Ball"), 1);
  EXPECT_EQ(Count("Ball exit Volume"), 1);
  // About 50 steps are spent inside; asking for 40 leaves room for how the engine treats the
  // edges.
  EXPECT_GE(Count("Volume stay Ball"), 40);
  EXPECT_EQ(Count("Volume stay Ball"), Count("Ball stay Volume"));
  // Order: enter, then only stays, then exit.
  std::vector<std::string> volumeSide;
  for (const auto& e : events)
    if (e.rfind("Volume ", 0) == 0) volumeSide.push_back(e);
  ASSERT_GE(volumeSide.size(), 3u);
  EXPECT_EQ(volumeSide.front(), "Volume enter Ball");
  EXPECT_EQ(volumeSide.back(), "Volume exit Ball");
  // Skips the first and last entries, which were checked above; writing i + 1 < size avoids
  // subtracting from an unsigned size.
  for (size_t i = 1; i + 1 < volumeSide.size(); ++i) EXPECT_EQ(volumeSide[i], "Volume stay Ball");
}

TEST_F(TriggerTest, VolumeSwitchedOffWhileOccupiedSendsExitAndOnReturnEnter) {
  ball->transform().SetPosition({0, 0, 0});
  Steps(3);
  ASSERT_EQ(Count("Ball enter Volume"), 1);
  events.clear();
  volume->SetActive(false);
  // The ball hears the exit at once; the switched-off volume's own components are off.
  EXPECT_EQ(events, (std::vector<std::string>{"Ball exit Volume"}));
  events.clear();
  Steps(5);
  // While the volume is off, the ball inside it must cause neither stays nor a second enter.
  EXPECT_TRUE(events.empty());
  volume->SetActive(true);
  Steps(1);
  EXPECT_EQ(Count("Ball enter Volume"), 1);
  EXPECT_EQ(Count("Volume enter Ball"), 1);
}

TEST_F(TriggerTest, OccupantSwitchedOffOrDestroyedSendsExit) {
  ball->transform().SetPosition({0, 0, 0});
  Steps(2);
  events.clear();
  ball->gameObject().SetActive(false);
  // The mirror of the test above: the ball's own components are off by now, so only the volume
  // hears the exit.
  EXPECT_EQ(events, (std::vector<std::string>{"Volume exit Ball"}));
  events.clear();
  ball->gameObject().SetActive(true);  // back where its transform is: inside
  Steps(1);
  EXPECT_EQ(Count("Volume enter Ball"), 1);
  events.clear();
  Destroy(ball->gameObject());  // at the end of this frame, after its step
  Steps(3);
  EXPECT_EQ(Count("Volume exit Ball"), 1);
  EXPECT_EQ(Count("Ball exit Volume"), 1);  // the ball's other components were still on
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "Volume exit Ball");
  EXPECT_EQ(events.back(), "Ball exit Volume");
}

TEST_F(TriggerTest, DisablingOnlyTheColliderTellsTheOtherComponentsOfItsObject) {
  ball->transform().SetPosition({0, 0, 0});
  Steps(2);
  events.clear();
  // Only the collider goes off, not its object, so the log components on both sides still hear the
  // exit, and without a step.
  volume->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Count("Ball exit Volume"), 1);
  EXPECT_EQ(Count("Volume exit Ball"), 1);  // the volume object is still active
}

TEST_F(TriggerTest, NothingHappensWhileTimeIsStopped) {
  ball->transform().SetPosition({0, 0, 0});
  Steps(2);
  events.clear();
  Time::SetTimeScale(0.f);
  // Leaves the volume while time stands still; the exit is due only with the first step after time
  // runs again.
  ball->transform().SetPosition({20, 0, 0});
  Steps(10);
  EXPECT_TRUE(events.empty());
  Time::SetTimeScale(1.f);
  Steps(1);
  EXPECT_EQ(Count("Volume exit Ball"), 1);
}

TEST_F(TriggerTest, StaticBodiesDoNotTrigger) {
  StaticBox("Wall", {0, 0, 0}, Vec3(1.f)).AddComponent<TriggerLog>().out = &events;
  // Takes the ball out so that any event could come only from the static wall inside the static
  // volume.
  ball->gameObject().SetActive(false);
  Steps(5);
  EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, CallbackThatSwitchesTheVolumeOffIsSafe) {
  class SwitchOff : public Component {
   public:
    // Runs inside the ball's enter callback and switches off the volume that is being reported, so
    // the exit arises while events are still being delivered.
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
  };
  ball->gameObject().AddComponent<SwitchOff>();
  ball->SetVelocity({5, 0, 0});
  // Up to 6 m of flight, enough to reach the volume from x = -6.
  Steps(60);
  EXPECT_FALSE(volume->activeSelf());
  EXPECT_EQ(Count("Ball enter Volume"), 1);
  EXPECT_EQ(Count("Ball exit Volume"), 1);
  EXPECT_EQ(Count("Ball stay Volume"), 0);
}

}  // namespace
}  // namespace fr
