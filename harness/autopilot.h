// The attract mode's driver: it drives the player car of the live "Example"
// scene with the inputs a player has (gas, brake, steering, handbrake, the
// nitro button) and presses the on-screen Start, OK and photo close buttons,
// printing one line per event. Between missions it cuts the car to the next
// start point's approach (or a camera's run-up), as an attract reel cuts
// between scenes; each cut is said in its line.
//
// One Autopilot serves one load of the scene: after the scene is loaded again
// make a new one (the earnings it counted are the caller's to add up).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "harness/traffic_ahead.h"
#include "kernel/mission_table.h"
#include "kernel/speed_camera_table.h"
#include "missions/hud_controls.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace fr {

class CarControllerExtension;
class Hudscript;
class TriggerDetection;

// What the driving paid, by source, as the event lines reported it.
struct DrivingEarnings {
  int rewards = 0;       // mission rewards
  int driftBonuses = 0;  // the bonus after each drift slide
  int cameras = 0;       // speed cameras passed fast enough
  int diamonds = 0;      // diamonds picked up
  int total() const { return rewards + driftBonuses + cameras; }
  DrivingEarnings& operator+=(const DrivingEarnings& o);
};

class Autopilot {
 public:
  // How a mission ended for the autopilot.
  enum class Outcome { Completed, Failed, GaveUp, NoStart };
  // What to do with the result panel once a mission is over: press its OK,
  // or leave it up for the caller (who may press another of its buttons).
  enum class ResultPanel { Close, Leave };

  // FRAME advances the game by one frame; lines go to OUT, each stamped with the game time.
  Autopilot(std::function<void()> frame, std::ostream& out);

  // True once the scene's mission controller, HUD and player car are there.
  bool Ready();
  // Runs frames (at most SECONDS of the run's clock) until Ready().
  bool WaitUntilReady(double seconds = 0.5);

  // How buttons are pressed (default: Button::Click). The career taps them
  // through the interface's hit test instead, so a covered or off-screen
  // button fails; PRESS returns whether the button took the press.
  void SetPress(std::function<bool(Button&)> press) { press_ = std::move(press); }

  // Drives to mission M's start (a cut to its approach), presses Start and
  // plays it through, then deals with the result panel as asked.
  Outcome PlayMission(int m, ResultPanel panel = ResultPanel::Close);
  // A cut to the run-up of CAMERA and a pass at its speed; true when it paid.
  bool PassCamera(const SpeedCameraInfo& camera);
  // Drives (no cuts) round the diamonds of the city that are out, nearest
  // first, for at most SECONDS of game time; returns how many it picked up.
  int CollectCityDiamonds(double seconds);
  // As a newcomer finds a mission: M opens the full map and NEAREST MISSION
  // sets the route; true when the map closed on a route to a start ring.
  bool PickNearestOnTheMap();
  // Drives the route on the minimap (no cuts), for at most SECONDS of game
  // time, into the start ring it leads to, and presses Enter at its prompt;
  // true when the mission started.
  bool FollowRouteAndStart(double seconds);
  // Switches to the roster's fastest car through the scene's own selection
  // (park, step, drive) without storing anything: the reel's camera runs.
  void TakeFastestCar();

  // Top speed of the car driven, km/h.
  float TopSpeedKmh() const;
  // Lets go of every input and the nitro.
  void ReleaseInputs();
  // Lets go of every input and gives the car back to the player's controls.
  void HandBack();
  // What was earned since this autopilot was made.
  const DrivingEarnings& earned() const { return earned_; }
  // Writes one stamped line.
  void Line(const std::string& s);

 private:
  void Inputs(DriverInputs in);
  void Step();
  void StepFor(double seconds);
  void FramesFor(double seconds);
  void WatchJumps();
  void Watch();
  void ClosePhoto();
  void Place(const Vec3& pos, float yaw);
  int ZoneOf(const GameObject& o) const;
  int CurrentZone() const;
  void TravelTo(int zone);
  bool Clear(const Vec3& a, const Vec3& b, float height = 1.2f) const;
  bool WideClear(const Vec3& a, const Vec3& b, float length) const;
  Vec3 Aim(const Vec3& target);
  float DriveToward(const Vec3& target, float speed, bool nitro = false, bool handbrake = false, float extraSteer = 0.f,
                    bool drifting = false, float steerDegrees = 25.f);
  void SetNitro(bool on);
  // The way past the traffic toward AIM at KMH: AIM itself, or a point to one
  // side of the line the car keeps (to pass a car, or to stay clear of one
  // coming across), and the speed to drive, KMH or less (following, or
  // waiting for a car to cross). Sets yielding_.
  struct Way {
    Vec3 aim{0.f};
    float kmh = 0.f;
    bool backOff = false;  // reverse out of the way of a car that waits for this one
  };
  Way PastTraffic(const Vec3& aim, float kmh);
  // True when the car may drive from FROM straight to TO beside the traffic:
  // nothing solid on the way, and in the city no kerb (TO on a road) and,
  // above 50 KMH, no oncoming lane.
  bool RoomFor(const Vec3& from, const Vec3& to, float kmh) const;
  // True while the car waits or slows for traffic, and not for so long that
  // it must be stuck instead.
  bool Yielding() const;
  // The name of what stands in front of the car, for the lines.
  std::string WhatIsAhead() const;
  // Degrees from the car's heading to TARGET, positive to the right.
  float Bearing(const Vec3& target) const;
  // Turns the car round on the spot (back and fill) until TARGET is ahead.
  void TurnAround(const Vec3& target);
  bool Unstick(double& stuckFor);
  bool Press(const Ref<Button>& button);
  void Finish(const Ref<Button>& ok, ResultPanel panel);
  // Pauses with Escape and presses SKIP MISSION.
  void SkipThroughPause();

  std::function<void()> frame_;
  std::ostream& out_;
  std::function<bool(Button&)> press_;
  Hudscript* hud_ = nullptr;
  HudControls* controls_ = nullptr;
  VehicleController* car_ = nullptr;
  CarControllerExtension* ext_ = nullptr;
  TriggerDetection* td_ = nullptr;
  DrivingEarnings earned_;
  int lastCheckpoint_ = 0, lastDiamonds_ = -1;
  Vec3 detour_{0.f}, detourFor_{1e9f};
  bool slowShown_ = false;
  bool airborne_ = false;
  double airFor_ = 0.0;
  Vec3 takeoff_{0.f};
  float takeoffKmh_ = 0.f, takeoffYaw_ = 0.f;
  uint64_t logSeen_ = 0;
  TrafficAhead traffic_;
  // A way past traffic in progress: the line the car kept when it began
  // (through LINEAT along LINEDIR) and the metres to its right it drives now.
  bool besideLine_ = false;
  Vec3 lineAt_{0.f}, lineDir_{0.f, 0.f, 1.f};
  float shift_ = 0.f;
  bool yielding_ = false;
  double yieldingFor_ = 0.0;
  bool waitingSaid_ = false;
  double lineClearFor_ = 0.0;  // how long the way along the line itself has been clear
  double standingFor_ = 0.0;   // how long the car has stood waiting for traffic
  double backOffUntil_ = -1.0;  // the run's clock until which it backs out of a standoff
  double passSaidAt_ = -1e9;    // when a pass round a traffic car was last said
};

}  // namespace fr
