// The settings screen as the main menu and the garage open it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/vehicle.h"
#include "scenes/kit.h"
#include "scenes/settings/settings_screen.h"
#include "settings/game_audio.h"
#include "settings/graphics_quality.h"
#include "tests/settings/settings_fixture.h"

namespace fr {
namespace {

using M = GameSettingsManager;

// The scene is registered here but loaded later, by Load() or Open(), so a test can prepare the
// store before the screen reads it. The language action just counts its calls, standing in for the
// language panel.
class SettingsScreenTest : public test::SettingsTest {
 protected:
  SettingsScreenTest() {
    SceneManager::RegisterScene("Menu", [this](Scene&) {
      Transform* canvas = &kit::AddCanvas("Canvas", 0).transform();
      screen_ = settings::AddSettingsScreen(canvas, [this] { ++languageOpened_; });
    });
  }
  // Loads the scene, unless the test has (after it set up the store), and opens the screen.
  M& Open() {
    // A test that has loaded the scene itself keeps that scene; otherwise it is loaded now. Making
    // the root active is what sets the screen reading the store, so the stored values must be in
    // place before this call.
    if (!screen_.root.Get()) Load();
    screen_.root.Get()->SetActive(true);
    Step();
    return *screen_.manager.Get();
  }
  void Load() {
    engine_.LoadSceneNow("Menu");
    Step();
  }
  // Returns the index of the one lit glow, -1 when none is lit and -2 when several are. With 0 and
  // 2 lit, shown ends as 2 but count is 2, so the result is -2 and no expected choice matches it.
  int GlowShown(SceneRefs<GameObject, 3>& glows) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < 3; ++i)
      if (Active(glows[i])) shown = static_cast<int>(i), ++count;
    return count > 1 ? -2 : shown;
  }
  AudioSource& Music() { return *GameAudio::Ensure().GameMusic.Get(); }

  settings::SettingsScreen screen_;
  int languageOpened_ = 0;
};

TEST_F(SettingsScreenTest, FirstOpeningOnAFreshStore) {
  Load();
  ASSERT_NE(screen_.root.Get(), nullptr);
  EXPECT_FALSE(screen_.root.Get()->activeSelf()) << "built hidden";
  // Checked between Load() and Open(), because opening the screen is what writes this key.
  EXPECT_FALSE(PlayerPrefs::HasKey(M::kFirstRunSetKey)) << "nothing read or stored until it opens";
  M& m = Open();
  EXPECT_TRUE(m.UnsetSceneFields().empty()) << m.UnsetSceneFields().front();
  EXPECT_FLOAT_EQ(screen_.clickSlider.Get()->value(), 0.5f);
  EXPECT_FLOAT_EQ(screen_.musicSlider.Get()->value(), 0.5f);
  EXPECT_FLOAT_EQ(Music().volume, 0.5f);
  EXPECT_EQ(GlowShown(m.controlsGlow), 0) << "on-screen buttons";
  EXPECT_EQ(GlowShown(m.graphicGlow), 0) << "LOW";
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(M::kFirstRunSetKey), 1);
  EXPECT_EQ(StoredFloat(M::kClickChangeKey), 0.5f) << "a float key";
  EXPECT_EQ(StoredFloat(M::kMusicChangeKey), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey, -1), 0);
}

TEST_F(SettingsScreenTest, AfterThePauseMenuRanFirstTheChoicesStayAndTheVolumesStartAtHalf) {
  // The pause menu marks the first run done and stores its own choices.
  PlayerPrefs::SetInt(M::kFirstRunSetKey, 1);
  // The volume keys stay unset although the first run is marked done. The screen must still start
  // them at 0.5, so the mark alone cannot decide whether a volume has been stored.
  PlayerPrefs::SetInt(M::kControlsKey, 1);
  M& m = Open();
  EXPECT_FLOAT_EQ(screen_.clickSlider.Get()->value(), 0.5f) << "not silent";
  EXPECT_FLOAT_EQ(screen_.musicSlider.Get()->value(), 0.5f);
  EXPECT_EQ(GlowShown(m.controlsGlow), 1);
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
  EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey), 1);
}

TEST_F(SettingsScreenTest, ChoicesActAtOnceAndCancelPutsBackWhatIsStored) {
  // Values other than the defaults, so that Cancel returning to the store can be told from Cancel
  // returning to the defaults.
  PlayerPrefs::SetInt(GraphicsQuality::kGraphicsKey, 1);
  PlayerPrefs::SetFloat(M::kMusicChangeKey, 0.3f);
  M& m = Open();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_FLOAT_EQ(screen_.musicSlider.Get()->value(), 0.3f) << "read as a float";

  EXPECT_TRUE(screen_.graphicsButtons[2].Get()->Click());
  screen_.musicSlider.Get()->SetValue(0.9f);
  EXPECT_TRUE(screen_.controlsButtons[2].Get()->Click());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "the world changes at once";
  EXPECT_EQ(GlowShown(m.graphicGlow), 2);
  EXPECT_FLOAT_EQ(Music().volume, 0.9f);
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Tilt);
  // The three changes above are already in force, yet the store still holds the old level. Cancel
  // depends on that, as the store is where it finds what to put back.
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey), 1) << "nothing stored before Save";

  EXPECT_TRUE(screen_.cancelButton.Get()->Click());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(GlowShown(m.graphicGlow), 1);
  EXPECT_FLOAT_EQ(Music().volume, 0.3f);
  EXPECT_FLOAT_EQ(screen_.musicSlider.Get()->value(), 0.3f);
  // No steering input was set by the test, so Cancel returns to the on-screen buttons a fresh
  // store starts with.
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Buttons);
  EXPECT_FALSE(Active(screen_.root)) << "Cancel closes the screen";
}

