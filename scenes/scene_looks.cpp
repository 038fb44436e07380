#include "scenes/scene_looks.h"

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

class ColliderLooks : public Component {
 public:
  void Start() override { Dress(); }
  void Update() override {
    if (Time::unscaledTime() < next_) return;
    next_ = Time::unscaledTime() + 0.25f;
    Dress();
  }

 private:
  static bool Dressed(GameObject& o) { return o.transform().Find("Look") != nullptr || o.GetComponent<MeshRenderer>(); }

  static MeshRenderer& Look(GameObject& o, const Vec3& center) {
    GameObject& look = GameObject::Create("Look", &o.transform());
    look.transform().SetLocalPosition(center);
    return look.AddComponent<MeshRenderer>();
  }

  void Dress() {
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
      GameObject& o = box->gameObject();
      if (Dressed(o)) continue;
      MeshRenderer& r = Look(o, box->center);
      r.mesh = Mesh::Box(box->size);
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
          r.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
          r.mesh = tyre_;
          r.sharedMaterial = rubber_;
        }
  }

  float next_ = 0.f;
  std::shared_ptr<Material> crates_ = Material::Make({0.75f, 0.55f, 0.3f, 1.f});
  std::shared_ptr<Material> ramps_ = Material::Make({0.85f, 0.85f, 0.8f, 1.f});
  std::shared_ptr<Material> rubber_ = Material::Make({0.08f, 0.08f, 0.09f, 1.f});
  std::shared_ptr<Mesh> tyre_ = Mesh::Cylinder(0.34f, 0.24f, 18);
  std::shared_ptr<Material> ground_ = [] {
    auto m = Material::Make({0.42f, 0.6f, 0.36f, 1.f});
    m->mainTexture = Texture::Checker(64, 2, Color::White(), {0.82f, 0.86f, 0.82f, 1.f});
    return m;
  }();
};

HoldButton& DriveButton(Transform* canvas, const char* name, const char* glyph, Vec2 pos, Vec2 anchor, Color tint) {
  GameObject& b = CreateUiObject(name, canvas, pos, {140.f, 140.f}, anchor);
  Image& img = b.AddComponent<Image>();
  img.color = tint;
  img.cornerRadius = 70.f;
  HoldButton& h = b.AddComponent<HoldButton>();
  GameObject& label = CreateUiObject("Label", &b.transform(), {0.f, 0.f}, {140.f, 140.f});
  Text& t = label.AddComponent<Text>();
  t.text = glyph;
  t.fontSize = glyph[1] == '\0' ? 60.f : 24.f;
  t.bold = true;
  return h;
}

}  // namespace

void AddColliderLooks() { GameObject::Create("Collider Looks").AddComponent<ColliderLooks>(); }

void DressTestGround(Scene& scene) {
  for (GameObject* o : scene.objects())
    if (o->name() == "Main Camera") {
      o->SetTag("MainCamera");
      if (!o->GetComponent<Camera>()) o->AddComponent<Camera>().farClipPlane = 1500.f;
    }
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetEulerAngles({55.f, -35.f, 0.f});
  RenderSettings& look = RenderSettings::ForCurrentScene();
  look.skybox = Material::SkyGradient({0.16f, 0.4f, 0.85f, 1.f}, {0.75f, 0.85f, 0.96f, 1.f}, {0.4f, 0.42f, 0.42f, 1.f});
  look.fogColor = {0.75f, 0.85f, 0.96f, 1.f};
  look.fogStartDistance = 150.f;
  look.fogEndDistance = 650.f;
  AddColliderLooks();

  GameObject& canvas = GameObject::Create("Drive Buttons");
  canvas.AddComponent<Canvas>().sortingOrder = 1;
  Transform* c = &canvas.transform();
  const Color glass{1.f, 1.f, 1.f, 0.32f};
  MobileDriveButtons& buttons = canvas.AddComponent<MobileDriveButtons>();
  buttons.leftButton = Ref<HoldButton>(DriveButton(c, "Left", "<", {110.f, 110.f}, {0.f, 0.f}, glass));
  buttons.rightButton = Ref<HoldButton>(DriveButton(c, "Right", ">", {280.f, 110.f}, {0.f, 0.f}, glass));
  buttons.brakeButton = Ref<HoldButton>(DriveButton(c, "Brake", "BRAKE", {-430.f, 110.f}, {1.f, 0.f}, {1.f, 0.35f, 0.3f, 0.45f}));
  buttons.gasButton = Ref<HoldButton>(DriveButton(c, "Gas", "GAS", {-260.f, 110.f}, {1.f, 0.f}, {0.35f, 1.f, 0.45f, 0.45f}));
  buttons.handbrakeButton = Ref<HoldButton>(DriveButton(c, "Handbrake", "HAND", {-260.f, 270.f}, {1.f, 0.f}, glass));
  GameObject& title = CreateUiObject("Title", c, {0.f, -40.f}, {800.f, 50.f}, {0.5f, 1.f});
  Text& t = title.AddComponent<Text>();
  t.text = "Test ground: arrows or WASD to drive, space for the handbrake";
  t.fontSize = 26.f;
}

}  // namespace fr
