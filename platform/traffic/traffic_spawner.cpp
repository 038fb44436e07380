#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSpawnTriesPerStep = 4;
constexpr float kBodyLift = 0.15f;        // the body box's bottom above the road
constexpr float kMergeLookahead = 40.f;   // metres before a junction where merging cars take turns
constexpr float kClaimDistance = 30.f;    // metres before a conflicting lane where a car asks for it
constexpr float kStopLineMargin = 1.f;    // metres between a held car's nose and the entry
constexpr float kMaxJunctionWait = 12.f;  // seconds a held car waits before it goes anyway
constexpr uint32_t kRayEverySteps = 3;    // physics steps between a car's rays (0.06 s)

// A point DIST ahead of S on LANE, going on to NEXT past its end.
Vec3 Ahead(const LaneGraph& g, int lane, int next, float s, float dist, Vec3* dir) {
  const float len = g.Length(lane);
  if (s + dist <= len || !g.valid(next)) return g.PointAt(lane, s + dist, dir);
  return g.PointAt(next, s + dist - len, dir);
}

float Heading(const Vec3& dir) { return std::atan2(dir.x, dir.z); }

}  // namespace

// ---------------------------------------------------------------- settings

namespace {
struct TrafficPackageState {
  int carCountOverride = -1;
};
TrafficPackageState* TrafficState() {
  PhysicsSystem* sys = PhysicsSystem::Current();
  return sys ? &sys->PackageState<TrafficPackageState>() : nullptr;
}
}  // namespace

int TrafficSettings::carCountOverride() {
  const TrafficPackageState* s = TrafficState();
  return s ? s->carCountOverride : -1;
}

void TrafficSettings::SetCarCountOverride(int cars) {
  if (TrafficPackageState* s = TrafficState()) s->carCountOverride = std::clamp(cars, -1, kMaxCars);
}

// ---------------------------------------------------------------- manager

void TrafficManager::OnDisable() {
  for (TrafficSpawner* s : FindObjectsOfType<TrafficSpawner>(true))
    if (s->manager.Get() == this || !s->manager.Get()) s->ClearCars();
}

// ---------------------------------------------------------------- spawner

int TrafficSpawner::targetCarCount() const {
  const int o = TrafficSettings::carCountOverride();
  return o >= 0 ? o : carCount;
}

std::vector<TrafficCar*> TrafficSpawner::cars() const {
  std::vector<TrafficCar*> out;
  for (const Ref<TrafficCar>& r : cars_)
    if (TrafficCar* c = r.Get(); c && !c->gameObject().destroyPending()) out.push_back(c);
  return out;
}

void TrafficSpawner::ClearCars() {
  for (const Ref<TrafficCar>& r : cars_)
    if (TrafficCar* c = r.Get()) {
      c->gameObject().SetActive(false);  // leaves the physics world now
      Destroy(c->gameObject());
    }
  cars_.clear();
}

void TrafficSpawner::OnEnable() {
  if (!GetComponent<TrafficEffects>()) gameObject().AddComponent<TrafficEffects>();
  if (!seeded_) {
    rng_.seed(seed);
    seeded_ = true;
  }
}

void TrafficSpawner::OnDisable() { ClearCars(); }

TrafficManager* TrafficSpawner::Manager() {
  TrafficManager* m = manager.Get();
  if (!m) {
    m = FindObjectOfType<TrafficManager>();
    manager = Ref<TrafficManager>(m);
  }
  return m && m->isActiveAndEnabled() ? m : nullptr;
}

bool TrafficSpawner::Viewer(Vec3* position, Vec3* forward) {
  const GameObject* eye = viewer.Get();
  if (!eye) {
    if (!camera_.Get() && Time::realtimeSinceStartup() >= nextCameraLookup_) {
      nextCameraLookup_ = Time::realtimeSinceStartup() + 1.0;
      camera_ = Ref<PlayerCamera>(FindObjectOfType<PlayerCamera>());
    }
    if (const PlayerCamera* cam = camera_.Get(); cam && cam->isActiveAndEnabled() && cam->target())
      eye = &cam->gameObject();
    else if (const VehicleController* v = VehicleRegistry::activePlayerVehicle())
      eye = &v->gameObject();
  }
  if (!eye) return false;
  *position = eye->transform().position();
  Vec3 f = eye->transform().forward();
  f.y = 0.f;
  *forward = glm::length(f) > 1e-3f ? glm::normalize(f) : kForward;
  return true;
}

