#include "app/demo.h"

#include <ostream>

#include "missions/hudscript.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <glm/geometric.hpp>

#include "garage/gameplay_car_selection.h"
#include "missions/car_controller_extension.h"
#include "missions/env_script.h"
#include "missions/hud_controls.h"
#include "missions/mission_holders.h"
#include "missions/mission_table.h"
#include "missions/speed_camera_table.h"
#include "missions/trigger_detection.h"
#include "missions/vehicle_link.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/vehicle.h"
#include "progress/game_data.h"

namespace fr {

std::vector<int> DemoMissions(const std::string& which) {
  std::vector<int> out;
  // Keys are compared whole, so "stunt" alone matches nothing and the empty list makes RunDemo
  // return 2.
  for (const MissionInfo& m : kMissions)
    if (which == "all" || which == m.demoKey) out.push_back(m.index);
  return out;
}


namespace {


float YawOf(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }
float WrapDegrees(float a) {
  while (a > 180.f) a -= 360.f;
  while (a < -180.f) a += 360.f;
  return a;
}
// The run's clock in seconds (simulated on the manual clock, and running on
// while a photo freezes game time). Every limit of the autopilot counts these,
// never frames, so it holds at any frame time.
double Now() { return Time::realtimeSinceStartup(); }
bool On(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
std::string TextOf(const Ref<Text>& t) { return t.Get() ? t.Get()->text : std::string(); }

// Every object of the active scene with TAG, switched on or not.
std::vector<GameObject*> AllTagged(const std::string& tag) {
  std::vector<GameObject*> out;
  if (Scene* s = SceneManager::GetActiveScene())
    for (GameObject* o : s->objects())
      if (o->CompareTag(tag)) out.push_back(o);
  return out;
}

class Autopilot {
 public:
  Autopilot(const std::function<void()>& frame, std::ostream& out) : frame_(frame), out_(out) {}

  // The fastest car of the roster, through the scene's own selection (park,
  // step, drive), so every speed camera can be passed. Nothing is stored.
  void TakeFastestCar() {
    GameplayCarSelection* sel = GameplayCarSelection::Instance();
    if (!sel) return;
    int best = sel->selectedIndex;
    float top = 0.f;
    for (size_t i = 0; i < sel->_spawnedVehicles.size(); ++i)
      if (GameObject* v = sel->_spawnedVehicles[i].Get())
        if (auto* c = v->GetComponent<VehicleController>(); c && c->design.topSpeedKmh > top) {
          top = c->design.topSpeedKmh;
          best = static_cast<int>(i);
        }
    if (best == sel->selectedIndex) return;
    sel->DeSelectVehicle();
    for (size_t guard = 0; sel->selectedIndex != best && guard < sel->_spawnedVehicles.size(); ++guard)
      sel->NextVehicle();
    sel->SelectVehicle();
    FramesFor(10.0 / 60.0);
    if (!Ready()) return;
    // The new car takes the autopilot's inputs too; without this it would only
    // hear the HUD (the nitro button drives it, nothing steers it).
    car_->externalInputs = true;
    Line("driving the " + car_->design.name + " (top speed " + std::to_string(int(top)) + " km/h)");
  }

  bool Ready() {
    hud_ = Hudscript::Instance();
    controls_ = FindObjectOfType<HudControls>();
    GameObject* car = PlayerVehicleObject();
    car_ = car ? car->GetComponent<VehicleController>() : nullptr;
    ext_ = car ? car->GetComponent<CarControllerExtension>() : nullptr;
    td_ = car ? car->GetComponent<TriggerDetection>() : nullptr;
    return hud_ && controls_ && car_ && ext_ && td_ && EnvScript::instance.Get();
  }

  // Plays mission M alone and leaves its result panel up. True when it completed.
  bool PlayAndLeaveTheResult(int m) {
    leaveResultPanel_ = true;
    car_->externalInputs = true;
    const bool completed = PlayMission(m);
    Inputs({});
    car_->externalInputs = false;
    return completed;
  }

  int Run(const std::vector<int>& missions, bool cameras) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = Time::time();
    startCash_ = GameData::GetCash();
    startDiamonds_ = GameData::GetDiamonds();
    car_->externalInputs = true;
    int completed = 0;
    for (int m : missions) completed += PlayMission(m) ? 1 : 0;
    if (cameras) TakeFastestCar();
    if (cameras)
      for (const SpeedCameraInfo& cam : kSpeedCameras) PassCamera(cam);
    Inputs({});
    const int cash = GameData::GetCash();
    const int gained = cash - startCash_;
    const int reported = rewards_ + bonuses_ + cameraPay_;
    Line("cash " + std::to_string(cash) + " (+" + std::to_string(gained) + " = rewards " + std::to_string(rewards_) +
         " + drift bonuses " + std::to_string(bonuses_) + " + cameras " + std::to_string(cameraPay_) +
         (gained == reported ? ")" : ", MISMATCH)") + "; diamonds " + std::to_string(GameData::GetDiamonds()) +
         " (+" + std::to_string(GameData::GetDiamonds() - startDiamonds_) + ")");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = Time::time() - gameStart;
    char buf[160];
    std::snprintf(buf, sizeof buf, "simulated %.1f s of game time in %.1f s of wall time (%.1fx)", game, wall,
                  wall > 0 ? game / wall : 0.0);
    Line(buf);
    Line(std::to_string(completed) + " of " + std::to_string(missions.size()) + " missions completed");
    return completed == static_cast<int>(missions.size()) && gained == reported ? 0 : 1;
  }

 private:
  void Line(const std::string& s) {
    char t[32];
    std::snprintf(t, sizeof t, "[%7.1f] ", Time::time());
    out_ << t << s << std::endl;
  }

  void Inputs(DriverInputs in) {
    if (VehicleController* c = car_) c->SetInputs(in);
  }

  // One frame, with the event lines it brings.
  void Step() {
    frame_();
    Watch();
  }
  void StepFor(double seconds) {
    const double until = Now() + seconds;
    while (Now() < until) Step();
  }
  // Frames without the event lines, for SECONDS.
  void FramesFor(double seconds) {
    const double until = Now() + seconds;
    while (Now() < until) frame_();
  }

  // Each jump of a stunt: how far and how fast the car flew, where it came
  // down (on the landing ramp or not) and how straight.
  void WatchJumps() {
    const bool air = car_->groundedWheelCount() == 0;
    const Vec3 at = car_->transform().position();
    if (air && !airborne_) {
      airborne_ = true;
      airFor_ = 0.0;
      takeoff_ = at;
      takeoffKmh_ = car_->speed();
      takeoffYaw_ = YawOf(car_->transform().forward());
    } else if (air) {
      airFor_ += Time::deltaTime();
    } else if (airborne_) {
      airborne_ = false;
      if (airFor_ < 0.3 || !hud_->stuntMissionStarted) return;
      RaycastHit hit;
      QueryFilter filter;
      filter.ignore = car_->rigid();
      const bool found = Physics::Raycast(at + Vec3{0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}, 4.f, &hit, filter);
      const std::string surface = found && hit.collider ? hit.collider->gameObject().name() : "";
      const bool onLanding = surface.rfind("Landing", 0) == 0;
      char buf[200];
      std::snprintf(buf, sizeof buf, "jump: %.0f m through the air from %.0f km/h, landed %s, %.0f degrees off straight",
                    glm::length(Vec3{at.x - takeoff_.x, 0.f, at.z - takeoff_.z}), takeoffKmh_,
                    onLanding ? "on the landing ramp" : "off the landing ramp",
                    std::fabs(WrapDegrees(YawOf(car_->transform().forward()) - takeoffYaw_)));
      Line(buf);
    }
  }

  void Watch() {
    WatchJumps();
    if (td_->CheckpointCounter != lastCheckpoint_) {
      if (td_->CheckpointCounter > lastCheckpoint_)
        Line("checkpoint " + TriggerDetection::CheckpointLabel(td_->CheckpointCounter));
      lastCheckpoint_ = td_->CheckpointCounter;
    }
    // Each paid bonus logs one line; two can follow within the second one is shown.
    for (const LogLine& l : Log::LinesAfter(logSeen_)) {
      logSeen_ = l.sequence;
      constexpr std::string_view kBonus = "Drift bonus: ";
      if (l.text.compare(0, kBonus.size(), kBonus) != 0) continue;
      const int n = std::atoi(l.text.c_str() + kBonus.size());
      bonuses_ += n;
      Line("drift bonus +" + std::to_string(n));
    }
    const bool slow = On(hud_->SpeedCheckBG);
    if (slow && !slowShown_) Line("camera too slow: " + TextOf(hud_->RequiredSpeed) + ", " + TextOf(hud_->ActualSpeed));
    slowShown_ = slow;
    if (On(hud_->speedCamImage)) ClosePhoto();
    const int diamonds = GameData::GetDiamonds();
    if (diamonds != lastDiamonds_) {
      if (lastDiamonds_ >= 0) Line("diamond picked up, " + std::to_string(diamonds) + " in all");
      lastDiamonds_ = diamonds;
    }
  }

  void ClosePhoto() {
    GameObject* cam = ext_->SpeedCheckTrigger.Get();
    const SpeedCameraInfo* rule = cam ? SpeedCameraForTag(cam->tag()) : nullptr;
    const int pay = rule ? rule->cash : 0;
    cameraPay_ += pay;
    char buf[128];
    std::snprintf(buf, sizeof buf, "camera %s passed at %.0f km/h: +%d, photo \"%s\"", cam ? cam->tag().c_str() : "?",
                  car_->speed(), pay, TextOf(hud_->SpeedCamReward).c_str());
    Line(buf);
    Inputs({0.f, 1.f, 0.f, false});
    FramesFor(20.0 / 60.0);  // the frozen photo stays up a moment
    if (Button* close = controls_->objects.photoCloseButton.Get()) close->Click();
  }

  // Puts the car at POS facing YAW, standing.
  void Place(const Vec3& pos, float yaw) {
    car_->transform().SetPositionAndRotation(pos + Vec3{0.f, 0.3f, 0.f}, QuatFromEuler({0.f, yaw, 0.f}));
    if (Rigidbody* rb = car_->rigid()) {
      rb->SetVelocity(Vec3{0.f});
      rb->SetAngularVelocity(Vec3{0.f});
    }
    Inputs({0.f, 1.f, 0.f, false});
    StepFor(0.5);
  }

  // 0 city, 1 airport, 2 off-road, -1 none (the highway).
  int ZoneOf(const GameObject& o) const {
    EnvScript* env = EnvScript::instance.Get();
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
      const GameObject* g = &t->gameObject();
      if (g == env->city.Get()) return 0;
      if (g == env->airport.Get()) return 1;
      if (g == env->offRoad.Get()) return 2;
    }
    return -1;
  }
  int CurrentZone() const {
    EnvScript* env = EnvScript::instance.Get();
    return env->isCity ? 0 : env->isAirport ? 1 : env->isoffRoad ? 2 : -1;
  }

