#include "garage/vehicle_roster.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "garage/car_bodies.h"
#include "garage/car_body_holder.h"

namespace fr {

namespace {

struct SharedLook {
  std::shared_ptr<Material> glass, trim, chrome, head, tail, brake, plate, tyre, rim, trail, flame, flameCore;
};

// A number plate: a pale plate in a dark border reading kPlateText in a
// block type of 3 x 5 cells a character, each cell 2 px, 2 px apart.
constexpr const char* kPlateText = "FR 2027";

// The rows of CH's cells, top first, three bits a row (left in the highest);
// anything the plate does not use is blank.
std::array<uint8_t, 5> PlateGlyph(char ch) {
  switch (ch) {
    case 'F': return {0b111, 0b100, 0b110, 0b100, 0b100};
    case 'R': return {0b110, 0b101, 0b110, 0b101, 0b101};
    case '0': return {0b111, 0b101, 0b101, 0b101, 0b111};
    case '2': return {0b111, 0b001, 0b111, 0b100, 0b111};
    case '7': return {0b111, 0b001, 0b010, 0b010, 0b010};
    default: return {0, 0, 0, 0, 0};
  }
}

std::shared_ptr<Texture> PlateTexture() {
  constexpr int kW = 64, kH = 16, kLeft = 5, kTop = 3, kPitch = 8;
  const std::string_view text(kPlateText);
  std::vector<uint8_t> px(static_cast<size_t>(kW * kH * 4));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool border = x < 1 || x >= kW - 1 || y < 1 || y >= kH - 1;
      const int cx = (x - kLeft) / kPitch, gx = ((x - kLeft) % kPitch) / 2, gy = (y - kTop) / 2;
      bool stroke = false;
      if (x >= kLeft && y >= kTop && cx < static_cast<int>(text.size()) && gx < 3 && gy < 5)
        stroke = (PlateGlyph(text[static_cast<size_t>(cx)])[static_cast<size_t>(gy)] >> (2 - gx)) & 1u;
      const bool dark = border || stroke;
      uint8_t* p = &px[static_cast<size_t>((y * kW + x) * 4)];
      p[0] = dark ? 25 : 238;
      p[1] = dark ? 28 : 236;
      p[2] = dark ? 34 : 226;
      p[3] = 255;
    }
  // Repeating like every other texture of the world, so the renderer needs no other sampler for it.
  return std::make_shared<Texture>(kW, kH, std::move(px));
}

SharedLook MakeLook() {
  SharedLook s;
  s.glass = Material::Glass({0.1f, 0.13f, 0.18f, 1.f});
  s.trim = Material::Make({0.06f, 0.06f, 0.07f, 1.f});
  s.chrome = Material::CarPaint({0.78f, 0.79f, 0.82f, 1.f});  // polished: mirrors the sky
  s.head = Material::Glowing({1.f, 0.97f, 0.86f, 1.f}, 1.f);
  // The tail lamps glow all the time; the brake lamps inside them light up brighter when braking.
  s.tail = Material::Glowing({0.55f, 0.05f, 0.05f, 1.f}, 1.f);
  s.brake = Material::Make({0.42f, 0.03f, 0.03f, 1.f});
  s.brake->name = "BrakeLight";
  s.brake->emissionColor = {1.f, 0.16f, 0.08f, 1.f};
  s.plate = Material::Make(Color::White());
  s.plate->mainTexture = PlateTexture();
  s.tyre = Material::Make({0.05f, 0.05f, 0.055f, 1.f});
  s.rim = Material::Make({0.66f, 0.68f, 0.7f, 1.f});
  s.trail = Material::Make({0.3f, 0.6f, 1.f, 1.f}, ShaderKind::Unlit);
  s.flame = Material::Make({1.f, 0.55f, 0.15f, 1.f}, ShaderKind::Unlit);
  s.flameCore = Material::Make({0.75f, 0.85f, 1.f, 1.f}, ShaderKind::Unlit);
  return s;
}

// The object is created under PARENT before it is placed, so POS and EULER are local to it. The
// material may be null, as for the vinyl.
GameObject& AddPart(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> mat, const Vec3& pos, const Vec3& euler = Vec3{0.f}) {
  GameObject& go = parent.scene().CreateObject(name, &parent.transform());
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalEulerAngles(euler);
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(mat);
  return go;
}

void BuildBody(GameObject& car, const RosterVehicle& v, const CarModel& model, int carNumber, const SharedLook& look,
               const std::function<void(GameObject&)>& gameComponents) {
  const VehicleTemplate& t = v.design;
  const float bottom = t.wheelRadius + t.suspensionRestLength - 0.1f;
  const Vec3 b = t.bodySize;

  GameObject& visual = car.scene().CreateObject("Body", &car.transform());
  visual.transform().SetLocalPosition({0.f, bottom, 0.f});
  // The body's meshes are built from the ground up, so they sit this far below "Body".
  const Vec3 ground{0.f, -bottom, 0.f};
  // The paint is a material of the vehicle's own, shared by every painted
  // part, so a repaint of one vehicle leaves the others alone.
  auto bodyMat = Material::CarPaint(t.bodyColor);
  bodyMat->name = t.name + " Paint";
  GameObject& carBody = AddPart(visual, "CarBody", model.body.paint, bodyMat, ground);
  AddBlobShadow(car.transform(), {b.x + 0.3f, b.z + 0.5f});
  const std::pair<const char*, std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Material>>> parts[] = {
      {"Glass", {model.body.glass, look.glass}},    {"Trim", {model.body.trim, look.trim}},
      {"Chrome", {model.body.chrome, look.chrome}}, {"HeadLamps", {model.body.head, look.head}},
      {"TailLamps", {model.body.tail, look.tail}},  {"BrakeLamps", {model.body.brake, look.brake}},
      {"Plates", {model.body.plate, look.plate}}};
  for (const auto& [name, part] : parts)
    if (part.first) AddPart(visual, name, part.first, part.second, ground);
  // The vinyl: stripes over the top and along the sides; off until one is chosen.
  GameObject& vinyl = AddPart(visual, "Vinyl", model.body.stripes, nullptr, ground);
  vinyl.GetComponent<MeshRenderer>()->castShadows = false;
  vinyl.SetActive(false);

  // The vehicle poses each wheel object with its steering and spin; the
  // wheel's axle is its X axis.
  for (const char* wheelName : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
    Transform* wheel = car.transform().Find(wheelName);
    if (!wheel) continue;
    AddPart(wheel->gameObject(), "Tyre", model.wheel.tyre, look.tyre, Vec3{0.f});
    AddPart(wheel->gameObject(), "Rim", model.wheel.rim, look.rim, Vec3{0.f});
  }

  GameObject& trails = car.scene().CreateObject("TrailRenderers", &car.transform());
  for (float side : {-1.f, 1.f}) {
    GameObject& tr = car.scene().CreateObject(side < 0 ? "TrailLeft" : "TrailRight", &trails.transform());
    tr.transform().SetLocalPosition({side * b.x * 0.3f, bottom + 0.2f, -b.z * 0.5f});
    auto& trail = tr.AddComponent<TrailRenderer>();
    trail.startColor = {0.4f, 0.7f, 1.f, 1.f};
    trail.endColor = {0.2f, 0.4f, 1.f, 0.f};
  }
  trails.SetActive(false);

  // The exhaust flame, shown while nitro burns: a hot core under each
  // tailpipe and a stream of glowing sparks blown back from it.
  GameObject& burner = car.scene().CreateObject("AfterBurner", &car.transform());
  burner.transform().SetLocalPosition({0.f, bottom + 0.15f, -b.z * 0.5f - 0.05f});
  burner.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});  // its forward points out of the back
  for (float side : {-1.f, 1.f}) {
    AddPart(burner, side < 0 ? "FlameLeft" : "FlameRight", Mesh::Cylinder(0.13f, 0.9f, 10), look.flame,
            {side * b.x * 0.25f, 0.f, 0.45f}, {90.f, 0.f, 0.f});
    AddPart(burner, side < 0 ? "FlameCoreLeft" : "FlameCoreRight", Mesh::Cylinder(0.07f, 0.5f, 8), look.flameCore,
            {side * b.x * 0.25f, 0.f, 0.3f}, {90.f, 0.f, 0.f});
  }
  auto& sparks = burner.AddComponent<ParticleSystem>();
  sparks.playOnAwake = true;
  sparks.rateOverTime = 90.f;
  sparks.startLifetime = 0.35f;
  sparks.startSpeed = 7.f;
  sparks.startSize = 0.35f;
  sparks.endSize = 0.05f;
  sparks.startColor = {1.f, 0.6f, 0.2f, 1.f};
  sparks.endColor = {0.3f, 0.5f, 1.f, 0.f};
  sparks.spreadAngle = 8.f;
  burner.SetActive(false);

  GameObject& photo = car.scene().CreateObject("SpeedCamera", &car.transform());
  photo.transform().SetLocalPosition({b.x * 1.6f, 1.4f, b.z * 1.2f});
  photo.transform().SetLocalEulerAngles({8.f, 235.f, 0.f});
  auto& cam = photo.AddComponent<Camera>();
  cam.depth = 5.f;
  cam.rect = {0.62f, 0.55f, 0.34f, 0.34f};
  photo.SetActive(false);

  auto& holder = car.AddComponent<CarBodyHolder>();
  holder.CarBody = Ref<GameObject>(carBody);
  holder.SpeedCamera = Ref<GameObject>(photo);
  holder.carNumber = carNumber;
  holder.MaterialToChange = 0;
  holder.TrailRenderers = Ref<GameObject>(trails);
  holder.brakeMat = look.brake;

  if (gameComponents) gameComponents(car);
}

}  // namespace

