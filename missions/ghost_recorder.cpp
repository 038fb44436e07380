/*
 * Records the player's car during drift and time-attack runs and plays the stored best run back as
 * a see-through car. Go resets the run, loads the best and takes the first pose; after that
 * FixedUpdate adds poses, Update moves the ghost and Checkpoint notes the times. Finish completes
 * the run, compares it with the best and saves it if better. Stop copies run_ into last_, so
 * results must be filled in before it is called. SpawnRunCar and PoseRunCar build and move a car
 * made of looks alone from a GhostRun.
 */
#include "missions/ghost_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "missions/ghost_store.h"
#include "missions/hudscript.h"
#include "missions/nos_holder.h"
#include "missions/trigger_detection.h"
#include "missions/vehicle_link.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

constexpr int kRosterSearch = 16;     // more than the roster holds
constexpr float kWheelRadius = 0.34f;  // metres: how fast the recorded wheels turn
constexpr float kSteerDegrees = 30.f;  // the ghost's front wheels at full lock
constexpr const char* kFrontWheels[] = {"Wheel FL", "Wheel FR"};
constexpr const char* kRearWheels[] = {"Wheel RL", "Wheel RR"};

const Color kAhead{0.35f, 0.95f, 0.45f, 1.f};
const Color kBehind{1.f, 0.38f, 0.32f, 1.f};

int RosterIndexOf(const GameObject* car) {
  // A null car, or one not among the entries searched, counts as entry 0. The null test also keeps
  // an empty slot from matching a null car.
  for (int i = 0; i < kRosterSearch && car; ++i)
    if (SpawnedVehicleAt(i) == car) return i;
  return 0;
}

// The looks of FROM's subtree copied under TO: the same meshes and
// materials, nothing else (no colliders, no scripts).
void CopyLooks(const Transform& from, Transform& to) {
  for (size_t i = 0; i < from.childCount(); ++i) {
    const Transform& c = from.GetChild(i);
    const GameObject& src = c.gameObject();
    // An inactive child is left out with everything under it. An active child without a mesh still
    // gets an object, so its descendants keep their placement, and names are kept because
    // PoseRunCar finds the wheels by name.
    if (!src.activeSelf()) continue;
    GameObject& dst = GameObject::Create(src.name(), &to);
    dst.transform().SetLocalPosition(c.localPosition());
    dst.transform().SetLocalRotation(c.localRotation());
    dst.transform().SetLocalScale(c.localScale());
    if (const MeshRenderer* r = src.GetComponent<MeshRenderer>(); r && r->enabled() && r->mesh) {
      MeshRenderer& g = dst.AddComponent<MeshRenderer>();
      g.mesh = r->mesh;
      g.sharedMaterial = r->sharedMaterial;
      g.castShadows = r->castShadows;
    }
    CopyLooks(c, dst.transform());
  }
}

}  // namespace

bool GhostRecorder::GhostsOn() { return PlayerPrefs::GetInt(kGhostsKey, 1) != 0; }

std::string GhostRecorder::SplitText(float diff) {
  char buf[32];
  // Rounded to whole tenths before the sign is chosen: -1.26 becomes -13 and prints "-1.3 s",
  // while -0.04 becomes 0 and prints "+0.0 s". A value that is not finite counts as 0.
  const long tenths = std::isfinite(diff) ? std::lround(diff * 10.f) : 0;
  std::snprintf(buf, sizeof buf, "%s%ld.%ld s", tenths < 0 ? "-" : "+", std::labs(tenths) / 10, std::labs(tenths) % 10);
  return buf;
}

std::string GhostRecorder::TimeText(float seconds) {
  const float s = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
  // Rounding comes before the split into minutes and seconds, so it carries over: 59.96 becomes
  // 600 tenths and prints "1:00.0", never "0:60.0".
  const int tenths = static_cast<int>(std::lround(s * 10.f));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
  return buf;
}

void GhostRecorder::Go(const MissionInfo& mission) {
  if (mission.kind == MissionKind::Stunt) return;
  // A run still being recorded goes through Stop, which keeps it in last_ before run_ is cleared
  // below.
  if (recording_) Stop();
  RemoveGhost();
  HideSplit();
  // This keeps the address, not a copy, so the entry must outlive the run; Finish recognises its
  // mission by this pointer.
  mission_ = &mission;
  run_ = {};
  run_.mission = mission.index;
  run_.car = RosterIndexOf(PlayerVehicleObject());
  goTime_ = Time::time();
  wheelSpin_ = 0.f;
  havePrevious_ = false;
  recording_ = true;
  // Loaded even with ghosts switched off, since Finish still compares the run with it.
  best_ = GhostStore::Load(mission);
  // Pose 0 belongs to time 0; Sample relies on a pose's index times kStep being its time in the
  // run.
  Sample(0.f);
  if (best_ && GhostsOn()) {
    SpawnGhost(*best_);
    Log::Info("Ghost: racing the best run (" +
              (mission.kind == MissionKind::TimeAttack ? TimeText(best_->seconds)
                                                       : std::to_string(best_->drifted) + " m") +
              ")");
  }
}

