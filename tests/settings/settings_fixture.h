// An engine with what the settings screens act on: the vehicle package's
// settings (kept by the physics system), the interface and a silent mixer.
#pragma once

#include <optional>

#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/physics_fixture.h"

namespace fr::test {

class SettingsTest : public PhysicsTest {
 protected:
  SettingsTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    engine_.AddSystem(std::make_unique<AudioSystem>());
  }

  // The stored value of KEY when it is a float, else nothing.
  std::optional<float> StoredFloat(const char* key) {
    for (const auto& [k, v] : engine_.prefs().All())
      if (k == key) {
        if (const float* f = std::get_if<float>(&v)) return *f;
        return std::nullopt;
      }
    return std::nullopt;
  }
  static bool Active(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
};

}  // namespace fr::test
