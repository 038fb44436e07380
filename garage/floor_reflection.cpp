/*
 * Mirrors a car beneath the floor with a pool of renderer copies under one object whose scale
 * flips height. Each LateUpdate finds the car, hides everything if it is out of reach, and
 * otherwise poses one copy per drawn renderer and hides the spare ones. The mirror is not a child
 * of this object, so OnDestroy removes it.
 */
#include "garage/floor_reflection.h"

#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

GameObject* FloorReflection::Source() const {
  if (GameObject* s = source.Get()) return s;
  VehicleController* car = VehicleRegistry::activePlayerVehicle();
  return car ? &car->gameObject() : nullptr;
}

void FloorReflection::LateUpdate() {
  GameObject* car = Source();
  const Vec3 here = transform().position();
  const bool near = car && car->activeInHierarchy() && [&] {
    const Vec3 d = car->transform().position() - here;
    // Compares squares and ignores height: with radius 15, offsets of 9 and 12 give 81 + 144 =
    // 225, just within reach.
    return d.x * d.x + d.z * d.z <= radius * radius;
  }();
  GameObject* shadow = contactShadow.Get();
  if (shadow && shadow->activeSelf() != near) shadow->SetActive(near);
  if (!near) {
    HideFrom(0);
    return;
  }
  // The patch lies slightly above the floor and takes only the car's heading, so it stays flat
  // when the car tilts.
  if (shadow) {
    const Vec3 p = car->transform().position();
    shadow->transform().SetPositionAndRotation({p.x, floorHeight + 0.03f, p.z},
                                               QuatFromEuler({0.f, car->transform().eulerAngles().y, 0.f}));
  }
  if (!mirror_.Get()) {
    // A root object, so the mirror is exactly about the world plane y = floorHeight.
    GameObject& m = GameObject::Create(gameObject().name() + " Mirror");
    mirror_ = Ref<GameObject>(m);
  }
  Transform& mirror = mirror_.Get()->transform();
  // With the flipped scale, height y lands at 2 * floorHeight - y: for a floor at 1, a point at
  // 1.5 appears at 0.5.
  mirror.SetLocalPosition({0.f, 2.f * floorHeight, 0.f});
  mirror.SetLocalRotation(Quat{1.f, 0.f, 0.f, 0.f});
  mirror.SetLocalScale({1.f, -1.f, 1.f});

  size_t n = 0;
  for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    // A slot is filled when the pool is too short or its object is gone.
    if (n == copies_.size() || !copies_[n].Get()) {
      GameObject& c = GameObject::Create("Reflection", &mirror);
      c.AddComponent<MeshRenderer>().castShadows = false;
      if (n == copies_.size())
        copies_.emplace_back(c);
      else
        copies_[n] = Ref<GameObject>(c);
    }
    GameObject* copy = copies_[n++].Get();
    Transform& t = r->transform();
    // The world pose is used as the local one, leaving the mirroring to the parent alone.
    copy->transform().SetLocalPosition(t.position());
    copy->transform().SetLocalRotation(t.rotation());
    copy->transform().SetLocalScale(t.lossyScale());
    MeshRenderer* drawn = copy->GetComponent<MeshRenderer>();
    // Set every frame, since a slot may serve another renderer when the car or its visible parts
    // change.
    drawn->mesh = r->mesh;
    drawn->sharedMaterial = r->sharedMaterial;
    if (!copy->activeSelf()) copy->SetActive(true);
  }
  // After a car with twelve drawn parts, one with eight leaves slots 8 to 11 to hide.
  HideFrom(n);
  shown_ = static_cast<int>(n);
}

void FloorReflection::HideFrom(size_t first) {
  for (size_t i = first; i < copies_.size(); ++i)
    if (GameObject* c = copies_[i].Get(); c && c->activeSelf()) c->SetActive(false);
  if (first == 0) shown_ = 0;
}

void FloorReflection::OnDisable() {
  HideFrom(0);
  if (GameObject* shadow = contactShadow.Get()) shadow->SetActive(false);
}

void FloorReflection::OnDestroy() {
  if (GameObject* m = mirror_.Get()) Destroy(*m);
}

}  // namespace fr
