// The game's ad facade. One instance lives for the whole run on an object
// kept across scene loads; every screen reaches it through `instance`.
//
// A placement (the player paused, restarted from the pause menu, asked for
// free cash...) becomes one attempt to show a full-screen ad: its sequence of
// four provider numbers is tried in an order its counter picks, and the
// first provider that starts an ad ends the attempt. The counter advances on
// every request, ad or not. Sequences come from the remote setting
// "AdsSequence" (read once, at start) or the built-in text.
//
// Only on the phone platforms do placements, direct shows and banners act;
// elsewhere they return at once and change nothing.
//
// The facade also carries the direct provider shows, the banner operations
// (switched by the remote setting "AdsAmount"), the analytics events with the
// play-time clock, the cross-promotion lookups, the leaderboard forwards and
// the settings the notifications read.
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_sequences.h"
#include "ads/play_time_events.h"
#include "ads/u_analytical.h"
#include "kernel/ad_hooks.h"
#include "kernel/fullscreen_promotion.h"
#include "kernel/leaderboards.h"
#include "kernel/notification_settings.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class VideoCrossPromotionHandler;

class AdsLoader : public Component,
                  public SceneFieldOwner,
                  public SetAtCreation<AdsLoader>,
                  public PlayTimeEvents,
                  public NotificationSettings,
                  public AdHooks {
 public:
  static constexpr const char* kDefaultAdsSequence = "0,1,2,3,0,2,1,3,1,2,0,3,0,1,2,3,1,2,0,3,2,0,1,3,0,2,1,3,0,1,2,3";
  // Remote settings this facade reads.
  static constexpr const char* kAdsSequenceSetting = "AdsSequence";
  static constexpr const char* kAdsAmountSetting = "AdsAmount";
  // The dispatch keys of RequestAdSequence.
  static constexpr const char* kRewardedKey = "Rewarded";

  // ---- Scene-supplied ----
  SceneRef<UAnalytical> Analyticals{this, "Analyticals"};
  ScenePort<Leaderboards> leaderBoard{this, "leaderBoard"};  // the services' LeaderBoard
  std::vector<std::string> NotificationStrings = std::vector<std::string>(7);
  bool DebugPackage = false;
  bool SendNotifications = false;
  bool EnableVideoCrossPromotion = false;
  bool EnableFullscreenCrossPromotion = false;

  // ---- Internal ----
  Ref<VideoCrossPromotionHandler> videoCrossPromotionHandler;
  InterfaceRef<FullscreenPromotion> fullscreenCrossPromotion;  // the promotion's full-screen handler
  std::string DefaultAdsSequenceTemplete = kDefaultAdsSequence;
  std::string RemoteSettingSequence;
  std::vector<std::string> splitstr;
  std::vector<int32_t> intSequence;
  AdSequence MainMenuSequence{};
  AdSequence PauseMenuSequence{};
  AdSequence PauseRestartSequence{};
  AdSequence PauseHomeSequence{};
  AdSequence GameOverHomeSequence{};
  AdSequence GameOverNextSequence{};
  AdSequence GameOverRestartSequence{};
  AdSequence FreeCashSequence{};
  int32_t MainMenu_Ads_Counter = 0;
  int32_t PauseMenuAds_Counter = 0;
  int32_t Pause_RestartAds_Counter = 0;
  int32_t Pause_HomeAds_Counter = 0;
  int32_t GameOver_HomeAds_Counter = 0;
  int32_t GameOver_NextAds_Counter = 0;
  int32_t GameOver_RestartAds_Counter = 0;
  int32_t FreeCash_Counter = 0;
  float TotalGamePlayTime = 0.f;  // game time, so paused time does not count

  // ---- Lifecycle ----
  void Awake() override;       // the single instance, kept across scene loads; takes Port<AdHooks>
  void Start() override;       // screen never sleeps; promotion lookups; sequences
  void LateUpdate() override;  // the play-time clock

  // ---- Placements ----
  void MainMenu_Ads();
  void PauseMenuAds() override;
  void Pause_RestartAds() override;
  void Pause_HomeAds() override;
  void GameOver_HomeAds();
  void GameOver_NextAds();
  void GameOver_RestartAds();
  // Marks a rewarded video as asked for ("IsFreeCash" = "Yes", "FreeCash" = 1,
  // also on the desktop), then requests the "Rewarded" placement.
  void FreeCash();

  // ---- Dispatch and runs ----
  void RequestAdSequence(const AdSequence& adsequence, std::string_view type);
  void RunIntertitialSequence(const AdSequence& adsequence, int32_t counter);
  void RunVideoAdSequence(const AdSequence& adsequence, int32_t counter);
  // True when provider ADID (0..3) started an ad; any other number asks nobody.
  // A missing provider, or a failure inside providers 0 and 3, is raised as
  // AdRequestFailure and ends the placement.
  bool RequestInterstitialAd(int32_t adid);
  bool RequestVideoAd(int32_t adid);
  void ParseSequences();

  // ---- Direct shows (phone platforms only) ----
  void ShowProvider2_VideoAd();
  void ShowProvider2_RewardedVideo();
  void ShowProvider0_Only() override;
  void ShowProvider0_Rewarded();
  void ShowProvider1BannerAd();
  void ShowProvider1InterstitialAd();
  void ShowProvider1Rewarded();
  void ShowProvider3Rewarded();
  void ShowProvider3Interstitial();
  void DestroyBanners();

  // ---- Banners (phone platforms, and only while "AdsAmount" is not 0) ----
  void ShowBanner_Top();
  void ShowBanner_TopLeft();
  void ShowBanner_TopRight();
  void ShowBanner_Bottom();
  void ShowBanner_BottomLeft();
  void ShowBanner_BottomRight();
  void ShowBanner_Center();
  void ShowBanner() override;
  void HideBanner() override;

  // ---- Analytics events: PlayTimeEvents, sent through Analyticals with this facade's clock ----
  void PauseEventLog() override { PlayTimeEvents::PauseEventLog(); }
  void OpenShopEventLog() override { PlayTimeEvents::OpenShopEventLog(); }

  // ---- Rewarded videos for the screens below the facade (RewardButtons, DailyPrize) ----
  void WatchVideo(std::string_view kind) override;
  bool DoubleLastDailyPrize() override;
  bool XDoubleReward(std::span<const int> rewardCoin, int32_t missionNum, std::function<void()> onPaid) override;

  // ---- Cross-promotion ----
  // The red-marked warnings of a lookup that found no handler in the loaded
  // scenes, logged without their colour tags (PlainText).
  static constexpr const char* kFullscreenPromotionMissing =
      "<color=red>Fullscreen Crosspromotion.</color> Add CrossPromotionFullScreen prefab in scene from Ads/Prefabs "
      "folder.";
  static constexpr const char* kVideoPromotionMissing =
      "<color=red>VideoCrossPromotion Prefab Not Found</color> Add CrossPromotionFullScreen prefab in scene from "
      "Ads/Prefabs folder.";
  bool FindVideoCrossPromoObject();
  bool FindFullscreenCrosspromo();
  void ShowVideoCrosspromotion();
  void ShowFullScreenCrosspromotional();

  // ---- Leaderboard forwards: the arguments go unchanged to leaderBoard ----
  void ShowLeaderboardUI();
  // Scores are 64-bit, as the game services keep them (a time in milliseconds, a cash total).
  void PostScoreToLeaderboard(const std::string& LeaderboardID, int64_t Score) override;
  void ShowAchievementsUI();
  void PostAchievementIncrement(const std::string& AchievementID, int32_t IncrementValue);
  void PostAchievementProgress(const std::string& AchievementID, float ProgressValue) override;
  bool LeaderboardSignedIn() const override;

  // ---- What the reminders read (NotificationSettings) ----
  bool SendNotificationsEnabled() const override { return SendNotifications; }
  const std::vector<std::string>& NotificationTexts() const override { return NotificationStrings; }
  void DebugLog(const std::string& line) override { Log(line); }

  // The ad subsystem's debug lines: shown on the debug panel (TestCalling, the
  // ad test panel) of the loaded scenes while DebugPackage is on; not written
  // to the engine's log.
  void Log(std::string_view lg);

 protected:
  float EventClock() const override { return TotalGamePlayTime; }
  void SendEventText(const std::string& text) override;  // nothing without Analyticals

 private:
  void RunPlacement(const char* name, const AdSequence& sequence, std::string_view key);
};

// A failure raised while a placement runs (a provider missing, a network that
// refuses to show). The placement logs it and returns.
struct AdRequestFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// AdsLoader::Log on the registered facade, when there is one.
void AdsDebugLog(std::string_view line);

}  // namespace fr
