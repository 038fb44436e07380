#include "harness/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <utility>

#include <glm/geometric.hpp>

#include "garage/gameplay_car_selection.h"
#include "harness/rewarded_video.h"
#include "missions/car_controller_extension.h"
#include "missions/env_script.h"
#include "missions/full_map.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/route_guide.h"
#include "missions/trigger_detection.h"
#include "missions/vehicle_link.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/traffic.h"
#include "progress/game_data.h"
#include "scenes/example/example_scene.h"

namespace fr {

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

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3{a.x - b.x, 0.f, a.z - b.z}); }

// The right of heading DIR on the ground (x east, z north).
Vec3 RightOf(const Vec3& dir) {
  const Vec3 d = glm::normalize(Vec3{dir.x, 0.f, dir.z});
  return {d.z, 0.f, -d.x};
}

// The city road centre line nearest V (an x or a z).
float NearestRoadCentre(float v) {
  const float k = std::round((v - example::RoadCentre(0)) / example::kBlockPitch);
  return example::RoadCentre(static_cast<int>(std::clamp(k, 0.f, static_cast<float>(example::kBlocks))));
}

// Whether P lies on or near (30 m) a crossing of the city's roads, where
// cars turn into the oncoming lanes.
bool NearCrossing(const Vec3& p) {
  return std::fabs(p.x) <= example::kCityHalf && std::fabs(p.z) <= example::kCityHalf &&
         std::fabs(p.x - NearestRoadCentre(p.x)) < 30.f && std::fabs(p.z - NearestRoadCentre(p.z)) < 30.f;
}

bool InCity(const Vec3& p) { return std::fabs(p.x) <= example::kCityHalf && std::fabs(p.z) <= example::kCityHalf; }

// The inner lane of the way from FROM to TO along the city road TO lies on
// (the traffic keeps right), as its two ends beside FROM and TO: the street
// routes run on the roads' centre lines, and a diamond may lie in the lanes
// the other way. Outside the city, the way itself.
std::pair<Vec3, Vec3> InLane(const Vec3& from, const Vec3& to) {
  if (FlatDistance(from, to) < 1.f || !InCity(to)) return {from, to};
  const Vec3 right = RightOf(to - from) * (example::kLaneWidth * 0.5f);
  if (std::fabs(to.x - from.x) < std::fabs(to.z - from.z)) {
    const float x = NearestRoadCentre(to.x) + right.x;
    return {{x, from.y, from.z}, {x, to.y, to.z}};
  }
  const float z = NearestRoadCentre(to.z) + right.z;
  return {{from.x, from.y, z}, {to.x, to.y, z}};
}

// Where to aim, from HERE, to drive the inner lane of the street from FROM to
// TO (see InLane): AHEAD metres on from the point of the lane beside the car,
// and no further than TO's end of it; a car off the lane comes back to it.
Vec3 AlongLane(const Vec3& here, const Vec3& from, const Vec3& to, float ahead) {
  const auto [start, end] = InLane(from, to);
  Vec3 u{end.x - start.x, 0.f, end.z - start.z};
  const float len = glm::length(u);
  if (len < 1.f) return end;
  u /= len;
  const float along = std::clamp(glm::dot(here - start, u) + ahead, 0.f, len);
  return start + u * along;
}

// Whether P lies on a city road, a car's half width and some room from its
// kerbs, or outside the city's grid altogether (no kerbs there to keep to).
bool OffTheKerbs(const Vec3& p) {
  if (!InCity(p)) return true;
  const float room = example::kRoadWidth * 0.5f - 1.4f;
  return std::fabs(p.x - NearestRoadCentre(p.x)) <= room || std::fabs(p.z - NearestRoadCentre(p.z)) <= room;
}

// Whether the straight way from A to B keeps to the city's roads (no kerb to
// meet on it), away from its two ends, where a ring or a car may stand aside.
bool OnTheRoads(const Vec3& a, const Vec3& b) {
  const float len = FlatDistance(a, b);
  for (float t = 6.f; t < len - 6.f; t += 3.f)
    if (!OffTheKerbs(a + (b - a) * (t / len))) return false;
  return true;
}

// Whether P, driven toward DIR on a city road, keeps right of its centre line
// (outside the city: true).
bool OnOwnSide(const Vec3& p, const Vec3& dir) {
  if (!InCity(p)) return true;
  const Vec3 right = RightOf(dir);
  const bool eastWest = std::fabs(dir.x) > std::fabs(dir.z);
  const float off = eastWest ? (p.z - NearestRoadCentre(p.z)) * right.z : (p.x - NearestRoadCentre(p.x)) * right.x;
  return off >= 0.8f;
}

}  // namespace

DrivingEarnings& DrivingEarnings::operator+=(const DrivingEarnings& o) {
  rewards += o.rewards;
  driftBonuses += o.driftBonuses;
  cameras += o.cameras;
  diamonds += o.diamonds;
  return *this;
}

Autopilot::Autopilot(std::function<void()> frame, std::ostream& out)
    : frame_(std::move(frame)), out_(out), logSeen_(Log::LastSequence()) {}

bool Autopilot::Ready() {
  hud_ = Hudscript::Instance();
  controls_ = FindObjectOfType<HudControls>();
  GameObject* car = PlayerVehicleObject();
  car_ = car ? car->GetComponent<VehicleController>() : nullptr;
  ext_ = car ? car->GetComponent<CarControllerExtension>() : nullptr;
  td_ = car ? car->GetComponent<TriggerDetection>() : nullptr;
  const bool ready = hud_ && controls_ && car_ && ext_ && td_ && EnvScript::instance.Get();
  if (ready) {
    car_->externalInputs = true;
    lastCheckpoint_ = td_->CheckpointCounter;
  }
  return ready;
}

