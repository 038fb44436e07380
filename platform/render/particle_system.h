// Particle effects: bursts (fireworks, purchase sparkles) and continuous
// emission (exhaust flames, sparkles), simulated in game time in Update, so
// they freeze while the game is paused. Drawn as camera-facing soft dots.
// The quality level scales how many particles are emitted.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace fr {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float sizeScale = 1.f;
  };

  bool playOnAwake = false;
  bool looping = true;
  float duration = 1.f;       // seconds of one emission cycle
  float rateOverTime = 10.f;  // particles per second while emitting
  int burstCount = 0;         // particles at the start of each cycle
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 0.3f;
  float endSize = 0.f;
  Color startColor = Color::White();
  Color endColor{1.f, 1.f, 1.f, 0.f};
  float spreadAngle = 25.f;     // half-angle of the emission cone around the forward axis; 180 = all round
  float gravityModifier = 0.f;  // times 9.81 m/s^2 downwards
  float drag = 0.f;             // fraction of speed lost per second
  bool additive = true;         // glowing (added) or alpha blended
  bool worldSpace = true;       // particles stay where emitted as the object moves
  int maxParticles = 1000;

  void Play();
  // Stops emitting; with CLEAR also removes the live particles.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits COUNT particles now (scaled by the quality level).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Where a particle is drawn (its local position turned to world when not worldSpace).
  Vec3 WorldPosition(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class RenderSystem;
  void Spawn(int count);
  float Random01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  float emitAccumulator_ = 0.f;
  uint32_t rng_ = 0;
  int slot_ = -1;
};

// A fading ribbon behind a moving object (nitro trails, skid marks).
class TrailRenderer : public Component {
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.3f;
  float endWidth = 0.f;
  Color startColor = Color::White();
  Color endColor{1.f, 1.f, 1.f, 0.f};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  bool additive = true;

  struct Point {
    Vec3 position{0.f};
    float age = 0.f;
  };
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class RenderSystem;
  std::vector<Point> points_;
  int slot_ = -1;
};

}  // namespace fr
