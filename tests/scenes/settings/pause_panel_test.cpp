// The pause menu's own settings, as its builder wires them.
#include <gtest/gtest.h>

#include "platform/vehicle.h"
#include "progress/game_data.h"
#include "scenes/kit.h"
#include "scenes/settings/pause_panel.h"
#include "scenes/settings/settings_screen.h"
#include "settings/game_audio.h"
#include "settings/game_settings_manager.h"
#include "settings/graphics_quality.h"
#include "settings/pause_dialogs.h"
#include "settings/touch_controls.h"
#include "settings/touch_controls_choice.h"
#include "tests/settings/settings_fixture.h"

namespace fr {
namespace {

using P = PauseSettings;
// Holds the chosen hand: the tests below pair 0 with the left panel and 1 with the right one.
constexpr const char* kSide = MobileDriveButtons::kControlDirectionKey;

// Two bare layouts of driving controls, as the driving screen has them.
settings::HandLayouts AddLayouts(Transform* canvas) {
  settings::HandLayouts l;
  GameObject& controls = kit::AddNode(canvas, "Controls", kit::Fill());
  // One MobileDriveButtons serves both sides. Its slots hold the buttons of the hand in use, so
  // the tests tell the layout by comparing those slots with l.left or l.right.
  l.buttons = Ref<MobileDriveButtons>(controls.AddComponent<MobileDriveButtons>());
  // The side numbers are the values stored under kSide, 0 for left and 1 for right.
  for (int side = 0; side < 2; ++side) {
    GameObject& panel = kit::AddNode(&controls.transform(), side == 0 ? "Left Side" : "Right Side", kit::Fill());
    auto& set = side == 0 ? l.left : l.right;
    // The order is relied on below: slot 0 is compared with gasButton, 1 with brakeButton, 2 with
    // leftButton and 3 with rightButton. Reordering the names changes what those comparisons mean.
    const char* names[4] = {"Gas", "Brake", "Left", "Right"};
    // The step of 150 puts the four buttons at x 100, 250, 400 and 550, so at a width of 100 they
    // do not overlap.
    for (size_t i = 0; i < 4; ++i)
      set[i] = Ref<HoldButton>(kit::AddHoldButton(&panel.transform(), names[i],
                                                  kit::At(kit::BottomLeft, {100.f + 150.f * i, 100.f}, {100.f, 100.f}),
                                                  names[i]));
    (side == 0 ? l.leftHandbrake : l.rightHandbrake) = Ref<HoldButton>(
        kit::AddHoldButton(&panel.transform(), "Handbrake", kit::At(kit::Top, {0.f, -100.f}, {90.f, 90.f}), "H"));
    (side == 0 ? l.leftWheel : l.rightWheel) = Ref<SteeringWheel>(
        kit::AddSteeringWheel(&panel.transform(), "Wheel", kit::At(kit::Left, {200.f, 0.f}, {200.f, 200.f})));
    (side == 0 ? l.leftPanel : l.rightPanel) = Ref<GameObject>(panel);
  }
  return l;
}

// The constructor registers the scene without loading it, so a test can write PlayerPrefs first
// and then see how the menu starts on them. Each Load() runs the builder again and overwrites
// layouts_, panel_ and screen_, so these members describe the latest scene.
class PausePanelTest : public test::SettingsTest {
 protected:
  PausePanelTest() {
    SceneManager::RegisterScene("Play", [this](Scene&) {
      Transform* canvas = &kit::AddCanvas("Canvas", 0).transform();
      // The layouts come first because AddPausePanel takes them, and the menu switches between
      // their two panels.
      layouts_ = AddLayouts(canvas);
      settings::PauseActions a;
      a.resume = [this] { ++resumed_; };
      a.freeCashVideo = [this] { ++videos_; };
      panel_ = settings::AddPausePanel(canvas, a, layouts_);
      screen_ = settings::AddSettingsScreen(canvas);
    });
  }
  // Loads the scene afresh, runs one frame and returns the settings component of that load. A
  // reference from an earlier Load() belongs to the scene that was replaced, so tests that load
  // twice go on through panel_ and layouts_.
  P& Load() {
    engine_.LoadSceneNow("Play");
    Step();
    return *panel_.settings.Get();
  }
  // The builder leaves the panel hidden, so a test must call this before it clicks in the menu,
  // and again after another Load().
  void Pause() { panel_.root.Get()->SetActive(true); }
  // Gives the point where a pointer has to land to hit the control. The rectangle is dereferenced
  // unchecked, so the control must have one on the screen.
  static Vec2 CentreOf(const Component& c) { return ScreenRectOf(c.gameObject())->center(); }