bool Autopilot::WaitUntilReady(double seconds) {
  for (const double until = Now() + seconds; Now() < until && !Ready();) frame_();
  return Ready();
}

float Autopilot::TopSpeedKmh() const { return car_ ? car_->design.topSpeedKmh : 0.f; }

void Autopilot::ReleaseInputs() {
  SetNitro(false);
  Inputs({});
}

void Autopilot::HandBack() {
  ReleaseInputs();
  if (car_) car_->externalInputs = false;
}

void Autopilot::TakeFastestCar() {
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
  // The new car takes the autopilot's inputs too (Ready switches them on);
  // without this it would only hear the HUD (the nitro drives it, nothing steers it).
  if (!Ready()) return;
  Line("driving the " + car_->design.name + " (top speed " + std::to_string(int(top)) + " km/h)");
}

void Autopilot::Line(const std::string& s) {
  char t[32];
  std::snprintf(t, sizeof t, "[%7.1f] ", Time::time());
  out_ << t << s << std::endl;
}

void Autopilot::Inputs(DriverInputs in) {
  if (VehicleController* c = car_) c->SetInputs(in);
}

// One frame, with the event lines it brings.
void Autopilot::Step() {
  frame_();
  Watch();
}
void Autopilot::StepFor(double seconds) {
  const double until = Now() + seconds;
  while (Now() < until) Step();
}
// Frames without the event lines, for SECONDS.
void Autopilot::FramesFor(double seconds) {
  const double until = Now() + seconds;
  while (Now() < until) frame_();
}

bool Autopilot::Press(const Ref<Button>& button) {
  Button* b = button.Get();
  if (!b) return false;
  return press_ ? press_(*b) : b->Click();
}
// Each jump of a stunt: how far and how fast the car flew, where it came
// down (on the landing ramp or not) and how straight.
void Autopilot::WatchJumps() {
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

void Autopilot::Watch() {
  WatchJumps();
  if (td_->CheckpointCounter != lastCheckpoint_) {
    if (td_->CheckpointCounter > lastCheckpoint_)
      Line("checkpoint " + TriggerDetection::CheckpointLabel(td_->CheckpointCounter));
    lastCheckpoint_ = td_->CheckpointCounter;
  }
  // Each paid bonus logs one line; two can follow within the second one is shown.
  for (const LogLine& l : Log::LinesAfter(logSeen_)) {
    logSeen_ = l.sequence;
    // The best run's ghost: what it raced, the splits, the result against it.
    if (l.text.rfind("Ghost: ", 0) == 0) Line(l.text.substr(7));
    constexpr std::string_view kBonus = "Drift bonus: ";
    if (l.text.compare(0, kBonus.size(), kBonus) != 0) continue;
    const int n = std::atoi(l.text.c_str() + kBonus.size());
    earned_.driftBonuses += n;
    Line("drift bonus +" + std::to_string(n));
  }
  const bool slow = On(hud_->SpeedCheckBG);
  if (slow && !slowShown_) Line("camera too slow: " + TextOf(hud_->RequiredSpeed) + ", " + TextOf(hud_->ActualSpeed));
  slowShown_ = slow;
  if (On(hud_->speedCamImage)) ClosePhoto();
  const int diamonds = GameData::GetDiamonds();
  if (diamonds != lastDiamonds_) {
    if (lastDiamonds_ >= 0 && diamonds > lastDiamonds_) {
      earned_.diamonds += diamonds - lastDiamonds_;
      Line("diamond picked up, " + std::to_string(diamonds) + " in all");
    }
    lastDiamonds_ = diamonds;
  }
}

void Autopilot::ClosePhoto() {
  GameObject* cam = ext_->SpeedCheckTrigger.Get();
  const SpeedCameraInfo* rule = cam ? SpeedCameraForTag(cam->tag()) : nullptr;
  const int pay = rule ? rule->cash : 0;
  earned_.cameras += pay;
  char buf[128];
  std::snprintf(buf, sizeof buf, "camera %s passed at %.0f km/h: +%d, photo \"%s\"", cam ? cam->tag().c_str() : "?",
                car_->speed(), pay, TextOf(hud_->SpeedCamReward).c_str());
  Line(buf);
  Inputs({0.f, 1.f, 0.f, false});
  FramesFor(20.0 / 60.0);  // the frozen photo stays up a moment
  if (!Press(controls_->objects.photoCloseButton)) Line("the photo's close button did not take the press");
}

// Puts the car at POS facing YAW, standing.
void Autopilot::Place(const Vec3& pos, float yaw) {
  // The cut waits (a few seconds at most) until the spot is clear: not onto
  // a traffic car, nor into the way of one too near to stop.
  const Quat facing = QuatFromEuler({0.f, yaw, 0.f});
  Inputs({0.f, 1.f, 0.f, false});
  for (const double until = Now() + 10.0; Now() < until; Step()) {
    traffic_.Look(pos, 60.f);
    if (traffic_.Contact(pos, pos + facing * kForward, 0.f, 0.f, 3.f) >= 3.f) break;
  }
  car_->transform().SetPositionAndRotation(pos + Vec3{0.f, 0.3f, 0.f}, facing);
  if (Rigidbody* rb = car_->rigid()) {
    rb->SetVelocity(Vec3{0.f});
    rb->SetAngularVelocity(Vec3{0.f});
  }
  Inputs({0.f, 1.f, 0.f, false});
  // A way past traffic begun before the cut is not this one's.
  besideLine_ = false;
  shift_ = 0.f;
  standingFor_ = 0.0;
  backOffUntil_ = -1.0;
  StepFor(0.5);
}

// 0 city, 1 airport, 2 off-road, -1 none (the highway).
int Autopilot::ZoneOf(const GameObject& o) const {
  EnvScript* env = EnvScript::instance.Get();
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject* g = &t->gameObject();
    if (g == env->city.Get()) return 0;
    if (g == env->airport.Get()) return 1;
    if (g == env->offRoad.Get()) return 2;
  }
  return -1;
}
int Autopilot::CurrentZone() const {
  EnvScript* env = EnvScript::instance.Get();
  return env->isCity ? 0 : env->isAirport ? 1 : env->isoffRoad ? 2 : -1;
}