  // Crosses the zone borders (as the car would driving there) until ZONE is on.
  void TravelTo(int zone) {
    for (int guard = 0; zone >= 0 && CurrentZone() != zone && guard < 4; ++guard) {
      while (CurrentZone() < 0) Step();
      const int from = CurrentZone();
      const char* tag = (from == 0 || (from == 1 && zone == 0)) ? "Env" : "EnvOff";
      std::vector<GameObject*> border = AllTagged(tag);
      if (border.empty()) return;
      Place(border.front()->transform().position(), 90.f);
      for (const double until = Now() + 1.0; Now() < until && CurrentZone() == from;) Step();  // the border switches the zones
      for (const double until = Now() + 2.0; Now() < until && CurrentZone() < 0;) Step();  // and names the new one a second later
    }
  }

  // True when nothing solid stands on the straight way from A to B at bumper height.
  bool Clear(const Vec3& a, const Vec3& b) const {
    Vec3 d = b - a;
    d.y = 0.f;
    const float len = glm::length(d);
    if (len < 1.f) return true;
    QueryFilter filter;
    filter.ignore = car_->rigid();
    RaycastHit hit;
    return !Physics::Raycast(a + Vec3{0.f, 1.2f, 0.f}, d / len, len, &hit, filter);
  }

  // Where to aim for TARGET: straight at it, or round the corner of a block
  // (the city's streets run north-south and east-west) when a building is in the way.
  Vec3 Aim(const Vec3& target) {
    const Vec3 at = car_->transform().position();
    if (detourFor_ == target && glm::length(Vec3{detour_.x - at.x, 0.f, detour_.z - at.z}) > 10.f) return detour_;
    detourFor_ = Vec3{1e9f};
    if (Clear(at, target)) return target;
    // Keep on the street the car is on until the target's street, then turn.
    Vec3 corners[2] = {Vec3{at.x, target.y, target.z}, Vec3{target.x, target.y, at.z}};
    const Vec3 f = car_->transform().forward();
    if (std::fabs(f.x) > std::fabs(f.z)) std::swap(corners[0], corners[1]);
    for (const Vec3& corner : corners)
      if (Clear(at, corner) && Clear(corner, target)) {
        detour_ = corner;
        detourFor_ = target;
        return corner;
      }
    return target;
  }

