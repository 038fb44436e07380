// An engine with the physics system, for the physics, vehicle and traffic suites.
#pragma once

#include "platform/physics.h"
#include "tests/engine_fixture.h"

namespace fr::test {

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() { engine_.AddSystem(std::make_unique<PhysicsSystem>()); }

  // Runs N frames of exactly one physics step each.
  void Steps(int n) { Step(n, Time::kFixedStep); }

  static GameObject& StaticBox(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition(pos);
    auto& box = g.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return g;
  }

  static Rigidbody& DynamicSphere(const std::string& name, const Vec3& pos, float radius = 0.5f, float mass = 1.f) {
    GameObject& g = GameObject::Create(name);
    g.transform().SetPosition(pos);
    g.AddComponent<SphereCollider>().radius = radius;
    auto& rb = g.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }
};

}  // namespace fr::test