GhostPose GhostRecorder::PoseNow() {
  GhostPose p;
  const GameObject* car = PlayerVehicleObject();
  if (!car) return p;
  p.position = car->transform().position();
  p.rotation = car->transform().rotation();
  if (const VehicleController* vc = car->GetComponent<VehicleController>()) {
    p.steer = vc->inputs().steer;
    p.brakeLights = vc->inputs().brake > 0.05f;
    wheelSpin_ = std::fmod(wheelSpin_ + vc->speed() / 3.6f / kWheelRadius * GhostRun::kStep, 6.2831853f);
  }
  p.wheelSpin = wheelSpin_;
  if (const NosHolder* nos = car->GetComponent<NosHolder>()) p.nitro = nos->IsNosRun;
  return p;
}

// Physics steps do not fall on the run's tenths of a second: each pose is
// the one between the two steps around its time.
void GhostRecorder::Sample(float t) {
  const GhostPose now = PoseNow();
  // Adds as many poses as have fallen due: none if the next one lies ahead, several after a long
  // gap. At kMaxPoses the run simply gets no more poses, while its checkpoint times and result are
  // still taken.
  while (run_.poses.size() < GhostRun::kMaxPoses) {
    const float at = static_cast<float>(run_.poses.size()) * GhostRun::kStep;
    // The small tolerance keeps float rounding from putting off a pose that is due right now.
    if (at > t + 1e-4f) break;
    GhostPose p = now;
    if (havePrevious_ && t > previousTime_ + 1e-6f && at < t) {
      // For a pose due at 0.20 between steps at 0.18 and 0.22, k is about 0.5. Wheel spin is not
      // blended: it wraps at a full turn, and a blend across the wrap would run backwards.
      const float k = std::clamp((at - previousTime_) / (t - previousTime_), 0.f, 1.f);
      p.position = previous_.position + (now.position - previous_.position) * k;
      p.rotation = glm::slerp(previous_.rotation, now.rotation, k);
      p.steer = previous_.steer + (now.steer - previous_.steer) * k;
    }
    run_.poses.push_back(p);
  }
  previous_ = now;
  previousTime_ = t;
  havePrevious_ = true;
}

void GhostRecorder::FixedUpdate() {
  if (!recording_) return;
  const Hudscript* hud = Hudscript::Instance();
  if (!hud || !hud->MissionRunning()) {
    Stop();  // left without an end: kept only for a replay
    return;
  }
  // Before its physics step the car stands where the last step left it.
  Sample(Elapsed() - Time::fixedDeltaTime());
}

void GhostRecorder::Update() {
  GameObject* g = ghost_.Get();
  if (!g || !best_) return;
  const float t = Elapsed();
  if (t > best_->seconds + 1.f) {
    RemoveGhost();  // the best run has ended a second ago
    return;
  }
  PoseRunCar(*g, best_->PoseAt(t));
}

void GhostRecorder::Checkpoint(int passed) {
  if (!recording_ || passed <= 0) return;
  const float t = Elapsed();
  // Noted before the ghost setting is looked at, so a run made with ghosts off still has its
  // times. They are appended in call order but the best run's are read at passed - 1, so the two
  // match only if checkpoints are reported once each and in order.
  if (run_.checkpointTimes.size() < GhostRun::kMaxCheckpoints) run_.checkpointTimes.push_back(t);
  const size_t i = static_cast<size_t>(passed - 1);
  lastSplit_.clear();
  if (!best_ || i >= best_->checkpointTimes.size() || !GhostsOn()) return;
  // Negative means ahead: 12.3 s against a best of 13.1 s shows "-0.8 s" in kAhead.
  const float diff = t - best_->checkpointTimes[i];
  lastSplit_ = SplitText(diff);
  // How far the best run was from here at this moment: identical runs ride on their ghost.
  std::string apart;
  if (const GameObject* car = PlayerVehicleObject()) {
    char buf[48];
    std::snprintf(buf, sizeof buf, ", its ghost %.2f m away",
                  glm::length(best_->PoseAt(t).position - car->transform().position()));
    apart = buf;
  }
  Log::Info("Ghost: checkpoint " + std::to_string(passed) + " " + lastSplit_ + " against the best run" + apart);
  if (Text* label = splitLabel.Get()) {
    label->text = lastSplit_;
    label->color = diff < 0.f ? kAhead : kBehind;
    label->gameObject().SetActive(true);
  }
  // Drops the hide still pending from the checkpoint before, which would otherwise cut this label
  // short.
  CancelInvoke(&GhostRecorder::HideSplit);
  Invoke(&GhostRecorder::HideSplit, kSplitSeconds);
}