  settings::HandLayouts layouts_;
  settings::PausePanel panel_;
  settings::SettingsScreen screen_;  // the same sound, from the settings screen
  // Raised by the actions handed to the panel, which stand in for the game's own resume and video
  // code.
  int resumed_ = 0, videos_ = 0;
};

TEST_F(PausePanelTest, AFreshStoreGetsTheDefaultsAndEveryFieldIsFilled) {
  P& p = Load();
  // The message calls front() on a list that is empty when the check passes. That works because
  // gtest evaluates the streamed part only on failure.
  EXPECT_TRUE(p.UnsetSceneFields().empty()) << p.UnsetSceneFields().front();
  const PauseDialogs* dialogs = panel_.root.Get()->GetComponent<PauseDialogs>();
  ASSERT_NE(dialogs, nullptr);
  EXPECT_TRUE(dialogs->UnsetSceneFields().empty()) << dialogs->UnsetSceneFields().front();
  EXPECT_FALSE(Active(panel_.root)) << "hidden until the game pauses";
  // The fallback of -1 tells a stored 0 from a key that was never written, which a fallback of 0
  // would hide.
  EXPECT_EQ(PlayerPrefs::GetInt(GameSettingsManager::kControlsKey, -1), 0);
  EXPECT_EQ(StoredFloat(P::kSteerSensKey), 1.f);
  EXPECT_EQ(PlayerPrefs::GetInt(kSide, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(GameSettingsManager::kFirstRunSetKey), 1);
  // The bar shows the sensitivity as a share of 5, so the default of 1 fills 1 / 5 = 0.2 of it.
  EXPECT_FLOAT_EQ(p.fill(), 0.2f);
  EXPECT_FLOAT_EQ(VehicleSettings::tiltSensitivity(), 1.f);
  EXPECT_TRUE(Active(layouts_.leftPanel));
  EXPECT_FALSE(Active(layouts_.rightPanel));
  EXPECT_EQ(layouts_.buttons.Get()->gasButton.Get(), layouts_.left[0].Get());
  EXPECT_EQ(layouts_.buttons.Get()->steeringWheel.Get(), layouts_.leftWheel.Get());
  EXPECT_TRUE(Active(p.controlsButtons[0]));
  EXPECT_EQ(p.gfxText.Get()->text, "LOW");
  EXPECT_TRUE(Active(p.SoundOn));
  EXPECT_FALSE(Active(p.SoundOff));
}

// The pause menu's MUSIC switch and the settings screen's music slider show
// the same music: off in one reads off in the other, and turning it on in
// either makes it heard.
TEST_F(PausePanelTest, TheMusicSwitchAndTheMusicSliderAgree) {
  P& p = Load();
  // The music source belongs to GameAudio and not to this scene's panel, which is why both screens
  // can act on the same one.
  AudioSource& music = *GameAudio::Ensure().GameMusic.Get();
  Slider& slider = *screen_.musicSlider.Get();
  Pause();
  ASSERT_TRUE(panel_.musicOn.Get()->Click());  // the shown ON: press to switch off
  screen_.root.Get()->SetActive(true);
  EXPECT_EQ(slider.value(), 0.f) << "switched off in the pause menu: the slider at 0";
  slider.SetValue(0.8f);  // raised: heard at once, and kept by SAVE
  EXPECT_TRUE(music.isActiveAndEnabled());
  ASSERT_TRUE(screen_.saveButton.Get()->Click());
  // The key counts the other way round from its switch: 0 means the music is on, 1 means it is
  // off.
  EXPECT_EQ(PlayerPrefs::GetInt(P::kSoundGameKey), 0);
  // The pause panel stayed open while the settings screen saved, so it is told to read the
  // settings again before its marks are checked.
  p.TotalCheckSettings();
  EXPECT_TRUE(Active(p.SoundOn));

  // The slider at 0, saved: the switch reads OFF; switched on it is heard at the first-run volume.
  screen_.root.Get()->SetActive(true);
  slider.SetValue(0.f);
  ASSERT_TRUE(screen_.saveButton.Get()->Click());
  p.TotalCheckSettings();
  EXPECT_TRUE(Active(p.SoundOff));
  EXPECT_FALSE(Active(p.SoundOn));
  ASSERT_TRUE(panel_.musicOff.Get()->Click());
  EXPECT_TRUE(Active(p.SoundOn));
  // The saved volume was 0, so switching on with that value would stay silent. The switch stores
  // the default volume instead, and the source takes it at once.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GameSettingsManager::kMusicChangeKey), GameSettingsManager::kDefaultVolume);
  EXPECT_FLOAT_EQ(music.volume, GameSettingsManager::kDefaultVolume);
}

TEST_F(PausePanelTest, TiltSensitivityShowsOnlyWhileTiltSteers) {
  P& p = Load();
  Pause();
  // The closing 0 matters: it shows that the row is hidden again after tilt, not just that it
  // starts hidden.
  for (int input : {0, 1, 2, 0}) {
    p.SetControls(input);
    EXPECT_EQ(Active(p.TiltSensitivityRow), input == 2) << input;
  }
}

TEST_F(PausePanelTest, StoredChoicesAreKeptAtTheStartNotReplacedByTheDefaults) {
  // The store is filled before Load(), since the menu takes up its choices as the scene starts.
  // Each value differs from the default, so a default written over it would be noticed.
  PlayerPrefs::SetInt(GameSettingsManager::kControlsKey, 1);
  PlayerPrefs::SetFloat(P::kSteerSensKey, 2.5f);
  PlayerPrefs::SetInt(kSide, 1);
  PlayerPrefs::SetInt(GraphicsQuality::kGraphicsKey, 1);
  P& p = Load();
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::SteeringWheel);
  EXPECT_TRUE(Active(p.controlsButtons[1]));
  EXPECT_FLOAT_EQ(VehicleSettings::tiltSensitivity(), 2.5f);
  // A sensitivity of 2.5 out of 5 fills half the bar.
  EXPECT_FLOAT_EQ(p.SteeringFill.Get()->fillAmount, 0.5f);
  EXPECT_TRUE(Active(layouts_.rightPanel));
  EXPECT_FALSE(Active(layouts_.leftPanel));
  EXPECT_EQ(layouts_.buttons.Get()->brakeButton.Get(), layouts_.right[1].Get());
  EXPECT_EQ(layouts_.buttons.Get()->handbrakeButton.Get(), layouts_.rightHandbrake.Get());
  EXPECT_EQ(PlayerPrefs::GetInt(GameSettingsManager::kControlsKey), 1);
  EXPECT_EQ(StoredFloat(P::kSteerSensKey), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(kSide), 1);
  EXPECT_EQ(p.gfxText.Get()->text, "MEDIUM");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);

