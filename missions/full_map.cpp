/*
 * Runs the map panel and redraws its contents while it is shown. Open and Close swap the panel
 * with the pause button and hold or release game time; Pick passes a mission to the route guide
 * and then goes through Close. While the map is open, LateUpdate calls Fill, which rebuilds the
 * markers, pins, route and player, placing interface elements through Anchor. The minimap's size
 * is separate from this: Start applies the stored preference and SetMinimapSize replaces it.
 */
#include "missions/full_map.h"

#include <cmath>
#include <string>

#include "kernel/speed_camera_table.h"
#include "missions/hudscript.h"
#include "missions/minimap_feed.h"
#include "missions/mission_holders.h"
#include "missions/route_guide.h"
#include "missions/vehicle_link.h"
#include "platform/input.h"
#include "platform/prefs.h"

namespace fr {

namespace {

Vec2 Flat(const Vec3& p) { return {p.x, p.z}; }

float HeadingOf(const Transform& t) {
  const Vec3 f = t.forward();
  // Degrees clockwise from +z, so a car facing +x gives 90. A car pointing straight up or down has
  // no flat direction and gives 0.
  return std::abs(f.x) + std::abs(f.z) > 1e-3f ? glm::degrees(std::atan2(f.x, f.z)) : 0.f;
}

}  // namespace

Color FullMap::KindColor(MissionKind kind) {
  switch (kind) {
    case MissionKind::Stunt: return kStuntColor;
    case MissionKind::Drift: return kDriftColor;
    case MissionKind::TimeAttack: return kTimeAttackColor;
  }
  return kStuntColor;
}

bool FullMap::isOpen() const {
  const GameObject* p = panel.Get();
  return p && p->activeSelf();
}

void FullMap::Open() {
  if (isOpen()) return;
  SetActiveIf(panel, true);
  SetActiveIf(pauseButton, false);
  // Play holds while the map is up; so the keys and the gamepad's d-pad move
  // among its controls instead of driving.
  stoppedTime_ = Time::timeScale() > 0.f;
  // Time is stopped only if it was running, and stoppedTime_ remembers that, so closing the map
  // does not end a pause that something else began.
  if (stoppedTime_) Time::SetTimeScale(0.f);
  if (RouteGuide* guide = RouteGuide::Instance()) guide->Refresh();
  Fill();
}

void FullMap::Close() {
  if (!isOpen()) return;
  SetActiveIf(panel, false);
  SetActiveIf(pauseButton, true);
  // A time scale that other code has changed from 0 in the meantime is kept.
  if (stoppedTime_ && Time::timeScale() == 0.f) Time::SetTimeScale(1.f);
  stoppedTime_ = false;
}

void FullMap::OnDestroy() {
  // Leaving the scene with the map up never leaves the game's time stopped.
  if (stoppedTime_ && Time::timeScale() == 0.f) Time::SetTimeScale(1.f);
}

void FullMap::Toggle() {
  if (isOpen())
    Close();
  else
    Open();
}

void FullMap::Pick(int index) {
  if (RouteGuide* guide = RouteGuide::Instance()) guide->Choose(index);
  Close();
}

// Any stored value but 0 reads as 1, which keeps the index into kMinimapSides in range.
int FullMap::MinimapSize() { return PlayerPrefs::GetInt(kMinimapSizeKey, 1) == 0 ? 0 : 1; }

void FullMap::SetMinimapSize(int size) {
  if (size != 0 && size != 1) {
    Log::Warning("Minimap size " + std::to_string(size) + " does not exist (0 small, 1 large); the size stays");
    return;
  }
  // Stored first, because ApplyMinimapSize reads the size back from the preferences.
  PlayerPrefs::SetInt(kMinimapSizeKey, size);
  ApplyMinimapSize();
}

void FullMap::ApplyMinimapSize() {
  MiniMap* m = minimap.Get();
  if (!m) return;
  RectTransform* rt = m->GetComponent<RectTransform>();
  if (!rt) return;
  const float side = kMinimapSides[MinimapSize()];
  rt->sizeDelta = {side, side};
  // Half the side goes into the offset, so the gap to the corner stays the same at both sizes: 120
  // gives (80, -80) and 160 gives (100, -100).
  rt->anchoredPosition = {kMinimapMargin + side * 0.5f, -kMinimapMargin - side * 0.5f};
}

void FullMap::Start() { ApplyMinimapSize(); }

void FullMap::LateUpdate() {
  if (Input::GetKeyDown(KeyCode::M)) {
    const Hudscript* hud = Hudscript::Instance();
    const GameObject* pause = pauseButton.Get();
    // Closing is tested first and without conditions: Open has hidden the pause button, so the
    // visibility test below would fail while the map is up.
    if (isOpen())
      Close();
    else if ((!hud || !hud->paused()) && (!pause || pause->activeInHierarchy()))
      Open();
  } else if (isOpen() && Input::BackPressed()) {
    Close();
  }
  if (isOpen()) Fill();
}

void FullMap::Gather() {
  // The scene is searched once, on the first Fill. Cameras created after that get no marker, while
  // those found are checked for being active on each Fill.
  gathered_ = true;
  if (const Scene* scene = SceneManager::GetActiveScene())
    for (GameObject* o : scene->objects())
      if (SpeedCameraForTag(o->tag())) cameras_.emplace_back(o);
}

Vec2 FullMap::Anchor(Vec2 w) const {
  const MiniMap* m = map.Get();
  const RectTransform* rt = m ? m->GetComponent<RectTransform>() : nullptr;
  // Without a laid-out map the point falls in the centre, which also avoids dividing by a zero
  // size.
  if (!rt || rt->sizeDelta.x <= 0.f || rt->sizeDelta.y <= 0.f) return {0.5f, 0.5f};
  const Vec2 s = rt->sizeDelta;
  const float half = std::min(s.x, s.y) * 0.5f;
  // The map point is scaled by half the shorter side, then turned into a fraction of each side. On
  // a 400 by 200 element, (1, 0) lands at 0.5 + 100 / 400 = 0.75 across.
  return Vec2{0.5f} + m->MapPoint(w) * half / s;
}

void FullMap::Fill() {
  MiniMap* m = map.Get();
  if (!m) return;
  if (!gathered_) Gather();
  m->markers.clear();
  for (const Ref<GameObject>& c : cameras_)
    if (const GameObject* o = c.Get(); o && o->activeInHierarchy())
      m->markers.push_back(
          {Flat(o->transform().position()), MinimapFeed::kCameraColor, 12.f, MiniMap::MarkerShape::Square});
  // Start rings, with their pins over them; of two close together the higher
  // one's name goes above it and the lower one's below.
  std::array<Vec2, kMissionCount> at{};
  std::array<bool, kMissionCount> out{};
  // All start positions are collected before any pin is placed, since the name test below compares
  // each pin with later ones too.
  for (int i = 0; i < kMissionCount; ++i) out[static_cast<size_t>(i)] = StartRingOut(i, &at[static_cast<size_t>(i)]);
  for (size_t i = 0; i < kMissionCount; ++i) {
    RectTransform* pin = missionPins[i].Get();
    if (pin) pin->gameObject().SetActive(out[i]);
    if (!out[i]) continue;
    m->markers.push_back({at[i], KindColor(kMissions[i].kind), 18.f, MiniMap::MarkerShape::Ring});
    if (!pin) continue;
    const Vec2 a = Anchor(at[i]);
    pin->anchorMin = pin->anchorMax = a;
    pin->anchoredPosition = {0.f, 0.f};
    bool below = false;
    for (size_t j = 0; j < kMissionCount; ++j)
      if (j != i && out[j]) {
        const Vec2 b = Anchor(at[j]);
        // With a at (0.50, 0.50) and b at (0.55, 0.56) the two are close and b is higher, so a's
        // name goes below. Seen from b the height test fails and its name stays above.
        if (std::abs(b.x - a.x) < 0.12f && std::abs(b.y - a.y) < 0.1f && b.y > a.y) below = true;
      }
    // Only the sign of the name's offset changes, so repeating this every frame never moves it
    // further away.
    if (Transform* name = pin->transform().Find("Name"))
      if (auto* nrt = name->gameObject().GetComponent<RectTransform>())
        nrt->anchoredPosition.y = std::abs(nrt->anchoredPosition.y) * (below ? -1.f : 1.f);
  }
  for (const Pin& p : pins)
    if (RectTransform* rt = p.element.Get()) {
      rt->anchorMin = rt->anchorMax = Anchor(p.world);
      rt->anchoredPosition = {0.f, 0.f};
    }
  const Hudscript* hud = Hudscript::Instance();
  if (hud && hud->MissionRunning())
    if (const CheckpointsHolder* chain = CheckpointsHolder::Active())
      for (size_t i = 0; i < chain->Checkpoints.size(); ++i)
        if (const GameObject* o = chain->Checkpoints[i].Get(); o && o->activeInHierarchy()) {
          const bool finish = i + 1 == chain->Checkpoints.size();
          m->markers.push_back({Flat(o->transform().position()),
                                finish ? MinimapFeed::kFinishColor : MinimapFeed::kCheckpointColor, 16.f,
                                MiniMap::MarkerShape::Dot});
          // Only the first active checkpoint in chain order is marked.
          break;
        }
  const RouteGuide* guide = RouteGuide::Instance();
  m->route = guide ? guide->route().points : std::vector<Vec2>{};
  // Without a player vehicle the marker keeps its last position and heading.
  if (const GameObject* car = PlayerVehicleObject()) {
    m->player = Flat(car->transform().position());
    m->playerHeading = HeadingOf(car->transform());
  }
}

}  // namespace fr