  // Steers toward TARGET at about SPEED km/h; returns the distance left.
  // Drifting keeps more speed through the turns: a slide under 50 km/h scores nothing.
  float DriveToward(const Vec3& target, float speed, bool nitro = false, bool handbrake = false, float extraSteer = 0.f,
                    bool drifting = false, float steerDegrees = 25.f) {
    const Transform& t = car_->transform();
    Vec3 to = target - t.position();
    to.y = 0.f;
    const float delta = WrapDegrees(YawOf(to) - YawOf(t.forward()));
    float want = drifting ? speed * std::clamp(1.f - std::fabs(delta) / 120.f, 0.7f, 1.f)
                          : speed * std::clamp(1.f - std::fabs(delta) / 60.f, 0.25f, 1.f);
    // A street corner ahead: arrive slow enough to make the turn.
    if (target == detour_ && detourFor_.x < 1e8f) want = std::min(want, 25.f + glm::length(to) * 0.5f);
    DriverInputs in;
    in.steer = std::clamp(delta / steerDegrees + extraSteer, -1.f, 1.f);
    const float v = car_->speed();
    in.gas = v < want ? 1.f : 0.f;
    in.brake = v > want + 8.f ? 1.f : 0.f;
    in.handbrake = handbrake;
    Inputs(in);
    // Some slack, so the nitro is not switched on and off every frame.
    HoldButton* n = controls_->objects.activeLayout().nitro.Get();
    const bool burning = n && n->held();
    SetNitro(nitro && (burning ? v < want : v < want - 8.f));
    return glm::length(to);
  }

