// "Start": the title screen a windowed game opens on. Three seconds of real
// time later the free loader loads "Garage" (SceneSwitch).
#pragma once

#include "kernel/scene_names.h"

namespace fr {

inline constexpr const char* kStartScene = scene_names::kStart;
void RegisterStartScene();

}  // namespace fr