void GhostRecorder::Finish(const MissionOutcome& outcome) {
  if (!recording_ || outcome.mission != mission_) return;
  // Adds the poses due up to the finish, while the run can still take them.
  Sample(Elapsed());
  const bool timed = outcome.mission->kind == MissionKind::TimeAttack;
  run_.seconds = timed ? outcome.seconds : Elapsed();
  run_.drifted = outcome.drifted;
  // Stop comes before the completed test, so a failed run also reaches last_ and loses its ghost,
  // but is never compared or saved.
  Stop();
  if (!outcome.completed) return;
  // Times count to the millisecond they are kept at.
  const bool better = !best_ || (timed ? std::lround(run_.seconds * 1000.f) < std::lround(best_->seconds * 1000.f)
                                       : run_.drifted > best_->drifted);
  // A tie is not better: 61.2344 s and 61.2341 s both round to 61234 ms, so the older best stays.
  // A drift has to be at least a metre longer.
  std::string line;
  if (timed) {
    const std::string now = TimeText(run_.seconds);
    if (!best_)
      line = "Time " + now + " \u00b7 your best now";
    else if (better)
      line = "Time " + now + " \u00b7 best was " + TimeText(best_->seconds) + " (" +
             SplitText(run_.seconds - best_->seconds) + ")";
    else
      line = "Time " + now + " \u00b7 best " + TimeText(best_->seconds) + " (" +
             SplitText(run_.seconds - best_->seconds) + ")";
  } else {
    const std::string now = std::to_string(run_.drifted) + " m";
    if (!best_)
      line = "Drift " + now + " \u00b7 your best now";
    else if (better)
      line = "Drift " + now + " \u00b7 best was " + std::to_string(best_->drifted) + " m";
    else
      line = "Drift " + now + " \u00b7 best " + std::to_string(best_->drifted) + " m";
  }
  if (Text* label = bestLabel.Get()) label->text = line;
  Log::Info("Ghost: " + line);
  // Done last because the line above quotes the old best. best_ moves on only if the save
  // succeeds, so it does not get ahead of the store.
  if (better && GhostStore::Save(run_)) best_ = run_;
}

void GhostRecorder::Stop() {
  recording_ = false;
  last_ = run_;
  RemoveGhost();
}

GameObject* SpawnRunCar(const GhostRun& run, bool seeThrough) {
  const GameObject* body = SpawnedVehicleAt(run.car);
  // If the recorded car is not spawned, the player's car lends its looks; the result is null only
  // when neither exists.
  if (!body) body = PlayerVehicleObject();
  if (!body) return nullptr;
  GameObject& g = GameObject::Create(seeThrough ? "Ghost Car" : "Replay Car");
  // The body's own renderer is copied here because CopyLooks starts at the children.
  if (const MeshRenderer* r = body->GetComponent<MeshRenderer>(); r && r->mesh) {
    MeshRenderer& own = g.AddComponent<MeshRenderer>();
    own.mesh = r->mesh;
    own.sharedMaterial = r->sharedMaterial;
  }
  CopyLooks(body->transform(), g.transform());
  if (seeThrough)
    for (MeshRenderer* r : g.GetComponentsInChildren<MeshRenderer>(true)) {
      // The material is still shared with the real car, so it is cloned before being changed;
      // otherwise the real car would turn see-through as well.
      std::shared_ptr<Material> m = r->sharedMaterial ? r->sharedMaterial->Clone() : Material::Make(Color::White());
      m->shader = ShaderKind::Transparent;
      m->color.a = GhostRecorder::kGhostAlpha;
      m->DisableKeyword(kEmissionKeyword);
      r->sharedMaterial = std::move(m);
      r->castShadows = false;
    }
  // Posed at once, so the new car does not appear at its creation place first.
  PoseRunCar(g, run.PoseAt(0.f));
  return &g;
}

void PoseRunCar(GameObject& car, const GhostPose& p) {
  car.transform().SetPositionAndRotation(p.position, p.rotation);
  const float spinDeg = p.wheelSpin * 57.29578f;
  // The spin is applied first and the steering after it, so a wheel rolls about its own axle and
  // that axle is then turned: a steer of 0.5 gives 15 degrees. A car without a wheel of that name
  // is posed without it.
  for (const char* name : kFrontWheels)
    if (Transform* w = car.transform().Find(name))
      w->SetLocalRotation(QuatFromEuler({0.f, p.steer * kSteerDegrees, 0.f}) * QuatFromEuler({spinDeg, 0.f, 0.f}));
  for (const char* name : kRearWheels)
    if (Transform* w = car.transform().Find(name)) w->SetLocalRotation(QuatFromEuler({spinDeg, 0.f, 0.f}));
}

void GhostRecorder::SpawnGhost(const GhostRun& run) {
  if (GameObject* g = SpawnRunCar(run, true)) ghost_ = Ref<GameObject>(*g);
}

void GhostRecorder::RemoveGhost() {
  if (GameObject* g = ghost_.Get()) Destroy(*g);
  ghost_ = {};
}

void GhostRecorder::HideSplit() {
  if (Text* label = splitLabel.Get()) label->gameObject().SetActive(false);
}

void GhostRecorder::OnDisable() {
  // Unlike Stop, this leaves last_ as it was, so a run cut off here does not replace the one kept
  // for a replay.
  recording_ = false;
  RemoveGhost();
}

}  // namespace fr
