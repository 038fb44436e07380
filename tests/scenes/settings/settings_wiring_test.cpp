// The settings screen's wiring, pressed as a player presses it, as the main
// menu opens it: each row opens the screen with SETTINGS, taps its controls
// (or a slider at a point along it) where they are drawn, and names the
// panels left open, what is stored and what acts at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "platform/vehicle.h"
#include "scenes/frontend/main_menu_scene.h"
#include "settings/game_audio.h"
#include "settings/game_settings_manager.h"
#include "settings/graphics_quality.h"
#include "settings/set_language.h"
#include "settings/touch_controls.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using M = GameSettingsManager;
const std::string kCanvas = "MainMenuCanvas/";
const std::string kPanel = "Settings/Panel/";

// A press: the control at PATH under the canvas, or a slider there tapped at
// SLIDE (0..1) of its width.
struct Touch {
  std::string path;
  float slide = -1.f;
};
const Touch kSave{kPanel + "Buttons/Save Slot/Save"};
const Touch kCancel{kPanel + "Buttons/Cancel Slot/Cancel"};

class SettingsWiringTest : public test::WiringTest {
 protected:
  bool Did(const Touch& t) { return t.slide < 0.f ? Pressed(kCanvas + t.path) : Slid(kCanvas + t.path, t.slide); }
  static Panels SettingsPanels() {
    return {{"settings", At(kCanvas + "Settings")},
            {"language", At(kCanvas + "Language")},
            {"keys", At(kCanvas + "Settings Keys")}};
  }
  static float Stored(const char* key) { return PlayerPrefs::GetFloat(key, -1.f); }
};

TEST_F(SettingsWiringTest, EachControlDoesItsOwnOperation) {
  using Ints = std::vector<std::pair<const char*, int>>;
  const auto touch = [](int mode) { return Touch{kPanel + "Touch " + TouchControls::kModeNames[mode]}; };
  struct Row {
    const char* what;
    Ints before;                 // stored before the menu opens
    std::vector<Touch> touches;  // after SETTINGS
    std::vector<std::string> open;
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"WHEEL, SAVE",
       {},
       {{kPanel + "Steering Wheel"}, kSave},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 1);
         EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
       }},
      {"TILT, SAVE",
       {},
       {{kPanel + "Tilt"}, kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 2); }},
      {"BUTTONS, SAVE",
       {{M::kControlsKey, 2}},
       {{kPanel + "Steering Buttons"}, kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0); }},
      {"WHEEL acts at once",
       {},
       {{kPanel + "Steering Wheel"}},
       {"settings"},
       [] {
         EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
         EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0) << "stored only on SAVE";
       }},
      {"WHEEL, CANCEL",
       {},
       {{kPanel + "Steering Wheel"}, kCancel},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0);
         EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Buttons);
       }},
      {"HIGH, SAVE",
       {},
       {{kPanel + "High"}, kSave},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, -1), 2);
         EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
       }},
      {"MEDIUM, SAVE",
       {},
       {{kPanel + "Medium"}, kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, -1), 1); }},
      {"LOW, SAVE",
       {{GraphicsQuality::kGraphicsKey, 2}},
       {{kPanel + "Low"}, kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, -1), 0); }},
      {"HIGH, CANCEL",
       {},
       {{kPanel + "High"}, kCancel},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, 0), 0);
         EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
       }},
      {"touch ALWAYS, SAVE",
       {},
       {touch(1), kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), 1); }},
      {"touch NEVER, SAVE",
       {},
       {touch(2), kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), 2); }},
      {"touch AUTO, SAVE",
       {{TouchControls::kTouchControlsKey, 2}},
       {touch(0), kSave},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), 0); }},
      {"sound effects at a fifth, SAVE",
       {},
       {{kPanel + "Click Volume", 0.2f}, kSave},
       {},
       [] {
         EXPECT_NEAR(Stored(M::kClickChangeKey), 0.2f, 0.03f);
         EXPECT_FLOAT_EQ(Stored(M::kMusicChangeKey), M::kDefaultVolume);
       }},
      {"music at four fifths, SAVE",
       {},
       {{kPanel + "Music Volume", 0.8f}, kSave},
       {},
       [] {
         EXPECT_NEAR(Stored(M::kMusicChangeKey), 0.8f, 0.03f);
         EXPECT_FLOAT_EQ(Stored(M::kClickChangeKey), M::kDefaultVolume);
       }},
      {"each slider is heard at once",
       {},
       {{kPanel + "Music Volume", 0.8f}, {kPanel + "Click Volume", 0.2f}},
       {"settings"},
       [] {
         EXPECT_NEAR(GameAudio::Ensure().GameMusic.Get()->volume, 0.8f, 0.03f);
         EXPECT_NEAR(GameAudio::Ensure().ClickSound.Get()->volume, 0.2f, 0.03f);
         EXPECT_FLOAT_EQ(Stored(M::kMusicChangeKey), M::kDefaultVolume) << "stored only on SAVE";
       }},
      {"music at four fifths, CANCEL",
       {},
       {{kPanel + "Music Volume", 0.8f}, kCancel},
       {},
       [] { EXPECT_FLOAT_EQ(Stored(M::kMusicChangeKey), M::kDefaultVolume); }},
      {"LANGUAGE: CHANGE", {}, {{kPanel + "Language"}}, {"settings", "language"}, [] {}},
      {"KEYS AND GAMEPAD", {}, {{kPanel + "Keys"}}, {"settings", "keys"}, [] {}},
      {"KEYS AND GAMEPAD, CLOSE",
       {},
       {{kPanel + "Keys"}, {"Settings Keys/Panel/Buttons/Close Slot/Close"}},
       {"settings"},
       [] {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
    for (const auto& [key, value] : row.before) PlayerPrefs::SetInt(key, value);
    GraphicsQuality::ApplyStored();
    VehicleSettings::SetSteeringInput(SteeringInput::Buttons);
    Enter(kMainMenuScene);
    bool done = Pressed(kCanvas + "Safe Area/SettingsButton");
    for (const Touch& t : row.touches)
      if (done) done = Did(t);
    if (!done) continue;
    EXPECT_EQ(Open(SettingsPanels()), row.open);
    row.expect();
  }
}

}  // namespace
}  // namespace fr
