// The parts of the "Garage" builder, one file each, called in this order by
// the scene's builder on the main thread: the look, the showroom hall, the
// yard, the cameras and the effects, then the screens.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

#include "scenes/garage/garage_scene.h"

namespace fr::garage {

struct GarageLook {
  std::shared_ptr<Material> floorGloss, underFloor, turntable, lightPool, rimGlow, contactShadow;
  std::shared_ptr<Material> wall, wallPanel, ceiling, trim, stripWarm, stripCool, accentGlow, ceilingLight;
  std::shared_ptr<Material> glass, mullion, cladding, fascia, roof;
  std::shared_ptr<Material> rubber, toolChest, steel, wood;
  std::shared_ptr<Material> asphalt, grass, lineWhite, kerbRed, kerbWhite, concrete, cone, barrel, tyreWall;
  std::shared_ptr<Material> checker, trunk, leaves, farBuilding, farBuildingDark, lampGlow, sign;
  std::shared_ptr<Material> sky;
};
GarageLook MakeGarageLook();

// The hall's size: the display spot is at the origin, the glass front faces
// the yard to the south (-z).
inline constexpr float kHallHalfWidth = 14.f;  // x
inline constexpr float kHallBack = 13.f;       // z of the back wall
inline constexpr float kHallFront = -11.f;     // z of the glass front
inline constexpr float kHallHeight = 7.5f;

struct GarageWorld {
  Ref<GameObject> displaySpot;  // spawnPosition
  Ref<GameObject> driveStart;   // SpawnPointInEnv
  Ref<GameObject> orbitCamera;  // Camera + CameraRotate
  Ref<GameObject> chaseCamera;  // Camera + PlayerCamera, drawing only on a test drive
  Ref<GameObject> selection;    // CarSelection, CarSelectionManager, PurchaseEffect ...
};

void BuildShowroom(const GarageLook& look, GarageWorld& world);
void BuildYard(const GarageLook& look, GarageWorld& world);
void BuildCameras(const GarageLook& look, GarageWorld& world);
// The selection screen and every panel over it, wired to SELECTION.
GarageObjects BuildGarageScreens(GarageWorld& world, CarSelection& selection);
// The controls of the test drive (the DragScript object), wired to SELECTION;
// fills OUT's test-drive handles.
GameObject& BuildTestDriveHud(Transform* canvas, CarSelection& selection, GarageObjects& out);
// The daily-prize screen over CANVAS, its component on an object that stays
// on; fills OUT's daily-prize handles.
Ref<DailyPrizeScreen> BuildDailyPrizeScreen(Transform* canvas, GarageObjects& out);
// The selection's DAILY PRIZE button in SAFE and the screen's DOUBLE IT (SELECTION's DoubleReward).
void AddDailyPrizeButtons(Transform* safe, const Ref<DailyPrizeScreen>& screen, CarSelection& selection,
                          GarageObjects& out);

// A glowing piece (unlit) and its reflection in the polished floor.
void AddGlow(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
             const Vec3& position, const Vec3& euler = Vec3{0.f});
// A flat ring in the XZ plane, facing up.
std::shared_ptr<Mesh> RingMesh(float inner, float outer, int segments);
// A SIZE x SIZE texture of white fading out from the centre (alpha 1 to 0),
// fully opaque out to HARDNESS (0..1) of the radius.
std::shared_ptr<Texture> RadialFade(int size, float hardness);
// TEXT (capitals and blanks) as a sign of glowing dots, 5 x 7 dots a letter.
std::shared_ptr<Texture> LedSign(std::string_view text, Color on, Color off);

}  // namespace fr::garage
