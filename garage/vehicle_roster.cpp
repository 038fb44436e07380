#include "garage/vehicle_roster.h"

#include <algorithm>

#include "garage/car_body_holder.h"

namespace fr {

namespace {

VehicleTemplate Chassis(std::string name, Vec3 body, Color colour, float mass, float kw, float top, float grip,
                        DriveType drive) {
  VehicleTemplate t = VehicleTemplate::Default();
  t.name = std::move(name);
  t.bodySize = body;
  t.bodyColor = colour;
  t.mass = mass;
  t.enginePowerKw = kw;
  t.topSpeedKmh = top;
  t.grip = grip;
  t.drive = drive;
  t.wheelBase = body.z * 0.6f;
  t.track = body.x - 0.3f;
  return t;
}

enum class Part { Box, Wedge, Cylinder };
enum class Paint { Body, Glass, Trim, Chrome, Head, Brake, Accent };

struct BodyPart {
  Part kind;
  Paint paint;
  Vec3 pos;  // centre, metres, relative to the top of the lower body's bottom face
  Vec3 size;
  Vec3 euler{0.f};
};

// The greenhouse of a car: side glass between body-coloured pillars under a
// body-coloured roof, with a raked windscreen in front and a rear screen
// behind (a rake of 0 leaves that end upright).
struct Cabin {
  float centerZ;              // middle of the upright part, as a share of the length
  float length;               // of the upright part, as a share of the length
  float height;               // metres above the lower body
  float width;                // share of the body's width
  float frontRake, rearRake;  // metres the screens run forward and back
};

void AddCabin(std::vector<BodyPart>& p, const Cabin& c, const Vec3& b) {
  const float h = b.y, l = b.z, w = b.x * c.width;
  const float z = c.centerZ * l, len = c.length * l, top = h + c.height;
  p.push_back({Part::Box, Paint::Glass, {0.f, h + c.height * 0.5f, z}, {w - 0.04f, c.height, len}});
  p.push_back({Part::Box, Paint::Body, {0.f, top + 0.035f, z}, {w + 0.02f, 0.07f, len + 0.04f}});
  p.push_back({Part::Box, Paint::Body, {0.f, h + 0.04f, z}, {w + 0.02f, 0.08f, len + 0.02f}});  // the belt line
  for (float side : {-1.f, 1.f})
    for (float end : {-1.f, 1.f})
      p.push_back({Part::Box,
                   Paint::Body,
                   {side * w * 0.5f, h + c.height * 0.5f, z + end * len * 0.5f},
                   {0.08f, c.height, 0.09f}});
  p.push_back({Part::Box, Paint::Body, {0.f, h + c.height * 0.5f, z}, {w + 0.01f, c.height, 0.08f}});  // B-pillars
  // Screens: a wedge rises along its +Z, so the windscreen is turned round.
  if (c.frontRake > 0.f)
    p.push_back({Part::Wedge,
                 Paint::Glass,
                 {0.f, h + c.height * 0.5f, z + len * 0.5f + c.frontRake * 0.5f},
                 {w - 0.06f, c.height, c.frontRake},
                 {0.f, 180.f, 0.f}});
  if (c.rearRake > 0.f)
    p.push_back({Part::Wedge,
                 Paint::Glass,
                 {0.f, h + c.height * 0.5f, z - len * 0.5f - c.rearRake * 0.5f},
                 {w - 0.06f, c.height, c.rearRake}});
  // Door mirrors at the foot of the windscreen pillars.
  for (float side : {-1.f, 1.f})
    p.push_back({Part::Box,
                 Paint::Body,
                 {side * (w * 0.5f + 0.09f), h + 0.14f, z + len * 0.5f - 0.06f},
                 {0.16f, 0.09f, 0.12f}});
}

// Bumpers, a grille between the lamps, and sills along the sides.
void AddTrim(std::vector<BodyPart>& p, const Vec3& b, float grilleY, Paint bumper) {
  const float h = b.y, l = b.z, w = b.x;
  p.push_back({Part::Box, bumper, {0.f, 0.11f, l * 0.5f + 0.05f}, {w * 0.98f, 0.2f, 0.12f}});
  p.push_back({Part::Box, bumper, {0.f, 0.11f, -l * 0.5f - 0.05f}, {w * 0.98f, 0.2f, 0.12f}});
  p.push_back({Part::Box, Paint::Trim, {0.f, grilleY, l * 0.5f + 0.012f}, {w * 0.34f, h * 0.26f, 0.03f}});
  for (float side : {-1.f, 1.f})
    p.push_back({Part::Box, Paint::Trim, {side * (w * 0.5f + 0.012f), 0.09f, 0.f}, {0.03f, 0.12f, l * 0.46f}});
}

// Parts above and around the lower body (which is the collider box itself, painted Body).
std::vector<BodyPart> PartsFor(BodyStyle style, const Vec3& b) {
  const float h = b.y, l = b.z, w = b.x;
  std::vector<BodyPart> p;
  auto lights = [&](float y) {
    // Each brake lamp sits in a dark bezel, so it reads on every paint (a red car included).
    for (float side : {-1.f, 1.f}) {
      p.push_back({Part::Box, Paint::Head, {side * w * 0.35f, y, l * 0.5f}, {0.34f, 0.13f, 0.05f}});
      p.push_back({Part::Box, Paint::Trim, {side * w * 0.35f, y, -l * 0.5f - 0.01f}, {0.48f, 0.22f, 0.04f}});
      p.push_back({Part::Box, Paint::Brake, {side * w * 0.35f, y, -l * 0.5f - 0.03f}, {0.38f, 0.13f, 0.04f}});
    }
  };
  switch (style) {
    case BodyStyle::Sedan:
      AddCabin(p, {-0.1f, 0.36f, 0.52f, 0.88f, 0.55f, 0.45f}, b);
      AddTrim(p, b, h * 0.62f, Paint::Trim);
      lights(h * 0.72f);
      break;
    case BodyStyle::Sports:
      AddCabin(p, {-0.1f, 0.2f, 0.42f, 0.8f, 0.8f, 0.75f}, b);
      AddTrim(p, b, h * 0.5f, Paint::Trim);
      // The rear wing on two struts.
      p.push_back({Part::Box, Paint::Trim, {0.f, h + 0.28f, -0.46f * l}, {w * 0.92f, 0.05f, 0.32f}});
      for (float side : {-1.f, 1.f})
        p.push_back({Part::Box, Paint::Trim, {side * w * 0.3f, h + 0.13f, -0.46f * l}, {0.06f, 0.26f, 0.14f}});
      lights(h * 0.62f);
      break;
    case BodyStyle::Muscle:
      AddCabin(p, {-0.16f, 0.24f, 0.46f, 0.84f, 0.45f, 0.35f}, b);
      AddTrim(p, b, h * 0.55f, Paint::Chrome);
      p.push_back({Part::Box, Paint::Trim, {0.f, h + 0.08f, 0.25f * l}, {0.6f, 0.16f, 0.9f}});  // bonnet scoop
      p.push_back({Part::Box, Paint::Accent, {-0.25f, h + 0.005f, 0.f}, {0.22f, 0.02f, l * 0.98f}});
      p.push_back({Part::Box, Paint::Accent, {0.25f, h + 0.005f, 0.f}, {0.22f, 0.02f, l * 0.98f}});
      lights(h * 0.66f);
      break;
    case BodyStyle::Suv:
      AddCabin(p, {-0.12f, 0.56f, 0.72f, 0.92f, 0.36f, 0.f}, b);
      AddTrim(p, b, h * 0.6f, Paint::Trim);
      for (float side : {-1.f, 1.f})
        p.push_back({Part::Box, Paint::Trim, {side * w * 0.38f, h + 0.82f, -0.12f * l}, {0.06f, 0.08f, l * 0.5f}});
      p.push_back({Part::Cylinder,
                   Paint::Trim,
                   {0.f, h * 0.55f, -l * 0.5f - 0.15f},
                   {0.72f, 0.25f, 0.72f},
                   {90.f, 0.f, 0.f}});  // the spare wheel
      lights(h * 0.75f);
      break;
    case BodyStyle::Pickup:
      AddCabin(p, {0.12f, 0.22f, 0.76f, 0.9f, 0.34f, 0.f}, b);
      AddTrim(p, b, h * 0.6f, Paint::Chrome);
      for (float side : {-1.f, 1.f})
        p.push_back({Part::Box, Paint::Body, {side * w * 0.47f, h + 0.25f, -0.27f * l}, {0.08f, 0.5f, l * 0.44f}});
      p.push_back({Part::Box, Paint::Body, {0.f, h + 0.25f, -0.49f * l}, {w, 0.5f, 0.08f}});
      p.push_back({Part::Box, Paint::Trim, {0.f, h + 0.02f, -0.27f * l}, {w * 0.86f, 0.04f, l * 0.44f}});
      lights(h * 0.75f);
      break;
    case BodyStyle::Supercar:
      // A nose that falls to the front, a low cabin, a deck that falls to the tail.
      p.push_back({Part::Wedge, Paint::Body, {0.f, h + 0.1f, 0.32f * l}, {w, 0.2f, l * 0.36f}, {0.f, 180.f, 0.f}});
      AddCabin(p, {-0.06f, 0.14f, 0.36f, 0.72f, 0.9f, 0.f}, b);
      p.push_back({Part::Wedge, Paint::Body, {0.f, h + 0.16f, -0.3f * l}, {w * 0.86f, 0.32f, l * 0.22f}});
      AddTrim(p, b, h * 0.4f, Paint::Trim);
      p.push_back({Part::Box, Paint::Trim, {0.f, h + 0.55f, -0.47f * l}, {w * 0.96f, 0.05f, 0.4f}});
      for (float side : {-1.f, 1.f})
        p.push_back({Part::Box, Paint::Trim, {side * 0.6f, h + 0.3f, -0.47f * l}, {0.06f, 0.5f, 0.2f}});
      lights(h * 0.5f);
      break;
  }
  return p;
}

std::shared_ptr<Mesh> MeshOf(Part kind, const Vec3& size) {
  switch (kind) {
    case Part::Box: return Mesh::Box(size);
    case Part::Wedge: return Mesh::Wedge(size);
    case Part::Cylinder: return Mesh::Cylinder(size.x * 0.5f, size.y, 16);
  }
  return Mesh::Box(size);
}

struct SharedLook {
  std::shared_ptr<Material> glass, trim, chrome, head, brake, tyre, rim, trail, flame, flameCore;
};

SharedLook MakeLook() {
  SharedLook s;
  s.glass = Material::Make({0.16f, 0.22f, 0.3f, 1.f});
  s.trim = Material::Make({0.08f, 0.08f, 0.09f, 1.f});
  s.chrome = Material::Make({0.75f, 0.76f, 0.78f, 1.f});
  s.head = Material::Make({1.f, 0.97f, 0.8f, 1.f}, ShaderKind::Unlit);
  s.brake = Material::Make({0.62f, 0.04f, 0.04f, 1.f});
  s.brake->name = "BrakeLight";
  s.brake->emissionColor = {1.f, 0.1f, 0.05f, 1.f};
  s.tyre = Material::Make({0.05f, 0.05f, 0.05f, 1.f});
  s.rim = Material::Make({0.6f, 0.62f, 0.65f, 1.f});
  s.trail = Material::Make({0.3f, 0.6f, 1.f, 1.f}, ShaderKind::Unlit);
  s.flame = Material::Make({1.f, 0.55f, 0.15f, 1.f}, ShaderKind::Unlit);
  s.flameCore = Material::Make({0.75f, 0.85f, 1.f, 1.f}, ShaderKind::Unlit);
  return s;
}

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

void BuildBody(GameObject& car, const RosterVehicle& v, int carNumber, const SharedLook& look,
               const std::function<void(GameObject&)>& gameComponents) {
  const VehicleTemplate& t = v.design;
  const float bottom = t.wheelRadius + t.suspensionRestLength - 0.1f;
  const Vec3 b = t.bodySize;

  GameObject& visual = car.scene().CreateObject("Body", &car.transform());
  visual.transform().SetLocalPosition({0.f, bottom, 0.f});
  // The painted lower body matches the collider box; its material is its own
  // so a repaint of one vehicle leaves the others alone.
  auto bodyMat = Material::Make(t.bodyColor);
  bodyMat->name = t.name + " Paint";
  GameObject& carBody = AddPart(visual, "CarBody", Mesh::Box(b), bodyMat, {0.f, b.y * 0.5f, 0.f});
  const Color accent{t.bodyColor.r * 0.25f, t.bodyColor.g * 0.25f, t.bodyColor.b * 0.25f, 1.f};
  auto accentMat = Material::Make(accent);
  int i = 0;
  for (const BodyPart& part : PartsFor(v.style, b)) {
    std::shared_ptr<Material> m;
    switch (part.paint) {
      case Paint::Body: m = bodyMat; break;
      case Paint::Glass: m = look.glass; break;
      case Paint::Trim: m = look.trim; break;
      case Paint::Chrome: m = look.chrome; break;
      case Paint::Head: m = look.head; break;
      case Paint::Brake: m = look.brake; break;
      case Paint::Accent: m = accentMat; break;
    }
    AddPart(visual, "Part" + std::to_string(i++), MeshOf(part.kind, part.size), m, part.pos, part.euler);
  }
  // A vinyl overlay on the roof line and bonnet; off until one is chosen.
  GameObject& vinyl =
      AddPart(visual, "Vinyl", Mesh::Box({b.x * 0.35f, 0.02f, b.z * 1.001f}), nullptr, {0.f, b.y + 0.012f, 0.f});
  vinyl.SetActive(false);

  for (const char* wheelName : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
    Transform* wheel = car.transform().Find(wheelName);
    if (!wheel) continue;
    AddPart(wheel->gameObject(), "Tyre", Mesh::Cylinder(t.wheelRadius, 0.26f, 16), look.tyre, Vec3{0.f},
            {0.f, 0.f, 90.f});
    AddPart(wheel->gameObject(), "Rim", Mesh::Cylinder(t.wheelRadius * 0.62f, 0.28f, 10), look.rim, Vec3{0.f},
            {0.f, 0.f, 90.f});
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

std::vector<RosterVehicle> VehicleRoster() {
  std::vector<RosterVehicle> r;
  r.push_back({"City Sedan", BodyStyle::Sedan,
               Chassis("Sedan", {1.8f, 0.7f, 4.6f}, {0.16f, 0.36f, 0.72f, 1.f}, 1350.f, 120.f, 205.f, 1.0f,
                       DriveType::FrontWheel),
               0, 0});
  r.push_back({"Sports Coupe", BodyStyle::Sports,
               Chassis("Sports", {1.85f, 0.6f, 4.3f}, {0.85f, 0.08f, 0.08f, 1.f}, 1250.f, 230.f, 265.f, 1.1f,
                       DriveType::RearWheel),
               9000, 10});
  r.push_back({"Muscle V8", BodyStyle::Muscle,
               Chassis("Muscle", {1.95f, 0.75f, 4.8f}, {0.95f, 0.45f, 0.05f, 1.f}, 1650.f, 290.f, 250.f, 0.9f,
                       DriveType::RearWheel),
               14000, 15});
  {
    VehicleTemplate suv =
        Chassis("SUV", {1.95f, 1.0f, 4.7f}, {0.14f, 0.32f, 0.2f, 1.f}, 2100.f, 210.f, 215.f, 1.0f, DriveType::AllWheel);
    suv.wheelRadius = 0.42f;
    suv.suspensionRestLength = 0.36f;
    suv.suspensionTravel = 0.26f;
    suv.centerOfMassHeight = 0.6f;
    r.push_back({"Trail SUV", BodyStyle::Suv, suv, 18000, 20});
  }
  {
    VehicleTemplate pickup = Chassis("Pickup", {2.0f, 0.95f, 5.3f}, {0.92f, 0.92f, 0.9f, 1.f}, 2050.f, 200.f, 200.f,
                                     0.95f, DriveType::AllWheel);
    pickup.wheelRadius = 0.4f;
    pickup.suspensionRestLength = 0.34f;
    pickup.suspensionTravel = 0.24f;
    pickup.centerOfMassHeight = 0.58f;
    r.push_back({"Ranch Pickup", BodyStyle::Pickup, pickup, 22000, 25});
  }
  {
    VehicleTemplate super = Chassis("Supercar", {2.0f, 0.5f, 4.5f}, {0.98f, 0.82f, 0.05f, 1.f}, 1380.f, 460.f, 335.f,
                                    1.2f, DriveType::AllWheel);
    super.wheelRadius = 0.35f;
    super.suspensionRestLength = 0.24f;
    super.suspensionTravel = 0.14f;
    super.centerOfMassHeight = 0.38f;
    super.maxDriveForceN = 11000.f;
    r.push_back({"Hyper GT", BodyStyle::Supercar, super, 32000, 40});
  }
  return r;
}

VehicleRatings RatingsOf(const VehicleTemplate& d) {
  auto share = [](float v, float best) { return std::clamp(v / best, 0.08f, 1.f); };
  VehicleRatings r;
  r.speed = share(d.topSpeedKmh, 340.f);
  r.acceleration = share(d.enginePowerKw / (d.mass / 1000.f), 340.f);
  r.handling = share(d.grip * (1.f - (d.mass - 1200.f) / 3000.f), 1.2f);
  return r;
}

const char* DriveLabel(DriveType drive) {
  switch (drive) {
    case DriveType::FrontWheel: return "FWD";
    case DriveType::RearWheel: return "RWD";
    case DriveType::AllWheel: return "AWD";
  }
  return "";
}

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
    design.addComponents = [v, number, look, gameComponents](GameObject& car) {
      BuildBody(car, v, number, look, gameComponents);
    };
    out.push_back(design.ToPrefab());
  }
  return out;
}

}  // namespace fr
