// The loading screens every scene builds from: the held loader (bar,
// percentage, animation and a CONTINUE button), the free loader (the same
// without the button), the main menu's garage loader and the two bar-only
// overlays of the gameplay scene. Each covers the whole window, takes every
// pointer hit while shown, and centres its content in a block that shrinks
// to fit 4:3 windows. Main thread only, while a scene is built.
#pragma once

#include <string>

#include "frontend/loading_manager.h"
#include "frontend/loading_overlay.h"
#include "frontend/loading_to_selection.h"
#include "frontend/new_loading.h"
#include "platform/engine.h"
#include "scenes/kit.h"

namespace fr::frontend {

struct HeldLoaderScreen {
  Ref<GameObject> panel;  // hidden; LoadingManager::ShowAndLoad(panel, scene) shows it
  Ref<LoadingManager> loader;
  Ref<Button> loadButton;
};

// The held loader's screen under CANVAS, built hidden.
HeldLoaderScreen AddHeldLoaderScreen(Transform* canvas, std::string name = "Loading");

struct FreeLoaderScreen {
  Ref<GameObject> panel;
  Ref<NewLoading> loader;
};

// The free loader's display under PARENT, shown: a bar and a percentage that
// stay empty until a load starts, and the animation frames. A start screen
// puts it under its title.
FreeLoaderScreen AddFreeLoaderDisplay(Transform* parent, const kit::Place& place, std::string name = "Loading");

// The main menu's garage loader, built hidden; showing it loads "Garage".
Ref<GameObject> AddGarageLoaderScreen(Transform* canvas, std::string name = "LoadingScreen");

// A bar-only overlay of the gameplay scene, built hidden: Park carries a
// LoadingScreen (the car goes back to the selection spot), Drive a
// LoadingScreenToGameplay (the chosen car is driven off).
enum class OverlayKind { Park, Drive };
Ref<GameObject> AddOverlayScreen(Transform* canvas, OverlayKind kind, std::string name);

}  // namespace fr::frontend
