// A scene's handles: the struct of weak references its builder returns (the
// controls, panels and labels the game's flow, the attract modes and the
// tests reach), left on one of the scene's own objects so that code which did
// not build the scene finds it by type once the game's flow has loaded it:
//
//   GarageObjects out = ...;                                   // the builder
//   canvas.AddComponent<SceneHandles<GarageObjects>>().objects = out;
//
//   if (const GarageObjects* g = FindSceneHandles<GarageObjects>())   // anyone
//     ... g->play ...
//
// The struct holds Refs only, so it owns nothing: an object the scene has
// since destroyed reads empty, and the handles go with the scene. A scene
// being built or held behind a loader is not found until it is live. Main
// thread only.
#pragma once

#include "platform/engine/game_object.h"

namespace fr {

template <class T>
class SceneHandles final : public Component {
 public:
  T objects;
};

// The handles of type T of a loaded scene (on an object shown or not), or nullptr.
template <class T>
const T* FindSceneHandles() {
  const SceneHandles<T>* held = FindObjectOfType<SceneHandles<T>>(true);
  return held ? &held->objects : nullptr;
}

}  // namespace fr
