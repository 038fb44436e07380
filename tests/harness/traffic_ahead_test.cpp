// The autopilot's judging of a run past the traffic: which cars it must slow
// or steer for, and which it may leave be.
#include "harness/traffic_ahead.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

// North is +z and east is +x; the runs below all head north from the origin.
constexpr Vec3 kNorth{0.f, 0.f, 1.f}, kSouth{0.f, 0.f, -1.f}, kEast{1.f, 0.f, 0.f}, kWest{-1.f, 0.f, 0.f};

// Each case is a single car against one straight run. Take the crossing car: at 10 m/s it covers
// its 20 m to the lane in 2 s, just as a run at 15 m/s has covered 30 m. At 3 m/s the run is only
// 6 m along by then, and the car gets by.
TEST(TrafficAhead, SeesTheCarsItMustSlowOrSteerForAndLeavesTheRest) {
  struct Case {
    const char* what;
    TrafficAhead::Car car;
    // Two speeds, because a run may start fast and brake: from 15 down to 5 m/s it can settle in
    // behind a car doing 5.
    float speedNow, speed;  // of the run from the origin toward the north, m/s
    bool meets;
  };
  const Case cases[] = {
      {"a slower car ahead in the lane", {{0.f, 0.f, 30.f}, kNorth, 5.f}, 15.f, 15.f, true},
      {"the same car, followed at its speed", {{0.f, 0.f, 30.f}, kNorth, 5.f}, 5.f, 5.f, false},
      {"the same car, braked for from speed", {{0.f, 0.f, 40.f}, kNorth, 5.f}, 15.f, 5.f, false},
      {"a car coming the other way in the next lane", {{-3.5f, 0.f, 60.f}, kSouth, 12.f}, 15.f, 15.f, false},
      {"a car coming the other way in the lane", {{0.f, 0.f, 60.f}, kSouth, 12.f}, 15.f, 15.f, true},
      {"a car crossing as the run gets there", {{-20.f, 0.f, 30.f}, kEast, 10.f}, 15.f, 15.f, true},
      {"the same car, let by", {{-20.f, 0.f, 30.f}, kEast, 10.f}, 15.f, 3.f, false},
      {"a car crossing 3.5 s on: not followed so far", {{-40.f, 0.f, 60.f}, kEast, 10.f}, 15.f, 15.f, false},
      {"a standing car beside the lane", {{3.5f, 0.f, 10.f}, kNorth, 0.f}, 15.f, 15.f, false},
      {"a faster car behind: it stops for what it has ahead", {{0.f, 0.f, -12.f}, kNorth, 20.f}, 0.f, 0.f, false},
      {"a car with the run's car in its way, far enough to stop", {{25.f, 0.f, 0.f}, kWest, 10.f}, 0.f, 0.f, false},
      {"the same car too close to stop", {{8.f, 0.f, 0.f}, kWest, 10.f}, 0.f, 0.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrafficAhead traffic;
    traffic.Add(c.car);
    const TrafficAhead::Car* who = nullptr;
    // Looks 4 s ahead along a 100 m run. The slower car 30 m ahead is closed on at 10 m/s, so it
    // is met within about 3 s.
    const float t = traffic.Contact(Vec3{0.f}, Vec3{0.f, 0.f, 100.f}, c.speedNow, c.speed, 4.f, &who);
    EXPECT_EQ(t < TrafficAhead::kNever, c.meets) << "first met after " << t << " s";
    // The car is named exactly when a contact is found; otherwise the pointer keeps its null.
    EXPECT_EQ(who != nullptr, c.meets);
  }
}

TEST(TrafficAhead, TheFirstCarMetIsTheOneNamed) {
  TrafficAhead traffic;
  // The farther car is added first, so returning the first one in the list would give the wrong
  // answer.
  traffic.Add({{0.f, 0.f, 60.f}, kNorth, 0.f});  // standing further on
  traffic.Add({{0.f, 0.f, 25.f}, kNorth, 2.f});  // crawling nearer
  const TrafficAhead::Car* who = nullptr;
  const float t = traffic.Contact(Vec3{0.f}, Vec3{0.f, 0.f, 100.f}, 15.f, 15.f, 6.f, &who);
  ASSERT_NE(who, nullptr);
  EXPECT_EQ(who->position.z, 25.f);
  // The gap of 25 m closes at 13 m/s, which takes about 1.9 s even before the length of the cars
  // is counted.
  EXPECT_LT(t, 2.f);
  // In half a second the gap to the nearer car shrinks by just 6.5 m of its 25, so nothing is met
  // within the limit. The car's pointer may be left out when only the time matters.
  EXPECT_EQ(traffic.Contact(Vec3{0.f}, Vec3{0.f, 0.f, 100.f}, 15.f, 15.f, 0.5f), TrafficAhead::kNever)
      << "nothing met within half a second";
}

}  // namespace
}  // namespace fr
