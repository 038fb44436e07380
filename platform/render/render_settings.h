// Per-scene look: sky, ambient light and distance fog. Lives as a component
// on an object of the scene, so it goes with its scene. The renderer uses the
// first active one of the active scene; without one, defaults apply.
// Main thread only.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/render/material.h"

namespace fr {

// The look itself, plain data.
struct SceneLook {
  std::shared_ptr<Material> skybox;  // ShaderKind::Sky; empty: the camera's background colour
  Color ambientSkyColor{0.4f, 0.44f, 0.5f, 1.f};
  Color ambientGroundColor{0.24f, 0.22f, 0.2f, 1.f};
  bool fog = true;
  Color fogColor{0.74f, 0.82f, 0.9f, 1.f};
  float fogStartDistance = 80.f;
  float fogEndDistance = 500.f;
};

class RenderSettings : public Component, public SceneLook {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The first active RenderSettings in the active scene, or nullptr.
  static RenderSettings* Active();
  // As Active, but creates one (on an object "RenderSettings" in the scene
  // being built, else the active scene) when there is none.
  static RenderSettings& ForCurrentScene();
  // Sets the sky of the current scene, as game code changes skies.
  static void SetSkybox(std::shared_ptr<Material> sky) { ForCurrentScene().skybox = std::move(sky); }

 private:
  friend class RenderSystem;
  int slot_ = -1;
};

}  // namespace fr
