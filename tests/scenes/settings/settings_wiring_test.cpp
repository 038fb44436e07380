// The settings screen's wiring, pressed as a player presses it, as the main
// menu opens it: each row opens the screen with SETTINGS, taps its controls
// (found in the menu's handles; a slider at a point along it) where they are
// drawn, and names the panels left open, what is stored and what acts at
// once.
#include <gtest/gtest.h>

#include <array>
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
using O = MainMenuObjects;
using S = settings::SettingsScreen;
using Row3 = std::array<Ref<Button>, 3> S::*;

// A Touch says how to find a control, not which object it is. That lets the table of rows be
// written before any menu is loaded, and Did() then looks the control up in the handles of the
// menu that is open.
class SettingsWiringTest : public test::WiringTest {
 protected:
  // A press: a control of the menu's settings screen, or its slider tapped
  // at SLIDE (0..1) of its width.
  struct Touch {
    Control<O> control;
    // Real positions run from 0 to 1, so a negative value marks a plain press.
    float slide = -1.f;
  };
  static Touch Press(Ref<Button> S::*button) { return {The(&O::settingsScreen, button)}; }
  // Choice I of the three in ROW.
  static Touch Choice(Row3 row, size_t i) {
    // The row and index are captured by value because the function runs later, after Choice() has
    // returned.
    return {[row, i](const O& h) { return Obj((h.settingsScreen.*row)[i]); }};
  }
  static Touch Slide(Ref<Slider> S::*slider, float at) { return {The(&O::settingsScreen, slider), at}; }
  static Touch Save() { return Press(&S::saveButton); }
  static Touch Cancel() { return Press(&S::cancelButton); }

  // Finds the handles again for each touch and taps the control or slides along it. When the menu
  // has left no handles it records a failure and returns false, which stops the rest of the row.
  bool Did(const Touch& t) {
    const O* h = FindSceneHandles<O>();
    if (!h) {
      ADD_FAILURE() << "the menu left no handles";
      return false;
    }
    return t.slide < 0.f ? Pressed(t.control(*h)) : Slid(t.control(*h), t.slide);
  }
  // The rows name their open panels in this order, so a panel added here changes what they have to
  // list.
  static Panels SettingsPanels() {
    const O* h = FindSceneHandles<O>();
    if (!h) return {};
    return {
        {"settings", h->settingsScreen.root}, {"language", h->languages.root}, {"keys", h->settingsScreen.keys.root}};
  }
  // Volumes lie between 0 and 1, so -1 can only mean that the key is missing.
  static float Stored(const char* key) { return PlayerPrefs::GetFloat(key, -1.f); }
};

