// The parts of a vehicle that other components change: the painted body, the
// speed-camera photo camera, the nitro trails and the shared brake-light
// material. Restores the body colour saved under "Car" + carNumber + "Color"
// each time the vehicle is shown. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/vehicle_body.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "progress/game_data.h"

namespace fr {

class CarBodyHolder : public Component,
                      public SceneFieldOwner,
                      public FoundOnFirstUse<CarBodyHolder>,
                      public VehicleBody {
 public:
  // Scene-supplied (filled by the roster when the vehicle is built).
  // CarBody carries the MeshRenderer whose material holds the body colour;
  // the vehicle's other painted parts share that material.
  SceneRef<GameObject> CarBody{this, "CarBody"};
  SceneRef<GameObject> SpeedCamera{this, "SpeedCamera"};  // on only while the speed-camera photo is up
  int carNumber = 1;                   // roster index + 1
  int MaterialToChange = 0;            // the body material meant for repainting (informational)
  SceneRef<GameObject> TrailRenderers{this, "TrailRenderers"};  // nitro trails, on while nitro burns
  std::shared_ptr<Material> brakeMat;  // shared by every vehicle that uses it

  // Brake lights glow while "_EMISSION" is on for the shared material.
  void OnEnableBrakeLight();
  void OnDisableBrakeLight();

  // ---- VehicleBody: what the missions switch ----
  GameObject* NitroTrails() const override { return TrailRenderers.Get(); }
  GameObject* PhotoCamera() const override { return SpeedCamera.Get(); }
  void SetBrakeLights(bool on) override {
    if (on)
      OnEnableBrakeLight();
    else
      OnDisableBrakeLight();
  }

  // After 0.1 s, sets the saved body colour on the body's own material; a
  // missing key keeps the current colour, a value without four numbers is
  // skipped with a log line.
  Routine ConvertStringToColorValue();

  // The body's current colour (white when the body has no renderer).
  Color BodyColor() const;
  // Paints the body and saves the colour under ColorKey(), at once.
  void SaveBodyColor(const Color& c);
  std::string ColorKey() const { return ColorKeyFor(carNumber); }
  static std::string ColorKeyFor(int carNumber) {
    return GameData::kCarKeyPrefix + std::to_string(carNumber) + "Color";
  }

  // Parses the colour text form ("RGBA(r, g, b, a)"): strips "RGBA(" and ")",
  // splits at commas and reads the first four numbers; nullopt when there are
  // fewer than four or one is not a number.
  static std::optional<Color> ParseColor(std::string_view text);

  // Puts vinyl INDEX of the scene's VinyleContainer on the body's "Vinyl"
  // overlay (a negative index or one past the list removes it) and saves the
  // choice under VinylKeyFor(carNumber).
  void SaveVinyl(int index);
  static std::string VinylKeyFor(int carNumber) {
    return GameData::kCarKeyPrefix + std::to_string(carNumber) + "Vinyl";
  }

  // Starts the colour restore (and puts the saved vinyl back) whenever the vehicle is shown.
  void OnEnable() override;

 private:
  MeshRenderer* BodyRenderer() const;
  void Paint(const Color& c);
  void ShowVinyl(int index) const;
};

// The vinyl designs offered for the bodies; only the vinyl picker reads it.
class VinyleContainer : public Component, public FoundOnFirstUse<VinyleContainer> {
 public:
  std::vector<std::shared_ptr<Material>> Vinyles;
};

}  // namespace fr
