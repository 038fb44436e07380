/*
 * Gives each spawned car its drawn parts once, then switches it between a detailed and a coarse
 * body by its distance from the camera. Update finds undressed cars and hands them to Dress, which
 * takes shared meshes from ModelFor and a shared paint from Paint and hangs them under the car as
 * named children. Those names are the only record kept on a car: later passes find the parts by
 * name and read the far body's renderer to learn which set is showing.
 */
#include "missions/traffic_car_looks.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace fr {

namespace {

// Wheels are also placed with their centres at this height, so the tyres just touch the road at y
// = 0.
constexpr float kWheelRadius = 0.36f;
// The near parts a car shows up close, and the far ones in their place.
constexpr const char* kNearParts[] = {"Body", "Glass", "Dark", "Chrome", "HeadLamps", "TailLamps", "Plates"};
// Dress takes these by position, the painted body first and the dark parts second, and Update
// looks for "FarBody" by name.
constexpr const char* kFarParts[] = {"FarBody", "FarDark"};
// Metres either side of the switching distance a car must go before it
// switches back, so one at the distance does not flicker.
constexpr float kFarHysteresis = 4.f;

// A drawn part under the car, at the car's own origin (z forward, y up from the road).
void Part(Transform& car, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
  // A body type may lack a mesh, so a name in the lists above need not exist under every car.
  if (!mesh) return;
  GameObject& go = GameObject::Create(name, &car);
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(mat);
}

}  // namespace

// The first test that fits wins, so their order matters: a car 2 m high and 5.2 m long is a van,
// not a pickup, and one 1.35 m high and 4 m long is a coupe, not a hatchback. A height of 1.5 m
// with a length of 4.5 m passes every test and ends as a saloon.
TrafficBody TrafficCarLooks::BodyFor(const Vec3& s) {
  if (s.y >= 1.95f) return TrafficBody::Van;
  if (s.z >= 5.f) return TrafficBody::Pickup;
  if (s.y >= 1.62f) return TrafficBody::Suv;
  if (s.y <= 1.38f) return TrafficBody::Coupe;
  if (s.z <= 4.05f) return TrafficBody::Hatchback;
  return TrafficBody::Saloon;
}

CarShape TrafficCarLooks::ShapeFor(const Vec3& size) {
  CarShape s;
  s.length = size.z;
  s.width = size.x;
  s.wheelRadius = kWheelRadius;
  // Puts each axle 0.8 m in from its end of the car, as a share of the length. At 4.5 m this is
  // 1.45 / 4.5 = 0.322, so the axles lie at 0.178 and 0.822.
  const float axle = (size.z * 0.5f - 0.8f) / size.z;
  s.axles = {0.5f - axle, 0.5f + axle};
  s.detail = 0.35f;        // seen in passing
  const float h = size.y;  // the roof's height
  // Belt and roof points pair a share of the length with a height in metres. In each case
  // roofStart equals the place of the second roof point and roofEnd lies just past the last point
  // at full height h, so when a roof line is moved these two must move with it.
  switch (BodyFor(size)) {
    case TrafficBody::Van:
      s.sill = 0.36f;
      s.planRadius = 0.3f;
      s.belt = {{0.f, 1.05f}, {0.5f, 1.1f}, {0.86f, 1.06f}, {1.f, 0.88f}};
      s.roof = {{0.01f, 1.1f}, {0.02f, h - 0.05f}, {0.05f, h}, {0.74f, h}, {0.9f, 1.07f}};
      s.roofShare = 0.92f;
      s.roofStart = 0.02f;
      s.roofEnd = 0.76f;
      s.pillars = {0.3f, 0.55f};
      break;
    case TrafficBody::Pickup:
      s.sill = 0.4f;
      s.planRadius = 0.25f;
      s.belt = {{0.f, 1.f}, {0.5f, 1.04f}, {0.88f, 1.02f}, {1.f, 0.9f}};
      s.roof = {{0.42f, 1.04f}, {0.45f, h - 0.05f}, {0.48f, h}, {0.64f, h}, {0.76f, 1.04f}};
      s.roofShare = 0.86f;
      s.roofStart = 0.45f;
      s.roofEnd = 0.665f;
      s.chromeBumpers = true;
      break;
    case TrafficBody::Suv:
      s.sill = 0.38f;
      s.planRadius = 0.3f;
      s.belt = {{0.f, 0.98f}, {0.05f, 1.04f}, {0.5f, 1.06f}, {0.86f, 1.02f}, {1.f, 0.88f}};
      s.roof = {{0.03f, 1.04f}, {0.06f, h - 0.04f}, {0.1f, h}, {0.6f, h}, {0.76f, 1.03f}};
      s.roofShare = 0.86f;
      s.roofStart = 0.06f;
      s.roofEnd = 0.62f;
      s.pillars = {0.23f, 0.43f};
      break;
    case TrafficBody::Coupe:
      s.sill = 0.28f;
      s.planRadius = 0.4f;
      s.belt = {{0.f, 0.72f}, {0.1f, 0.82f}, {0.7f, 0.82f}, {0.92f, 0.72f}, {1.f, 0.62f}};
      s.roof = {{0.12f, 0.82f}, {0.42f, h - 0.02f}, {0.55f, h}, {0.72f, 0.82f}};
      s.roofShare = 0.74f;
      s.roofStart = 0.42f;
      s.roofEnd = 0.56f;
      break;
    case TrafficBody::Hatchback:
      s.sill = 0.3f;
      s.planRadius = 0.38f;
      s.belt = {{0.f, 0.82f}, {0.05f, 0.9f}, {0.7f, 0.92f}, {0.93f, 0.84f}, {1.f, 0.74f}};
      s.roof = {{0.04f, 0.9f}, {0.1f, h - 0.04f}, {0.16f, h}, {0.52f, h}, {0.7f, 0.92f}};
      s.roofShare = 0.8f;
      s.roofStart = 0.1f;
      s.roofEnd = 0.54f;
      s.pillars = {0.34f};
      break;
    case TrafficBody::Saloon:
      s.sill = 0.3f;
      s.planRadius = 0.36f;
      s.belt = {{0.f, 0.78f}, {0.07f, 0.88f}, {0.26f, 0.92f}, {0.7f, 0.92f}, {0.93f, 0.84f}, {1.f, 0.74f}};
      s.roof = {{0.25f, 0.92f}, {0.37f, h - 0.04f}, {0.44f, h}, {0.56f, h}, {0.72f, 0.92f}};
      // No roofShare is set for this type, so it keeps the default of CarShape.
      s.roofStart = 0.37f;
      s.roofEnd = 0.575f;
      s.pillars = {0.475f};
      break;
  }
  return s;
}