bool TrafficSpawner::InSight(const Vec3& p, bool haveViewer, const Vec3& eye, const Vec3& fwd) const {
  if (!haveViewer) return false;
  Vec3 to = p - eye;
  to.y = 0.f;
  const float d = glm::length(to);
  if (d < spawnMinDistance) return true;  // too close counts as seen
  if (d > sightDistance) return false;
  return glm::dot(to / d, fwd) > std::cos(sightHalfAngle * kPi / 180.f);
}

int TrafficSpawner::PickNext(const LaneGraph& g, int lane) {
  if (!g.valid(lane) || g.lane(lane).next.empty()) return -1;
  const auto& next = g.lane(lane).next;
  std::uniform_int_distribution<size_t> pick(0, next.size() - 1);
  return next[pick(rng_)];
}

void TrafficSpawner::TrySpawn(const LaneGraph& g, bool haveViewer, const Vec3& eye, const Vec3& fwd) {
  float total = 0.f;
  for (size_t i = 0; i < g.laneCount(); ++i) total += g.Length(int(i));
  if (!(total > 0.f)) return;
  std::uniform_real_distribution<float> along(0.f, total);
  PhysicsSystem* sys = PhysicsSystem::Current();
  const TrafficCarLook look =
      looks.empty() ? TrafficCarLook{} : looks[std::uniform_int_distribution<size_t>(0, looks.size() - 1)(rng_)];
  for (int attempt = 0; attempt < kSpawnTriesPerStep; ++attempt) {
    float pickAt = along(rng_);
    int lane = 0;
    while (size_t(lane) + 1 < g.laneCount() && pickAt > g.Length(lane)) pickAt -= g.Length(lane++);
    const float s = std::clamp(pickAt, 0.f, g.Length(lane));
    Vec3 dir;
    const Vec3 p = g.PointAt(lane, s, &dir);
    if (haveViewer) {
      const float d = glm::length(Vec3(p.x - eye.x, 0.f, p.z - eye.z));
      if (d > spawnMaxDistance || InSight(p, true, eye, fwd)) continue;
    }
    bool crowded = false;
    for (const TrafficCar* other : live_)
      if (!other->gameObject().destroyPending() && glm::length(other->transform().position() - p) < minSpacing)
        crowded = true;
    if (crowded) continue;
    const Quat rot = glm::angleAxis(Heading(dir), kUp);
    const Vec3 centre = p + kUp * (kBodyLift + look.size.y * 0.5f + 0.1f);
    if (sys && sys->CheckBox(gameObject().scene(), centre, look.size * 0.5f, rot)) continue;  // something is there

    TrafficCar& car = CreateCar(g, lane, s, look, std::uniform_real_distribution<float>(0.85f, 1.f)(rng_));
    car.v_ = g.lane(lane).speedLimitKmh / 3.6f * car.pace_ * 0.5f;
    return;
  }
}

TrafficCar& TrafficSpawner::CreateCar(const LaneGraph& g, int lane, float s, const TrafficCarLook& look, float pace) {
  Vec3 dir;
  const Vec3 p = g.PointAt(lane, s, &dir);
  const Quat rot = glm::angleAxis(Heading(dir), kUp);
  GameObject& go = GameObject::Create("Traffic Car");
  go.SetTag("Traffic");
  go.transform().SetPositionAndRotation(p, rot);
  auto& rb = go.AddComponent<Rigidbody>();
  rb.SetKinematic(true);
  rb.SetMass(1200.f);
  auto& box = go.AddComponent<BoxCollider>();
  box.size = look.size;
  box.surface = Surface::Car;
  box.center = {0.f, kBodyLift + look.size.y * 0.5f, 0.f};
  auto& car = go.AddComponent<TrafficCar>();
  car.look = look;
  car.lane_ = lane;
  car.s_ = s;
  car.next_ = PickNext(g, lane);
  car.pace_ = pace;
  if (!g.Conflicts(lane).empty()) car.claim_ = lane;   // already inside: it goes on, others wait
  car.rayTick_ = static_cast<uint32_t>(cars_.size());  // cars take their turns at the rays on different steps
  cars_.emplace_back(&car);
  return car;
}

