/*
 * Checks coroutines and delayed calls on a component: when they resume, which clock they wait on
 * and what ends them. Runner's routines append to its log or count frames, and each test starts
 * some, advances the engine by frames or seconds and compares what was recorded. A started routine
 * runs to its first wait inside StartCoroutine and continues from the frame loop after that. Its
 * life is tied to the object being active and the component existing, not to the component being
 * enabled.
 */
#include <string>
#include <vector>

#include "tests/engine_fixture.h"

namespace fr {
namespace {

using test::EngineTest;

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int invoked = 0;
  int repeated = 0;

  Routine GameWait(float s) {
    co_await WaitForSeconds{s};
    log.push_back("game");
  }
  Routine RealWait(float s) {
    co_await WaitForSecondsRealtime{s};
    log.push_back("real");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("frame" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  // Yields twice with different types so that Parent can tell which value it was given. The 7 is
  // replaced by the later string.
  Routine Child() {
    log.push_back("child-start");
    co_yield 7;
    co_await WaitForSeconds{0.5f};
    co_yield std::string("done");
  }
  Routine Parent() {
    RoutineValue v = co_await Child();
    // std::get throws if the value holds another type, so this line also fails the test if the
    // earlier yield of 7 came through.
    log.push_back("parent-got-" + std::get<std::string>(v));
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
  // Counts into a tally the test owns, so the count can be read after this component is gone.
  Routine CountFrames(int* tally) {
    for (;;) {
      co_await NextFrame{};
      ++*tally;
    }
  }
  Routine WaitsFor(RoutineHandle h) {
    co_await WaitForRoutine{h};
    log.push_back("other-ended");
  }
  void Once() { ++invoked; }
  void Again() { ++repeated; }
};

class RoutineTest : public EngineTest {
 protected:
  // Declared before r because members are initialised in that order and r is added to this object.
  // The engine fixture, being the base class, is ready before both.
  GameObject& go = GameObject::Create("Runner");
  Runner& r = go.AddComponent<Runner>();
};

TEST_F(RoutineTest, StartedRoutineRunsAtOnceThenEachFrame) {
  r.StartCoroutine(r.Frames(3));
  // No frame has run yet: "frame0" was logged during StartCoroutine itself. The two steps below
  // add one entry each.
  EXPECT_EQ(r.log, (std::vector<std::string>{"frame0"}));
  Step();
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

TEST_F(RoutineTest, GameTimeFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
  r.StartCoroutine(r.GameWait(1.f));
  r.StartCoroutine(r.RealWait(1.f));
  Time::SetTimeScale(0.f);
  RunFor(3.0);
  EXPECT_EQ(r.log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1.f);
  // The frozen 3 s ended the real-time wait but counted nothing for the game wait. It now has 0.9
  // s of its 1 s, and the next 0.15 s take it past the end.
  RunFor(0.9);
  EXPECT_EQ(r.log.size(), 1u);
  RunFor(0.15);
  EXPECT_EQ(r.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, ExactWaitsResumeOnTheirFrame) {
  // 60 frames of 1/60 s is 1 s of game time; the wait ends in frame 60, not 61.
  r.StartCoroutine(r.GameWait(1.f));
  Step(59);
  EXPECT_TRUE(r.log.empty());
  Step(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"game"}));
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsSwitchedOff) {
  r.StartCoroutine(r.Forever());
  Step(2);
  EXPECT_EQ(r.log.size(), 2u);
  go.SetActive(false);
  // Switching on again at once, with no frame between, shows that the routine ended at the moment
  // of switching off and is not resumed.
  go.SetActive(true);
  Step(5);
  EXPECT_EQ(r.log.size(), 2u) << "switching the object off ended the routine for good";
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
  r.StartCoroutine(r.Forever());
  r.SetEnabled(false);
  Step(3);
  EXPECT_EQ(r.log.size(), 3u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  LogCapture logs;
  go.SetActive(false);
  EXPECT_FALSE(r.StartCoroutine(r.Forever()));
  EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
  RoutineHandle h = r.StartCoroutine(r.Forever());
  Step();
  r.StopCoroutine(h);
  Step(3);
  // One tick from the first routine. The two started next add one each in a single step, so the
  // log holds 1 + 2 = 3 and stays there after StopAllCoroutines.
  EXPECT_EQ(r.log.size(), 1u);
  r.StartCoroutine(r.Forever());
  r.StartCoroutine(r.Forever());
  Step();
  r.StopAllCoroutines();
  Step(3);
  EXPECT_EQ(r.log.size(), 3u);
}

TEST_F(RoutineTest, AwaitingARoutineInlineGetsItsLastYield) {
  r.StartCoroutine(r.Parent());
  // Awaiting the child starts it within the same call, so its first entry is there before any
  // frame.
  EXPECT_EQ(r.log, (std::vector<std::string>{"child-start"}));
  RunFor(0.6);
  // The 0.6 s cover the child's 0.5 s wait; the extra frames leave room for its end to pass up to
  // the parent.
  Step(2);
  EXPECT_EQ(r.log, (std::vector<std::string>{"child-start", "parent-got-done"}));
}

TEST_F(RoutineTest, WaitForAnotherStartedRoutine) {
  RoutineHandle h = r.StartCoroutine(r.GameWait(0.5f));
  r.StartCoroutine(r.WaitsFor(h));
  // The first routine has 0.05 s left here, so neither may have logged. After it ends, the waiting
  // one must log second.
  RunFor(0.45);
  EXPECT_TRUE(r.log.empty());
  RunFor(0.1);
  Step();
  EXPECT_EQ(r.log, (std::vector<std::string>{"game", "other-ended"}));
}

TEST_F(RoutineTest, RoutineEndsWithItsDestroyedComponent) {
  int frames = 0;
  r.StartCoroutine(r.CountFrames(&frames));
  Step(2);
  ASSERT_EQ(frames, 2);
  Destroy(go);
  Step();  // the routine still resumes in the frame of the Destroy call; the object goes at its end
  const int atDestroy = frames;
  Step(3);  // must not resume (and so not touch the freed component) again
  EXPECT_EQ(frames, atDestroy);
}

TEST_F(RoutineTest, InvokeCancelAndRepeat) {
  r.Invoke(&Runner::Once, 0.5f);
  EXPECT_TRUE(r.IsInvoking(&Runner::Once));
  EXPECT_FALSE(r.IsInvoking(&Runner::Again));
  r.CancelInvoke(&Runner::Once);
  EXPECT_FALSE(r.IsInvoking(&Runner::Once));
  RunFor(1.0);
  EXPECT_EQ(r.invoked, 0) << "a cancelled call never runs";

  r.Invoke(&Runner::Once, 0.5f);
  r.InvokeRepeating(&Runner::Again, 0.1f, 0.2f);
  // Over this second the single call at 0.5 s runs once and is no longer pending, while the
  // repeating one stays pending until cancelled. CancelInvoke without an argument drops whatever
  // is left.
  RunFor(1.0);
  EXPECT_EQ(r.invoked, 1);
  EXPECT_EQ(r.repeated, 5);  // at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_FALSE(r.IsInvoking(&Runner::Once));
  EXPECT_TRUE(r.IsInvoking(&Runner::Again));
  r.CancelInvoke();
  EXPECT_FALSE(r.IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsWaitInGameTime) {
  r.Invoke(&Runner::Once, 0.5f);
  Time::SetTimeScale(0.f);
  RunFor(2.0);
  EXPECT_EQ(r.invoked, 0);
  Time::SetTimeScale(1.f);
  RunFor(0.55);
  EXPECT_EQ(r.invoked, 1);
}

}  // namespace
}  // namespace fr
