// Where the mission components meet the built world: the holders
// (RampsHolder, CheckpointsHolder per course, MissionStartPointHolder),
// EnvScript's zones, the mission controller and the vehicle components.
// Empty until the mission components exist; the built world is complete
// without them.
#include "scenes/example/example_scene.h"

namespace fr::example {

void WireMissions(ExampleWorld& world) { (void)world; }

void VehicleComponents(GameObject& vehicle) { (void)vehicle; }

}  // namespace fr::example
