/*
 * Gives colliders and wheels something to be seen by. Start builds the ground material and dresses
 * what exists; Update repeats the same pass at intervals, and the child named "Look" that each
 * pass adds marks an object as done, so repeated passes add only what is new.
 */
#include "missions/collider_looks.h"

#include <vector>

#include "platform/physics.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"

namespace fr {

void ColliderLooks::Start() {
  ground_ = Material::Make({0.42f, 0.6f, 0.36f, 1.f});
  ground_->mainTexture = Texture::Checker(64, 2, Color::White(), {0.82f, 0.86f, 0.82f, 1.f});
  Dress();
}

void ColliderLooks::Update() {
  // Unscaled time keeps the passes going while the game is paused with a time scale of 0.
  if (Time::unscaledTime() < next_) return;
  next_ = Time::unscaledTime() + 0.25f;
  Dress();
}

bool ColliderLooks::Dressed(GameObject& o) {
  return o.transform().Find("Look") != nullptr || o.GetComponent<MeshRenderer>();
}

// The child moves with its object, and the offset puts the mesh where the collider sits rather
// than at the object's origin. Its name must match the one Dressed looks for, or every pass would
// add another.
MeshRenderer& ColliderLooks::Look(GameObject& o, const Vec3& center) {
  GameObject& look = GameObject::Create("Look", &o.transform());
  look.transform().SetLocalPosition(center);
  return look.AddComponent<MeshRenderer>();
}

void ColliderLooks::Dress() {
  for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
    GameObject& o = box->gameObject();
    if (Dressed(o)) continue;
    MeshRenderer& r = Look(o, box->center);
    r.mesh = Mesh::Box(box->size);
    // The order of these tests decides the colour: a traffic or player car that also has a
    // Rigidbody must be recognised before the Rigidbody test, or it would look like a crate.
    if (box->isTrigger) {
      r.sharedMaterial = Material::Make({1.f, 0.85f, 0.2f, 0.18f}, ShaderKind::Transparent);
      r.castShadows = false;
    } else if (TrafficCar* car = o.GetComponent<TrafficCar>()) {
      r.sharedMaterial = Material::Make(car->look.color);
    } else if (o.CompareTag("Player")) {
      r.sharedMaterial = Material::Make(VehicleTemplate::Default().bodyColor);
    } else if (o.GetComponent<Rigidbody>()) {
      r.sharedMaterial = crates_;
    } else {
      r.sharedMaterial = ramps_;
    }
  }
  for (MeshCollider* mc : FindObjectsOfType<MeshCollider>()) {
    GameObject& o = mc->gameObject();
    if (Dressed(o)) continue;
    std::vector<Vec3> tris;
    for (size_t i = 0; i + 2 < mc->indices.size(); i += 3)
      for (size_t k = 0; k < 3; ++k)
        if (mc->indices[i + k] < mc->vertices.size()) tris.push_back(mc->vertices[mc->indices[i + k]]);
    auto mesh = Mesh::FromTriangles(tris);
    std::vector<MeshVertex> v = mesh->vertices();
    for (MeshVertex& mv : v) {
      // Texture coordinates come from the position seen from above, so the checker repeats every 8
      // units whatever the triangle sizes: x 16, z 4 gives (2, 0.5).
      mv.uv = Vec2{mv.position.x, mv.position.z} / 8.f;
      if (mv.normal.y < 0.f) mv.normal = -mv.normal;  // the ground's faces point up whichever way they wind
    }
    mesh->SetData(std::move(v), std::vector<uint32_t>(mesh->indices()));
    MeshRenderer& r = Look(o, Vec3{0.f});
    r.mesh = mesh;
    r.sharedMaterial = ground_;
  }
  for (VehicleController* car : FindObjectsOfType<VehicleController>())
    for (const char* name : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
      if (Transform* w = car->transform().Find(name); w && !Dressed(w->gameObject())) {
        MeshRenderer& r = Look(w->gameObject(), Vec3{0.f});
        // The quarter turn about z swings the cylinder mesh's y axis onto the wheel's x axis.
        r.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
        r.mesh = tyre_;
        r.sharedMaterial = rubber_;
      }
}

}  // namespace fr