TrafficCar* TrafficSpawner::SpawnCar(int lane, float distance, float speed, float pace, size_t look) {
  TrafficManager* m = Manager();
  if (!m || !m->lanes.valid(lane) || !std::isfinite(distance) || !std::isfinite(speed) || !(pace > 0.f)) {
    Log::Warning(
        "Traffic car not spawned: no traffic manager switched on, an unknown lane or a bad distance, "
        "speed or pace");
    return nullptr;
  }
  m->lanes.UpdateConflicts();
  const LaneGraph& g = m->lanes;
  TrafficCar& car = CreateCar(g, lane, std::clamp(distance, 0.f, g.Length(lane)),
                              looks.empty() ? TrafficCarLook{} : looks[look % looks.size()], std::min(pace, 1.f));
  car.v_ = std::max(0.f, speed);
  return &car;
}

void TrafficSpawner::IndexCars(const LaneGraph& g) {
  live_.clear();
  onLane_.resize(g.laneCount());
  intoLane_.resize(g.laneCount());
  for (auto& v : onLane_) v.clear();
  for (auto& v : intoLane_) v.clear();
  for (const Ref<TrafficCar>& r : cars_) {
    TrafficCar* c = r.Get();
    if (!c || c->gameObject().destroyPending()) continue;
    live_.push_back(c);
    if (g.valid(c->lane_)) onLane_[size_t(c->lane_)].push_back(c);
    if (g.valid(c->next_)) intoLane_[size_t(c->next_)].push_back(c);
  }
}

void TrafficSpawner::MoveInIndex(TrafficCar& car, int fromLane, int fromNext) {
  auto drop = [&](std::vector<std::vector<TrafficCar*>>& index, int lane) {
    if (lane < 0 || size_t(lane) >= index.size()) return;
    auto& v = index[size_t(lane)];
    v.erase(std::remove(v.begin(), v.end(), &car), v.end());
  };
  auto add = [&](std::vector<std::vector<TrafficCar*>>& index, int lane) {
    if (lane >= 0 && size_t(lane) < index.size()) index[size_t(lane)].push_back(&car);
  };
  drop(onLane_, fromLane);
  drop(intoLane_, fromNext);
  add(onLane_, car.lane_);
  add(intoLane_, car.next_);
}

float TrafficSpawner::GapAhead(const TrafficCar& car, const LaneGraph& g, bool* firstInLane) const {
  float gap = std::numeric_limits<float>::infinity();
  const float len = g.Length(car.lane_);
  *firstInLane = true;
  auto other = [&](const TrafficCar* o) { return o != &car && !o->gameObject().destroyPending(); };
  auto half = [&](const TrafficCar* o) { return 0.5f * (o->look.size.z + car.look.size.z); };
  for (const TrafficCar* o : onLane_[size_t(car.lane_)]) {
    if (!other(o)) continue;
    if (o->s_ > car.s_) {
      gap = std::min(gap, o->s_ - car.s_ - half(o));
      *firstInLane = false;
    } else if (car.next_ == car.lane_ && o->s_ < car.s_) {  // a loop: ahead round the end
      gap = std::min(gap, len - car.s_ + o->s_ - half(o));
    }
  }
  if (!g.valid(car.next_)) return gap;
  if (car.next_ != car.lane_)
    for (const TrafficCar* o : onLane_[size_t(car.next_)])
      if (other(o)) gap = std::min(gap, len - car.s_ + o->s_ - half(o));
  for (const TrafficCar* o : intoLane_[size_t(car.next_)]) {
    if (!other(o) || o->lane_ == car.lane_ || o->lane_ == car.next_) continue;
    // Another lane merging into the same one: the car nearer the junction goes first.
    const float mine = len - car.s_, theirs = g.Length(o->lane_) - o->s_;
    if (mine < kMergeLookahead && (theirs < mine || (theirs == mine && o->id().generation < car.id().generation)))
      gap = std::min(gap, mine - theirs - half(o));
  }
  return gap;
}

bool TrafficSpawner::MayEnter(const TrafficCar& car, const LaneGraph& g, int lane) const {
  for (const TrafficCar* o : live_) {
    if (o == &car || o->gameObject().destroyPending()) continue;
    if (o->claim_ >= 0 && g.InConflict(o->claim_, lane)) return false;
  }
  return true;
}

