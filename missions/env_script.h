// The world's three zones (city, airport, off-road) and which one the vehicle
// is in. The zone borders are switched by TriggerDetection; a car put
// somewhere without crossing a border (parking, driving off, a respawn)
// brings its zone on with EnterZone. Main thread only.
#pragma once

#include "kernel/world_zones.h"
#include "platform/engine.h"

namespace fr {

enum class WorldZone { None = -1, City = 0, Airport = 1, OffRoad = 2 };

class EnvScript : public Component, public SetAtCreation<EnvScript>, public WorldZones {
 public:
  Ref<GameObject> city;
  Ref<GameObject> airport;
  Ref<GameObject> offRoad;
  Ref<GameObject> connectionEnv;  // the stretch between city and airport
  bool isCity = false;
  bool isAirport = false;  // expected false at the start, with only the city on
  bool isoffRoad = false;

  // Takes the single instance (and Port<WorldZones>) when it is still empty, and starts in the city.
  void Start() override;

  // The zone OBJECT belongs to (its nearest zone ancestor, itself included),
  // or None for ground that belongs to no zone.
  WorldZone ZoneOf(const GameObject& object) const;
  // The zone whose object is on and whose flag is set, or None (mid-crossing).
  WorldZone CurrentZone() const;
  // Shows ZONE as crossing the borders to it would: its object on, the
  // others off (the connection stretch goes with the airport and the
  // off-road zone, which are reached over it), and its flag set at once. A
  // border crossing still waiting for its second names a zone that is now off,
  // so it changes nothing. None leaves everything as it is.
  void EnterZone(WorldZone zone);
  // EnterZone(ZoneOf(PLACE)).
  void ShowZoneAround(const GameObject& place) override { EnterZone(ZoneOf(place)); }
};

}  // namespace fr
