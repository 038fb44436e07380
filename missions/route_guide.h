// Shows the way to the next goal along the roads: during a mission its
// active checkpoint (or finish); otherwise the start ring of the mission the
// player picked on the full map or, with none picked (or the picked one not
// out), the nearest start ring by road. The way goes onto the minimap and the
// full map, the goal's name and the metres left onto the HUD's route labels.
// Main thread only; the way is found again every refreshSeconds of game time
// and at once when the goal changes.
#pragma once

#include <string>

#include "missions/road_network.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class RouteGuide : public Component, public FoundOnFirstUse<RouteGuide>, public SceneFieldOwner {
 public:
  // Where the guide leads now.
  struct Goal {
    bool valid = false;
    Vec2 at{0.f};         // world x, z
    int mission = -1;     // index in the mission table of the start ring, or -1 for a checkpoint
    bool finish = false;  // a checkpoint that ends its mission
  };

  SceneRef<MiniMap> map{this, "map"};
  SceneRef<Text> goalLabel{this, "goalLabel"};          // the goal's name
  SceneRef<Text> distanceLabel{this, "distanceLabel"};  // "350 m"
  SceneRef<GameObject> labels{this, "labels"};          // shown while there is a way to show
  RoadNetwork roads;
  float refreshSeconds = 0.5f;
  // Closer than this (metres) the goal counts as reached: no way drawn.
  float arrivedWithin = 6.f;

  // Leads to mission INDEX's start ring from now on; -1: the nearest one.
  void Choose(int index);
  int chosen() const { return chosen_; }
  const Goal& goal() const { return goal_; }
  const RoadNetwork::Route& route() const { return route_; }
  // The nearest start ring that is out, by road from the player; -1 when none is.
  int NearestMission() const;
  // Finds the goal and the way to it now.
  void Refresh();

  void LateUpdate() override;

 private:
  // With SEARCHNEAREST false the nearest ring is the one found last, when still out.
  Goal FindGoal(bool searchNearest) const;
  int chosen_ = -1;
  Goal goal_;
  RoadNetwork::Route route_;
  float nextRefresh_ = 0.f;
};

// True, with its world x, z in AT, when mission INDEX's start ring is out
// (whether or not its zone is switched on now).
bool StartRingOut(int index, Vec2* at);

}  // namespace fr