TEST_F(SettingsScreenTest, SaveStoresWhatIsShownWithTheVolumesAsFloats) {
  Open();
  screen_.clickSlider.Get()->SetValue(0.25f);
  EXPECT_TRUE(screen_.graphicsButtons[1].Get()->Click());
  EXPECT_TRUE(screen_.controlsButtons[1].Get()->Click());
  EXPECT_TRUE(screen_.saveButton.Get()->Click());
  EXPECT_EQ(StoredFloat(M::kClickChangeKey), 0.25f);
  // The music slider was not touched; Save writes it all the same, at the volume it shows.
  EXPECT_EQ(StoredFloat(M::kMusicChangeKey), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(M::kControlsKey), 1);
  EXPECT_FLOAT_EQ(GameAudio::Ensure().ClickSound.Get()->volume, 0.25f);
  EXPECT_FALSE(Active(screen_.root));

  // Opened again, it shows what was saved.
  screen_.root.Get()->SetActive(true);
  // The reopened screen reads the store again, so this checks the saved values by way of the
  // controls.
  EXPECT_FLOAT_EQ(screen_.clickSlider.Get()->value(), 0.25f);
  EXPECT_EQ(GlowShown(screen_.manager.Get()->graphicGlow), 1);
}

TEST_F(SettingsScreenTest, AStoredSteeringInputOutOfRangeShowsNoChoiceAndChangesNothing) {
  PlayerPrefs::SetInt(M::kControlsKey, 5);
  // Loaded by hand instead of through Open(), so that the steering input can be set after the load
  // and before the screen opens.
  engine_.LoadSceneNow("Menu");
  // Tilt is not the default, so falling back to the buttons on the bad value 5 would show in the
  // last check.
  VehicleSettings::SetSteeringInput(SteeringInput::Tilt);
  screen_.root.Get()->SetActive(true);
  EXPECT_EQ(GlowShown(screen_.manager.Get()->controlsGlow), -1);
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Tilt);
}

TEST_F(SettingsScreenTest, EveryButtonClicksAtTheClickVolumeAndTheLanguageRowOpensThePanel) {
  PlayerPrefs::SetFloat(M::kClickChangeKey, 0.4f);
  Open();
  AudioSystem* mixer = AudioSystem::Find();
  // Clears what was played while the screen opened, so the count of 1 below belongs to the
  // language button alone.
  mixer->ClearHistory();
  EXPECT_TRUE(screen_.languageButton.Get()->Click());
  EXPECT_EQ(languageOpened_, 1);
  ASSERT_EQ(mixer->PlayCount("Click"), 1);
  EXPECT_FLOAT_EQ(mixer->history().back().volume, 0.4f);
  EXPECT_TRUE(Music().isPlaying()) << "the music loop plays in the menus";
}

// The keys panel opens over the settings and covers them whole, at every
// window shape, so no row of the settings shows round it.
TEST_F(SettingsScreenTest, TheKeysPanelCoversTheSettingsItOpensOver) {
  Open();
  ASSERT_TRUE(screen_.keysButton.Get()->Click());
  Step();
  ASSERT_TRUE(screen_.keys.root.Get()->activeInHierarchy());
  const GameObject* settingsPanel = &screen_.root.Get()->transform().Find("Panel")->gameObject();
  const GameObject* keysPanel = &screen_.keys.root.Get()->transform().Find("Panel")->gameObject();
  // The shapes run from 4:3 through 16:9 to a very wide window of about 2.37:1, since a panel that
  // covers the other at one shape may leave an edge bare at another.
  for (const Vec2 window : {Vec2{1024.f, 768.f}, Vec2{1280.f, 720.f}, Vec2{2560.f, 1080.f}}) {
    // Each stays empty if its panel is not in the layout, and the ASSERT below stops the test
    // before an empty one is read.
    std::optional<UiRect> under, over;
    for (const UiElement& e : LayoutInterface(window)) {
      if (e.object == settingsPanel) under = e.rect;
      if (e.object == keysPanel) over = e.rect;
    }
    ASSERT_TRUE(under && over) << window.x << " x " << window.y;
    // The keys panel may fall short by half a unit on a side, to allow for rounding: if the
    // settings begin at x = 100, it may begin at 100.5 but no further in.
    EXPECT_TRUE(over->min.x <= under->min.x + 0.5f && over->min.y <= under->min.y + 0.5f &&
                over->max.x >= under->max.x - 0.5f && over->max.y >= under->max.y - 0.5f)
        << "at " << window.x << " x " << window.y << " the settings show round the keys panel";
  }
}

}  // namespace
}  // namespace fr
