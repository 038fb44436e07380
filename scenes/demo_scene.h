// "Demo": a small built-in scene that shows the engine at work headless: a
// routine waiting in game and real time, delayed and repeating calls, and a
// preference write. It prints what it did and quits.
#pragma once

namespace fr {

void RegisterDemoScene();

}  // namespace fr
