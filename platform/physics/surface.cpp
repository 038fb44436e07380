#include "platform/physics.h"

namespace fr {

namespace {

// Friction and bounce are those the colliders of each kind were given before
// surfaces had names (streets and verges 0.9, the world's edge 0.3, a car body
// 0.4 with a 0.3 bounce), so tagging a collider keeps how it handles.
// clang-format off
constexpr SurfaceInfo kSurfaces[] = {
    // name      friction restitution dust  rumble  sparks
    {"default",  0.6f,    0.f,        0.f,   0.f,   true},
    {"asphalt",  0.9f,    0.f,        0.f,   0.f,   true},
    {"kerb",     0.6f,    0.f,        0.f,   0.35f, true},
    {"concrete", 0.6f,    0.f,        0.f,   0.08f, true},
    {"dirt",     0.8f,    0.f,        1.f,   0.8f,  false},
    {"grass",    0.9f,    0.f,        0.55f, 0.55f, false},
    {"sand",     0.7f,    0.f,        0.9f,  0.5f,  false},
    {"rock",     0.7f,    0.f,        0.15f, 1.f,   true},
    {"wall",     0.6f,    0.f,        0.f,   0.f,   true},
    {"barrier",  0.3f,    0.f,        0.f,   0.f,   true},
    {"car",      0.4f,    0.3f,       0.f,   0.f,   true},
};
// clang-format on
static_assert(std::size(kSurfaces) == static_cast<size_t>(Surface::Count), "one row per surface");

}  // namespace

const SurfaceInfo& SurfaceInfoOf(Surface surface) {
  const auto i = static_cast<size_t>(surface);
  return i < std::size(kSurfaces) ? kSurfaces[i] : kSurfaces[0];
}

}  // namespace fr