  // Changed in the menu, the choices are stored at once and found again next time.
  Pause();
  EXPECT_TRUE(panel_.controls[2].Get()->Click());
  EXPECT_TRUE(panel_.leftHand.Get()->Click());
  EXPECT_EQ(PlayerPrefs::GetInt(GameSettingsManager::kControlsKey), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(kSide), 0);
  // The second load must find the choices in the store, as the builder has made new layouts and a
  // new panel. From here p refers to the old scene, so the checks go through VehicleSettings and
  // layouts_.
  Load();
  EXPECT_EQ(VehicleSettings::steeringInput(), SteeringInput::Tilt);
  EXPECT_TRUE(Active(layouts_.leftPanel));
}

TEST_F(PausePanelTest, HeldSensitivityButtonsStepOnceAFrameBetweenTheirEnds) {
  P& p = Load();
  Pause();
  // Without tilt the sensitivity row is hidden, and a pointer pressed at the buttons' place would
  // not hold them.
  p.SetControls(2);  // the sensitivity shows while tilt steers
  HoldButton& more = *panel_.steerRight.Get();
  HoldButton& less = *panel_.steerLeft.Get();
  EXPECT_TRUE(more.interactable);
  // The default fill of 0.2 is already the lower end, so there is nothing to take away yet.
  EXPECT_FALSE(less.interactable);

  // Holding needs a pointer that goes down and stays down across frames; a Click() would not show
  // the stepping.
  EventSystem::PointerDown(CentreOf(more));
  // A frame adds 0.003. After 266 frames the bar is at 0.2 + 0.798 = 0.998, and the next step
  // would pass 1, so it is held at 1.
  Step(266);
  EXPECT_LT(p.fill(), 1.f);
  EXPECT_TRUE(more.interactable);
  Step();
  EXPECT_FLOAT_EQ(p.fill(), 1.f) << "0.2 to 1 in 267 frames";
  EXPECT_FALSE(more.interactable);
  EXPECT_TRUE(less.interactable);
  EXPECT_EQ(StoredFloat(P::kSteerSensKey), 5.f);
  EXPECT_FLOAT_EQ(VehicleSettings::tiltSensitivity(), 5.f);
  EventSystem::PointerUp(CentreOf(more));

  EventSystem::PointerDown(CentreOf(less));
  // About 267 frames bring the bar from 1 down to the lower end. The frames beyond that show that
  // it stops there although the button is still held.
  Step(400);
  EventSystem::PointerUp(CentreOf(less));
  EXPECT_LE(p.fill(), 0.2f) << "stops once no longer above 0.2";
  // The last step starts just above 0.2 and takes off 0.003, so the bar can end slightly under 0.2
  // but not below 0.197. The extra 1e-5 allows for float rounding.
  EXPECT_GT(p.fill(), 0.2f - 0.003f - 1e-5f);
  EXPECT_FALSE(less.interactable);
  EXPECT_TRUE(more.interactable);
  // Compared with the fill as it really ended, because the lower end is not exactly 0.2. The
  // stored value is again five times the fill.
  EXPECT_NEAR(*StoredFloat(P::kSteerSensKey), p.fill() * 5.f, 1e-5f);
  const float low = p.fill();
  Step(10);
  EXPECT_FLOAT_EQ(p.fill(), low) << "let go, it stays";
}

TEST_F(PausePanelTest, TheGraphicsArrowsStopAtBothEnds) {
  P& p = Load();
  Pause();
  // The arrows are checked after a frame has run, so the panel has had time to bring them in line
  // with the level shown.
  Step();
  EXPECT_FALSE(panel_.gfxLeft.Get()->interactable);
  EXPECT_FALSE(panel_.gfxLeft.Get()->Click()) << "no lower than LOW";
  EXPECT_TRUE(panel_.gfxRight.Get()->Click());
  EXPECT_EQ(p.gfxText.Get()->text, "MEDIUM");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "at once";
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey), 1) << "and stored";
  Step();
  EXPECT_TRUE(panel_.gfxLeft.Get()->interactable);
  EXPECT_TRUE(panel_.gfxRight.Get()->Click());
  Step();
  EXPECT_EQ(p.gfxText.Get()->text, "HIGH");
  EXPECT_FALSE(panel_.gfxRight.Get()->Click()) << "no higher than HIGH";
  // A direct call goes past the disabled arrow, so SetGfxRight has to keep the level at 2 or below
  // by itself.
  p.SetGfxRight();  // even called from code
  EXPECT_EQ(p.shownGraphics(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(GraphicsQuality::kGraphicsKey), 2);
}

