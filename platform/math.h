// Vectors, rotations and colours shared by the engine and the game.
// Positions are metres, angles in the game's interfaces are degrees.
#pragma once

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace fr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last),
// the usual order for a car: yaw about Y, pitch about X, roll about Z.
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of QuatFromEuler.
Vec3 EulerFromQuat(const Quat& q);

inline const Vec3 kUp{0.f, 1.f, 0.f};
inline const Vec3 kForward{0.f, 0.f, 1.f};
inline const Vec3 kRight{1.f, 0.f, 0.f};

// An RGBA colour with components in 0..1.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  bool operator==(const Color&) const = default;
};

// The engine's text form of a colour, "RGBA(1.000, 0.500, 0.000, 1.000)".
std::string ToString(const Color& c);

float Clamp01(float v);
float Lerp(float a, float b, float t);

}  // namespace fr