float TrafficSpawner::RayGap(TrafficCar& car, PhysicsSystem& sys) {
  // Other traffic is known from the lanes; the ray is for everything else.
  // One ray every kRayEverySteps steps, in turn down the middle and the two
  // sides; between them each side's last hit comes nearer by the distance driven.
  if (car.rayTick_++ % kRayEverySteps == 0) {
    static constexpr float kSide[TrafficCar::kRays] = {0.f, -0.7f, 0.7f};
    const int k = static_cast<int>((car.rayTick_ / kRayEverySteps) % TrafficCar::kRays);
    const Transform& t = car.transform();
    const Vec3 fwd = t.forward();
    const float reach = std::max(12.f, car.v_ * (headway + 1.5f) + stopGap + 6.f);
    const Vec3 nose = t.position() + fwd * (car.look.size.z * 0.5f + 0.05f) + kUp * (kBodyLift + 0.6f);
    QueryFilter filter;
    filter.ignore = car.GetComponent<Rigidbody>();
    RaycastHit hit;
    const bool seen = sys.Raycast(car.gameObject().scene(), nose + t.right() * (kSide[k] * car.look.size.x * 0.5f), fwd,
                                  reach, &hit, filter);
    car.rayHit_[k] = seen ? hit.distance : TrafficCar::kNoHit;
    car.rayOdometer_[k] = car.odometer_;
  }
  float gap = std::numeric_limits<float>::infinity();
  for (int k = 0; k < TrafficCar::kRays; ++k)
    if (car.rayHit_[k] < TrafficCar::kNoHit)
      gap = std::min(gap, car.rayHit_[k] - (car.odometer_ - car.rayOdometer_[k]));
  return gap;
}

void TrafficSpawner::Drive(TrafficCar& car, const LaneGraph& g, float dt) {
  const float limit = g.lane(car.lane_).speedLimitKmh / 3.6f * car.pace_;

  // Slow for bends: the turn between here and 20 m on.
  Vec3 dirHere, dirAhead;
  g.PointAt(car.lane_, car.s_, &dirHere);
  Ahead(g, car.lane_, car.next_, car.s_, 20.f, &dirAhead);
  const float bend = std::acos(std::clamp(glm::dot(dirHere, dirAhead), -1.f, 1.f));
  float target = limit * std::clamp(1.f - bend / (kPi / 2.f) * 0.7f, 0.3f, 1.f);

  // Keep the gap: other traffic along the lanes, anything solid by rays.
  bool firstInLane = true;
  float gap = GapAhead(car, g, &firstInLane);

  // Entering a lane with conflicts needs a claim on it: the front car asks
  // within kClaimDistance and gets it while no other car holds a conflicting
  // lane; until then it stops short of the entry. Only front cars claim, so a
  // holder never waits on a held car; the wait limit breaks what is left.
  const float toEntry = g.Length(car.lane_) - car.s_;
  if (g.valid(car.next_) && car.claim_ != car.next_ && !g.Conflicts(car.next_).empty() && toEntry < kClaimDistance) {
    if (firstInLane && (MayEnter(car, g, car.next_) || car.waited_ >= kMaxJunctionWait)) {
      car.claim_ = car.next_;
      car.waited_ = 0.f;
    } else {
      gap = std::min(gap, toEntry - car.look.size.z * 0.5f - kStopLineMargin + stopGap);
      if (car.v_ < 0.5f) car.waited_ += dt;
    }
  }
  if (PhysicsSystem* sys = PhysicsSystem::Current()) gap = std::min(gap, RayGap(car, *sys));
  const float room = gap - stopGap;
  target = std::min(target, std::max(0.f, room / std::max(headway, 0.1f)));
  if (room <= 0.f) target = 0.f;
  const float before = car.v_;
  if (car.v_ < target)
    car.v_ = std::min(target, car.v_ + acceleration * dt);
  else
    car.v_ = std::max(target, car.v_ - braking * dt);
  if (room < -1.f) car.v_ = 0.f;  // something cut in: stand at once
  car.lost_ = std::max(car.lost_, before - car.v_);

  car.s_ += car.v_ * dt;
  car.odometer_ += car.v_ * dt;
  const int fromLane = car.lane_, fromNext = car.next_;
  for (int guard = 0; guard < 8 && car.s_ > g.Length(car.lane_); ++guard) {
    if (!g.valid(car.next_)) {
      // A dead end: the car has nowhere to go and leaves.
      car.gameObject().SetActive(false);
      Destroy(car.gameObject());
      return;
    }
    car.s_ -= g.Length(car.lane_);
    car.lane_ = car.next_;
    car.next_ = PickNext(g, car.lane_);
    // Leaving the held lane ends the claim; a lane with conflicts entered
    // without one (it could not stop) is held now, so the others wait.
    if (car.claim_ != car.lane_) car.claim_ = g.Conflicts(car.lane_).empty() ? -1 : car.lane_;
    car.waited_ = 0.f;
  }
  if (car.lane_ != fromLane) MoveInIndex(car, fromLane, fromNext);
  Place(car, g);
}