TEST_F(PausePanelTest, MusicSwitchedOffStaysOff) {
  P& p = Load();
  Pause();
  // This reference is used again after the second Load(), which works because the music source
  // outlives the scene.
  AudioSource& music = *GameAudio::Ensure().GameMusic.Get();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(panel_.musicOn.Get()->Click());
  // Off means the source itself is inactive, not that its volume is 0.
  EXPECT_FALSE(music.isActiveAndEnabled());
  EXPECT_TRUE(Active(p.SoundOff));
  EXPECT_FALSE(Active(p.SoundOn));
  EXPECT_EQ(PlayerPrefs::GetInt(P::kSoundGameKey), 1);
  Load();
  EXPECT_FALSE(music.isActiveAndEnabled()) << "still off in the next scene";
  // The second load built a new panel, hidden again, so it has to be opened before its OFF button
  // is pressed.
  Pause();
  EXPECT_TRUE(panel_.musicOff.Get()->Click());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(PlayerPrefs::GetInt(P::kSoundGameKey), 0);
}

TEST_F(PausePanelTest, TheRightHandLayoutMirrorsTheControlsAndItsMarks) {
  P& p = Load();
  Pause();
  EXPECT_TRUE(panel_.rightHand.Get()->Click());
  EXPECT_TRUE(Active(layouts_.rightPanel));
  EXPECT_FALSE(Active(layouts_.leftPanel));
  MobileDriveButtons& b = *layouts_.buttons.Get();
  for (size_t i = 0; i < 4; ++i) {
    // The slots are listed in the order AddLayouts names its buttons, so index i means the same
    // control on both sides of the comparison.
    const HoldButton* slots[4] = {b.gasButton.Get(), b.brakeButton.Get(), b.leftButton.Get(), b.rightButton.Get()};
    EXPECT_EQ(slots[i], layouts_.right[i].Get()) << i;
  }
  EXPECT_EQ(b.steeringWheel.Get(), layouts_.rightWheel.Get());
  EXPECT_EQ(PlayerPrefs::GetInt(kSide), 1);
  EXPECT_TRUE(Active(p.RightHandOn));
  EXPECT_FALSE(Active(p.LeftHandOn));
  // The mark of a hand is the first child of its button. A child put in front of it would make
  // this check look at the wrong object.
  EXPECT_TRUE(p.RightHandButton.Get()->transform().GetChild(0).gameObject().activeSelf());
  EXPECT_FALSE(p.LeftHandButton.Get()->transform().GetChild(0).gameObject().activeSelf());
}

