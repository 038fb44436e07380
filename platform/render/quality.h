// What each graphics quality level (0 LOW, 1 MEDIUM, 2 HIGH) changes in the
// picture. Pure data; read by the renderer every frame.
#pragma once

namespace fr {

struct QualityProfile {
  float renderScale;      // 3D resolution relative to the window
  int shadowMapSize;      // 0: no shadows
  bool softShadows;       // filtered shadow edges
  float shadowDistance;   // metres from the camera that cast shadows
  float drawDistance;     // objects farther than this are not drawn
  float particleFactor;   // share of particles emitted
  bool trails;            // ribbons drawn at all
};

// LEVEL is clamped to 0..2.
QualityProfile QualityProfileFor(int level);

}  // namespace fr