std::vector<std::shared_ptr<Material>> MakeVinyles() {
  std::vector<std::shared_ptr<Material>> v;
  const Color colours[] = {{1.f, 1.f, 1.f, 1.f},
                           {0.05f, 0.05f, 0.05f, 1.f},
                           {0.9f, 0.1f, 0.1f, 1.f},
                           {0.1f, 0.4f, 0.95f, 1.f},
                           {1.f, 0.8f, 0.1f, 1.f}};
  const char* names[] = {"White Stripes", "Black Stripes", "Racing Red", "Ocean Blue", "Gold Checker"};
  for (int i = 0; i < 5; ++i) {
    auto m = Material::Make(colours[i]);
    m->name = names[i];
    if (i == 4) m->mainTexture = Texture::Checker(64, 8, colours[i], Color::Black());
    v.push_back(std::move(m));
  }
  return v;
}

std::vector<Prefab> VehicleRosterPrefabs(std::function<void(GameObject&)> gameComponents) {
  const SharedLook look = MakeLook();
  std::vector<Prefab> out;
  const std::vector<RosterVehicle> roster = VehicleRoster();
  for (size_t i = 0; i < roster.size(); ++i) {
    VehicleTemplate design = roster[i].design;
    const RosterVehicle v = roster[i];
    const int number = static_cast<int>(i) + 1;
    // The meshes are made once for the design; every car built from it shares them.
    auto model = std::make_shared<const CarModel>(BuildCarModel(v.style, v.design));
    design.addComponents = [v, model, number, look, gameComponents](GameObject& car) {
      BuildBody(car, v, *model, number, look, gameComponents);
    };
    out.push_back(design.ToPrefab());
  }
  return out;
}

}  // namespace fr