  void SetNitro(bool on) {
    HoldButton* n = controls_->objects.activeLayout().nitro.Get();
    if (!n) return;
    if (on && !n->held()) n->Press();
    if (!on && n->held()) n->Release();
  }

  // Unsticks the car: back off, then the mission reset button when that does not do.
  bool Unstick(double& stuckFor) {
    if (car_->speed() > 4.f) {
      stuckFor = 0.0;
      return false;
    }
    stuckFor += Time::deltaTime();
    if (stuckFor < 2.5) return false;
    Line("stuck; backing off");
    Inputs({0.f, 1.f, 0.6f, false});
    StepFor(1.5);
    if (car_->speed() < 2.f || car_->transform().up().y < 0.5f) {
      // Whichever reset button shows: the mission reset (stunts) or the free-play one.
      Button* reset = controls_->objects.missionResetButton.Get();
      if (reset && reset->Click()) {
        Line("mission reset");
      } else if ((reset = controls_->objects.gameplayResetButton.Get()) && reset->Click()) {
        Line("reset");
      }
      Inputs({0.f, 1.f, 0.f, false});
      StepFor(0.5);
    }
    stuckFor = 0.0;
    return true;
  }

  bool PlayMission(int m) {
    const MissionInfo& mission = kMissions[static_cast<size_t>(m)];
    const std::string name(mission.name);
    MissionStartPointHolder* points = MissionStartPointHolder::Instance();
    if (!points || static_cast<size_t>(m) >= points->MissionStartPoints.size()) return false;
    GameObject* start = points->MissionStartPoints[static_cast<size_t>(m)].Get();
    if (!start) return false;
    TravelTo(ZoneOf(*start));
    const Vec3 p = start->transform().position();
    const float yaw = start->transform().eulerAngles().y;
    const Vec3 fwd = QuatFromEuler({0.f, yaw, 0.f}) * kForward;
    Line("driving to " + std::string(name));
    Place(p - fwd * 14.f, yaw);  // a short run-in: some start points sit at the world's edge
    GameObject* prompt = StartPromptForTag(start->tag());
    for (const double until = Now() + 15.0; Now() < until && !(prompt && prompt->activeInHierarchy() && car_->speed() < 2.f);) {
      if (prompt && prompt->activeInHierarchy())
        Inputs({0.f, 1.f, 0.f, false});
      else
        DriveToward(p, 25.f);
      Step();
    }
    Button* startButton = controls_->objects.startButtons[static_cast<size_t>(m)].Get();
    if (!startButton || !startButton->Click()) {
      Line(std::string(name) + ": no start prompt");
      return false;
    }
    Line("mission started: " + std::string(name));
    Inputs({});
    StepFor(4.9);  // the countdown

    const bool drift = mission.kind == MissionKind::Drift;
    const float cruise = drift ? 85.f : mission.kind == MissionKind::TimeAttack ? 120.f : 115.f;
    double stuck = 0.0, sinceFlick = 0.0;
    const double giveUp = Time::time() + 300.0;
    while (Time::time() < giveUp) {
      if (On(hud_->MissionCompletePanel)) {
        rewards_ += mission.reward;
        Line("completed " + std::string(name) + ": reward" + TextOf(controls_->objects.completeAttributes.Get()
                                                                      ? controls_->objects.completeAttributes.Get()->Reward
                                                                      : Ref<Text>()) +
             ", cash " + std::to_string(GameData::GetCash()));
        Finish(controls_->objects.completeOkButton);
        return true;
      }
      if (On(hud_->MissionFailedPanel)) {
        auto* f = controls_->objects.failedAttributes.Get();
        Line("failed " + std::string(name) + ": drifted " + (f ? TextOf(f->DriftCompleted) : "") + " of" +
             (f ? TextOf(f->DriftRequired) : ""));
        Finish(controls_->objects.failedOkButton);
        return false;
      }
      if (On(hud_->TimeupPanel)) {
        Line("failed " + std::string(name) + ": time is up");
        Finish(controls_->objects.timeupOkButton);
        return false;
      }
      CheckpointsHolder* chain = CheckpointsHolder::Active();
      GameObject* next = nullptr;
      bool nextIsEnd = false;
      if (chain)
        for (size_t i = 0; i < chain->Checkpoints.size(); ++i)
          if (GameObject* c = chain->Checkpoints[i].Get(); c && c->activeSelf()) {
            next = c;
            nextIsEnd = i + 1 == chain->Checkpoints.size();
            break;
          }
      if (!next) {
        Step();
        continue;
      }
      if (!Unstick(stuck)) {
        if (drift) {
          const int goal = mission.driftGoal;
          const int total = ext_->MissionDriftDisplay + ext_->MissionDriftCounter;
          sinceFlick += Time::deltaTime();
          if (nextIsEnd && total < goal + 20) {
            // Short of the goal (with a little to spare) before the finish: wide drifting circles, fast
            // enough to score (a slide under 50 km/h scores nothing).
            const bool flick = car_->speed() > 70.f && std::fmod(sinceFlick, 1.4) < 0.5;
            Inputs({car_->speed() < 95.f ? 1.f : 0.f, 0.f, flick ? 1.f : 0.35f, flick});
          } else {
            const bool flick = car_->speed() > 60.f && std::fmod(sinceFlick, 2.2) < 0.45;
            const float flickSide = 0.6f;
            DriveToward(Aim(next->transform().position()), cruise, false, flick, flick ? flickSide : 0.f, true);
          }
        } else {
          // The starter car: the first stunt at full throttle without nitro
          // (a newcomer's first jump), the harder ones with it.
          DriveToward(Aim(next->transform().position()), cruise, mission.slot > 0);
        }
      }
      Step();
    }
    {
      const Vec3 at = car_->transform().position();
      char where[160];
      std::snprintf(where, sizeof where, " at (%.0f, %.0f, %.0f), %.0f km/h, drifted %d", at.x, at.y, at.z, car_->speed(),
                    ext_->MissionDriftDisplay + ext_->MissionDriftCounter);
      Line("gave up on " + std::string(name) + where);
    }
    hud_->SkipMission();
    return false;
  }

