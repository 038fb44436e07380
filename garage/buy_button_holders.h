// The buy controls of the information panels. A panel's BuyBtnHolder names
// the control the garage shows exactly while that vehicle is not owned; the
// active CarAttributeHolder names the control a purchase hides at once (the
// shown panel's). Both hold references only. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class BuyBtnHolder : public Component, public SceneFieldOwner {
 public:
  SceneRef<GameObject> BuyVehicleBtn{this, "BuyVehicleBtn"};
};

class CarAttributeHolder : public Component, public SceneFieldOwner {
 public:
  SceneRef<GameObject> CarBuyBtn{this, "CarBuyBtn"};
};

}  // namespace fr
