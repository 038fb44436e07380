// What each graphics quality level (0 LOW, 1 MEDIUM, 2 HIGH) changes in the
// picture. Pure data; read by the renderer every frame. The levels are
// sized for drawing in software (a phone without much of a GPU, a desktop
// on llvmpipe): the levels differ in resolution, draw distance and effects;
// MEDIUM and HIGH draw a shadow map (HIGH's soft), LOW a blob under each car;
// every level smooths its edges and filters the image as it scales it up
// (LOW at 0.6 of the window: the most that keeps 60 frames a second on two
// software-rasterizer cores); MEDIUM and HIGH make lamps glow.
#pragma once

namespace fr {

struct QualityProfile {
  float renderScale;     // 3D resolution relative to the window
  int shadowMapSize;     // 0: no shadows
  bool softShadows;      // filtered shadow edges
  float shadowDistance;  // metres from the camera that cast shadows
  float drawDistance;    // objects farther than this are not drawn
  float particleFactor;  // share of particles emitted
  bool trails;           // ribbons drawn at all
  bool smoothUpscale;    // the 3D image filtered as it is scaled up to the window (else nearest pixel)
  int tyreParticles;     // live tyre smoke, dust and spark particles a car may have (never 0)
  int skidMarkSegments;  // the skid-mark ring's size (never 0)
  bool smoothEdges;      // the 3D image's edges smoothed (FXAA) before it is scaled up
  bool bloom = false;    // lamps and beacons glow (see Material::bloom); needs smoothEdges
};

// LEVEL is clamped to 0..2.
QualityProfile QualityProfileFor(int level);

}  // namespace fr