  void Finish(const Ref<Button>& ok) {
    Inputs({0.f, 1.f, 0.f, false});
    SetNitro(false);
    StepFor(1.5);  // the fireworks
    if (Button* b = ok.Get(); b && !leaveResultPanel_) b->Click();
  }

  void PassCamera(const SpeedCameraInfo& camera) {
    const std::string tag(camera.tag);
    std::vector<GameObject*> cams = AllTagged(tag);
    const SpeedCameraInfo* rule = &camera;
    if (cams.empty()) return;
    GameObject& cam = *cams.front();
    TravelTo(ZoneOf(cam));
    const float yaw = cam.transform().eulerAngles().y;
    const Vec3 fwd = QuatFromEuler({0.f, yaw, 0.f}) * kForward;
    // Keep to a lane: a divided road has its barrier down the middle.
    const BoxCollider* box = cam.GetComponent<BoxCollider>();
    const Vec3 right = QuatFromEuler({0.f, yaw, 0.f}) * kRight;
    const Vec3 at = cam.transform().position() + right * (box ? box->size.x * 0.25f : 3.5f);
    // Run-ups that stay on the straight before each camera.
    const float runUp = rule->requiredKmh >= 220.f ? 1750.f : rule->requiredKmh >= 200.f ? 640.f
                        : rule->requiredKmh >= 150.f ? 230.f : rule->requiredKmh >= 125.f ? 590.f : 270.f;
    Line("run-up to camera " + std::string(tag) + " (" + std::to_string(int(rule->requiredKmh)) + " km/h)");
    Place(at - fwd * runUp, yaw);
    const int before = cameraPay_;
    const double until = Time::time() + 90.0;
    double stuck = 0.0;
    while (Time::time() < until) {
      Vec3 to = at - car_->transform().position();
      if (glm::dot(to, fwd) < -20.f) break;  // past it
      if (!Unstick(stuck)) {
        // Aim down the lane, further ahead the faster: at 200 km/h and more a
        // near aim point makes the car weave until it slides.
        const float along = glm::dot(car_->transform().position() - at, fwd);
        const float lookAhead = std::max(50.f, car_->speed() / 3.6f * 2.5f);
        DriveToward(at + fwd * (along + lookAhead), rule->requiredKmh + 25.f, true, false, 0.f, false,
                    25.f + car_->speed() * 0.25f);
      }
      Step();
    }
    SetNitro(false);
    Inputs({0.f, 1.f, 0.f, false});
    StepFor(1.0);
    if (cameraPay_ == before && !slowShown_) Line("camera " + std::string(tag) + " not reached");
  }

