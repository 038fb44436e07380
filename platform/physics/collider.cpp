/*
 * Enters colliders into their scene's physics world, takes them out again, and finds a collider's
 * Rigidbody.
 */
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

Rigidbody* Collider::attachedRigidbody() const {
  if (isTrigger) return nullptr;
  // The nearest live Rigidbody wins, the collider's own object first; switched-off ones are passed
  // over.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace fr