// Crosses the zone borders (as the car would driving there) until ZONE is on.
void Autopilot::TravelTo(int zone) {
  for (int guard = 0; zone >= 0 && CurrentZone() != zone && guard < 4; ++guard) {
    while (CurrentZone() < 0) Step();
    const int from = CurrentZone();
    const char* tag = (from == 0 || (from == 1 && zone == 0)) ? "Env" : "EnvOff";
    std::vector<GameObject*> border = AllTagged(tag);
    if (border.empty()) return;
    Line(std::string("cut to the border out of the ") + (from == 0 ? "city" : from == 1 ? "airport" : "off-road"));
    Place(border.front()->transform().position(), 90.f);
    for (const double until = Now() + 1.0; Now() < until && CurrentZone() == from;)
      Step();  // the border switches the zones
    for (const double until = Now() + 2.0; Now() < until && CurrentZone() < 0;)
      Step();  // and names the new one a second later
  }
}

// True when nothing solid stands on the straight way from A to B at HEIGHT.
// A traffic car is not counted: it moves, and the traffic judging sees it.
bool Autopilot::Clear(const Vec3& a, const Vec3& b, float height) const {
  Vec3 d = b - a;
  d.y = 0.f;
  const float len = glm::length(d);
  if (len < 1.f) return true;
  QueryFilter filter;
  filter.ignore = car_->rigid();
  RaycastHit hit;
  return !Physics::Raycast(a + Vec3{0.f, height, 0.f}, d / len, len, &hit, filter) ||
         (hit.collider && hit.collider->gameObject().GetComponent<TrafficCar>());
}

// True when the car's whole width passes from A toward B for LENGTH metres:
// rays down its middle and along both sides, low enough to see a boulder
// (a stunt's ramps are driven over, not round).
bool Autopilot::WideClear(const Vec3& a, const Vec3& b, float length) const {
  Vec3 d{b.x - a.x, 0.f, b.z - a.z};
  if (glm::length(d) < 1.f) return true;
  d = glm::normalize(d);
  const Vec3 side = RightOf(d) * 1.1f;
  QueryFilter filter;
  filter.ignore = car_->rigid();
  const RampsHolder* ramps = RampsHolder::Instance();
  auto onRamps = [ramps](const GameObject& o) {
    for (const Transform* t = &o.transform(); ramps && t; t = t->parent())
      for (const Ref<GameObject>& r : ramps->Ramps)
        if (r.Get() == &t->gameObject()) return true;
    return false;
  };
  for (const Vec3& o : {Vec3{0.f}, side, -side}) {
    RaycastHit hit;
    if (Physics::Raycast(a + o + Vec3{0.f, 0.6f, 0.f}, d, length, &hit, filter) && hit.collider &&
        !hit.collider->gameObject().GetComponent<TrafficCar>() && !onRamps(hit.collider->gameObject()))
      return false;
  }
  return true;
}

// Where to aim for TARGET: straight at it, or round the corner of a block
// (the city's streets run north-south and east-west) when a building is in the way.
Vec3 Autopilot::Aim(const Vec3& target) {
  const Vec3 at = car_->transform().position();
  if (detourFor_ == target && glm::length(Vec3{detour_.x - at.x, 0.f, detour_.z - at.z}) > 10.f) return detour_;
  detourFor_ = Vec3{1e9f};
  const bool city = InCity(at);
  // A car left on a pavement (a jump landed wide) drives down onto the
  // nearest road first, on the way to the target.
  if (city && !OffTheKerbs(at)) {
    const float x = NearestRoadCentre(at.x), z = NearestRoadCentre(at.z);
    Vec3 road = std::fabs(at.x - x) < std::fabs(at.z - z) ? Vec3{x, at.y, at.z} : Vec3{at.x, at.y, z};
    const Vec3 on = Vec3{target.x - road.x, 0.f, target.z - road.z};
    if (glm::length(on) > 1.f) road += glm::normalize(on) * 6.f;
    return road;
  }
  if (Clear(at, target) && (!city || OnTheRoads(at, target))) return target;
  // Keep on the street the car is on until the target's street, then turn.
  Vec3 corners[2] = {Vec3{at.x, target.y, target.z}, Vec3{target.x, target.y, at.z}};
  const Vec3 f = car_->transform().forward();
  if (std::fabs(f.x) > std::fabs(f.z)) std::swap(corners[0], corners[1]);
  if (city)
    for (const Vec3& corner : corners)
      if (Clear(at, corner) && Clear(corner, target) && OnTheRoads(at, corner) && OnTheRoads(corner, target)) {
        detour_ = corner;
        detourFor_ = target;
        return corner;
      }
  // Off-road, a boulder close by: the nearest heading either side of the
  // target's with room for the car.
  constexpr float kLook = 18.f;
  if (CurrentZone() != 2 || WideClear(at, target, std::min(kLook, FlatDistance(at, target)))) return target;
  const float toward = glm::radians(YawOf(target - at));
  for (const float step : {12.f, 24.f, 36.f, 48.f, 60.f})
    for (const float side : {1.f, -1.f}) {
      const float a = toward + glm::radians(step * side);
      const Vec3 p = at + Vec3{std::sin(a), 0.f, std::cos(a)} * kLook;
      if (WideClear(at, p, kLook)) return p;
    }
  return target;
}

