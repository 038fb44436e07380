/*
 * Keeps one PhysicsWorld per scene and routes stepping and queries to it. Worlds are stored by
 * scene address in worlds_, while order_ remembers the order of creation and so the order of
 * stepping; the two must change together. Registering a component makes a missing world, but a
 * query on a scene without one reports nothing. The static Physics calls are shortcuts to the
 * active scene.
 */
#include <algorithm>

#include "platform/physics/world.h"

namespace fr {

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() {
  worlds_.clear();  // cuts every registered component loose
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float dt) {
  // The negated test turns away NaN as well as zero and negative steps.
  if (!(dt > 0.f)) return;
  // A world may be freed by a trigger callback that loads a scene at once, so
  // step by scene pointer and look each world up again.
  const std::vector<const Scene*> order = order_;
  for (const Scene* s : order) {
    auto it = worlds_.find(s);
    if (it != worlds_.end()) it->second->Step(dt);
  }
}

void PhysicsSystem::SceneCreated(Scene& scene) { WorldFor(scene); }

// Frees the scene's world, then registers the components that now live in other scenes with the
// worlds of those scenes. They have to be collected first, because the dying world clears their
// world_ pointers and nothing would then tell them apart.
void PhysicsSystem::SceneDestroying(Scene& scene) {
  auto it = worlds_.find(&scene);
  if (it == worlds_.end()) return;
  // Objects moved to another scene (kept across loads) follow to its world.
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Rigidbody>> bodies;
  for (Collider* c : FindObjectsOfType<Collider>(true))
    if (&c->gameObject().scene() != &scene && c->world_ == it->second.get()) colliders.emplace_back(c);
  for (Rigidbody* rb : FindObjectsOfType<Rigidbody>(true))
    if (&rb->gameObject().scene() != &scene && rb->world_ == it->second.get()) bodies.emplace_back(rb);
  // The world leaves both containers before it is destroyed, so no lookup made during its
  // destruction can return it.
  std::unique_ptr<detail::PhysicsWorld> dying = std::move(it->second);
  worlds_.erase(it);
  order_.erase(std::remove(order_.begin(), order_.end(), &scene), order_.end());
  dying.reset();
  // AddBody and AddCollider return at once for a component that still has a world, so this has to
  // follow the reset. Disabled components are left to register themselves in OnEnable.
  for (const Ref<Rigidbody>& r : bodies)
    if (Rigidbody* rb = r.Get(); rb && rb->isActiveAndEnabled()) WorldFor(rb->gameObject().scene())->AddBody(*rb);
  for (const Ref<Collider>& r : colliders)
    if (Collider* c = r.Get(); c && c->isActiveAndEnabled()) WorldFor(c->gameObject().scene())->AddCollider(*c);
}

detail::PhysicsWorld* PhysicsSystem::WorldFor(Scene& scene) {
  auto it = worlds_.find(&scene);
  if (it != worlds_.end()) return it->second.get();
  auto world = std::make_unique<detail::PhysicsWorld>(scene);
  detail::PhysicsWorld* raw = world.get();
  worlds_.emplace(&scene, std::move(world));
  order_.push_back(&scene);
  return raw;
}

// Plain lookup that never creates a world; WorldFor is the one that does.
detail::PhysicsWorld* PhysicsSystem::FindWorld(const Scene& scene) const {
  auto it = worlds_.find(&scene);
  return it == worlds_.end() ? nullptr : it->second.get();
}

bool PhysicsSystem::Raycast(const Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                            RaycastHit* hit, const QueryFilter& filter) {
  detail::PhysicsWorld* w = FindWorld(scene);
  return w && w->Raycast(origin, direction, maxDistance, hit, filter);
}

bool PhysicsSystem::CheckBox(const Scene& scene, const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                             const QueryFilter& filter) {
  detail::PhysicsWorld* w = FindWorld(scene);
  return w && w->CheckBox(center, halfExtents, rotation, filter);
}

void PhysicsSystem::GetContacts(const Rigidbody& rb, std::vector<ContactPoint>* out) {
  if (const detail::PhysicsWorld* w = FindWorld(rb.gameObject().scene())) w->ContactsOf(rb, out);
}

size_t PhysicsSystem::BodyCount(const Scene& scene) const {
  detail::PhysicsWorld* w = FindWorld(scene);
  return w ? w->ObjectCount() : 0;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                      const QueryFilter& filter) {
  PhysicsSystem* sys = PhysicsSystem::Current();
  Scene* scene = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
  return sys && scene && sys->Raycast(*scene, origin, direction, maxDistance, hit, filter);
}

bool Physics::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, const QueryFilter& filter) {
  PhysicsSystem* sys = PhysicsSystem::Current();
  Scene* scene = Engine::Current() ? Engine::Current()->activeScene() : nullptr;
  return sys && scene && sys->CheckBox(*scene, center, halfExtents, rotation, filter);
}

}  // namespace fr