  const std::function<void()>& frame_;
  std::ostream& out_;
  Hudscript* hud_ = nullptr;
  HudControls* controls_ = nullptr;
  VehicleController* car_ = nullptr;
  CarControllerExtension* ext_ = nullptr;
  TriggerDetection* td_ = nullptr;
  int startCash_ = 0, startDiamonds_ = 0;
  int rewards_ = 0, bonuses_ = 0, cameraPay_ = 0;
  int lastCheckpoint_ = 0, lastDiamonds_ = -1;
  Vec3 detour_{0.f}, detourFor_{1e9f};
  bool slowShown_ = false;
  bool airborne_ = false;
  double airFor_ = 0.0;
  Vec3 takeoff_{0.f};
  float takeoffKmh_ = 0.f, takeoffYaw_ = 0.f;
  bool leaveResultPanel_ = false;
  uint64_t logSeen_ = Log::LastSequence();
};

}  // namespace

bool DriveMission(int mission, const std::function<void()>& frame, std::ostream& out) {
  Autopilot pilot(frame, out);
  for (const double until = Now() + 0.5; Now() < until && !pilot.Ready();) frame();
  return pilot.Ready() && mission >= 0 && mission < kMissionCount && pilot.PlayAndLeaveTheResult(mission);
}

int RunDemo(const std::string& which, const std::function<void()>& frame, std::ostream& out) {
  const std::vector<int> missions = DemoMissions(which);
  if (missions.empty()) {
    out << "demo: unknown mission '" << which << "'" << std::endl;
    return 2;
  }
  Autopilot pilot(frame, out);
  for (const double until = Now() + 0.5; Now() < until && !pilot.Ready();) frame();  // the scene's first frames
  if (!pilot.Ready()) {
    out << "demo: the active scene has no missions to play (load \"Example\")" << std::endl;
    return 2;
  }
  return pilot.Run(missions, which == "all");
}



}  // namespace fr