TEST_F(SettingsWiringTest, EachControlDoesItsOwnOperation) {
  using Ints = std::vector<std::pair<const char*, int>>;
  struct Row {
    const char* what;
    // The rows that choose option 0 start with 2 stored. On an empty store 0 is where the menu
    // begins, and a button that did nothing could pass.
    Ints before;                 // stored before the menu opens
    std::vector<Touch> touches;  // after SETTINGS
    // The full list of panels left open, so an empty one means that SAVE or CANCEL has closed the
    // settings too.
    std::vector<std::string> open;
    // Runs after all the touches of the row, while the menu is still loaded.
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"WHEEL, SAVE",
       {},
       {Choice(&S::controlsButtons, 1), Save()},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 1);
         EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
       }},
      {"TILT, SAVE",
       {},
       {Choice(&S::controlsButtons, 2), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 2); }},
      {"BUTTONS, SAVE",
       {{M::kControlsKey, 2}},
       {Choice(&S::controlsButtons, 0), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0); }},
      {"WHEEL acts at once",
       {},
       {Choice(&S::controlsButtons, 1)},
       {"settings"},
       [] {
         EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
         // The 0 was written when the screen first opened on an empty store; the press on WHEEL
         // has not changed it.
         EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0) << "stored only on SAVE";
       }},
      {"WHEEL, CANCEL",
       {},
       {Choice(&S::controlsButtons, 1), Cancel()},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0);
         // WHEEL was in force as soon as it was pressed, so CANCEL has to undo it in the game as
         // well as leave the store alone.
         EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Buttons);
       }},
      {"HIGH, SAVE",
       {},
       {Choice(&S::graphicsButtons, 2), Save()},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, -1), 2);
         EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
       }},
      {"MEDIUM, SAVE",
       {},
       {Choice(&S::graphicsButtons, 1), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, -1), 1); }},
      {"LOW, SAVE",
       {{GraphicsQuality::kGraphicsKey, 2}},
       {Choice(&S::graphicsButtons, 0), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, -1), 0); }},
      {"HIGH, CANCEL",
       {},
       {Choice(&S::graphicsButtons, 2), Cancel()},
       {},
       [] {
         // The fallback is 0 here, so a key that was never written counts as LOW too; what matters
         // is that HIGH was not stored.
         EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey, 0), 0);
         EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
       }},
      {"touch ALWAYS, SAVE",
       {},
       {Choice(&S::touchControlsButtons, 1), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), 1); }},
      {"touch NEVER, SAVE",
       {},
       {Choice(&S::touchControlsButtons, 2), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), 2); }},
      {"touch AUTO, SAVE",
       {{TouchControls::kTouchControlsKey, 2}},
       {Choice(&S::touchControlsButtons, 0), Save()},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), 0); }},
      {"sound effects at a fifth, SAVE",
       {},
       {Slide(&S::clickSlider, 0.2f), Save()},
       {},
       [] {
         // The slider is tapped at a point on the screen, which does not give an exact value, so
         // 0.03 either way is accepted.
         EXPECT_NEAR(Stored(M::kClickChangeKey), 0.2f, 0.03f);
         // The untouched slider must keep the default, which would show the two sliders being
         // wired to each other's key.
         EXPECT_FLOAT_EQ(Stored(M::kMusicChangeKey), M::kDefaultVolume);
       }},
      {"music at four fifths, SAVE",
       {},
       {Slide(&S::musicSlider, 0.8f), Save()},
       {},
       [] {
         EXPECT_NEAR(Stored(M::kMusicChangeKey), 0.8f, 0.03f);
         EXPECT_FLOAT_EQ(Stored(M::kClickChangeKey), M::kDefaultVolume);
       }},
      {"each slider is heard at once",
       {},
       {Slide(&S::musicSlider, 0.8f), Slide(&S::clickSlider, 0.2f)},
       {"settings"},
       [] {
         // Read from the sound sources, not the store, because without SAVE the new volumes exist
         // only there and on the sliders.
         EXPECT_NEAR(GameAudio::Ensure().GameMusic.Get()->volume, 0.8f, 0.03f);
         EXPECT_NEAR(GameAudio::Ensure().ClickSound.Get()->volume, 0.2f, 0.03f);
         EXPECT_FLOAT_EQ(Stored(M::kMusicChangeKey), M::kDefaultVolume) << "stored only on SAVE";
       }},
      {"music at four fifths, CANCEL",
       {},
       {Slide(&S::musicSlider, 0.8f), Cancel()},
       {},
       [] { EXPECT_FLOAT_EQ(Stored(M::kMusicChangeKey), M::kDefaultVolume); }},
      {"LANGUAGE: CHANGE", {}, {Press(&S::languageButton)}, {"settings", "language"}, [] {}},
      {"KEYS AND GAMEPAD", {}, {Press(&S::keysButton)}, {"settings", "keys"}, [] {}},
      {"KEYS AND GAMEPAD, CLOSE",
       {},
       {Press(&S::keysButton), {[](const O& h) { return Obj(h.settingsScreen.keys.closeButton); }}},
       {"settings"},
       [] {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All rows share one test, so the store is wiped before each; otherwise a choice saved by one
    // row would be the starting point of the next.
    PlayerPrefs::DeleteAll();
    // The wipe takes this key as well, so it is put back for every row before the menu opens.
    PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
    for (const auto& [key, value] : row.before) PlayerPrefs::SetInt(key, value);
    // The quality level is kept outside the store, so wiping the keys does not reset it. This
    // comes after the row's own values are written, because it applies whatever is stored at that
    // moment.
    GraphicsQuality::ApplyStored();
    // The steering input also survives the wipe: the row that presses WHEEL without CANCEL leaves
    // the wheel in force for the next one.
    VehicleSettings::SetSteeringInput(SteeringInput::Buttons);
    Enter(kMainMenuScene);
    // SETTINGS is pressed first in every row, as the other controls are on the screen it opens.
    // Once a press fails, done stays false and the remaining touches are left out.
    bool done = PressedAll<O>({The(&O::settingsButton)});
    for (const Touch& t : row.touches)
      if (done) done = Did(t);
    // After a failed press the checks would just report its consequences, so the test moves on to
    // the next row, which starts from a fresh store and menu.
    if (!done) continue;
    EXPECT_EQ(Open(SettingsPanels()), row.open);
    row.expect();
  }
}

}  // namespace
}  // namespace fr