void TrafficCarLooks::Update() {
  auto* spawner = GetComponent<TrafficSpawner>();
  if (!spawner) return;
  // The child named "Body" marks a car as dressed; under another name each car would be dressed
  // again every frame. This runs headless too, while the distance checks below do not.
  for (TrafficCar* car : spawner->cars())
    if (!car->transform().Find("Body")) Dress(*car);
  if (Application::isHeadless()) return;
  const float now = Time::unscaledTime();
  // Unscaled time keeps the checks going while game time is slowed or stopped.
  if (now < nextCheck_) return;
  nextCheck_ = now + checkInterval;
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Vec3 eye = cam->transform().position();
  const float far = FarDistance();
  for (TrafficCar* car : spawner->cars()) {
    Transform* farBody = car->transform().Find("FarBody");
    const MeshRenderer* shown = farBody ? farBody->gameObject().GetComponent<MeshRenderer>() : nullptr;
    if (!shown) continue;
    const float d = glm::distance(car->transform().position(), eye);
    const bool isFar = shown->enabled();
    // With a switching distance of 60 m a car turns coarse beyond 64 m and detailed again below 56
    // m; in between it keeps what it shows.
    if (isFar ? d < far - kFarHysteresis : d > far + kFarHysteresis) ShowFar(*car, !isFar);
  }
}

float TrafficCarLooks::FarDistance() const {
  // Read from the current quality level at each call, so a changed setting takes effect at the
  // next check.
  return QualityProfileFor(QualitySettings::GetQualityLevel()).drawDistance * farShare;
}

void TrafficCarLooks::ShowFar(TrafficCar& car, bool far) {
  // Only the renderers are switched. The child objects stay in place, so they can still be found
  // by name for the switch back.
  for (const char* name : kNearParts)
    if (Transform* t = car.transform().Find(name))
      if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) r->SetEnabled(!far);
  for (const char* name : kFarParts)
    if (Transform* t = car.transform().Find(name))
      if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) r->SetEnabled(far);
}

std::shared_ptr<Material> TrafficCarLooks::Paint(const Color& c) {
  // Colours that round to the same 1/255 steps share one material, made from the first of them.
  // Alpha is not part of the key, as the paint is made opaque whatever it is.
  const std::array<int, 3> key{static_cast<int>(std::lround(c.r * 255.f)), static_cast<int>(std::lround(c.g * 255.f)),
                               static_cast<int>(std::lround(c.b * 255.f))};
  auto& m = paints_[key];
  if (!m) m = Material::CarPaint({c.r, c.g, c.b, 1.f});
  return m;
}