void TrafficSpawner::Place(TrafficCar& car, const LaneGraph& g) {
  const Vec3 p = g.PointAt(car.lane_, car.s_);
  // Face along the lane, smoothed over a few metres so corners turn gradually.
  const Vec3 behind = g.PointAt(car.lane_, car.s_ - 2.f);
  const Vec3 ahead = Ahead(g, car.lane_, car.next_, car.s_, 2.f, nullptr);
  Vec3 dir = ahead - behind;
  if (glm::length(dir) < 1e-3f) g.PointAt(car.lane_, car.s_, &dir);
  const float yaw = Heading(dir);
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float pitch = -std::atan2(dir.y, std::max(flat, 1e-3f));
  car.transform().SetPositionAndRotation(p, glm::angleAxis(yaw, kUp) * glm::angleAxis(pitch, kRight));
}

void TrafficSpawner::FixedUpdate() {
  TrafficManager* m = Manager();
  if (!m) {
    if (!cars_.empty()) ClearCars();
    return;
  }
  m->lanes.UpdateConflicts();
  const LaneGraph& g = m->lanes;
  Vec3 eye{0.f}, fwd = kForward;
  const bool haveViewer = Viewer(&eye, &fwd);
  const float dt = Time::fixedDeltaTime();

  // Forget the dead, drop the far ones, drive the rest.
  cars_.erase(std::remove_if(cars_.begin(), cars_.end(),
                             [](const Ref<TrafficCar>& r) {
                               const TrafficCar* c = r.Get();
                               return !c || c->gameObject().destroyPending();
                             }),
              cars_.end());
  IndexCars(g);
  for (TrafficCar* c : std::vector<TrafficCar*>(live_)) {
    if (c->gameObject().destroyPending()) continue;
    if (!g.valid(c->lane_)) {
      Destroy(c->gameObject());
      continue;
    }
    const Vec3 p = c->transform().position();
    if (haveViewer && glm::length(Vec3(p.x - eye.x, 0.f, p.z - eye.z)) > despawnDistance &&
        !InSight(p, true, eye, fwd)) {
      c->gameObject().SetActive(false);
      Destroy(c->gameObject());
      continue;
    }
    Drive(*c, g, dt);
  }
  const int kept = int(cars().size());
  if (g.laneCount() > 0 && kept < targetCarCount()) TrySpawn(g, haveViewer, eye, fwd);
  NoteShortfall(kept);
}

void TrafficSpawner::NoteShortfall(int kept) {
  const int target = targetCarCount();
  mostCars_ = std::max(mostCars_, kept);
  // Roads that once held every car asked for are not short: the gap is cars
  // waiting to start out of sight again, not a count the roads cannot hold.
  if (kept >= target || mostCars_ >= target) {
    stepsShort_ = 0;
    return;
  }
  if (shortfallSaid_ || ++stepsShort_ * Time::fixedDeltaTime() < kShortfallSeconds) return;
  shortfallSaid_ = true;
  Log::Warning("Traffic: " + std::to_string(target) + " cars are asked for, but the roads within " +
               std::to_string(int(spawnMaxDistance)) + " m of the player hold about " + std::to_string(mostCars_) +
               " (cars start " + std::to_string(int(minSpacing)) +
               " m apart and out of sight); that many are kept. Ask for " + std::to_string(mostCars_) +
               " or fewer with --traffic-cars to drive with exactly as many as asked.");
}

}  // namespace fr
