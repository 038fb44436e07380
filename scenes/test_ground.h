// "TestGround": the physics test ground. Flat ground, a ramp, a few loose
// boxes, a lane loop with traffic, a trigger volume that logs its enter and
// exit, and the default car ready to drive (keyboard in a window; `key` lines
// of a --script headless). The helpers build the same pieces for the handling
// measurements.
#pragma once

#include "platform/engine.h"

namespace fr {

void RegisterTestGroundScene();

// Static flat ground at y = 0, HALFSIZE metres each way from the origin, as a
// mesh of TILE-metre squares.
GameObject& CreateFlatGround(float halfSize, float tile = 25.f);
// A static ramp: a LENGTH x WIDTH slab rising at SLOPEDEGREES toward the
// heading YAWDEGREES, its low edge centred on LOWEDGE (on the ground).
GameObject& CreateRamp(const Vec3& lowEdge, float yawDegrees, float slopeDegrees, float length, float width);

}  // namespace fr