// Steers toward TARGET at about SPEED km/h; returns the distance left.
// Drifting keeps more speed through the turns: a slide under 50 km/h scores nothing.
float Autopilot::DriveToward(const Vec3& goal, float speed, bool nitro, bool handbrake, float extraSteer, bool drifting,
                             float steerDegrees) {
  const Transform& t = car_->transform();
  const Vec3 toGoal{goal.x - t.position().x, 0.f, goal.z - t.position().z};
  // A street corner ahead: arrive slow enough to make the turn.
  if (goal == detour_ && detourFor_.x < 1e8f) speed = std::min(speed, 25.f + glm::length(toGoal) * 0.5f);
  const Way way = PastTraffic(goal, speed);
  if (way.backOff) {
    // Straight back, the nose swinging toward the car's own side.
    SetNitro(false);
    Inputs({0.f, 1.f, -0.5f, false});
    return glm::length(toGoal);
  }
  const Vec3& target = way.aim;
  Vec3 to = target - t.position();
  to.y = 0.f;
  const float delta = WrapDegrees(YawOf(to) - YawOf(t.forward()));
  float want = drifting ? way.kmh * std::clamp(1.f - std::fabs(delta) / 120.f, 0.7f, 1.f)
                        : way.kmh * std::clamp(1.f - std::fabs(delta) / 60.f, 0.25f, 1.f);
  DriverInputs in;
  in.steer = std::clamp(delta / steerDegrees + extraSteer, -1.f, 1.f);
  const float v = car_->speed();
  in.gas = v < want ? 1.f : 0.f;
  // Slowing for traffic brakes at once, as hard as the speed to lose asks (a
  // locked slide helps no one); otherwise a little over is let run off.
  if (way.kmh < speed)
    in.brake = v > want + 2.f ? std::clamp((v - want) / 25.f, 0.35f, 1.f) : 0.f;
  else
    in.brake = v > want + 8.f ? 1.f : 0.f;
  in.handbrake = handbrake;
  Inputs(in);
  // Some slack, so the nitro is not switched on and off every frame.
  HoldButton* n = controls_->objects.activeLayout().nitro.Get();
  const bool burning = n && n->held();
  SetNitro(nitro && (burning ? v < want : v < want - 8.f));
  return glm::length(toGoal);
}

bool Autopilot::RoomFor(const Vec3& from, const Vec3& to, float kmh) const {
  if (!OffTheKerbs(to) || !OffTheKerbs((from + to) * 0.5f)) return false;
  if ((kmh > 50.f || NearCrossing(to)) && !OnOwnSide(to, to - from)) return false;
  return Clear(from, to, 0.5f) && Clear(from, to);
}

bool Autopilot::Yielding() const { return (yielding_ && yieldingFor_ < 20.0) || Now() < backOffUntil_; }

