// "Start": the title screen a windowed game opens on. Three seconds of real
// time later the free loader loads "Garage" (SceneSwitch).
#pragma once

namespace fr {

inline constexpr const char* kStartScene = "Start";
void RegisterStartScene();

}  // namespace fr
