// Every preference key of the game, in one place: each is written here once
// and read everywhere through its constant (the owning component keeps a
// constant of the same name that refers here). Keys are grouped by the
// component that owns what they store; the texts are the stored games'
// names, so none may change. Platform kinds keep their own keys.
#pragma once

namespace fr::pref_keys {

// GameData (progress/game_data)
inline constexpr const char* TotalCash = "totalCash";
inline constexpr const char* TotalDiamonds = "totalDiamonds";
// Every cash payment ever received (AddCash with a positive delta), saturating;
// spending does not lower it. The "Cash Earned" leaderboard shows it.
inline constexpr const char* kCashEarnedKey = "cashEarned";

// GameResults (kernel/game_results)
// Bit i set: mission i of the mission table was completed at least once.
inline constexpr const char* kMissionsDoneKey = "missionsDone";
// Bit i set: speed camera i of the camera table paid at least once.
inline constexpr const char* kCamerasPassedKey = "camerasPassed";
// Diamonds picked up, ever (the wallet's diamonds can be spent).
inline constexpr const char* kDiamondsFoundKey = "diamondsFound";

// FullMap (missions/full_map)
// The minimap's size: 0 small, 1 large (the default).
inline constexpr const char* kMinimapSizeKey = "MinimapSize";

// TouchControls (settings/touch_controls)
// Whether the on-screen pedals and steering make way for the keyboard:
// 0 AUTO (the default), 1 ALWAYS shown, 2 NEVER.
inline constexpr const char* kTouchControlsKey = "TouchControls";

// GhostRecorder (missions/ghost_recorder)
// 1 (the default): the best run's ghost and the splits are shown; 0: not.
inline constexpr const char* kGhostsKey = "Ghosts";

// TriggerDetection (missions/trigger_detection)
// The index (in the mission table) of the last mission completed.
inline constexpr const char* kMissionNumKey = "MissionNum";

// Hudscript (missions/hudscript)
// 1 when the player chose traffic mode, 0 for free mode.
inline constexpr const char* kSceneKey = "scene";
// The drift mission running now (0 or 1), read by the vehicle's drift scoring.
inline constexpr const char* kDriftKey = "Drift";
// 1: abandoning a time attack also clears its clock and time-out panel.
inline constexpr const char* kSkipMissionsKey = "skipMissions";

// DailyPrize (ads/daily_prize)
inline constexpr const char* kTotalEarningKey = "TotalEarning";  // sum of every daily prize claimed
inline constexpr const char* kDailyRewardKey = "dailyReward";    // the last daily prize claimed
inline constexpr const char* kEarningKey = "Earning";            // read at screen start, logged only
// 1 from a claim until the video doubling it has paid: one doubling per claim.
inline constexpr const char* kDoubleOfferKey = "dailyDoubleOffer";

// OnRewardedComplete (ads/on_rewarded_complete)
// The reward protocol:
// 1 while a requested video is not yet paid (written 1 by AdsLoader::FreeCash, 0 here).
inline constexpr const char* kFreeCashKey = "FreeCash";
// "Yes" once the player has asked for any rewarded video; never cleared.
inline constexpr const char* kIsFreeCashKey = "IsFreeCash";
// The kind the WatchVideo buttons last asked for; recorded only.
inline constexpr const char* kCashExtrasKey = "cashExtras";
// Non-zero blocks every payment (the game itself only writes 0).
inline constexpr const char* kGamePlayRewardKey = "GamePlayReward";
// 1: the next payment is the last daily prize again.
inline constexpr const char* kDoubleDailyRewardKey = "DoubleDailyReward";
// 1: the next payment is the stored mission bonus. Spelled so on purpose: stored games use it.
inline constexpr const char* kSuccessRewardKey = "SuccessReawrd";
// The stored mission bonus: twice the reward of the mission last completed.
inline constexpr const char* kSucRewardKey = "SucReward";
// 1: the payment adds 1000 more; GiveReward leaves it set.
inline constexpr const char* kEarn1000Key = "Earn1000";

// SceneSwitch (frontend/scene_switch)
// 0: the garage shows its tap-to-continue cover; 1: it skips it.
inline constexpr const char* kTabToContinueKey = "tabtoContinue";

// SetLanguage (settings/set_language)
// 1 once a language was saved; default 0.
inline constexpr const char* kIsLanguageSelectedKey = "isLanguageSelected";
// The saved language number: its index in Localization::Languages().
inline constexpr const char* kSelectedLanguageKey = "SelectedLanguage";

// RateUs (frontend/rate_us)
// 1 once the player went to the store page to rate; default 0.
inline constexpr const char* kRateUsKey = "RateUs";

// MainMenuScript (frontend/main_menu_script)
// 0 = the menu's sound on (the default), 1 = off.
inline constexpr const char* kSoundKey = "Sound";

// CarSelection (garage/car_selection)
// 1 once the first car was given away.
inline constexpr const char* kFirstCallKey = "firstCall";

// GameplayCarSelection (garage/gameplay_car_selection)
// The roster index of the chosen vehicle (the garage stores it on Play).
inline constexpr const char* kVehicleKey = "Vehicle";
// 1 once the gameplay scene has created its selection (read by the drift scoring).
inline constexpr const char* kFunctionCallKey = "FunctionCall";

// PauseSettings (settings/pause_settings)
// Keys this panel owns ("ControlDirection" is the driving buttons'
// MobileDriveButtons::kControlDirectionKey, which they read every frame).
inline constexpr const char* kSteerSensKey = "SteerSens";  // float: tilt sensitivity 0..5
inline constexpr const char* kSoundGameKey = "SoundGame";  // int: 0 music on, 1 off
// int: 1 once the privacy policy was opened or accepted (the garage's
// privacy dialog reads and writes it too).
inline constexpr const char* kPrivacyKey = "Privacy";

// GraphicsQuality (settings/graphics_quality)
inline constexpr const char* kGraphicsKey = "Graphics";

// GameSettingsManager (settings/game_settings_manager)
// Keys this screen owns ("Graphics" is GraphicsQuality::kGraphicsKey).
inline constexpr const char* kFirstRunSetKey = "FirstRunSet";  // int: 1 once a settings check ran
inline constexpr const char* kClickChangeKey = "ClickChange";  // float 0..1: button click volume
inline constexpr const char* kMusicChangeKey = "MusicChange";  // float 0..1: music volume
inline constexpr const char* kControlsKey = "Controls";        // int: 0 buttons, 1 wheel, 2 tilt

// LeaderBoard (services/leader_board)
// Set to 0 at sign-out; nothing reads it.
inline constexpr const char* kWasUserLoginKey = "wasUserLogin";

// PushNotifications (services/push_notifications)
inline constexpr const char* kNotificationsSentKey = "NotificationsSent";

}  // namespace fr::pref_keys