Autopilot::Way Autopilot::PastTraffic(const Vec3& aim, float kmh) {
  const Vec3 at = car_->transform().position();
  const float v = car_->speed() / 3.6f;
  traffic_.Look(at, 60.f + v * 6.f);
  yielding_ = false;
  Vec3 dir{aim.x - at.x, 0.f, aim.z - at.z};
  if (traffic_.cars().empty() || glm::length(dir) < 1.f) {
    besideLine_ = false;
    shift_ = 0.f;
    yieldingFor_ = 0.0;
    return {aim, kmh};
  }
  dir = glm::normalize(dir);
  const float lane = example::kLaneWidth;
  // The line kept is given up when the way turns off it (a corner, a new
  // aim) or the car is far from it.
  if (besideLine_ &&
      (glm::dot(lineDir_, dir) < 0.8f || std::fabs(glm::dot(at - lineAt_, RightOf(lineDir_))) > 2.f * lane)) {
    besideLine_ = false;
    shift_ = 0.f;
  }
  const Vec3 d = besideLine_ ? lineDir_ : dir;
  const Vec3 right = RightOf(d);
  // Far enough ahead to brake from the speed driven; the side step is taken
  // within a second or so of driving.
  const float horizon = std::clamp(1.5f + v / 8.f, 2.5f, 6.f);
  const float ahead = std::max(12.f, v * 1.1f);
  const Vec3 base = besideLine_ ? lineAt_ + d * glm::dot(at - lineAt_, d) : at;
  auto pointFor = [&](float s) { return s == 0.f && !besideLine_ ? aim : base + d * ahead + right * s; };
  // Beside the line, the car stays on its side until the line itself has
  // been clear for a moment, so it does not weave in and out.
  if (besideLine_) {
    const bool clear =
        traffic_.Contact(at, pointFor(0.f), v, kmh / 3.6f, horizon) >= horizon && RoomFor(at, pointFor(0.f), kmh);
    lineClearFor_ = clear ? lineClearFor_ + Time::deltaTime() : 0.0;
  }
  const bool keepSide = besideLine_ && shift_ != 0.f && lineClearFor_ < 0.5;
  std::vector<float> shifts = keepSide ? std::vector<float>{shift_, 0.f} : std::vector<float>{0.f, shift_};
  for (const float s : {-lane * 0.5f, lane * 0.5f, -lane, lane})
    if (std::find(shifts.begin(), shifts.end(), s) == shifts.end()) shifts.push_back(s);
  float bestS = 0.f, bestKmh = 0.f, latest = -1.f;
  bool found = false;
  for (const float share : {1.f, 0.8f, 0.6f, 0.4f, 0.25f, 0.1f, 0.f}) {
    for (const float s : shifts) {
      const Vec3 p = pointFor(s);
      // Fast, a side step is only taken at speed: braking is done in a straight line.
      if (s != 0.f && ((v > 16.f && share < 0.8f) || !RoomFor(at, p, kmh * share))) continue;
      const float contact = traffic_.Contact(at, p, v, kmh * share / 3.6f, horizon);
      if (contact >= horizon) {
        bestS = s;
        bestKmh = kmh * share;
        found = true;
        break;
      }
      if (contact > latest) {
        latest = contact;
        bestS = s;
        bestKmh = kmh * share;
      }
    }
    if (found) break;
  }
  // Met at once whatever the way: stand rather than push on.
  if (!found && latest < 0.5f) {
    bestKmh = 0.f;
    bestS = shift_;
  }
  if (bestS != 0.f && !besideLine_) {
    besideLine_ = true;
    lineAt_ = at;
    lineDir_ = dir;
    lineClearFor_ = 0.0;
    // One line a pass, not one each time the car steps back in beside it.
    if (Now() - passSaidAt_ > 3.0)
      Line(bestS < 0.f ? "round a traffic car on the left" : "round a traffic car on the right");
    passSaidAt_ = Now();
  }
  shift_ = bestS;
  // Back on the line: the aim is the driving's own again.
  if (besideLine_ && bestS == 0.f && std::fabs(glm::dot(at - lineAt_, RightOf(lineDir_))) < 0.7f) besideLine_ = false;
  yielding_ = bestKmh < kmh - 0.5f;
  yieldingFor_ = yielding_ ? yieldingFor_ + Time::deltaTime() : 0.0;
  // A car standing in the way that waits for this one (the traffic stops for
  // what is in front of it) never goes: back out of its way and go round.
  const bool standing = yielding_ && bestKmh < 5.f && car_->speed() < 2.f;
  standingFor_ = standing ? standingFor_ + Time::deltaTime() : 0.0;
  if (standingFor_ > 3.0) {
    standingFor_ = 0.0;
    const Vec3 heading = car_->transform().forward();
    for (const TrafficAhead::Car& c : traffic_.cars()) {
      const Vec3 to{c.position.x - at.x, 0.f, c.position.z - at.z};
      // Nose to nose in one lane: it waits for this car as this car waits for it.
      if (c.speed < 1.f && glm::length(to) < 15.f && glm::dot(c.forward, heading) < -0.7f &&
          glm::dot(glm::normalize(to), heading) > 0.8f) {
        backOffUntil_ = Now() + 1.5;
        Line("backing off to make way for a traffic car that waits nose to nose");
        break;
      }
    }
  }
  const bool waiting = yielding_ && bestKmh < 5.f;
  if (waiting && !waitingSaid_) Line(found ? "waiting for the traffic" : "braking for a traffic car");
  // One line a wait: it is over once the car is on its way again.
  waitingSaid_ = waiting || (waitingSaid_ && car_->speed() < 15.f);
  return {pointFor(bestS), bestKmh, Now() < backOffUntil_};
}

void Autopilot::SetNitro(bool on) {
  HoldButton* n = controls_->objects.activeLayout().nitro.Get();
  if (!n) return;
  if (on && !n->held()) n->Press();
  if (!on && n->held()) n->Release();
}

// Unsticks the car: back off, then the mission reset button when that does not do.
bool Autopilot::Unstick(double& stuckFor) {
  if (car_->speed() > 4.f || Yielding()) {
    stuckFor = 0.0;
    return false;
  }
  stuckFor += Time::deltaTime();
  if (stuckFor < 2.5) return false;
  {
    const Vec3 at = car_->transform().position();
    char where[96];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f, %.0f) heading %.0f", at.x, at.y, at.z,
                  YawOf(car_->transform().forward()));
    Line("stuck" + std::string(where) + " against " + WhatIsAhead() + "; backing off");
  }
  Inputs({0.f, 1.f, 0.6f, false});
  StepFor(1.5);
  if (car_->speed() < 2.f || car_->transform().up().y < 0.5f) {
    // Whichever reset button shows: the mission reset (stunts) or the free-play one.
    Button* reset = controls_->objects.missionResetButton.Get();
    if (reset && Press(Ref<Button>(*reset))) {
      Line("mission reset");
    } else if ((reset = controls_->objects.gameplayResetButton.Get()) && Press(Ref<Button>(*reset))) {
      Line("reset");
    }
    Inputs({0.f, 1.f, 0.f, false});
    StepFor(0.5);
  }
  stuckFor = 0.0;
  return true;
}

