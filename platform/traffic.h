// The traffic package: AI cars driving a lane graph that the scene gives.
//
// The scene puts a TrafficManager (holding the lanes) and a TrafficSpawner on
// two objects. While both are switched on, the spawner keeps carCount cars on
// the lanes: it spawns them out of the player's sight (farther than
// spawnMinDistance, and not in front of the viewer within sightDistance),
// despawns those that drift farther than despawnDistance out of sight, and
// drives them every physics step. Cars follow their lane and at its end take
// one of the lanes it connects to; they keep a time gap to whatever is ahead
// on their lanes, let the car nearer a junction go first where lanes merge,
// wait at the entry of a lane that crosses, merges with or runs close to a
// lane another car holds (the first car to claim it goes; the claim ends when
// it leaves), and stop behind anything solid in front of them (the player, a parked car,
// a box), found with one ray every third physics step, turning between the
// middle and the two sides of the bonnet. They are kinematic bodies: solid for
// everything else, pushed by nothing. Switching either object off removes
// the cars at once. Everything here is main-thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace fr {

// Lanes are polylines on the road surface in driving order; a junction lets
// the cars at the end of a lane go on to the start of another.
class LaneGraph {
 public:
  struct Lane {
    std::vector<Vec3> points;
    std::vector<float> along;  // distance from the start at each point
    float speedLimitKmh = 50.f;
    std::vector<int> next;
  };

  // Adds a lane; returns its index, or -1 (with a log line) when it has fewer
  // than two distinct points, a non-finite point, or a speed limit not above 0.
  int AddLane(std::vector<Vec3> points, float speedLimitKmh = 50.f);
  // Cars at the end of FROM may go on to TO. False (logged) for an unknown lane.
  bool Connect(int from, int to);
  // Every lane of INCOMING may go on to every lane of OUTGOING.
  void AddJunction(const std::vector<int>& incoming, const std::vector<int>& outgoing);
  void Clear() {
    lanes_.clear();
    conflicts_.clear();
    conflictsReady_ = false;
  }

  // Finds, once after the lanes change, which lanes conflict: two lanes that
  // cross, end at the same point from different starts, or come closer than
  // kConflictClearance without sharing an end. Lanes that follow on from each
  // other or part from one start do not conflict. Cheap when nothing changed.
  static constexpr float kConflictClearance = 2.5f;  // metres between lane centrelines
  void UpdateConflicts();
  // The lanes conflicting with LANE, sorted; empty before UpdateConflicts.
  const std::vector<int>& Conflicts(int lane) const;
  bool InConflict(int a, int b) const;

  size_t laneCount() const { return lanes_.size(); }
  bool valid(int lane) const { return lane >= 0 && size_t(lane) < lanes_.size(); }
  const Lane& lane(int i) const { return lanes_.at(size_t(i)); }
  float Length(int lane) const;
  // The point at DISTANCE along LANE (clamped to the lane), and the lane's direction there.
  Vec3 PointAt(int lane, float distance, Vec3* direction = nullptr) const;
  // Horizontal distance from POINT to LANE.
  float DistanceTo(int lane, const Vec3& point) const;

 private:
  std::vector<Lane> lanes_;
  std::vector<std::vector<int>> conflicts_;  // by lane, sorted; valid while conflictsReady_
  bool conflictsReady_ = false;
};

// Holds the scene's lanes. Fill `lanes` while building the scene.
class TrafficManager : public Component {
 public:
  LaneGraph lanes;
  void OnDisable() override;
};

// How a traffic car looks; the renderer draws a box of this size and colour.
struct TrafficCarLook {
  Vec3 size{1.8f, 1.5f, 4.2f};  // width, height, length
  Color color{0.2f, 0.4f, 0.8f, 1.f};
};

class TrafficSpawner;

// Package-wide traffic settings, kept by the engine's PhysicsSystem so each
// engine starts from the defaults.
class TrafficSettings {
 public:
  // When 0 or more, every spawner keeps this many cars instead of its own
  // carCount (the command line's --traffic-cars). -1: each spawner's own.
  static int carCountOverride();
  static void SetCarCountOverride(int cars);  // below -1 counts as -1
  static constexpr int kMaxCars = 500;        // larger overrides are clamped
};

// One AI car; its spawner drives it.
class TrafficCar : public Component {
 public:
  TrafficCarLook look;
  int lane() const { return lane_; }
  float distanceAlong() const { return s_; }
  float speed() const { return v_; }  // m/s
  int nextLane() const { return next_; }
  int claimedLane() const { return claim_; }  // the conflicting lane this car holds, or -1
  // The most speed one physics step took off since the last call, m/s (a
  // stand at once when something cuts in takes it all); clears it.
  float TakeSpeedLost() { return std::exchange(lost_, 0.f); }

 private:
  friend class TrafficSpawner;
  int lane_ = -1;
  int next_ = -1;
  float s_ = 0.f;
  float v_ = 0.f;
  float pace_ = 1.f;    // share of the speed limit this driver keeps to
  int claim_ = -1;      // a lane with conflicts it is on or about to enter; others keep off theirs
  float waited_ = 0.f;  // seconds spent held at an entry; past kMaxJunctionWait it goes anyway
  float lost_ = 0.f;    // see TakeSpeedLost
  // What the rays saw: per ray (middle, left, right) the distance to a hit
  // (kNoHit: none) and the odometer then, so the gap shrinks as it drives on.
  static constexpr int kRays = 3;
  static constexpr float kNoHit = 1e30f;
  float rayHit_[kRays] = {kNoHit, kNoHit, kNoHit};
  float rayOdometer_[kRays] = {0.f, 0.f, 0.f};
  float odometer_ = 0.f;  // metres driven
  uint32_t rayTick_ = 0;  // counts the physics steps driven; a ray goes out on every third
};

