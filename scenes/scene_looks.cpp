/*
 * Makes a scene of bare physics shapes visible and drivable. DressTestGround readies the camera,
 * adds a sun, sets the sky and fog, adds the collider looks, then builds a canvas of hold buttons
 * and hands them to one MobileDriveButtons component. The render settings it changes are the
 * current scene's, so SCENE has to be that one.
 */
#include "scenes/scene_looks.h"

#include "missions/collider_looks.h"
#include "platform/render.h"
#include "platform/vehicle.h"
#include "scenes/kit.h"

namespace fr {

namespace {

// The text size follows the glyph's length: a single character such as "<" gets 60, a word such as
// "BRAKE" 24. The second character is read for this, so GLYPH must not be empty.
Ref<HoldButton> DriveButton(Transform* canvas, const char* name, const char* glyph, Vec2 pos, Vec2 anchor, Color tint) {
  HoldButton& h = kit::AddHoldButton(canvas, name, kit::At(anchor, pos, {140.f, 140.f}), glyph, tint,
                                     glyph[1] == '\0' ? 60.f : 24.f);
  // Half of the 140 side, which rounds the square into a circle.
  if (Image* img = h.GetComponent<Image>()) img->cornerRadius = 70.f;
  return Ref<HoldButton>(h);
}

}  // namespace

void AddColliderLooks() { GameObject::Create("Collider Looks").AddComponent<ColliderLooks>(); }

void DressTestGround(Scene& scene) {
  for (GameObject* o : scene.objects())
    if (o->name() == "Main Camera") {
      o->SetTag("MainCamera");
      // A camera already on the object keeps its own far plane.
      if (!o->GetComponent<Camera>()) o->AddComponent<Camera>().farClipPlane = 1500.f;
    }
  GameObject& sun = GameObject::Create("Sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetEulerAngles({55.f, -35.f, 0.f});
  RenderSettings& look = RenderSettings::ForCurrentScene();
  look.skybox = Material::SkyGradient({0.16f, 0.4f, 0.85f, 1.f}, {0.75f, 0.85f, 0.96f, 1.f}, {0.4f, 0.42f, 0.42f, 1.f});
  // The same colour as the sky's second one, so distant shapes fade into the sky.
  look.fogColor = {0.75f, 0.85f, 0.96f, 1.f};
  look.fogStartDistance = 150.f;
  look.fogEndDistance = 650.f;
  AddColliderLooks();

  GameObject& canvas = kit::AddCanvas("Drive Buttons", 1);
  Transform* c = &canvas.transform();
  const Color glass{1.f, 1.f, 1.f, 0.32f};
  MobileDriveButtons& buttons = canvas.AddComponent<MobileDriveButtons>();
  buttons.leftButton = DriveButton(c, "Left", "<", {110.f, 110.f}, {0.f, 0.f}, glass);
  buttons.rightButton = DriveButton(c, "Right", ">", {280.f, 110.f}, {0.f, 0.f}, glass);
  buttons.brakeButton = DriveButton(c, "Brake", "BRAKE", {-430.f, 110.f}, {1.f, 0.f}, {1.f, 0.35f, 0.3f, 0.45f});
  buttons.gasButton = DriveButton(c, "Gas", "GAS", {-260.f, 110.f}, {1.f, 0.f}, {0.35f, 1.f, 0.45f, 0.45f});
  buttons.handbrakeButton = DriveButton(c, "Handbrake", "HAND", {-260.f, 270.f}, {1.f, 0.f}, glass);
  kit::AddLabel(c, "Title", kit::At(kit::Top, {0.f, -40.f}, {800.f, 50.f}),
                "Test ground: arrows or WASD to drive, space for the handbrake", {26.f});
}

}  // namespace fr
