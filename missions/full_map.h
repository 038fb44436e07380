// The full map: the whole world north up over the game, with the roads, the
// zones, every mission start with its name, the speed cameras, the way to
// the goal and the player with their heading. M (a gamepad's back button
// sends M) or a tap on the minimap opens it; M, Escape or CLOSE closes it.
// Picking a mission's start on it sets the route there and closes it. It also
// holds the minimap's stored size. Game time stands still while it is open,
// so the keyboard and the gamepad move among its controls instead of driving.
// Main thread only; it reads the keys in
// LateUpdate, after the mission controller's Update, so the Escape that
// closes it never pauses the game as well.
#pragma once

#include <vector>

#include "kernel/mission_table.h"
#include "kernel/pref_keys.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class FullMap : public Component, public FoundOnFirstUse<FullMap>, public SceneFieldOwner {
 public:
  // The minimap's size: 0 small, 1 large (the default).
  static constexpr const char* kMinimapSizeKey = pref_keys::kMinimapSizeKey;
  static constexpr float kMinimapSides[2] = {120.f, 160.f};
  static constexpr float kMinimapMargin = 20.f;
  // Start rings on the full map, by kind of mission.
  static constexpr Color kStuntColor{1.f, 0.62f, 0.1f, 1.f};
  static constexpr Color kDriftColor{0.3f, 0.7f, 1.f, 1.f};
  static constexpr Color kTimeAttackColor{1.f, 0.9f, 0.25f, 1.f};
  static Color KindColor(MissionKind kind);

  SceneRef<GameObject> panel{this, "panel"};  // the overlay; hidden while closed
  SceneRef<MiniMap> map{this, "map"};         // the whole world, north up
  SceneRef<MiniMap> minimap{this, "minimap"};
  SceneRef<GameObject> pauseButton{this, "pauseButton"};  // makes way while the map is open
  // One control a mission, in mission-table order, placed over its start ring.
  SceneRefs<RectTransform, kMissionCount> missionPins{this, "missionPins"};
  // Labels placed over world points (the zones' names).
  struct Pin {
    Ref<RectTransform> element;
    Vec2 world{0.f};
  };
  std::vector<Pin> pins;

  bool isOpen() const;
  void Open();
  void Close();
  void Toggle();
  // Sets the route to mission INDEX's start ring (-1: the nearest) and closes the map.
  void Pick(int index);

  static int MinimapSize();
  // Stores SIZE (0 or 1; anything else is logged and ignored) and resizes the minimap.
  void SetMinimapSize(int size);

  void Start() override;       // the stored minimap size
  void OnDestroy() override;
  void LateUpdate() override;  // the keys; while open, the markers and the pins

 private:
  void ApplyMinimapSize();
  void Fill();
  // Where world point W lands inside the map's element, as anchors (0..1).
  Vec2 Anchor(Vec2 w) const;
  void Gather();
  bool gathered_ = false;
  bool stoppedTime_ = false;  // Open stopped game time; Close starts it again
  std::vector<Ref<GameObject>> cameras_;
};

}  // namespace fr