const TrafficCarLooks::Model& TrafficCarLooks::ModelFor(const Vec3& size) {
  // Sizes are matched to the centimetre: widths of 1.801 and 1.804 m both give 180 and share the
  // model built for whichever came first.
  const std::array<int, 3> key{static_cast<int>(std::lround(size.x * 100.f)),
                               static_cast<int>(std::lround(size.y * 100.f)),
                               static_cast<int>(std::lround(size.z * 100.f))};
  auto found = models_.find(key);
  if (found != models_.end()) return found->second;
  const CarShape shape = ShapeFor(size);
  const CarBodyMeshes body = BuildCarBody(shape);
  // Plain wheels: the traffic's do not turn, so no spokes to show it.
  const WheelMeshes wheel = BuildWheel(kWheelRadius, 0.24f, 0, 8);
  // Parts that share a material are merged into one mesh to save draws: trim and tyres, chrome and
  // rims, tail and brake lamps.
  MeshBuilder dark, chrome, tail;
  for (const auto& [into, mesh] :
       {std::pair{&dark, body.trim}, {&chrome, body.chrome}, {&tail, body.tail}, {&tail, body.brake}})
    if (mesh) into->Append(*mesh, Vec3{0.f});
  for (float side : {-1.f, 1.f})
    for (float axle : shape.axles) {
      const Vec3 at{side * (size.x * 0.5f - 0.16f), kWheelRadius, shape.ZOf(axle)};
      if (wheel.tyre) dark.Append(*wheel.tyre, at);
      if (wheel.rim) chrome.Append(*wheel.rim, at);
    }
  // The values follow the order of Model's fields, so a field added or moved there must be matched
  // here.
  Model m{body.paint, body.glass, dark.Build(), chrome.Build(), body.head, tail.Build(), body.plate, nullptr, nullptr};
  if (!Application::isHeadless()) {
    FarCarMeshes coarse = BuildFarCarBody(shape);
    m.farPaint = std::move(coarse.paint);
    m.farDark = std::move(coarse.dark);
  }
  // A std::map does not move its entries when others are added, so the returned reference stays
  // good as the cache grows.
  return models_.emplace(key, std::move(m)).first->second;
}

void TrafficCarLooks::Dress(TrafficCar& car) {
  Transform& t = car.transform();
  const Model& m = ModelFor(car.look.size);
  // Half the cars wear their look's colour, the rest one of the common car
  // colours, picked by the car's id, so the same body comes in many paints.
  static constexpr Color kCommonPaints[] = {
      {0.72f, 0.73f, 0.75f, 1.f}, {0.93f, 0.93f, 0.92f, 1.f}, {0.07f, 0.07f, 0.08f, 1.f}, {0.1f, 0.16f, 0.36f, 1.f},
      {0.55f, 0.06f, 0.06f, 1.f}, {0.1f, 0.28f, 0.18f, 1.f},  {0.7f, 0.62f, 0.48f, 1.f},  {0.32f, 0.38f, 0.46f, 1.f}};
  // The multiplication spreads neighbouring ids over all 32 bits. The top bit chooses between look
  // and common colour, and the bits from 16 up pick the common one. Index 1 with generation 0
  // gives 0x9E3779B1, top bit set, so its own colour; index 2 gives 0x3C6EF362, top bit clear, and
  // 0x3C6E % 8 = 6 picks the seventh paint.
  const uint32_t h = (car.id().index + 7u * car.id().generation) * 2654435761u;
  const Color paint = (h >> 31) ? car.look.color : kCommonPaints[(h >> 16) % std::size(kCommonPaints)];
  const std::shared_ptr<Material> paintMat = Paint(paint);
  Part(t, "Body", m.paint, paintMat);
  Part(t, "Glass", m.glass, glass_);
  Part(t, "Dark", m.dark, rubber_);
  Part(t, "Chrome", m.chrome, chrome_);
  Part(t, "HeadLamps", m.head, head_);
  Part(t, "TailLamps", m.tail, tail_);
  Part(t, "Plates", m.plate, plate_);
  // The right set is chosen at once, since new renderers would otherwise show both bodies until
  // the next distance check. Without a camera the coarse one is shown.
  if (m.farPaint && m.farDark) {
    Part(t, kFarParts[0], m.farPaint, paintMat);
    Part(t, kFarParts[1], m.farDark, rubber_);
    const Camera* cam = Camera::main();
    ShowFar(car, !cam || glm::distance(t.position(), cam->transform().position()) > FarDistance());
  }
  AddBlobShadow(t, {car.look.size.x + 0.3f, car.look.size.z + 0.5f});
}

}  // namespace fr
