// "ModeSelect": the traffic and free mode cards, Back to the garage, the cash
// with the shop and settings panels, and the held loader.
#pragma once

#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

class ModeSelectScript;

inline constexpr const char* kModeSelectScene = scene_names::kModeSelect;

// Builds the screen into the scene being built.
Ref<ModeSelectScript> BuildModeSelect();
void RegisterModeSelectScene();

}  // namespace fr
