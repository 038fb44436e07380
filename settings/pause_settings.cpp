/*
 * Loads the stored settings into the pause menu, applies them to the running game and writes
 * changes back as they are made. TotalCheckSettings, run from Start, does the whole load; later
 * the button handlers change one setting at a time through ShowControls, ShowMusic and
 * ShowHandSide, which update the display and the game but leave the store alone. Update steps the
 * sensitivity while isLeft or isRight is set, and refreshes the cash labels and graphics arrows.
 * The sensitivity is kept in fill_, a fraction of kMaxSensitivity, and steerValue is worked out
 * from it.
 */
#include "settings/pause_settings.h"

#include <algorithm>
#include <string>

#include "ads/ads_loader.h"
#include "ads/reward_buttons.h"
#include "kernel/store_links.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "settings/game_settings_manager.h"
#include "settings/graphics_quality.h"

namespace fr {

namespace {

void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void Enable(const Ref<HoldButton>& button, bool on) {
  if (HoldButton* b = button.Get()) b->interactable = on;
}

// Switches the child and leaves the object itself as it is, so a hand button stays in place while
// its mark comes and goes. GetChild(0) needs a child, hence the count check.
void ShowFirstChild(const Ref<GameObject>& object, bool on) {
  GameObject* o = object.Get();
  if (!o || o->transform().childCount() == 0) return;
  o->transform().GetChild(0).gameObject().SetActive(on);
}

}  // namespace

const char* GraphicsLabel(int level) {
  switch (level) {
    case 0: return "LOW";
    case 1: return "MEDIUM";
    case 2: return "HIGH";
    default: return "";
  }
}

void PauseSettings::Awake() { ClaimInstance(this, InstancePolicy::NewestWins); }

void PauseSettings::Start() { TotalCheckSettings(); }

void PauseSettings::TotalCheckSettings() {
  // Defaults for what is not stored yet: on-screen buttons, sensitivity 1,
  // the left hand. A choice the player made is kept.
  if (!PlayerPrefs::HasKey(GameSettingsManager::kControlsKey))
    PlayerPrefs::SetInt(GameSettingsManager::kControlsKey, 0);
  if (!PlayerPrefs::HasKey(kSteerSensKey)) PlayerPrefs::SetFloat(kSteerSensKey, kDefaultFill * kMaxSensitivity);
  if (!PlayerPrefs::HasKey(MobileDriveButtons::kControlDirectionKey))
    PlayerPrefs::SetInt(MobileDriveButtons::kControlDirectionKey, 0);

  // Stored gives the run level if one is set. The arrows and the next step both work from
  // tempValueofGraphics.
  gfxValue = tempValueofGraphics = graphicsFinal_Value = GraphicsQuality::Stored();

  controlsValue = controlsFinal_Values = PlayerPrefs::GetInt(GameSettingsManager::kControlsKey, 0);
  ShowControls(controlsValue);

  // A key that was never written reads as 0, so the music starts on.
  ShowMusic(PlayerPrefs::GetInt(kSoundGameKey, 0) != 1);

  SetLabelText(gfxValue);
  // Applied without storing: Store here would end a level used for this run and overwrite the
  // player's saved choice just by loading the menu.
  GraphicsQuality::ApplyForThisRun(gfxValue);

  // The clamp keeps a stored value outside the range from pushing fill_ outside 0..1 below. The
  // division undoes the multiplication in SetSensitivityFromFill.
  steerValue = std::clamp(PlayerPrefs::GetFloat(kSteerSensKey, kDefaultFill * kMaxSensitivity), 0.f, kMaxSensitivity);
  VehicleSettings::SetTiltSensitivity(steerValue);
  fill_ = steerValue / kMaxSensitivity;
  if (Image* bar = SteeringFill.Get()) bar->fillAmount = fill_;
  if (fill_ < 1.f) Enable(SteerRight, true);
  if (fill_ > 0.4f) Enable(SteerLeft, true);

  const int side = PlayerPrefs::GetInt(MobileDriveButtons::kControlDirectionKey, 0);
  // A side other than 0 or 1 leaves the panels and the driving buttons as they already are.
  if (side == 0) ShowHandSide(true);
  if (side == 1) ShowHandSide(false);

  PlayerPrefs::SetInt(GameSettingsManager::kFirstRunSetKey, 1);
}

void PauseSettings::Update() {
  // One step per Update for as long as the flag stays set.
  if (isLeft) SteerSensitivityLeftButton();
  if (isRight) SteerSensitivityRightButton();
  const std::string cash = std::to_string(GameData::GetCash());
  for (const Ref<Text>* label : {&GamePlayCashText, &shopearn})
    if (Text* t = label->Get()) t->text = cash;
  SetLeftRightButtonsOfGfx(tempValueofGraphics, 0, 2);
}

// ---------------------------------------------------------------- steering input

void PauseSettings::ShowControls(int value) {
  // The sensitivity is tilt's: shown only while tilt steers.
  Show(TiltSensitivityRow, value == 2);
  // All highlights go off before the range check, so an unknown value shows none and leaves the
  // current steering input in force.
  for (const Ref<GameObject>& h : controlsButtons) Show(h, false);
  if (value < 0 || value > 2) return;
  VehicleSettings::SetSteeringInput(static_cast<SteeringInput>(value));
  Show(controlsButtons[static_cast<size_t>(value)], true);
}

void PauseSettings::SetControls(int _index) {
  ShowControls(_index);
  controlsValue = controlsFinal_Values = _index;
  PlayerPrefs::SetInt(GameSettingsManager::kControlsKey, _index);
}

// ---------------------------------------------------------------- graphics

void PauseSettings::SetLabelText(int level) {
  if (Text* t = gfxText.Get()) t->text = GraphicsLabel(level);
}

void PauseSettings::StepGraphics(int level) {
  // The arrows are off at the ends; a call that would still pass them keeps the level.
  level = std::clamp(level, 0, 2);
  // The clamped level is what gets kept and stored: from 2, SetGfxRight asks for 3 and stays at 2,
  // and from a stored 7, SetGfxLeft asks for 6 and lands on 2.
  gfxValue = tempValueofGraphics = graphicsFinal_Value = level;
  SetLabelText(level);
  GraphicsQuality::Store(level);
}

void PauseSettings::SetGfxLeft() { StepGraphics(tempValueofGraphics - 1); }
void PauseSettings::SetGfxRight() { StepGraphics(tempValueofGraphics + 1); }

void PauseSettings::SetLeftRightButtonsOfGfx(int number, int min, int max) {
  Button* left = leftGfxButton.Get();
  Button* right = rightGfxButton.Get();
  // At 0 the left arrow is off and the right on, at 1 both are on, at 2 only the left is.
  if (left) left->interactable = number != min;
  if (right) right->interactable = number != max;
}

// ---------------------------------------------------------------- music

void PauseSettings::ShowMusic(bool on) {
  // The object follows the switch alone, not the volume: with on true and volume 0 it stays active
  // while SoundOff is shown. A volume never stored reads as 1 and counts as heard.
  Show(GameMusicSource, on);
  // The switch says what is heard: music at volume 0 (the settings' slider) is off too.
  const bool heard = on && PlayerPrefs::GetFloat(GameSettingsManager::kMusicChangeKey, 1.f) > 0.f;
  Show(SoundOff, !heard);
  Show(SoundOn, heard);
}

// Turns the music on, whatever the name suggests: 0 under kSoundGameKey means playing, 1 means
// switched off, and SoundMakeOn is the opposite.
void PauseSettings::SoundMakeOff() {
  // Switched on with the music's volume at 0, the music comes back at the first-run volume.
  if (PlayerPrefs::HasKey(GameSettingsManager::kMusicChangeKey) &&
      !(PlayerPrefs::GetFloat(GameSettingsManager::kMusicChangeKey, 0.f) > 0.f)) {
    // Must be stored before ShowMusic below, which reads this volume back to choose between
    // SoundOn and SoundOff. The live source is set as well, since it does not read the store again
    // here.
    PlayerPrefs::SetFloat(GameSettingsManager::kMusicChangeKey, GameSettingsManager::kDefaultVolume);
    if (GameObject* music = GameMusicSource.Get())
      if (AudioSource* source = music->GetComponent<AudioSource>())
        source->volume = GameSettingsManager::kDefaultVolume;
  }
  PlayerPrefs::SetInt(kSoundGameKey, 0);
  ShowMusic(true);
}

void PauseSettings::SoundMakeOn() {
  PlayerPrefs::SetInt(kSoundGameKey, 1);
  ShowMusic(false);
}

// ---------------------------------------------------------------- sensitivity

void PauseSettings::SetSensitivityFromFill() {
  // The one place where a changed fill_ reaches the bar, the tilt steering and the store, so the
  // three stay in step.
  if (Image* bar = SteeringFill.Get()) bar->fillAmount = fill_;
  steerValue = fill_ * kMaxSensitivity;
  VehicleSettings::SetTiltSensitivity(steerValue);
  PlayerPrefs::SetFloat(kSteerSensKey, steerValue);
}

void PauseSettings::SteerSensitivityLeftButton() {
  if (!(fill_ > kDefaultFill)) return;
  fill_ -= kFillStep;
  SetSensitivityFromFill();
  if (fill_ <= 0.3f) Enable(SteerLeft, false);
  Enable(SteerRight, true);
}

void PauseSettings::SteerSensitivityRightButton() {
  if (!(fill_ < 1.f)) return;
  // Capping at exactly 1 makes the equality test below dependable; repeated float additions alone
  // could step past it.
  fill_ = std::min(fill_ + kFillStep, 1.f);
  SetSensitivityFromFill();
  if (fill_ == 1.f) Enable(SteerRight, false);
  Enable(SteerLeft, true);
}

// ---------------------------------------------------------------- hand side

void PauseSettings::ShowHandSide(bool left) {
  ShowFirstChild(LeftHandButton, left);
  ShowFirstChild(RightHandButton, !left);
  Show(LeftHandOn, left);
  Show(LeftHandOff, !left);
  Show(RightHandOff, left);
  Show(RightHandOn, !left);
  Show(LeftSidePanel, left);
  Show(RightSidePanel, !left);
  // The driving buttons move together with the visible panel; otherwise the player would see one
  // side's buttons while the game listened to the other's.
  if (left)
    SetLeftButtons();
  else
    SetRightButtons();
}

void PauseSettings::LeftSideSelect() {
  ShowHandSide(true);
  PlayerPrefs::SetInt(MobileDriveButtons::kControlDirectionKey, 0);
}

void PauseSettings::RightSideSelect() {
  ShowHandSide(false);
  PlayerPrefs::SetInt(MobileDriveButtons::kControlDirectionKey, 1);
}

void PauseSettings::SetLeftButtons() { AssignButtons(LeftSideButtons, LeftHandbrake, leftSteering); }
void PauseSettings::SetRightButtons() { AssignButtons(RightSideButtons, RightHandbrake, RightSteering); }

// Replaces all six controls at once, so none of the other side's stays connected. Without a
// MobileDriveButtons it does nothing.
void PauseSettings::AssignButtons(const SceneRefs<HoldButton, 4>& side, const Ref<HoldButton>& handbrake,
                                  const Ref<SteeringWheel>& wheel) {
  MobileDriveButtons* b = MobileButtons.Get();
  if (!b) return;
  // The scene must fill each side's array in this order: gas, brake, left, right.
  b->gasButton = side[0];
  b->brakeButton = side[1];
  b->leftButton = side[2];
  b->rightButton = side[3];
  b->handbrakeButton = handbrake;
  b->steeringWheel = wheel;
}

// ---------------------------------------------------------------- shop, free cash, links

void PauseSettings::WatchVideoFunc() { Show(WatchVideo, false); }
void PauseSettings::WatchVideoFuncShow() { Show(WatchVideo, true); }
void PauseSettings::ShopShow() { Show(ShopPanel, true); }
void PauseSettings::ShopClose() { Show(ShopPanel, false); }

void PauseSettings::FreeCashAd() {
  RewardButtons::FreeCashAd();
  Show(WatchVideo, false);  // online or not
}

void PauseSettings::FreeCashAdComplete() { RewardButtons::FreeCashAdComplete(); }

void PauseSettings::MoreApp() { Application::OpenURL(StoreLinks::kDeveloperPage); }

void PauseSettings::ShowLeaderBoard() {
  // With no AdsLoader alive the button does nothing.
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->ShowLeaderboardUI();
}

void PauseSettings::ShowAchievement() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->ShowAchievementsUI();
}

void PauseSettings::VisitWeb() {
  Application::OpenURL(StoreLinks::kPrivacyPolicy);
  // Opening the policy page records the same 1 as AcceptFunc, but leaves the dialog open.
  PlayerPrefs::SetInt(kPrivacyKey, 1);
}

void PauseSettings::PrivacyPolicyOpen() { Show(PrivacyPolicy, true); }

void PauseSettings::AcceptFunc() {
  Show(PrivacyPolicy, false);
  PlayerPrefs::SetInt(kPrivacyKey, 1);
}

}  // namespace fr
