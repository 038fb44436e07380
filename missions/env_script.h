// The world's three zones (city, airport, off-road) and which one the vehicle
// is in. The zone borders are switched by TriggerDetection. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class EnvScript : public Component, public SetAtCreation<EnvScript> {
 public:
  Ref<GameObject> city;
  Ref<GameObject> airport;
  Ref<GameObject> offRoad;
  Ref<GameObject> connectionEnv;  // the stretch between city and airport
  bool isCity = false;
  bool isAirport = false;  // expected false at the start, with only the city on
  bool isoffRoad = false;

  // Takes the single instance when it is still empty, and starts in the city.
  void Start() override;
};

}  // namespace fr
