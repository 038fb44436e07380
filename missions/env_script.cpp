/*
 * Keeps the zone objects and the three zone flags in step. EnterZone writes both together, ZoneOf
 * finds a zone by walking up an object's parents, and CurrentZone answers from the flags.
 */
#include "missions/env_script.h"

namespace fr {

void EnvScript::Start() {
  // While an instance is already held, a later one registers nothing and leaves its own flags
  // alone.
  if (!instance.Get()) {
    instance = Ref<EnvScript>(this);
    Port<WorldZones>::Register(*this);
    isCity = true;
  }
}

WorldZone EnvScript::ZoneOf(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject* g = &t->gameObject();
    // An unset zone reference gives null, which no ancestor's address equals, so it cannot match.
    if (g == city.Get()) return WorldZone::City;
    if (g == airport.Get()) return WorldZone::Airport;
    if (g == offRoad.Get()) return WorldZone::OffRoad;
  }
  return WorldZone::None;
}

WorldZone EnvScript::CurrentZone() const {
  if (isCity) return WorldZone::City;
  if (isAirport) return WorldZone::Airport;
  if (isoffRoad) return WorldZone::OffRoad;
  return WorldZone::None;
}

void EnvScript::EnterZone(WorldZone zone) {
  if (zone == WorldZone::None) return;
  auto set = [](const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
  };
  set(city, zone == WorldZone::City);
  set(airport, zone == WorldZone::Airport);
  set(offRoad, zone == WorldZone::OffRoad);
  set(connectionEnv, zone != WorldZone::City);
  isCity = zone == WorldZone::City;
  isAirport = zone == WorldZone::Airport;
  isoffRoad = zone == WorldZone::OffRoad;
}

}  // namespace fr
