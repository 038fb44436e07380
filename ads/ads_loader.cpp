/*
 * Turns a placement into at most one started ad. A placement method hands its sequence and a
 * dispatch key to RunPlacement; RequestAdSequence looks the key up to find the counter and the
 * kind of run, and the run asks providers slot by slot until one returns true. Direct shows and
 * banners bypass the sequences and counters. A missing provider travels as an exception up to
 * RunPlacement or Direct, which log it, while the banner operations simply skip it.
 */
#include "ads/ads_loader.h"

#include "ads/files_ads_manager.h"
#include "ads/on_rewarded_complete.h"
#include "ads/provider0_ads.h"
#include "ads/provider1_ads.h"
#include "ads/provider2_ads.h"
#include "ads/test_calling.h"
#include "platform/prefs.h"
#include "platform/remote_settings.h"

namespace fr {

namespace {

// What each dispatch key runs: its counter, the kind of run and its diagnostic label.
struct DispatchKey {
  const char* key;
  // A pointer to member lets the constant table name a counter without an instance;
  // RequestAdSequence applies it to its own object.
  int32_t AdsLoader::*counter;
  bool videoRun;
  const char* label;
};
// The key alone decides the counter and whether videos or interstitials are asked for, so a
// placement passing another's key also shares that one's rotation.
constexpr DispatchKey kDispatch[] = {
    {"MainMenu_Ads", &AdsLoader::MainMenu_Ads_Counter, false, "MainMenu_Ads counter: "},
    {"PauseMenuAds", &AdsLoader::PauseMenuAds_Counter, false, "PauseMenuAds counter: "},
    {"Pause_RestartAds", &AdsLoader::Pause_RestartAds_Counter, true, "Pause_RestartAds counter: "},
    {"Pause_HomeAds", &AdsLoader::Pause_HomeAds_Counter, false, "Pause_HomeAds counter: "},
    {"GameOver_HomeAds", &AdsLoader::GameOver_HomeAds_Counter, false, "GameOver_HomeAds counter: "},
    {"GameOver_NextAds", &AdsLoader::GameOver_NextAds_Counter, false, "GameOver_NextAds counter: "},
    {"GameOver_RestartAds", &AdsLoader::GameOver_RestartAds_Counter, true, "GameOver_RestartAds counter: "},
    {AdsLoader::kRewardedKey, &AdsLoader::FreeCash_Counter, true, "Free Cash counter: "},
};

// The sequences in the order of the sequence text, with their log labels.
constexpr std::pair<AdSequence AdsLoader::*, const char*> kSequences[] = {
    {&AdsLoader::MainMenuSequence, "MainMenuSequence: "},
    {&AdsLoader::PauseMenuSequence, "PauseMenuSequence: "},
    {&AdsLoader::PauseRestartSequence, "PauseRestartSequence: "},
    {&AdsLoader::PauseHomeSequence, "PauseHomeSequence: "},
    {&AdsLoader::GameOverHomeSequence, "GameOverHomeSequence: "},
    {&AdsLoader::GameOverNextSequence, "GameOverNextSequence: "},
    {&AdsLoader::GameOverRestartSequence, "GameOverRestartSequence: "},
    {&AdsLoader::FreeCashSequence, "FreeCashSequence: "},
};

// Throws instead of returning false, so a missing provider ends the whole run and the slots after
// it are not asked.
template <class T>
T& Need(const Ref<T>& ref, const char* what) {
  if (T* t = ref.Get()) return *t;
  throw AdRequestFailure(std::string(what) + " is not present; add it to the ad facade's object");
}

}  // namespace

void AdsDebugLog(std::string_view line) {
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->Log(line);
}

// ---------------------------------------------------------------- lifecycle

void AdsLoader::Awake() {
  // When the claim fails the rest is skipped, so a later copy neither takes over the AdHooks port
  // nor asks to be kept across scene loads.
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  Port<AdHooks>::Register(*this);
  DontDestroyOnLoad(gameObject());
}

// Until ParseSequences has run, every sequence holds zeros, so a placement requested earlier would
// ask provider 0 for each slot.
void AdsLoader::Start() {
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  FindVideoCrossPromoObject();
  FindFullscreenCrosspromo();
  ParseSequences();
}

void AdsLoader::LateUpdate() { TotalGamePlayTime += Time::deltaTime(); }

void AdsLoader::ParseSequences() {
  // The raw text is kept in a member, and the built-in sequence is passed as the fallback value.
  RemoteSettingSequence = RemoteSettings::GetString(kAdsSequenceSetting, DefaultAdsSequenceTemplete);
  ParsedAdSequences parsed = ParseAdSequences(RemoteSettingSequence);
  splitstr = std::move(parsed.splitstr);
  intSequence = std::move(parsed.intSequence);
  // All eight are assigned even after an error, so slots that were not read become 0 rather than
  // keeping an older value. The table must stay in the order of the text: entries 4 to 7 go to
  // PauseMenuSequence, entries 28 to 31 to FreeCashSequence.
  for (size_t i = 0; i < ParsedAdSequences::kSequenceCount; ++i) this->*kSequences[i].first = parsed.sequences[i];
  if (!parsed.error.empty()) {
    // The qualified name is needed in member functions, where plain Log means AdsLoader::Log, the
    // debug panel's writer.
    fr::Log::Error("AdsLoader: the ad sequence text stops at " + parsed.error +
                   "; the sequences read so far are used and the rest ask provider 0. Fix \"AdsSequence\".");
    return;
  }
  if (!parsed.problems.empty())
    fr::Log::Warning(std::string("AdsLoader: the remote setting \"") + kAdsSequenceSetting +
                     "\" is kept as it is, but " + parsed.problems + ". Fix \"" + kAdsSequenceSetting +
                     "\": " + std::to_string(ParsedAdSequences::kFilledEntries) +
                     " provider numbers from 0 to 3, separated by commas.");
  for (const auto& [sequence, label] : kSequences) {
    std::string line = label;
    for (int32_t v : this->*sequence) line += std::to_string(v) + " ";
    fr::Log::Info(line);
  }
}

// ---------------------------------------------------------------- placements

void AdsLoader::RunPlacement(const char* name, const AdSequence& sequence, std::string_view key) {
  // Catches every standard exception, not only AdRequestFailure, so such a failure inside an ad
  // call does not reach the screen that asked for the placement.
  try {
    RequestAdSequence(sequence, key);
  } catch (const std::exception& e) {
    fr::Log::Error(std::string("AdsLoader.") + name + ": " + e.what());
  }
}

// The first argument serves only the error line; the last one is the dispatch key that selects the
// counter and the kind of run.
void AdsLoader::MainMenu_Ads() { RunPlacement("MainMenu_Ads", MainMenuSequence, "MainMenu_Ads"); }
void AdsLoader::PauseMenuAds() { RunPlacement("PauseMenuAds", PauseMenuSequence, "PauseMenuAds"); }
void AdsLoader::Pause_RestartAds() { RunPlacement("Pause_RestartAds", PauseRestartSequence, "Pause_RestartAds"); }
void AdsLoader::Pause_HomeAds() { RunPlacement("Pause_HomeAds", PauseHomeSequence, "Pause_HomeAds"); }
// The two game-over placements pass each other's key with their own sequence:
// home runs videos on the restart counter, restart interstitials on the home counter.
void AdsLoader::GameOver_HomeAds() { RunPlacement("GameOver_HomeAds", GameOverHomeSequence, "GameOver_RestartAds"); }
void AdsLoader::GameOver_NextAds() { RunPlacement("GameOver_NextAds", GameOverNextSequence, "GameOver_NextAds"); }
void AdsLoader::GameOver_RestartAds() {
  RunPlacement("GameOver_RestartAds", GameOverRestartSequence, "GameOver_HomeAds");
}

void AdsLoader::FreeCash() {
  // Both marks are written before the request, so they are already in place if a provider starts
  // its video during the call. Nothing here takes them back when no ad starts.
  PlayerPrefs::SetString(OnRewardedComplete::kIsFreeCashKey, "Yes");
  PlayerPrefs::SetInt(OnRewardedComplete::kFreeCashKey, 1);
  RunPlacement("FreeCash", FreeCashSequence, kRewardedKey);
}

void AdsLoader::RequestAdSequence(const AdSequence& adsequence, std::string_view type) {
  // Checked before the lookup, so the counters stand still on other platforms.
  if (!Application::isMobilePlatform()) return;
  for (const DispatchKey& d : kDispatch) {
    if (type != d.key) continue;
    // A reference, so that the step below changes the member itself; the runs receive the value by
    // copy.
    int32_t& counter = this->*d.counter;
    Log(d.label + std::to_string(counter));
    if (d.videoRun)
      RunVideoAdSequence(adsequence, counter);
    else
      RunIntertitialSequence(adsequence, counter);
    // Steps 0, 1, 2, 3 and back to 0. Any value outside that range, such as -1 or 7, also goes to
    // 0: its run had no order and asked nobody, and the next request starts afresh.
    counter = counter >= 0 && counter < 3 ? counter + 1 : 0;
    return;
  }
}

// The counter picks slots, not providers: with the sequence 1, 2, 0, 3 and counter 2 the slots are
// 2, 3, 0, 1, so the providers asked are 0, 3, 1, 2. "No Ad" is logged only after all four have
// declined.
void AdsLoader::RunIntertitialSequence(const AdSequence& adsequence, int32_t counter) {
  const auto order = RotationOrder(counter, false);
  if (!order) return;
  for (int slot : *order)
    if (RequestInterstitialAd(adsequence[static_cast<size_t>(slot)])) return;
  fr::Log::Info("No Ad");
}

// Differs from the interstitial run only in the order at counter 3 and in the call made: the
// sequence 1, 2, 0, 3 then asks providers 3, 0, 2, 1.
void AdsLoader::RunVideoAdSequence(const AdSequence& adsequence, int32_t counter) {
  const auto order = RotationOrder(counter, true);
  if (!order) return;
  for (int slot : *order)
    if (RequestVideoAd(adsequence[static_cast<size_t>(slot)])) return;
  fr::Log::Info("No Ad");
}

bool AdsLoader::RequestInterstitialAd(int32_t adid) {
  switch (adid) {
    case 0: return Need(Provider0Ads::instance, "Provider0Ads")._ShowInterstitial();
    case 1: return Need(Provider1Ads::instance, "Provider1Ads")._ShowInterstitial();
    // Provider 2 is called through a static method, so no instance is looked up here; the
    // placement constant is what separates this from its rewarded video.
    case 2: return Provider2Ads::_ShowAd(Provider2Ads::kVideoPlacement);
    case 3: return Need(FilesAdsManager::instance, "FilesAdsManager")._showInterstitialAd();
    // False makes the run go on to the next slot, so an unknown number costs its slot but does not
    // stop the attempt.
    default: return false;
  }
}

// Uses the same provider numbers as RequestInterstitialAd, but each case makes the provider's
// rewarded call. The two switches must keep the same numbering, since both kinds of run read the
// same sort of sequence.
bool AdsLoader::RequestVideoAd(int32_t adid) {
  switch (adid) {
    case 0: return Need(Provider0Ads::instance, "Provider0Ads")._ShowRewardBasedVideo();
    case 1: return Need(Provider1Ads::instance, "Provider1Ads")._ShowRewardedInterstitial();
    case 2: return Provider2Ads::_ShowAd(Provider2Ads::kRewardedPlacement);
    case 3: return Need(FilesAdsManager::instance, "FilesAdsManager")._showRewardedVideoAd();
    default: return false;
  }
}

// ---------------------------------------------------------------- direct shows

namespace {

// Runs a direct show on the phone platforms; a failure is logged, not raised.
template <class F>
void Direct(const char* name, F&& show) {
  // Tested before the callable runs, so off the phones a missing provider is not even reported.
  if (!Application::isMobilePlatform()) return;
  try {
    show();
  } catch (const std::exception& e) {
    Log::Error(std::string("AdsLoader.") + name + ": " + e.what());
  }
}

}  // namespace

void AdsLoader::ShowProvider2_VideoAd() {
  Direct("ShowProvider2_VideoAd", [] { Provider2Ads::_ShowAd(Provider2Ads::kVideoPlacement); });
}
void AdsLoader::ShowProvider2_RewardedVideo() {
  Direct("ShowProvider2_RewardedVideo", [] { Provider2Ads::_ShowAd(Provider2Ads::kRewardedPlacement); });
}
void AdsLoader::ShowProvider0_Only() {
  Direct("ShowProvider0_Only", [] {
    // The one direct show that reports a refusal; the others drop the returned result.
    if (!Need(Provider0Ads::instance, "Provider0Ads")._ShowInterstitial()) fr::Log::Info("Ad not available");
  });
}
void AdsLoader::ShowProvider0_Rewarded() {
  Direct("ShowProvider0_Rewarded", [] { Need(Provider0Ads::instance, "Provider0Ads")._ShowRewardBasedVideo(); });
}
void AdsLoader::ShowProvider1BannerAd() {
  // Goes through Direct, so the "AdsAmount" switch does not govern this banner.
  Direct("ShowProvider1BannerAd", [] { Need(Provider1Ads::instance, "Provider1Ads").ShowBottomCenterBanner(); });
}
void AdsLoader::ShowProvider1InterstitialAd() {
  Direct("ShowProvider1InterstitialAd", [] { Need(Provider1Ads::instance, "Provider1Ads")._ShowInterstitial(); });
}
void AdsLoader::ShowProvider1Rewarded() {
  Direct("ShowProvider1Rewarded", [] { Need(Provider1Ads::instance, "Provider1Ads")._ShowRewardedInterstitial(); });
}
void AdsLoader::ShowProvider3Rewarded() {
  Direct("ShowProvider3Rewarded", [] { Need(FilesAdsManager::instance, "FilesAdsManager")._showRewardedVideoAd(); });
}
void AdsLoader::ShowProvider3Interstitial() {
  Direct("ShowProvider3Interstitial", [] { Need(FilesAdsManager::instance, "FilesAdsManager")._showInterstitialAd(); });
}
void AdsLoader::DestroyBanners() {
  // Does not read "AdsAmount", so a banner can still be destroyed after the setting has gone to 0.
  // Without the provider it does nothing.
  if (Provider0Ads* p = Provider0Ads::instance.Get()) p->DestroyBanner();
}

// ---------------------------------------------------------------- banners

namespace {

// Runs OP on the banner's provider while banners are switched on: phone
// platforms and a non-zero "AdsAmount", read afresh on every call.
void OnBannerProvider(void (Provider0Ads::*op)()) {
  // The fallback of 0 keeps banners off when the setting is absent.
  if (!Application::isMobilePlatform() || RemoteSettings::GetInt(AdsLoader::kAdsAmountSetting, 0) == 0) return;
  if (Provider0Ads* p = Provider0Ads::instance.Get()) (p->*op)();
}

}  // namespace

void AdsLoader::ShowBanner_Top() { OnBannerProvider(&Provider0Ads::ShowBanner_Top); }
void AdsLoader::ShowBanner_TopLeft() { OnBannerProvider(&Provider0Ads::ShowBanner_TopLeft); }
void AdsLoader::ShowBanner_TopRight() { OnBannerProvider(&Provider0Ads::ShowBanner_TopRight); }
void AdsLoader::ShowBanner_Bottom() { OnBannerProvider(&Provider0Ads::ShowBanner_Bottom); }
void AdsLoader::ShowBanner_BottomLeft() { OnBannerProvider(&Provider0Ads::ShowBanner_BottomLeft); }
void AdsLoader::ShowBanner_BottomRight() { OnBannerProvider(&Provider0Ads::ShowBanner_BottomRight); }
void AdsLoader::ShowBanner_Center() { OnBannerProvider(&Provider0Ads::ShowBanner_Center); }
void AdsLoader::ShowBanner() { OnBannerProvider(&Provider0Ads::ShowBanner); }
void AdsLoader::HideBanner() { OnBannerProvider(&Provider0Ads::HideBanner); }

// ---------------------------------------------------------------- debug panel

void AdsLoader::Log(std::string_view lg) {
  // Tested first, so the search through the loaded scenes is made only in debug use. The panel is
  // looked up for each line, so none is held across a scene change; without one the line is
  // dropped.
  if (!DebugPackage) return;
  if (TestCalling* panel = FindObjectOfType<TestCalling>()) panel->Append(lg);
}

}  // namespace fr
