/*
 * Ties collider components to the physics world of their scene and tells which surface a point
 * lies on. Enabling registers the collider with the world found or made for its scene; disabling
 * and refreshing go through world_, so they do nothing while the collider is in no world.
 */
#include <cmath>

#include "platform/physics/world.h"

namespace fr {

void Collider::OnEnable() {
  if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->WorldFor(gameObject().scene())->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::RefreshShape() {
  if (world_) world_->RefreshCollider(*this);
}

void Collider::SetSurface(Surface s) {
  surface = s;
  const SurfaceInfo& info = SurfaceInfoOf(s);
  friction = info.friction;
  restitution = info.restitution;
}

Surface Collider::SurfaceAt(const Vec3&) const { return surface; }

Surface HeightFieldCollider::SurfaceAt(const Vec3& worldPoint) const {
  const size_t cells = columns > 1 && rows > 1 ? static_cast<size_t>(columns - 1) * static_cast<size_t>(rows - 1) : 0;
  if (cells == 0 || cellSurfaces.size() != cells || !(cellSize > 0.f)) return surface;
  // Cells in the object's own axes, as the heights are laid (scale included).
  const Vec3 local = transform().InverseTransformPoint(worldPoint);
  const float cx = std::floor(local.x / cellSize), cz = std::floor(local.z / cellSize);
  // Written as a negation so that a NaN coordinate also falls back to the collider's own surface.
  if (!(cx >= 0.f && cz >= 0.f && cx < static_cast<float>(columns - 1) && cz < static_cast<float>(rows - 1)))
    return surface;
  // Cells are stored row by row along x. With 4 columns a row has 3 cells, so cell x 2, z 1 is
  // entry 1 * 3 + 2 = 5.
  return cellSurfaces[static_cast<size_t>(cz) * static_cast<size_t>(columns - 1) + static_cast<size_t>(cx)];
}

Rigidbody* Collider::attachedRigidbody() const {
  if (isTrigger) return nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace fr
