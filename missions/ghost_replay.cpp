#include "missions/ghost_replay.h"

#include <algorithm>
#include <cmath>

#include "missions/ghost_recorder.h"
#include "missions/vehicle_link.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

namespace {
constexpr float kChaseSeconds = 3.5f;
constexpr float kTracksideSeconds = 3.f;

float Now(double since) { return static_cast<float>(Time::realtimeSinceStartup() - since); }
}  // namespace

void GhostReplay::Play(GameObject* panel) {
  const GhostRecorder* recorder = GhostRecorder::Instance();
  // One pose would give a run of zero seconds, so at least two are needed.
  if (playing_ || !recorder || !recorder->lastRun() || recorder->lastRun()->poses.size() < 2) return;
  run_ = *recorder->lastRun();
  // The replay lasts as long as the poses do.
  run_.seconds = static_cast<float>(run_.poses.size() - 1) * GhostRun::kStep;
  GameObject* car = SpawnRunCar(run_, false);
  // Nothing is hidden or switched yet, so there is nothing to undo here.
  if (!car) return;
  car_ = Ref<GameObject>(*car);
  playing_ = true;
  started_ = Time::realtimeSinceStartup();
  shot_ = 0;
  shotUntil_ = kChaseSeconds;
  panel_ = panel ? Ref<GameObject>(*panel) : Ref<GameObject>();
  if (panel) panel->SetActive(false);
  if (GameObject* o = overlay.Get()) o->SetActive(true);
  if (GameObject* cam = camera.Get())
    if (PlayerCamera* chase = cam->GetComponent<PlayerCamera>()) chase->SetEnabled(false);
  // The real car stands at the finish; the replay car stands in for it.
  hidden_.clear();
  if (GameObject* player = PlayerVehicleObject())
    for (MeshRenderer* r : player->GetComponentsInChildren<MeshRenderer>())
      if (r->enabled()) {
        // Only renderers that were on are listed, so End does not switch on one that was already
        // off.
        r->SetEnabled(false);
        hidden_.push_back(Ref<Component>(r));
      }
  Log::Info("Replay: the last run, " + GhostRecorder::TimeText(run_.seconds));
}

void GhostReplay::NextTrackside(float t) {
  // A spot beside the line the car will take in a couple of seconds, looking back at it.
  const GhostPose ahead = run_.PoseAt(std::min(t + 2.2f, run_.seconds));
  const Vec3 side = ahead.rotation * Vec3{1.f, 0.f, 0.f};
  // The whole second picks the side: a cut at 3.5 s gives 3, odd, so the spot lies on the car's
  // negative x side.
  const float flip = (static_cast<int>(t) % 2 == 0) ? 1.f : -1.f;
  spot_ = ahead.position + side * (7.f * flip) + Vec3{0.f, 1.6f, 0.f};
}

void GhostReplay::LateUpdate() {
  if (!playing_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    Skip();
    return;
  }
  GameObject* car = car_.Get();
  GameObject* cam = camera.Get();
  if (!car || !cam) {
    End();
    return;
  }
  const float t = Now(started_);
  const float end = run_.seconds + kOrbitSeconds;
  if (t >= end) {
    End();
    return;
  }
  const GhostPose pose = run_.PoseAt(std::min(t, run_.seconds));
  PoseRunCar(*car, pose);
  const Vec3 target = pose.position + Vec3{0.f, 0.8f, 0.f};
  Transform& ct = cam->transform();
  if (t >= run_.seconds) {
    shot_ = 2;  // a slow circle round where the run ended
    // The angle runs from 0 to 2.4 radians over the circle, so 2 s in it is 1.2; it starts on the
    // world's z axis, whichever way the car faces.
    const float a = (t - run_.seconds) / kOrbitSeconds * 2.4f;
    const Vec3 eye = pose.position + Vec3{std::sin(a) * 7.f, 2.4f, std::cos(a) * 7.f};
    ct.SetPosition(eye);
    ct.LookAt(target);
    return;
  }
  if (t >= shotUntil_) {
    shot_ = shot_ == 0 ? 1 : 0;
    shotUntil_ = t + (shot_ == 0 ? kChaseSeconds : kTracksideSeconds);
    if (shot_ == 1) NextTrackside(t);
  }
  Vec3 eye;
  if (shot_ == 0) {
    eye = pose.position + pose.rotation * Vec3{0.f, 2.2f, -6.5f};
  } else {
    eye = spot_;
  }
  ct.SetPosition(eye);
  ct.LookAt(target);
}

void GhostReplay::Skip() {
  if (playing_) End();
}

void GhostReplay::End() {
  playing_ = false;
  if (GameObject* car = car_.Get()) Destroy(*car);
  car_ = {};
  for (const Ref<Component>& r : hidden_)
    if (Component* c = r.Get()) c->SetEnabled(true);
  hidden_.clear();
  if (GameObject* o = overlay.Get()) o->SetActive(false);
  if (GameObject* cam = camera.Get())
    if (PlayerCamera* chase = cam->GetComponent<PlayerCamera>()) {
      chase->SetEnabled(true);
      // The replay has moved this camera, so the chase snaps rather than starting from the last
      // shot.
      chase->SnapToTarget();
    }
  if (GameObject* p = panel_.Get()) p->SetActive(true);
  panel_ = {};
}

void GhostReplay::OnDisable() {
  if (playing_) End();
}

}  // namespace fr
