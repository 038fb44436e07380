// "TestGround": the physics test ground. Flat ground, a ramp, a few loose
// boxes, a lane loop with traffic, a trigger volume that logs its enter and
// exit, and the default car ready to drive (keyboard in a window; `key` lines
// of a --script headless). The helpers build the same pieces for the handling
// measurements.
#pragma once

#include "platform/engine.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace fr {

// What the test ground's builder made, left on the scene (FindSceneHandles).
struct TestGroundObjects {
  Ref<VehicleController> car;
  Ref<GameObject> camera;  // chases the car
  Ref<GameObject> gate;    // the trigger volume 39 to 51 m down the straight
  Ref<TrafficSpawner> traffic;
  Ref<Dashboard> dashboard;
};

// Builds the test ground into SCENE (the scene being built) and leaves its handles there.
TestGroundObjects BuildTestGround(Scene& scene);
void RegisterTestGroundScene();

// Static flat ground at y = 0, HALFSIZE metres each way from the origin, as a
// mesh of TILE-metre squares.
GameObject& CreateFlatGround(float halfSize, float tile = 25.f);
// A static ramp: a LENGTH x WIDTH slab rising at SLOPEDEGREES toward the
// heading YAWDEGREES, its low edge centred on LOWEDGE (on the ground).
GameObject& CreateRamp(const Vec3& lowEdge, float yawDegrees, float slopeDegrees, float length, float width);

}  // namespace fr
