// Cameras. The main camera is the first enabled camera, in creation order on
// active objects, tagged "MainCamera". Every enabled camera renders each frame
// in order of depth (lower first) into its viewport rectangle.
// Main thread only.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace fr {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees; clamped to 1..179 when used
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  // Normalised viewport: x, y, width, height in 0..1 of the window (origin bottom-left).
  Vec4 rect{0.f, 0.f, 1.f, 1.f};

  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // World point to window pixels (origin bottom-left); z is the distance in
  // front of the camera (negative: behind it). Uses the current window size.
  Vec3 WorldToScreenPoint(const Vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int slot_ = -1;
};

// The scene's sun. The first active one lights the scene; its forward axis is
// the direction the light travels.
class DirectionalLight : public Component {
 public:
  Color color{1.f, 0.96f, 0.88f, 1.f};
  float intensity = 0.85f;
  bool shadows = true;

  static DirectionalLight* main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int slot_ = -1;
};

}  // namespace fr
