// Car bodies lofted from a side profile: a lower body with rounded sides,
// a crowned top and cut-outs over the wheels, a glasshouse above it whose
// roof and pillars are painted and whose screens and side windows are glass,
// dark wheel wells, and racing stripes that follow the body for the vinyls.
// Bumpers, grille, lamps, mirrors and plates come with it. Plus a wheel: a tyre of revolution round a rim with spokes. Every mesh is
// in the car's own space (x right, y up from the ground, z to the nose) and
// is built by the caller once per design. Plain data; any thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace fr {

// A body design. Lengthwise positions are given as t, 0 at the tail and 1 at
// the nose; heights are metres above the ground. Profiles are (t, height)
// points in ascending t, joined by a smooth curve that never overshoots them.
struct CarShape {
  float length = 4.5f;       // bumper to bumper
  float width = 1.8f;        // side to side
  float sill = 0.28f;        // the lower edge of the body
  float planRadius = 0.45f;  // the corners' rounding seen from above
  float crown = 0.03f;       // how much the middle of the bonnet and boot stand above their edges
  std::vector<Vec2> belt;    // the top of the lower body: bonnet, waist, boot
  // The roof line; its first and last points sit on the belt line (the feet
  // of the rear screen and of the windscreen). Empty: no glasshouse.
  std::vector<Vec2> roof;
  float roofShare = 0.78f;                 // the roof's width as a share of the body's
  float roofStart = 0.4f, roofEnd = 0.6f;  // the painted roof; outside it, the screens
  std::vector<float> pillars;              // painted pillars between the side windows
  std::vector<float> axles{0.2f, 0.8f};    // the wheel centres
  float wheelRadius = 0.34f;               // the wheel centres stand this high
  float archGap = 0.07f;                   // between the tyre and the arch
  // The details at the ends: lamps at this share of sill..belt, this wide;
  // bumpers in chrome or in black.
  float lampHeight = 0.72f;
  float lampWidth = 0.34f;
  bool chromeBumpers = false;
  // How finely the surfaces are cut, 1 for a car seen up close; less for
  // cars only ever seen in passing (traffic).
  float detail = 1.f;

  float ZOf(float t) const { return (t - 0.5f) * length; }
  float BeltAt(float t) const;
  // The roof line's height; the belt's where there is no glasshouse.
  float RoofAt(float t) const;
  bool HasCabinAt(float t) const;
  // Half the body's width at T (less towards the ends, by the plan rounding).
  float HalfWidthAt(float t) const;
  // The top of the body over the point X metres from the middle at T: the
  // bonnet, roof or boot (within the flat top of the body only).
  float TopAt(float x, float t) const;
};

struct CarBodyMeshes {
  std::shared_ptr<Mesh> paint;    // the lower body, roof and pillars
  std::shared_ptr<Mesh> glass;    // screens and side windows
  std::shared_ptr<Mesh> trim;     // wheel wells and the underside
  std::shared_ptr<Mesh> stripes;  // twin stripes nose to tail over the top and a band along each side, 1 cm proud
  std::shared_ptr<Mesh> chrome;   // bumpers (when chrome) and the tailpipes
  std::shared_ptr<Mesh> head;     // the head lamps
  std::shared_ptr<Mesh> tail;     // the tail lamps, round the brake lamps
  std::shared_ptr<Mesh> brake;    // the brake lamps
  std::shared_ptr<Mesh> plate;    // the number plates, front and back (UVs 0..1 across each)
};
CarBodyMeshes BuildCarBody(const CarShape& shape);

// The same design cut as coarsely as it still reads as itself, for cars far
// from the camera: the lower body and the glasshouse as prisms through a
// few points of the profiles and plain six-sided wheels, in two meshes: the
// painted parts, and the glass and tyres (both only dark at a distance).
struct FarCarMeshes {
  std::shared_ptr<Mesh> paint;
  std::shared_ptr<Mesh> dark;
};
FarCarMeshes BuildFarCarBody(const CarShape& shape);
// The vertices of every mesh of BODY together.
size_t VertexCount(const CarBodyMeshes& body);

struct WheelMeshes {
  std::shared_ptr<Mesh> tyre;  // with the inside of the wheel, seen between the spokes
  std::shared_ptr<Mesh> rim;   // the lip, hub and spokes on both faces
};
// A wheel about the X axis centred on the origin (as the vehicle poses it).
WheelMeshes BuildWheel(float radius, float width, int spokes, int segments = 16);

}  // namespace fr