// TOUCH CONTROLS, as in the settings screen: each choice is stored at once and
// marked alone, and the menu opens on what is stored (chosen elsewhere too).
TEST_F(PausePanelTest, TheTouchControlsRowStoresItsChoiceAndOpensOnTheStoredOne) {
  Load();
  // The one choice marked, or -1.
  auto marked = [] {
    const TouchControlsChoice* choice = FindObjectOfType<TouchControlsChoice>(true);
    if (!choice) return -1;
    // Counting keeps two marks from passing as one: with 0 and 2 both lit, mark would be 2 but
    // count is 2, so the result is -1.
    int mark = -1, count = 0;
    for (int i = 0; i < 3; ++i)
      if (Active(choice->highlights[static_cast<size_t>(i)])) {
        mark = i;
        ++count;
      }
    return count == 1 ? mark : -1;
  };
  Pause();
  Step();
  EXPECT_EQ(marked(), TouchControls::kAuto) << "a fresh store: AUTO";
  // From AUTO this order makes each click a real change, and it ends on AUTO, the value the
  // out-of-range choice below must leave alone. The mode's number is also the index of its button.
  for (int mode : {TouchControls::kNever, TouchControls::kAlways, TouchControls::kAuto}) {
    ASSERT_TRUE(panel_.touchControls[static_cast<size_t>(mode)].Get()->Click());
    EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), mode);
    EXPECT_EQ(TouchControls::StoredMode(), mode);
    EXPECT_EQ(marked(), mode);
  }
  FindObjectOfType<TouchControlsChoice>(true)->Choose(7);
  EXPECT_EQ(PlayerPrefs::GetInt(TouchControls::kTouchControlsKey, -1), TouchControls::kAuto) << "no such choice";
  // Chosen in the settings screen while the menu was shut.
  panel_.root.Get()->SetActive(false);
  // Written straight to the store while the menu is shut, so the mark can be right only if opening
  // the menu reads the store again.
  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, TouchControls::kNever);
  Pause();
  Step();
  EXPECT_EQ(marked(), TouchControls::kNever);
}

