// "Start": the title screen a windowed game opens on. Three seconds of real
// time later the free loader loads "Garage" (SceneSwitch).
#pragma once

#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

class NewLoading;

inline constexpr const char* kStartScene = scene_names::kStart;

// What the title's builder made, left on the scene (FindSceneHandles).
struct StartObjects {
  Ref<GameObject> title;  // the name, the tagline and the loader under them
  Ref<NewLoading> loader;
};

// Builds the title screen into the scene being built and leaves its handles there.
StartObjects BuildStartScene();
void RegisterStartScene();

}  // namespace fr
