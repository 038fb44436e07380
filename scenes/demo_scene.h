// "Demo": a small built-in scene that shows the engine at work headless: a
// routine waiting in game and real time, delayed and repeating calls, and a
// preference write. It prints what it did and quits.
#pragma once

#include "platform/engine.h"

namespace fr {

// What the demo's builder made, left on the scene (FindSceneHandles).
struct DemoObjects {
  Ref<EngineShowcase> showcase;
};

DemoObjects BuildDemoScene(Scene& scene);
void RegisterDemoScene();

}  // namespace fr
