/*
 * Builds the meshes of one roster car from its style and chassis template. The style's profile is
 * fitted to the chassis size, the body is built from it, and the extra parts ask the same shape
 * for heights and positions, so they follow the chassis. The extras are collected in separate
 * builders for paint, trim and chrome, and each is then merged into the body mesh of the same
 * name, so the body must exist before the merging starts.
 */
#include "garage/car_bodies.h"

#include <utility>

namespace fr {

namespace {

// The profile of STYLE; heights in metres above the ground, t 0 at the tail.
CarShape ShapeOf(BodyStyle style, const VehicleTemplate& d) {
  CarShape s;
  s.length = d.bodySize.z;
  s.width = d.bodySize.x;
  s.wheelRadius = d.wheelRadius;
  // Half the wheelbase as a share of the length, set off either side of the middle: a 2.7 m
  // wheelbase on a 4.5 m body gives 0.3, so axles at 0.2 and 0.8. With t 0 at the tail the rear
  // axle comes first, which the Supercar extras count on. The length must not be zero.
  const float axle = d.wheelBase * 0.5f / s.length;
  s.axles = {0.5f - axle, 0.5f + axle};
  switch (style) {
    case BodyStyle::Sedan:
      s.sill = 0.3f;
      s.planRadius = 0.36f;
      s.belt = {{0.f, 0.76f}, {0.07f, 0.88f}, {0.26f, 0.93f}, {0.7f, 0.93f}, {0.93f, 0.85f}, {1.f, 0.74f}};
      // The first and last roof points lie close to the belt height at the same t, so the cabin
      // grows out of the body; move them along when the belt changes.
      s.roof = {{0.25f, 0.93f}, {0.37f, 1.38f}, {0.44f, 1.42f}, {0.56f, 1.42f}, {0.72f, 0.93f}};
      s.roofStart = 0.37f;
      s.roofEnd = 0.575f;
      s.pillars = {0.475f};
      break;
    case BodyStyle::Sports:
      s.sill = 0.26f;
      s.planRadius = 0.4f;
      s.crown = 0.04f;
      s.belt = {{0.f, 0.72f},  {0.08f, 0.84f}, {0.2f, 0.88f}, {0.5f, 0.84f},
                {0.8f, 0.87f}, {0.93f, 0.74f}, {1.f, 0.62f}};
      s.roof = {{0.1f, 0.81f}, {0.3f, 1.06f}, {0.44f, 1.2f}, {0.55f, 1.22f}, {0.73f, 0.82f}};
      s.roofShare = 0.72f;
      s.roofStart = 0.42f;
      s.roofEnd = 0.56f;
      s.lampHeight = 0.68f;
      s.lampWidth = 0.4f;
      break;
    case BodyStyle::Muscle:
      s.sill = 0.3f;
      s.planRadius = 0.22f;
      s.crown = 0.02f;
      s.belt = {{0.f, 0.84f}, {0.04f, 0.93f}, {0.3f, 0.96f}, {0.75f, 0.96f}, {0.97f, 0.93f}, {1.f, 0.85f}};
      s.roof = {{0.21f, 0.96f}, {0.31f, 1.32f}, {0.36f, 1.35f}, {0.5f, 1.35f}, {0.62f, 0.96f}};
      s.roofShare = 0.8f;
      s.roofStart = 0.32f;
      s.roofEnd = 0.52f;
      s.chromeBumpers = true;
      s.lampWidth = 0.42f;
      break;
    case BodyStyle::Suv:
      s.sill = 0.46f;
      s.planRadius = 0.3f;
      s.archGap = 0.09f;
      s.belt = {{0.f, 1.06f}, {0.04f, 1.14f}, {0.5f, 1.17f}, {0.86f, 1.14f}, {1.f, 1.f}};
      s.roof = {{0.025f, 1.14f}, {0.05f, 1.76f}, {0.1f, 1.8f}, {0.6f, 1.81f}, {0.77f, 1.15f}};
      s.roofShare = 0.86f;
      s.roofStart = 0.05f;
      s.roofEnd = 0.63f;
      s.pillars = {0.22f, 0.43f};
      s.lampHeight = 0.74f;
      break;
    case BodyStyle::Pickup:
      s.sill = 0.46f;
      s.planRadius = 0.24f;
      s.archGap = 0.09f;
      s.belt = {{0.f, 1.1f}, {0.03f, 1.14f}, {0.5f, 1.16f}, {0.87f, 1.13f}, {1.f, 1.f}};
      // The cab starts at t 0.42, just ahead of the bed, which Extras ends at 0.415; the two
      // numbers must move together.
      s.roof = {{0.42f, 1.16f}, {0.45f, 1.8f}, {0.48f, 1.85f}, {0.64f, 1.86f}, {0.76f, 1.16f}};
      s.roofShare = 0.86f;
      s.roofStart = 0.45f;
      s.roofEnd = 0.665f;
      s.pillars = {0.555f};
      s.chromeBumpers = true;
      s.lampHeight = 0.76f;
      break;
    case BodyStyle::Supercar:
      s.sill = 0.16f;
      s.planRadius = 0.45f;
      s.crown = 0.05f;
      s.archGap = 0.05f;
      s.belt = {{0.f, 0.76f},   {0.1f, 0.84f}, {0.2f, 0.87f}, {0.35f, 0.8f},
                {0.58f, 0.76f}, {0.8f, 0.86f}, {0.92f, 0.7f}, {1.f, 0.46f}};
      s.roof = {{0.17f, 0.8f}, {0.32f, 1.04f}, {0.42f, 1.12f}, {0.5f, 1.13f}, {0.75f, 0.64f}};
      s.roofShare = 0.62f;
      s.roofStart = 0.4f;
      s.roofEnd = 0.52f;
      s.lampHeight = 0.7f;
      s.lampWidth = 0.46f;
      break;
  }
  return s;
}

// Adds BUILDER's triangles to MESH (or makes MESH of them).
void Merge(std::shared_ptr<Mesh>& mesh, const MeshBuilder& extra) {
  if (extra.empty()) return;
  MeshBuilder all;
  if (mesh) all.Append(*mesh, Vec3{0.f});
  all.Append(*extra.Build(), Vec3{0.f});
  mesh = all.Build();
}

// A wing across the tail at HEIGHT on two struts.
void Wing(const CarShape& s, float t, float height, float chord, MeshBuilder& trim) {
  const float z = s.ZOf(t);
  trim.Append(*RoundedBar({s.width * 0.94f, 0.05f, chord}, 0.025f, 2), {0.f, height, z},
              QuatFromEuler({-6.f, 0.f, 0.f}));
  for (float edge : {-1.f, 1.f})
    trim.Append(*RoundedBar({0.05f, 0.22f, chord * 0.9f}, 0.02f, 1), {edge * s.width * 0.47f, height - 0.05f, z});
  // Each strut fills the gap from the body's top to the wing: with the deck at 0.85 and the wing
  // at 1.05, h is 0.2 and the centre 0.95. The wing must be higher than the deck, or h turns
  // negative.
  const float deck = s.TopAt(s.width * 0.28f, t);
  for (float side : {-1.f, 1.f}) {
    const float h = height - deck;
    trim.Append(*RoundedBar({0.05f, h, 0.12f}, 0.02f, 1), {side * s.width * 0.28f, deck + h * 0.5f, z});
  }
}

void Extras(BodyStyle style, const CarShape& s, MeshBuilder& paint, MeshBuilder& trim, MeshBuilder& chrome) {
  switch (style) {
    case BodyStyle::Sedan: break;
    case BodyStyle::Sports: Wing(s, 0.05f, s.BeltAt(0.05f) + 0.22f, 0.3f, trim); break;
    case BodyStyle::Muscle: {
      // The bonnet scoop and a ducktail lip on the boot.
      const float t = 0.82f;
      // Centred 4 cm above the bonnet and 14 cm high, the scoop reaches 3 cm below the surface, so
      // no gap shows under it.
      paint.Append(*RoundedBar({0.62f, 0.14f, 0.9f}, 0.06f, 2), {0.f, s.TopAt(0.f, t) + 0.04f, s.ZOf(t)});
      trim.Append(*RoundedBar({0.5f, 0.08f, 0.06f}, 0.03f, 1), {0.f, s.TopAt(0.f, t) + 0.07f, s.ZOf(t) + 0.45f});
      paint.Append(*RoundedBar({s.width * 0.86f, 0.06f, 0.14f}, 0.03f, 1),
                   {0.f, s.BeltAt(0.02f) + 0.06f, s.ZOf(0.02f)});
      break;
    }
    // The rails are made along x and turned a quarter to run lengthwise. Half the car long and
    // centred at t 0.34, they span 0.09 to 0.59, over the nearly level part of the roof; their
    // height of 1.86 is fixed, so it must follow the roof heights in ShapeOf.
    case BodyStyle::Suv: {
      // Roof rails and the spare wheel on the tailgate.
      for (float side : {-1.f, 1.f})
        chrome.Append(*RoundedBar({s.length * 0.5f, 0.04f, 0.05f}, 0.02f, 1),
                      {side * s.width * 0.36f, 1.86f, s.ZOf(0.34f)}, QuatFromEuler({0.f, 90.f, 0.f}));
      auto spare = Lathe({{0.22f, -0.12f}, {s.wheelRadius, -0.12f}, {s.wheelRadius, 0.12f}, {0.22f, 0.12f}}, 16,
                         {0.3f, 0.f}, true);
      if (spare) trim.Append(*spare, {0.f, 0.78f, s.ZOf(0.f) - 0.13f}, QuatFromEuler({0.f, 90.f, 0.f}));
      // Black cladding along the sills.
      for (float side : {-1.f, 1.f})
        trim.Append(*RoundedBar({0.05f, 0.12f, s.length * 0.44f}, 0.02f, 1),
                    {side * (s.width * 0.5f + 0.01f), s.sill + 0.08f, 0.f});
      break;
    }
    case BodyStyle::Pickup: {
      // The bed: its floor dark below the walls, the walls and the tailgate a little taller.
      const float t0 = 0.015f, t1 = 0.415f, y = s.BeltAt(0.2f);
      const float hw = s.width * 0.5f - 0.05f;
      // The floor lies 12 mm above y, so that it does not share a plane with a surface at belt
      // height and flicker.
      trim.FlatQuad({-hw + 0.04f, y + 0.012f, s.ZOf(t0) + 0.05f}, {hw - 0.04f, y + 0.012f, s.ZOf(t0) + 0.05f},
                    {hw - 0.04f, y + 0.012f, s.ZOf(t1)}, {-hw + 0.04f, y + 0.012f, s.ZOf(t1)}, {0.f, 1.f, 0.f});
      const float len = (t1 - t0) * s.length;
      // Centred 6 cm above y and 16 cm high, the walls run from 2 cm below it to 14 cm above, so
      // their feet go below the floor.
      for (float side : {-1.f, 1.f})
        paint.Append(*RoundedBar({0.09f, 0.16f, len}, 0.03f, 1), {side * hw, y + 0.06f, s.ZOf((t0 + t1) * 0.5f)});
      paint.Append(*RoundedBar({hw * 2.f, 0.16f, 0.09f}, 0.03f, 1), {0.f, y + 0.06f, s.ZOf(t0) + 0.03f});
      paint.Append(*RoundedBar({hw * 2.f, 0.16f, 0.09f}, 0.03f, 1), {0.f, y + 0.06f, s.ZOf(t1)});
      // A roll bar behind the cab.
      chrome.Append(*RoundedBar({hw * 1.8f, 0.06f, 0.06f}, 0.03f, 1), {0.f, y + 0.55f, s.ZOf(t1) + 0.1f});
      for (float side : {-1.f, 1.f})
        chrome.Append(*RoundedBar({0.06f, 0.5f, 0.06f}, 0.03f, 1), {side * hw * 0.9f, y + 0.3f, s.ZOf(t1) + 0.1f});
      break;
    }
    case BodyStyle::Supercar: {
      Wing(s, 0.04f, s.BeltAt(0.04f) + 0.34f, 0.38f, trim);
      // Side intakes ahead of the rear wheels and a splitter under the nose.
      for (float side : {-1.f, 1.f})
        trim.Append(*RoundedBar({0.06f, 0.2f, 0.6f}, 0.03f, 1),
                    {side * (s.width * 0.5f - 0.01f), s.sill + 0.34f, s.ZOf(s.axles.front()) + 0.75f});
      trim.Append(*RoundedBar({s.width * 0.9f, 0.03f, 0.2f}, 0.012f, 1), {0.f, s.sill + 0.015f, s.ZOf(0.985f)});
      break;
    }
  }
}

}  // namespace

CarModel BuildCarModel(BodyStyle style, const VehicleTemplate& design) {
  CarModel m;
  m.shape = ShapeOf(style, design);
  m.body = BuildCarBody(m.shape);
  MeshBuilder paint, trim, chrome;
  Extras(style, m.shape, paint, trim, chrome);
  Merge(m.body.paint, paint);
  Merge(m.body.trim, trim);
  Merge(m.body.chrome, chrome);
  const int spokes = style == BodyStyle::Suv || style == BodyStyle::Pickup ? 6 : 5;
  m.wheel = BuildWheel(design.wheelRadius, style == BodyStyle::Supercar ? 0.3f : 0.26f, spokes);
  return m;
}

// One wheel is counted and taken four times, because the car draws the same meshes at each corner:
// a tyre of 200 and a rim of 150 vertices add 1,400. A missing tyre or rim counts as zero.
size_t VertexCount(const CarModel& m) {
  size_t wheel = 0;
  if (m.wheel.tyre) wheel += m.wheel.tyre->vertexCount();
  if (m.wheel.rim) wheel += m.wheel.rim->vertexCount();
  return VertexCount(m.body) + 4 * wheel;
}

}  // namespace fr
