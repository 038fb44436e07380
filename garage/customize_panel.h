// The customise panel of the parked selection: the owner of the shown vehicle
// picks a body colour (ColorPickerCanvas) or a vinyl (VinylePickerCanvas);
// choices are painted at once and saved for that vehicle. Main thread only.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace fr {

class CarBodyHolder;

class CustomizeController : public Component, public SceneFieldOwner, public FoundOnFirstUse<CustomizeController> {
 public:
  // Scene-supplied.
  SceneRef<GameObject> CustomizePanel{this, "CustomizePanel"};          // the two picker tabs and the close button
  SceneRef<GameObject> ColorPickerCanvas{this, "ColorPickerCanvas"};    // colour swatches
  SceneRef<GameObject> VinylePickerCanvas{this, "VinylePickerCanvas"};  // vinyl swatches
  SceneRef<GameObject> SelectionUI{this, "SelectionUI"};                // hidden while the panel is open
  std::vector<Color> palette;          // the swatch colours, in button order

  // Opens the panel with the colour picker when the shown vehicle is owned.
  void OpenCustomize();
  void CloseCustomize();
  void ShowColorPicker();
  void ShowVinylePicker();
  // Paints the shown vehicle with palette[INDEX] and saves it; out of range is ignored.
  void PickColor(int index);
  // Puts vinyl INDEX on the shown vehicle (-1 removes it) and saves it.
  void PickVinyle(int index);

  // The body holder of the vehicle shown by the selection, or nullptr.
  static CarBodyHolder* ShownBody();
};

}  // namespace fr