Autopilot::Outcome Autopilot::PlayMission(int m, ResultPanel panel) {
  const MissionInfo& mission = kMissions[static_cast<size_t>(m)];
  const std::string name(mission.name);
  MissionStartPointHolder* points = MissionStartPointHolder::Instance();
  if (!points || static_cast<size_t>(m) >= points->MissionStartPoints.size()) return Outcome::NoStart;
  GameObject* start = points->MissionStartPoints[static_cast<size_t>(m)].Get();
  if (!start) return Outcome::NoStart;
  TravelTo(ZoneOf(*start));
  const Vec3 p = start->transform().position();
  const float yaw = start->transform().eulerAngles().y;
  const Vec3 fwd = QuatFromEuler({0.f, yaw, 0.f}) * kForward;
  Line("cut to the approach of " + std::string(name));
  Place(p - fwd * 14.f, yaw);  // a short run-in: some start points sit at the world's edge
  GameObject* prompt = StartPromptForTag(start->tag());
  double until = Now() + 15.0, waited = 0.0;
  while (Now() < until && !(prompt && prompt->activeInHierarchy() && car_->speed() < 2.f)) {
    if (prompt && prompt->activeInHierarchy())
      Inputs({0.f, 1.f, 0.f, false});
    else
      DriveToward(p, 25.f);
    const double before = Now();
    Step();
    // Time waited for traffic on the way in is not counted, up to half a minute.
    if (Yielding() && waited < 30.0) {
      waited += Now() - before;
      until += Now() - before;
    }
  }
  if (!Press(controls_->objects.startButtons[static_cast<size_t>(m)])) {
    Line(std::string(name) + ": no start prompt");
    return Outcome::NoStart;
  }
  Line("mission started: " + std::string(name));
  Inputs({});
  StepFor(4.9);  // the countdown

  const bool drift = mission.kind == MissionKind::Drift;
  const float cruise = drift ? 85.f : mission.kind == MissionKind::TimeAttack ? 120.f : 115.f;
  double stuck = 0.0, sinceFlick = 0.0;
  // A car still wedged after several tries will not finish: the mission is
  // given up through the pause menu instead of minutes of backing and resetting.
  int stalls = 0;
  constexpr int kStallsBeforeGivingUp = 6;
  const double giveUp = Time::time() + 300.0;
  while (Time::time() < giveUp) {
    if (On(hud_->MissionCompletePanel)) {
      earned_.rewards += mission.reward;
      Line("completed " + std::string(name) + ": reward" +
           TextOf(controls_->objects.completeAttributes.Get() ? controls_->objects.completeAttributes.Get()->Reward
                                                              : Ref<Text>()) +
           ", cash " + std::to_string(GameData::GetCash()));
      Finish(controls_->objects.completeOkButton, panel);
      return Outcome::Completed;
    }
    if (On(hud_->MissionFailedPanel)) {
      auto* f = controls_->objects.failedAttributes.Get();
      Line("failed " + std::string(name) + ": drifted " + (f ? TextOf(f->DriftCompleted) : "") + " of" +
           (f ? TextOf(f->DriftRequired) : ""));
      Finish(controls_->objects.failedOkButton, panel);
      return Outcome::Failed;
    }
    if (On(hud_->TimeupPanel)) {
      Line("failed " + std::string(name) + ": time is up");
      Finish(controls_->objects.timeupOkButton, panel);
      return Outcome::Failed;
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
    if (Unstick(stuck)) {
      if (++stalls >= kStallsBeforeGivingUp) break;
    } else {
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
        // (a newcomer's first jump), the harder ones with it; the clock with it.
        DriveToward(Aim(next->transform().position()), cruise,
                    mission.slot > 0 || mission.kind == MissionKind::TimeAttack);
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
  SkipThroughPause();
  return Outcome::GaveUp;
}

std::string Autopilot::WhatIsAhead() const {
  QueryFilter filter;
  filter.ignore = car_->rigid();
  RaycastHit hit;
  const Transform& t = car_->transform();
  if (Physics::Raycast(t.position() + Vec3{0.f, 0.8f, 0.f}, t.forward(), 8.f, &hit, filter) && hit.collider)
    return "'" + hit.collider->gameObject().name() + "'";
  return "something low";
}

float Autopilot::Bearing(const Vec3& target) const {
  const Transform& t = car_->transform();
  Vec3 to = target - t.position();
  to.y = 0.f;
  return WrapDegrees(YawOf(to) - YawOf(t.forward()));
}

void Autopilot::TurnAround(const Vec3& target) {
  Line("turning round");
  // Back and fill: reverse with the wheels one way, forward with them the other.
  for (int k = 0; k < 4 && std::fabs(Bearing(target)) > 60.f; ++k) {
    const float side = Bearing(target) > 0.f ? 1.f : -1.f;
    for (const double until = Now() + 1.6; Now() < until && std::fabs(Bearing(target)) > 60.f;) {
      Inputs({0.f, 1.f, -side, false});
      Step();
    }
    for (const double until = Now() + 1.6; Now() < until && std::fabs(Bearing(target)) > 60.f;) {
      Inputs({car_->speed() < 12.f ? 0.6f : 0.f, 0.f, side, false});
      Step();
    }
  }
}

void Autopilot::SkipThroughPause() {
  Inputs({0.f, 1.f, 0.f, false});
  SetNitro(false);
  if (Engine* e = Engine::Current()) {
    e->input().SetKey(KeyCode::Escape, true);
    frame_();
    e->input().SetKey(KeyCode::Escape, false);
  }
  // On the phone pausing may show an interstitial over the menu: sat out first.
  if (const std::optional<std::string> network = SitOutAd(frame_))
    Line("sat out an interstitial of " + *network);
  if (hud_->paused() && Press(controls_->objects.pauseMenu.skipMission)) {
    Line("paused and skipped the mission");
  } else {
    Line("could not skip the mission from the pause menu; abandoned it");
    hud_->SkipMission();
  }
  FramesFor(0.2);
}

namespace {

// The city's street grid: the x of its north-south roads and the z of its
// east-west ones are the same set, RoadCentre(0..kBlocks).
int NearestRoad(float v) {
  const float first = example::RoadCentre(0);
  const int k = static_cast<int>(std::lround((v - first) / example::kBlockPitch));
  return std::clamp(k, 0, example::kBlocks);
}

// The corners of the way from A to B along the streets, B last: along the
// road A is on to the nearest crossing, across to B's road, then along it.
std::vector<Vec3> StreetRoute(const Vec3& a, const Vec3& b) {
  int ax = NearestRoad(a.x), az = NearestRoad(a.z);
  const int bx = NearestRoad(b.x), bz = NearestRoad(b.z);
  auto onNorthSouth = [](const Vec3& p, int x, int z) {
    return std::fabs(p.x - example::RoadCentre(x)) < std::fabs(p.z - example::RoadCentre(z));
  };
  auto corner = [](int x, int z) { return Vec3{example::RoadCentre(x), 0.f, example::RoadCentre(z)}; };
  const bool aNS = onNorthSouth(a, ax, az), bNS = onNorthSouth(b, bx, bz);
  // Of the two crossings either side of A on its road, the one towards B.
  auto towards = [](float from, float to) {
    const float first = example::RoadCentre(0);
    const float k = (from - first) / example::kBlockPitch;
    return std::clamp(static_cast<int>(to < from ? std::floor(k) : std::ceil(k)), 0, example::kBlocks);
  };
  if (aNS)
    az = towards(a.z, b.z);
  else
    ax = towards(a.x, b.x);
  std::vector<Vec3> route;
  if (aNS && bNS && ax != bx)
    route = {corner(ax, az), corner(bx, az)};
  else if (!aNS && !bNS && az != bz)
    route = {corner(ax, az), corner(ax, bz)};
  else if (aNS && !bNS)
    route = {corner(ax, bz)};
  else if (!aNS && bNS)
    route = {corner(bx, az)};
  route.push_back(b);
  return route;
}

}  // namespace

int Autopilot::CollectCityDiamonds(double seconds) {
  // The hunt starts where a drive does, on the city's avenue.
  GameplayCarSelection* sel = GameplayCarSelection::Instance();
  const GameObject* avenue = sel ? sel->SpawnPointInEnv.Get() : nullptr;
  if (!avenue) return 0;
  TravelTo(0);
  Line("cut to the avenue in the city");
  Place(avenue->transform().position(), avenue->transform().eulerAngles().y);
  for (const double until = Now() + 2.0; Now() < until && CurrentZone() != 0;) Step();
  const int before = earned_.diamonds;
  const double giveUp = Time::time() + seconds;
  std::vector<const GameObject*> missed;
  while (Time::time() < giveUp) {
    // The nearest diamond of the city by the streets, out and not given up on.
    GameObject* next = nullptr;
    float nearest = 1e9f;
    const Vec3 at = car_->transform().position();
    for (GameObject* d : AllTagged("Diamond")) {
      if (!d->activeInHierarchy() || ZoneOf(*d) != 0 || std::find(missed.begin(), missed.end(), d) != missed.end())
        continue;
      const Vec3 p = d->transform().position();
      // By the streets, and a turn round costs as much as a block or two.
      const float turn = std::fabs(Bearing(StreetRoute(at, p).front())) > 100.f ? 200.f : 0.f;
      if (const float dist = std::fabs(p.x - at.x) + std::fabs(p.z - at.z) + turn; dist < nearest) {
        nearest = dist;
        next = d;
      }
    }
    if (!next) break;
    const Ref<GameObject> target(*next);
    const std::vector<Vec3> route = StreetRoute(at, next->transform().position());
    const Vec3 start = at;
    size_t leg = 0;
    double stuck = 0.0;
    // Time for the way at a city pace, and some for the corners.
    float length = 0.f;
    for (size_t i = 0; i < route.size(); ++i) length += FlatDistance(i == 0 ? at : route[i - 1], route[i]);
    const double until = std::min(giveUp, Time::time() + 15.0 + length / 10.0);
    while (Time::time() < until && target.Get() && target.Get()->activeSelf()) {
      const Vec3 here = car_->transform().position();
      // A corner is done when the car is near it or past it on the way to the next.
      if (leg + 1 < route.size()) {
        const Vec3 from = leg == 0 ? start : route[leg - 1];
        if (FlatDistance(here, route[leg]) < 9.f || glm::dot(here - route[leg], route[leg] - from) > 0.f) ++leg;
      }
      // Slow enough at a corner to make the turn.
      const float toCorner = FlatDistance(here, route[leg]);
      // and at the diamond, so as not to circle round it.
      const float speed =
          leg + 1 < route.size() ? std::min(55.f, 22.f + toCorner * 0.45f) : std::min(55.f, 12.f + toCorner * 0.8f);
      // Along the streets in the inner lane, over to the diamond's lane only near it.
      const Vec3 from = leg == 0 ? start : route[leg - 1];
      const float ahead = std::max(12.f, car_->speed() / 3.6f);
      const Vec3 aim =
          leg + 1 < route.size() || toCorner > 18.f ? AlongLane(here, from, route[leg], ahead) : route[leg];
      if (std::fabs(Bearing(route[leg])) > 100.f && car_->speed() < 25.f) {
        TurnAround(route[leg]);
      } else if (car_->speed() > 4.f || Yielding()) {
        stuck = 0.0;
        DriveToward(aim, speed);
      } else if ((stuck += Time::deltaTime()) > 2.5) {
        // Blocked (a traffic car, a kerb): back off, then go on.
        Line("blocked by " + WhatIsAhead() + "; backing off");
        Inputs({0.f, 1.f, 0.6f, false});
        StepFor(1.5);
        stuck = 0.0;
      } else {
        DriveToward(aim, speed);
      }
      Step();
    }
    if (target.Get() && target.Get()->activeSelf()) missed.push_back(target.Get());
  }
  ReleaseInputs();
  Inputs({0.f, 1.f, 0.f, false});
  StepFor(1.0);
  const int got = earned_.diamonds - before;
  Line("diamond hunt in the city: " + std::to_string(got) + " picked up" +
       (missed.empty() ? "" : ", " + std::to_string(missed.size()) + " out of reach"));
  return got;
}

bool Autopilot::PickNearestOnTheMap() {
  FullMap* map = controls_ ? controls_->objects.fullMap.Get() : nullptr;
  Engine* engine = Engine::Current();
  if (!map || !engine) return false;
  // M, as a player presses it.
  engine->input().SetKey(KeyCode::M, true);
  Step();
  engine->input().SetKey(KeyCode::M, false);
  Step();
  if (!map->isOpen()) {
    Line("the full map did not open");
    return false;
  }
  Line("full map open");
  if (!Press(controls_->objects.nearestButton)) {
    Line("NEAREST MISSION did not take the press");
    return false;
  }
  Step();
  const RouteGuide* guide = controls_->objects.routeGuide.Get();
  if (!guide || guide->goal().mission < 0) return false;
  Line("route set to " + std::string(kMissions[static_cast<size_t>(guide->goal().mission)].name) + ", " +
       std::to_string(static_cast<int>(guide->route().length)) + " m by road");
  return !map->isOpen();
}

bool Autopilot::FollowRouteAndStart(double seconds) {
  RouteGuide* guide = controls_ ? controls_->objects.routeGuide.Get() : nullptr;
  Engine* engine = Engine::Current();
  if (!guide || !engine || guide->goal().mission < 0) return false;
  const MissionInfo& m = kMissions[static_cast<size_t>(guide->goal().mission)];
  const double giveUp = Time::time() + seconds;
  double stuck = 0.0;
  auto promptUp = [&] {
    const GameObject* prompt = hud_->StartPromptOf(m);
    return prompt && prompt->activeInHierarchy();
  };
  while (Time::time() < giveUp && !promptUp()) {
    const std::vector<Vec2>& way = guide->route().points;
    const Vec3 here = car_->transform().position();
    // The first point of the way (found from where the car was a moment ago)
    // not yet reached; the way's first point is where the car was.
    Vec3 next = here;
    size_t leg = 0;
    for (size_t i = 1; i < way.size(); ++i) {
      next = {way[i].x, here.y, way[i].y};
      leg = i;
      if (FlatDistance(here, next) > 9.f) break;
    }
    const bool last = leg + 1 >= way.size();
    const float toNext = FlatDistance(here, next);
    // Slow enough at a corner to make the turn, and at the ring to stop in it.
    const float speed = last ? std::min(45.f, 6.f + toNext * 0.6f) : std::min(60.f, 22.f + toNext * 0.45f);
    // Along the roads in the inner lane; the last stretch straight into the ring.
    const Vec3 aim = last || leg == 0 ? next
                                      : AlongLane(here, {way[leg - 1].x, here.y, way[leg - 1].y}, next,
                                                  std::max(12.f, car_->speed() / 3.6f));
    if (std::fabs(Bearing(next)) > 100.f && car_->speed() < 25.f) {
      TurnAround(next);
    } else if (car_->speed() > 4.f || Yielding() || (stuck += Time::deltaTime()) < 2.5) {
      if (car_->speed() > 4.f || Yielding()) stuck = 0.0;
      DriveToward(aim, speed);
    } else {
      Line("blocked by " + WhatIsAhead() + "; backing off");
      Inputs({0.f, 1.f, 0.6f, false});
      StepFor(1.5);
      stuck = 0.0;
    }
    Step();
  }
  Inputs({0.f, 1.f, 0.f, false});
  if (!promptUp()) {
    Line("did not reach the start ring of " + std::string(m.name));
    return false;
  }
  Line("in the start ring of " + std::string(m.name) + "; pressing Enter");
  engine->input().SetKey(KeyCode::Return, true);
  Step();
  engine->input().SetKey(KeyCode::Return, false);
  Step();
  ReleaseInputs();
  if (!hud_->MissionRunning()) return false;
  Line("mission started: " + std::string(m.name));
  return true;
}

void Autopilot::Finish(const Ref<Button>& ok, ResultPanel panel) {
  Inputs({0.f, 1.f, 0.f, false});
  SetNitro(false);
  StepFor(1.5);  // the fireworks
  if (panel == ResultPanel::Close && !Press(ok)) Line("the result panel's OK did not take the press");
}

bool Autopilot::PassCamera(const SpeedCameraInfo& camera) {
  const std::string tag(camera.tag);
  std::vector<GameObject*> cams = AllTagged(tag);
  const SpeedCameraInfo* rule = &camera;
  if (cams.empty()) return false;
  GameObject& cam = *cams.front();
  TravelTo(ZoneOf(cam));
  const float yaw = cam.transform().eulerAngles().y;
  const Vec3 fwd = QuatFromEuler({0.f, yaw, 0.f}) * kForward;
  // Keep to a lane: a divided road has its barrier down the middle.
  const BoxCollider* box = cam.GetComponent<BoxCollider>();
  const Vec3 right = QuatFromEuler({0.f, yaw, 0.f}) * kRight;
  const Vec3 at = cam.transform().position() + right * (box ? box->size.x * 0.25f : 3.5f);
  // Run-ups that stay on the straight before each camera.
  const float runUp = rule->requiredKmh >= 220.f   ? 1750.f
                      : rule->requiredKmh >= 200.f ? 640.f
                      : rule->requiredKmh >= 150.f ? 230.f
                      : rule->requiredKmh >= 125.f ? 590.f
                                                   : 270.f;
  Line("cut to the run-up to camera " + std::string(tag) + " (" + std::to_string(int(rule->requiredKmh)) + " km/h)");
  Place(at - fwd * runUp, yaw);
  const int before = earned_.cameras;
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
      // Knocked off the lane (into a side street), round the block back to it.
      DriveToward(Aim(at + fwd * (along + lookAhead)), rule->requiredKmh + 25.f, true, false, 0.f, false,
                  25.f + car_->speed() * 0.25f);
    }
    Step();
  }
  SetNitro(false);
  Inputs({0.f, 1.f, 0.f, false});
  StepFor(1.0);
  if (earned_.cameras == before && !slowShown_) Line("camera " + std::string(tag) + " not reached");
  return earned_.cameras > before;
}

}  // namespace fr