namespace detail {
class EffectEmitters;
}
class ParticleSystem;
class SkidMarks;

// The traffic's tyre smoke, skid marks and sparks, with the emitters the
// player's car uses (TyreEffects): a car that stands at once from speed
// (something cut in) leaves marks behind its wheels for the stop it would
// have made and a puff of smoke; where something hits a car hard, sparks
// and, harder still, bits of it fly; where a car body slides along it,
// sparks stream. One set of emitters serves every car of the TrafficSpawner
// on the same object (the spawner adds it). The traffic shares the quality
// level's tyreParticles with the player's car, which comes first: traffic
// emits only into what the player's car leaves of it, and lays marks only
// while the scene's skid-mark ring is under three quarters full. Headless it
// builds nothing and costs nothing, unless runHeadless is set (tests).
class TrafficEffects : public Component {
 public:
  static constexpr float kSkidSpeed = 3.f;      // m/s lost at once that leave marks
  static constexpr float kHitImpulse = 1500.f;  // newton-seconds in a sub-step that strike sparks
  static constexpr float kMarkShare = 0.75f;    // of the skid-mark ring traffic may fill
  bool runHeadless = false;

  TrafficEffects();
  ~TrafficEffects() override;
  // Live particles of the traffic's emitters.
  int liveParticles() const;
  ParticleSystem* smoke() const;
  ParticleSystem* sparks() const;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Particles the traffic may still emit: the budget less what is live.
  int Room() const;
  void Skid(const TrafficCar& car, float speedLost);
  std::unique_ptr<detail::EffectEmitters> emitters_;
  Ref<SkidMarks> marks_;
  int track0_ = -1;  // four tracks, one per wheel of the car that skids
  bool off_ = false;
  float sinceHit_ = 1e9f;
  float scrapeDebt_ = 0.f;
  std::vector<ContactPoint> contacts_;
  ContactPoint scrapedAt_;
};

class TrafficSpawner : public Component {
 public:
  Ref<TrafficManager> manager;  // empty: the first TrafficManager of the scene
  Ref<GameObject> viewer;       // empty: the PlayerCamera, else the active player vehicle
  int carCount = 20;            // unless TrafficSettings overrides it
  // When the cars kept stay below the count for this long (the roads near
  // the viewer hold no more at minSpacing, out of sight), the spawner says
  // once how many fit, and keeps as many as it can.
  static constexpr float kShortfallSeconds = 30.f;
  float spawnMinDistance = 40.f;
  float spawnMaxDistance = 250.f;
  float despawnDistance = 320.f;
  float sightDistance = 150.f;
  float sightHalfAngle = 60.f;        // degrees either side of the viewer's heading
  float stopGap = 5.f;                // metres kept to what is ahead when standing
  float headway = 1.2f;               // seconds kept to what is ahead when moving
  float acceleration = 2.5f;          // m/s^2
  float braking = 7.f;                // m/s^2
  float minSpacing = 15.f;            // no spawn this close to another car
  std::vector<TrafficCarLook> looks;  // empty: one default look
  uint32_t seed = 1;

  // The number of cars kept: carCount, or the package-wide override.
  int targetCarCount() const;
  // The live cars, in spawn order.
  std::vector<TrafficCar*> cars() const;
  // Removes every car now.
  void ClearCars();
  // Puts a car on LANE at DISTANCE along it now, whatever the sight rules, at
  // SPEED (m/s) keeping to PACE of the speed limit, in looks[LOOK] (counted
  // round the looks); nullptr (logged) for an unknown lane or no manager. For
  // scripted traffic and tests.
  TrafficCar* SpawnCar(int lane, float distance, float speed = 0.f, float pace = 1.f, size_t look = 0);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  TrafficManager* Manager();
  bool Viewer(Vec3* position, Vec3* forward);
  bool InSight(const Vec3& p, bool haveViewer, const Vec3& eye, const Vec3& fwd) const;
  void TrySpawn(const LaneGraph& g, bool haveViewer, const Vec3& eye, const Vec3& fwd);
  void NoteShortfall(int kept);
  void Drive(TrafficCar& car, const LaneGraph& g, float dt);
  float GapAhead(const TrafficCar& car, const LaneGraph& g, bool* firstInLane) const;
  bool MayEnter(const TrafficCar& car, const LaneGraph& g, int lane) const;
  TrafficCar& CreateCar(const LaneGraph& g, int lane, float s, const TrafficCarLook& look, float pace);
  void Place(TrafficCar& car, const LaneGraph& g);
  int PickNext(const LaneGraph& g, int lane);

  float RayGap(TrafficCar& car, PhysicsSystem& sys);
  // The cars of this step, resolved once, and by lane the cars on it and the
  // cars heading into it next; kept up to date as cars change lanes.
  void IndexCars(const LaneGraph& g);
  void MoveInIndex(TrafficCar& car, int fromLane, int fromNext);

  std::vector<Ref<TrafficCar>> cars_;
  std::vector<TrafficCar*> live_;
  std::vector<std::vector<TrafficCar*>> onLane_, intoLane_;
  Ref<class PlayerCamera> camera_;
  double nextCameraLookup_ = 0.0;
  std::mt19937 rng_{1};
  bool seeded_ = false;
  // The most cars kept at once, and the steps in a row below the count asked
  // for (see kShortfallSeconds).
  int mostCars_ = 0;
  int stepsShort_ = 0;
  bool shortfallSaid_ = false;
};

}  // namespace fr
