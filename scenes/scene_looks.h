// Visible stand-ins for scenes built from physics shapes: every solid box and
// mesh collider without a renderer gets one in its colour, wheels get tyres,
// and trigger volumes a faint glass box. Traffic cars spawned later are
// dressed as they appear. Main thread only.
#pragma once

namespace fr {

// Adds the looks object to the scene being built. Dresses what exists and,
// a few times a second, what was spawned since.
void AddColliderLooks();

class Scene;

// The test ground's camera lens, sun, sky and on-screen driving buttons, for
// its builder to call on SCENE (the scene being built).
void DressTestGround(Scene& scene);

}  // namespace fr
