/*
 * Runs the game for a set span of game time and prints how fast it went, either with the player
 * car on a lane route or on another scene left alone. RunBenchmark picks the kind; on the route,
 * RouteDriver sets the car's inputs before each frame. Both kinds load the scene, note when its
 * first frame was done, then time frames until the game clock has moved far enough or a quit is
 * requested. Wall, CPU and game time are read at both ends of that loop, so loading stays out of
 * the averages. PrintFrames prints the shared lines, then each kind adds its own.
 */
#include "harness/benchmark.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <ostream>
#include <vector>

#include "kernel/scene_names.h"
#include "kernel/speed_camera_table.h"
#include "missions/hudscript.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

using SteadyClock = std::chrono::steady_clock;
// Set during static initialisation, so the time to the first frame counts start-up and scene
// loading too. The clock is steady: a change of the system's date cannot bend a measurement.
const SteadyClock::time_point kProcessStart = SteadyClock::now();

double MillisecondsSince(SteadyClock::time_point t) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

// Length over the ground only. Height is dropped, so a slope or the lift given by Reset does not
// count as having left the lane.
float Flat(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Follows the traffic lanes with the player car: steers at a point ahead on
// its lane, keeps to the lane's speed limit less for bends, stops behind
// whatever is in front, and takes the lanes' turns in a fixed rotation, so
// every run drives the same way. A car stuck for long is put back on its lane
// further on.
class RouteDriver {
 public:
  // Starts on the lane nearest the car, found by sampling every 4 units each lane that leads
  // somewhere. The coarse step is enough, because Follow refines s_ on the first Drive. Lanes
  // without a successor are passed over, since the route would end there at once.
  RouteDriver(const LaneGraph& lanes, VehicleController& car) : g_(lanes), car_(car) {
    const Vec3 p = car.transform().position();
    float best = std::numeric_limits<float>::infinity();
    for (int lane = 0; lane < static_cast<int>(g_.laneCount()); ++lane) {
      if (g_.lane(lane).next.empty()) continue;
      for (float s = 0.f; s < g_.Length(lane); s += 4.f) {
        const float d = glm::length(g_.PointAt(lane, s) - p);
        if (d < best) {
          best = d;
          lane_ = lane;
          s_ = s;
        }
      }
    }
    next_ = PickNext(lane_);
  }

  bool valid() const { return g_.valid(lane_); }
  double distance() const { return distance_; }
  int resets() const { return resets_; }

  // Call once before each frame; dt feeds only the stuck timer. Follow has to run first, because
  // the aim, the bend and the speed limit are all read at s_.
  void Drive(float dt) {
    const Transform& t = car_.transform();
    const Vec3 pos = t.position();
    // A move of 20 units or more between two calls is a change of place, not driving, and adds
    // nothing.
    distance_ += glm::length(pos - lastPos_) < 20.f ? glm::length(pos - lastPos_) : 0.f;
    lastPos_ = pos;
    Follow(pos);

    const float kmh = car_.speed();
    // The aim point moves out with speed by 0.6 s of travel: at 36 km/h (10 m/s) it lies 7 + 6 =
    // 13 units ahead on the lane.
    const float look = 7.f + kmh / 3.6f * 0.6f;
    Vec3 dirHere, dirAhead;
    const Vec3 aim = Ahead(s_ + look, nullptr);
    g_.PointAt(lane_, s_, &dirHere);
    Ahead(s_ + 25.f, &dirAhead);
    // Angle in radians between the lane's direction here and 25 units on. The clamp keeps a dot
    // product rounded to just above 1 from turning acos into NaN.
    const float bend = std::acos(std::clamp(glm::dot(dirHere, dirAhead), -1.f, 1.f));
    // With a limit of 50 a straight lane gives 45 km/h, a bend of 0.5 rad gives 45 * 0.7 = 31.5,
    // and a right angle meets the floor of 0.35: 15.75.
    float target = g_.lane(lane_).speedLimitKmh * 0.9f * std::clamp(1.f - bend * 0.6f, 0.35f, 1.f);

    // Whatever stands ahead at bumper height: slow to stop short of it.
    const Vec3 fwd = t.forward();
    // The ray starts close to the car's own nose, so the car's body is left out of the hits.
    QueryFilter filter;
    filter.ignore = car_.rigid();
    RaycastHit hit;
    // Looks two seconds of travel ahead plus 8 units: 28 at 36 km/h. The gap less 5 units is then
    // taken as a speed in metres per second, so a hit at 10 units allows 18 km/h and one at 5 or
    // nearer asks for a stop.
    const float reach = 8.f + kmh / 3.6f * 2.f;
    if (Physics::Raycast(pos + fwd * 2.6f + kUp * 0.8f, fwd, reach, &hit, filter))
      target = std::min(target, std::max(0.f, hit.distance - 5.f) * 3.6f);

    Vec3 to = aim - pos;
    to.y = 0.f;
    const Vec3 right = t.right();
    // Signed angle to the aim point over the ground, positive to the right. The gain of 2.5 below
    // gives full lock from 0.4 rad on.
    const float angle = std::atan2(glm::dot(to, right), glm::dot(to, fwd));
    DriverInputs in;
    in.steer = std::clamp(angle * 2.5f, -1.f, 1.f);
    // From the target up to 3 km/h above it neither pedal is pressed, so the car coasts instead of
    // flicking between gas and brake. With a target of 40, 35 km/h gives gas 0.5, 45 gives brake
    // 0.5 and 42 gives nothing.
    if (target < 1.f && kmh < 2.f) {
      in.handbrake = true;  // braking at a standstill would reverse
    } else if (kmh < target) {
      in.gas = std::clamp((target - kmh) / 10.f, 0.25f, 1.f);
    } else if (kmh > target + 3.f) {
      in.brake = std::clamp((kmh - target) / 10.f, 0.2f, 1.f);
    }
    car_.SetInputs(in);

    // Stuck (a wall, a tangle of traffic) or thrown off the road: back on the lane further on.
    stuck_ = kmh < 2.f ? stuck_ + dt : 0.f;
    // Any speed of 2 km/h or more clears the timer, so it takes an unbroken standstill of over 8
    // s; waiting behind traffic counts as well.
    if (stuck_ > 8.f || Flat(pos - g_.PointAt(lane_, s_)) > 15.f) Reset(s_ + 25.f);
  }

 private:
  // turns_ counts the picks of the whole run, not of one junction: at lanes with two successors
  // picks 0, 1 and 2 take the first, the second and the first again. -1 marks a dead end.
  int PickNext(int lane) {
    const std::vector<int>& next = g_.lane(lane).next;
    return next.empty() ? -1 : next[static_cast<size_t>(turns_++) % next.size()];
  }

  // Reads past the end of the lane into next_: on a lane of 30 units, s = 42 is the point 12 units
  // into the next one. It looks one lane on at most.
  Vec3 Ahead(float s, Vec3* dir) const {
    const float len = g_.Length(lane_);
    if (s <= len || !g_.valid(next_)) return g_.PointAt(lane_, s, dir);
    return g_.PointAt(next_, s - len, dir);
  }

  // Moves s_ to the point of the lane nearest the car, near where it was.
  void Follow(const Vec3& pos) {
    const LaneGraph::Lane& lane = g_.lane(lane_);
    float bestD = std::numeric_limits<float>::infinity(), bestS = s_;
    for (size_t i = 0; i + 1 < lane.points.size(); ++i) {
      // Only segments from 5 units behind s_ to 40 ahead are tried, so a lane that bends back near
      // itself cannot pull s_ to a distant part.
      if (lane.along[i + 1] < s_ - 5.f || lane.along[i] > s_ + 40.f) continue;
      const Vec3 a = lane.points[i], ab = lane.points[i + 1] - a;
      // The floor keeps two equal lane points from causing a division by zero.
      const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
      const float u = std::clamp(glm::dot(pos - a, ab) / len2, 0.f, 1.f);
      const float d = glm::length(pos - (a + ab * u));
      if (d < bestD) {
        bestD = d;
        bestS = lane.along[i] + u * (lane.along[i + 1] - lane.along[i]);
      }
    }
    // Progress never runs backwards, even when the car rolls back.
    s_ = std::max(s_, bestS);
    // A loop, since one call may cross several short lanes. The change comes half a unit early, so
    // the remainder can be negative: 29.7 on a lane of 30 leaves -0.3, which becomes 0.
    while (s_ > g_.Length(lane_) - 0.5f) {
      // Dead end: the route starts over at the beginning of lane 0, which counts as a reset.
      if (!g_.valid(next_)) {
        lane_ = 0;
        s_ = 0.f;
        next_ = PickNext(lane_);
        Reset(0.f);
        return;
      }
      s_ = std::max(0.f, s_ - g_.Length(lane_));
      lane_ = next_;
      next_ = PickNext(lane_);
    }
  }

  void Reset(float s) {
    Vec3 dir;
    // Taken before lane_ changes, because s is still measured from the start of the old lane.
    const Vec3 p = Ahead(s, &dir);
    if (s > g_.Length(lane_) && g_.valid(next_)) {
      s -= g_.Length(lane_);
      lane_ = next_;
      next_ = PickNext(lane_);
    }
    s_ = std::min(s, g_.Length(lane_));
    car_.transform().SetPositionAndRotation(p + kUp * 0.5f, glm::angleAxis(std::atan2(dir.x, dir.z), kUp));
    // Without this the car would carry its old speed and spin to the new place.
    if (Rigidbody* rb = car_.rigid()) {
      rb->SetVelocity(Vec3{0.f});
      rb->SetAngularVelocity(Vec3{0.f});
    }
    // Keeps the jump out of the distance driven.
    lastPos_ = p;
    stuck_ = 0.f;
    ++resets_;
  }

  const LaneGraph& g_;
  VehicleController& car_;
  // next_ is chosen as soon as lane_ is entered, so that Ahead can look across the end; s_ is the
  // distance along lane_.
  int lane_ = -1, next_ = -1;
  float s_ = 0.f;
  int turns_ = 0;
  float stuck_ = 0.f;
  int resets_ = 0;
  double distance_ = 0.0;
  Vec3 lastPos_{0.f};
};

// Nearest-rank percentile: of 200 values p = 0.99 takes index 198 - 1 = 197 in sorted order. The
// vector comes by value because nth_element reorders it, and the caller's frames must keep their
// order.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1);
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

// User and system time of every thread of the process so far, in seconds.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

double PeakMemoryMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Resident memory now, from /proc (0 where there is none).
double ResidentMemoryMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The first field is the total size and is read only to reach the second, the resident pages:
  // 25600 pages of 4096 bytes are 100 MB.
  if (!(statm >> pages >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Print(std::ostream& out, const char* name, double value, const char* unit) {
  char buf[128];
  // Whole values print without decimals, large ones with one, the rest with three: 60, 123.5,
  // 16.667.
  const int digits = value == std::floor(value) ? 0 : std::abs(value) >= 100 ? 1 : 3;
  std::snprintf(buf, sizeof buf, "%s %.*f %s", name, digits, value, unit);
  out << buf << '\n';
}

}  // namespace

double MillisecondsSinceProcessStart() { return MillisecondsSince(kProcessStart); }

namespace {

// The measurements both kinds of run print.
struct Measured {
  // One entry per measured frame. The object and triangle sums are filled by the scene run; the
  // route run keeps its own.
  std::vector<double> frameMs;
  double wallS = 0.0, cpuS = 0.0, gameS = 0.0, firstFrameMs = 0.0;
  double objectsSum = 0.0, trianglesSum = 0.0;
};

void PrintFrames(std::ostream& out, const Measured& m) {
  double sum = 0.0;
  for (double ms : m.frameMs) sum += ms;
  // At least 1, so a run that measured no frame prints zeros instead of dividing by zero.
  const double n = std::max<double>(1.0, static_cast<double>(m.frameMs.size()));
  const auto over = std::count_if(m.frameMs.begin(), m.frameMs.end(), [](double ms) { return ms > 33.0; });
  Print(out, "game_seconds_per_wall_second", m.wallS > 0 ? m.gameS / m.wallS : 0.0, "x");
  Print(out, "frames", static_cast<double>(m.frameMs.size()), "frames");
  Print(out, "fps", m.wallS > 0 ? static_cast<double>(m.frameMs.size()) / m.wallS : 0.0, "fps");
  Print(out, "frame_mean", sum / n, "ms");
  Print(out, "frame_p50", Percentile(m.frameMs, 0.5), "ms");
  Print(out, "frame_p99", Percentile(m.frameMs, 0.99), "ms");
  Print(out, "frames_over_33ms", static_cast<double>(over), "frames");
  Print(out, "frames_over_33ms_share", 100.0 * static_cast<double>(over) / n, "%");
  // All threads (the software rasterizer's too): steadier than wall time on a busy machine.
  Print(out, "cpu_per_frame", m.cpuS * 1000.0 / n, "ms");
  Print(out, "peak_memory", PeakMemoryMb(), "MB");
  Print(out, "memory_at_end", ResidentMemoryMb(), "MB");
  Print(out, "first_frame", m.firstFrameMs, "ms");
}

// A scene shown as it opens, nothing pressed, for OPTIONS.seconds.
int RunSceneBenchmark(Engine& engine, const BenchmarkOptions& options, std::ostream& out) {
  // Headless, each call moves the game on by a fixed 1/60 s, so the amount of work does not depend
  // on the machine's speed.
  auto frame = [&] {
    if (options.windowed)
      engine.Frame();
    else
      engine.Step(1.0 / 60.0);
  };
  engine.LoadSceneNow(options.scene);
  frame();
  Measured m;
  m.firstFrameMs = MillisecondsSinceProcessStart();
  // Room for 60 frames per game second and a few more (3616 for 60 s), so the vector seldom has to
  // grow between measured frames.
  m.frameMs.reserve(static_cast<size_t>(options.seconds * 60.0) + 16);
  const double gameStart = Time::time();
  const auto wallStart = SteadyClock::now();
  const double cpuStart = CpuSeconds();
  while (Time::time() - gameStart < options.seconds && !Application::quitRequested()) {
    const auto t = SteadyClock::now();
    frame();
    m.frameMs.push_back(MillisecondsSince(t));
    if (options.windowed)
      if (RenderSystem* rs = RenderSystem::Find()) {
        m.trianglesSum += rs->stats().triangles;
        m.objectsSum += rs->stats().objectsDrawn;
      }
  }
  m.wallS = MillisecondsSince(wallStart) / 1000.0;
  m.cpuS = CpuSeconds() - cpuStart;
  m.gameS = Time::time() - gameStart;
  PrintFrames(out, m);
  const double n = std::max<double>(1.0, static_cast<double>(m.frameMs.size()));
  if (options.windowed) {
    Print(out, "objects_drawn_mean", m.objectsSum / n, "objects");
    Print(out, "triangles_drawn_mean", m.trianglesSum / n, "triangles");
  }
  Print(out, "game_time", m.gameS, "s");
  Print(out, "quality_level", QualitySettings::GetQualityLevel(), "level");
  out << "scene " << options.scene << '\n';
  out.flush();
  return 0;
}

}  // namespace

int RunBenchmark(Engine& engine, const BenchmarkOptions& options, std::ostream& out, std::ostream& err) {
  constexpr const char* kScene = scene_names::kGameplay;
  if (!options.scene.empty() && options.scene != kScene) {
    if (!SceneManager::HasScene(options.scene)) {
      err << "freeroam: the benchmark has no scene named '" << options.scene << "'" << std::endl;
      return 2;
    }
    return RunSceneBenchmark(engine, options, out);
  }
  if (!SceneManager::HasScene(kScene)) {
    err << "freeroam: the benchmark needs the gameplay scene '" << kScene << "'" << std::endl;
    return 1;
  }
  auto frame = [&] {
    if (options.windowed)
      engine.Frame();
    else
      engine.Step(1.0 / 60.0);
  };
  engine.LoadSceneNow(kScene);
  frame();
  const double firstFrameMs = MillisecondsSinceProcessStart();

  // Traffic mode, as the mode selection would have it, and no speed camera
  // on the way (the photo stops the clock).
  Hudscript* hud = Hudscript::Instance();
  if (hud) {
    for (GameObject* g : {hud->itsManager.Get(), hud->itsSpawn.Get()})
      if (g) g->SetActive(true);
  }
  if (Scene* scene = SceneManager::GetActiveScene())
    for (GameObject* o : scene->objects())
      if (SpeedCameraForTag(o->tag())) o->SetActive(false);
  VehicleController* car = nullptr;
  // Waits up to 300 frames, 5 s of game time at the headless step, for a car that accepts control.
  // The car is looked up again after each frame.
  for (int i = 0; i < 300 && !(car && car->canControl()); ++i) {
    frame();
    car = VehicleRegistry::activePlayerVehicle();
  }
  TrafficManager* lanes = FindObjectOfType<TrafficManager>();
  TrafficSpawner* spawner = FindObjectOfType<TrafficSpawner>();
  if (!car || !car->canControl() || !lanes || !spawner || lanes->lanes.laneCount() == 0) {
    err << "freeroam: the benchmark found no player car to drive or no traffic lanes in '" << kScene << "'"
        << std::endl;
    return 1;
  }
  car->externalInputs = true;
  RouteDriver driver(lanes->lanes, *car);
  if (!driver.valid()) {
    err << "freeroam: the benchmark found no lane to follow" << std::endl;
    return 1;
  }

  std::vector<double> frameMs;
  frameMs.reserve(static_cast<size_t>(options.seconds * 60.0) + 16);
  double carsSum = 0.0, trianglesSum = 0.0, objectsSum = 0.0;
  const double gameStart = Time::time();
  const auto wallStart = SteadyClock::now();
  const double cpuStart = CpuSeconds();
  while (Time::time() - gameStart < options.seconds && !Application::quitRequested()) {
    const auto t = SteadyClock::now();
    // Before the frame, which then runs with these inputs, and inside the timer, so the driver's
    // own cost is part of the frame time.
    driver.Drive(Time::deltaTime());
    frame();
    frameMs.push_back(MillisecondsSince(t));
    carsSum += static_cast<double>(spawner->cars().size());
    // Headless nothing is gathered, and asking would gather.
    if (options.windowed)
      if (RenderSystem* rs = RenderSystem::Find()) {
        trianglesSum += rs->stats().triangles;
        objectsSum += rs->stats().objectsDrawn;
      }
  }
  Measured m;
  m.wallS = MillisecondsSince(wallStart) / 1000.0;
  m.cpuS = CpuSeconds() - cpuStart;
  m.gameS = Time::time() - gameStart;
  m.firstFrameMs = firstFrameMs;
  // frameMs is given away here; the counts below must come from m.
  m.frameMs = std::move(frameMs);
  PrintFrames(out, m);
  const double gameS = m.gameS;
  const double n = std::max<double>(1.0, static_cast<double>(m.frameMs.size()));
  Print(out, "traffic_cars_mean", carsSum / n, "cars");
  Print(out, "route_distance", driver.distance() / 1000.0, "km");
  Print(out, "route_resets", driver.resets(), "times");
  if (options.windowed) {
    Print(out, "objects_drawn_mean", objectsSum / n, "objects");
    Print(out, "triangles_drawn_mean", trianglesSum / n, "triangles");
  }
  Print(out, "game_time", gameS, "s");
  Print(out, "quality_level", QualitySettings::GetQualityLevel(), "level");
  out.flush();
  return 0;
}

}  // namespace fr
