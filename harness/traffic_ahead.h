// What the autopilot sees of the traffic round the car it drives, as a
// player sees it on the screen: where each traffic car is, which way it faces
// and how fast it goes. From that it judges a run: whether driving straight
// from the car toward a point, braking or speeding up to a speed, comes too
// close to one of them within a few seconds, each car seen keeping on as it
// goes. It only looks; the traffic is never moved, slowed or switched off.
//
// Cars behind the run are left out, and a car with the driven one in its way
// is taken to stop short of it: the traffic stops for what is in front of it.
// Main thread only; Look() again each frame a run is judged.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace fr {

class TrafficAhead {
 public:
  struct Car {
    Vec3 position{0.f};
    Vec3 forward{0.f, 0.f, 1.f};  // flat, unit
    float speed = 0.f;            // m/s along forward
    float halfWidth = 0.9f, halfLength = 2.1f;
  };
  // The driven car's half size, and the room it keeps to a traffic car
  // beside it and ahead of or behind it.
  static constexpr float kHalfWidth = 1.f, kHalfLength = 2.3f;
  static constexpr float kSideRoom = 0.6f, kEndRoom = 3.f;
  static constexpr float kCrossRoom = 1.5f;  // more of both for a car not going the run's way
  static constexpr float kCrossingHorizon = 3.f;  // seconds a crossing car is followed at most
  // How hard the judged run brakes and speeds up, m/s^2.
  static constexpr float kBraking = 6.f, kSpeedingUp = 3.f;
  static constexpr float kTrafficBraking = 7.f;  // a traffic car's, m/s^2
  static constexpr float kNever = 1e9f;

  // Reads the traffic cars of the active scene within RANGE metres of AT;
  // none in free mode.
  void Look(const Vec3& at, float range);
  void Clear() { cars_.clear(); }
  void Add(const Car& car) { cars_.push_back(car); }
  const std::vector<Car>& cars() const { return cars_; }

  // Seconds until a run from FROM toward TOWARD (on the ground), going at
  // SPEEDNOW m/s and braking or speeding up to SPEED, first comes within the
  // room of a car seen; kNever when it does not within HORIZON seconds. *WHO,
  // when given, is the car it meets.
  float Contact(const Vec3& from, const Vec3& toward, float speedNow, float speed, float horizon,
                const Car** who = nullptr) const;

 private:
  std::vector<Car> cars_;
};

}  // namespace fr
