// Diamonds over every zone and the five speed cameras across long straights.
#include "kernel/speed_camera_table.h"
#include "missions/object_rotation.h"
#include "scenes/example/builders.h"

namespace fr::example {

namespace {

// Fills the example world with its collectables and speed traps, each parented to the zone it
// stands in. BuildPickups works out the positions and hands them to two helpers, which create a
// trigger object, hang its visuals beneath it and append it to the matching list in ExampleWorld.
// The zones must already be set in that world, because their transforms are read here as parents.
Transform* Zone(const Ref<GameObject>& r) {
  GameObject* go = r.Get();
  return go ? &go->transform() : nullptr;
}

void Diamond(const WorldLook& look, ExampleWorld& w, Transform* parent, const Vec3& at, int n) {
  GameObject& d = AddTrigger(parent, "Diamond" + std::to_string(n), "Diamond", at, {2.4f, 3.f, 2.4f});
  GameObject& gem = AddVisual(&d.transform(), "Gem", Mesh::Sphere(0.8f, 4, 2), look.diamond, {0.f, 1.5f, 0.f});
  gem.transform().SetLocalScale({1.f, 1.4f, 1.f});
  // Turns slowly about the vertical so diamonds catch the eye.
  auto& spin = gem.AddComponent<ObjectRotation>();
  spin.speed = 90.f;
  spin.y = true;
  w.diamonds.emplace_back(d);
}

void SpeedCamera(const WorldLook& look, ExampleWorld& w, Transform* parent, const std::string& tag, const Vec3& at,
                 float yaw, float width) {
  GameObject& cam = AddTrigger(parent, tag + "Camera", tag, at, {width, 6.f, 3.f}, yaw);
  // Half the trigger's width plus 1.5 puts the pole beyond its edge, clear of the lanes: a width
  // of 30 gives 16.5.
  const float side = width * 0.5f + 1.5f;
  AddVisual(&cam.transform(), "Pole", Mesh::Cylinder(0.18f, 6.f, 10), look.cameraPole, {side, 3.f, 0.f});
  AddVisual(&cam.transform(), "CameraBox", Mesh::Box({0.6f, 0.5f, 1.1f}), look.cameraBody, {side, 6.1f, -0.3f});
  AddVisual(&cam.transform(), "Lens", Mesh::Cylinder(0.16f, 0.2f, 10), look.lampLight, {side, 6.1f, -0.9f},
            {90.f, 0.f, 0.f});
  AddVisual(&cam.transform(), "Flash", Mesh::Box({0.5f, 0.2f, 0.2f}), look.lineYellow, {side, 6.5f, -0.8f});
  w.speedCameras.emplace_back(cam);
}

}  // namespace

void BuildPickups(const WorldLook& look, ExampleWorld& w) {
  // Runs on through all the groups, so names stay unique and match positions in w.diamonds: city 0
  // to 13, highway 14 and 15, airport 16 to 23, off-road 24 to 32.
  int n = 0;
  // City: on the roads, between intersections.
  const int cityCells[][2] = {{1, 2}, {2, 5}, {3, 7}, {4, 1}, {5, 4}, {6, 6}, {7, 3},
                              {0, 5}, {2, 0}, {4, 8}, {6, 2}, {8, 6}, {3, 4}, {5, 7}};
  for (const auto& c : cityCells) {
    const float x = RoadCentre(c[0]) + (c[1] % 2 ? 1.75f : -5.25f);
    // The remainder wraps only the cell {4, 8}, which lands 50 past road 0; every other second
    // index is below 8 and stays as it is.
    const float z = RoadCentre(c[1] % 8) + 50.f;
    Diamond(look, w, Zone(w.city), {x, 0.f, z}, n++);
  }
  // Highway (no zone).
  Diamond(look, w, Zone(w.highway), {600.f, 0.f, -5.f}, n++);
  Diamond(look, w, Zone(w.highway), {1200.f, 0.f, 5.f}, n++);
  // Airport.
  const Vec3 airportSpots[] = {{1750.f, 0.f, 280.f}, {2300.f, 0.f, 200.f},          {2900.f, 0.f, kRunwayZ},
                               {3500.f, 0.f, 120.f}, {3700.f, 0.f, 280.f},          {1600.f, 0.f, 150.f},
                               {2700.f, 0.f, 20.f},  {3300.f, 0.f, kRunwayZ + 20.f}};
  for (const Vec3& p : airportSpots) Diamond(look, w, Zone(w.airport), p, n++);
  // Off-road: on the dirt loop and the hills.
  for (int k = 0; k < 8; ++k) Diamond(look, w, Zone(w.offRoad), DirtTrackPoint(k * 5 + 2, 40), n++);
  const float hx = kOffRoadMinX + 500.f, hz = kOffRoadMinZ + 500.f;
  // The height is sampled at the same x and z, so the diamond rests on the hill instead of at
  // ground level zero.
  Diamond(look, w, Zone(w.offRoad), {hx, OffRoadHeight(hx, hz), hz}, n++);

  // Speed cameras: 100, 125, 150, 200 and 220 km/h, each after a long run-up.
  const float lane = 0.f;
  // Where each camera of the table stands, in the table's order.
  struct Site {
    Transform* zone;
    Vec3 at;
    // Width lies along the trigger's local x axis, so a yaw of 90 spans a road running east and 0
    // one running north.
    float yaw, width;
  };
  // Paired with kSpeedCameras by index, so reordering either alone gives a camera the wrong tag.
  // Surplus sites fail to compile, but a missing one is zero-filled, with a null zone and no
  // width.
  const Site sites[kSpeedCameras.size()] = {{Zone(w.city), {-100.f, 0.f, lane}, 90.f, kRoadWidth},
                                            {Zone(w.city), {0.f, 0.f, 250.f}, 0.f, kRoadWidth},
                                            {Zone(w.highway), {650.f, 0.f, 0.f}, 90.f, 30.f},
                                            {Zone(w.highway), {1300.f, 0.f, 0.f}, 90.f, 30.f},
                                            {Zone(w.airport), {3300.f, 0.f, kRunwayZ}, 90.f, 60.f}};
  for (size_t i = 0; i < kSpeedCameras.size(); ++i)
    SpeedCamera(look, w, sites[i].zone, std::string(kSpeedCameras[i].tag), sites[i].at, sites[i].yaw, sites[i].width);
}

}  // namespace fr::example