TEST_F(PausePanelTest, ShopFreeCashAndPrivacyDialogs) {
  // Set before the load, so the shop has an amount to show that is neither zero nor a default.
  GameData::SetCash(1234);
  P& p = Load();
  Pause();
  // Its one offer is a video: off the phones the shop has no offer and no way in;
  // its panel and the video question it leads to work the same.
  EXPECT_EQ(panel_.shop.Get(), nullptr);
  EXPECT_EQ(panel_.shopFreeCash.Get(), nullptr);
  // Called directly, since the button that would open the shop is not built here.
  p.ShopShow();
  Step();
  EXPECT_TRUE(Active(p.ShopPanel));
  EXPECT_EQ(p.shopearn.Get()->text, "1234");
  EXPECT_EQ(p.GamePlayCashText.Get()->text, "1234");
  p.WatchVideoFuncShow();  // what the phone's FREE CASH offer does
  EXPECT_TRUE(Active(p.WatchVideo));
  // One press closes the question, asks for the video through the action given to the panel and
  // writes the two reward keys checked below.
  EXPECT_TRUE(panel_.watchVideo.Get()->Click());
  EXPECT_FALSE(Active(p.WatchVideo));
  EXPECT_EQ(videos_, 1) << "the video is asked for";
  EXPECT_EQ(PlayerPrefs::GetInt("GamePlayReward", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Earn1000"), 1);
  EXPECT_TRUE(panel_.shopClose.Get()->Click());
  EXPECT_FALSE(Active(p.ShopPanel));

  EXPECT_TRUE(panel_.privacy.Get()->Click());
  EXPECT_TRUE(Active(p.PrivacyPolicy));
  EXPECT_TRUE(panel_.closePolicy.Get()->Click());
  EXPECT_FALSE(Active(p.PrivacyPolicy));
  EXPECT_EQ(PlayerPrefs::GetInt("Privacy"), 0) << "closed, not accepted";
  EXPECT_TRUE(panel_.privacy.Get()->Click());
  // Counting from here leaves out any address opened earlier, so the difference of 1 belongs to
  // this press.
  const size_t opened = Application::openedUrls().size();
  EXPECT_TRUE(panel_.readPolicy.Get()->Click());
  EXPECT_EQ(Application::openedUrls().size(), opened + 1);
  EXPECT_TRUE(panel_.acceptPolicy.Get()->Click());
  EXPECT_FALSE(Active(p.PrivacyPolicy));
  EXPECT_EQ(PlayerPrefs::GetInt("Privacy"), 1);
}

// It makes its own engine instead of using the fixture, because offline is part of the
// configuration and must be set before the engine is built from it.
TEST(PauseSettingsOffline, FreeCashWithoutInternetChangesNoKeyButHidesTheOffer) {
  EngineConfig config = EngineConfig::Quiet();
  config.offline = true;
  Engine engine(std::move(config));
  SceneManager::RegisterScene("Offline", [](Scene&) {});
  engine.LoadSceneNow("Offline");
  GameObject& offer = GameObject::Create("Watch Video");
  PauseSettings& p = GameObject::Create("Pause Settings").AddComponent<PauseSettings>();
  // This is the one field filled in; the component was not made by the pause panel's builder, so
  // both calls must manage with the others unset.
  p.WatchVideo = Ref<GameObject>(offer);
  p.FreeCashAd();
  p.FreeCashAdComplete();
  EXPECT_FALSE(offer.activeSelf());
  // HasKey is asked rather than the value, because a key written as 0 would look the same as no
  // key at all.
  EXPECT_FALSE(PlayerPrefs::HasKey("GamePlayReward"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Earn1000"));
}

}  // namespace
}  // namespace fr
