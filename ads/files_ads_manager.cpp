/*
 * Wraps ad network 3 for interstitials and rewarded videos. Start has to succeed first: it sets
 * setUp_, and until then Network() is null and no ad is loaded or shown through this class. The
 * show methods start an ad that is ready; what becomes of it arrives through OnNetworkEvent, whose
 * handlers log it, reload after a closed interstitial and pass a finished rewarded video to the
 * reward receiver. The two show methods with a leading underscore turn a refusal into an
 * exception, while the other two ignore it.
 */
#include "ads/files_ads_manager.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"
#include "platform/prefs.h"
#include "platform/toast.h"

namespace fr {

// One null check in a caller covers both a network that does not exist and one that Start could
// not initialise.
AdNetwork* FilesAdsManager::Network() const { return setUp_ ? AdNetwork::Get(kNetwork) : nullptr; }

void FilesAdsManager::Start() {
  AdNetwork* net = AdNetwork::Get(kNetwork);
  const AdIds* ids = AdIds::instance.Get();
  // Without an AdIds object the key is empty, and initialisation is still tried with it.
  const std::string key = ids ? ids->Provider3AdId : std::string();
  // One key for both units: the rewarded video's, then the interstitial's (the second changes nothing).
  if (!net || !net->Initialize(key) || !net->Initialize(key)) return;
  setUp_ = true;
  net->Load(AdFormat::Interstitial);
  // The listener holds a Ref instead of a bare this and looks it up at each event, so an event
  // that arrives after the component is gone is dropped.
  Ref<FilesAdsManager> self(this);
  net->SetListener([self](const AdEvent& e) {
    if (FilesAdsManager* m = self.Get()) m->OnNetworkEvent(e);
  });
  Log::Info(std::string("FilesAdsManager --> integration check: network ") + net->name() + ", " +
            (key.empty() ? "no app key (test ads)" : "app key set"));
}

void FilesAdsManager::OnApplicationPause(bool paused) {
  if (AdNetwork* net = Network()) net->SetPaused(paused);
}

// Has three outcomes: true when an ad started, false when the network is not set up or nothing is
// ready, and an exception when a ready ad is refused. The not-ready case also asks for a load, so
// a later call can succeed.
bool FilesAdsManager::_showInterstitialAd() {
  AdNetwork* net = Network();
  if (!net) return false;
  if (net->IsReady(AdFormat::Interstitial)) {
    const AdShowAttempt a = net->Show(AdFormat::Interstitial);
    if (!a.started()) throw AdRequestFailure("FilesAdsManager: " + a.error);
    return true;
  }
  net->Load(AdFormat::Interstitial);
  AdsDebugLog("FilesAdsManager: interstitial is not ready yet");
  return false;
}

bool FilesAdsManager::_showRewardedVideoAd() {
  AdNetwork* net = Network();
  // Not ready is a plain false here, with no load request, unlike the interstitial path.
  if (!net || !net->IsReady(AdFormat::Rewarded)) return false;
  const AdShowAttempt a = net->Show(AdFormat::Rewarded, kRewardedPlacement);
  if (!a.started()) throw AdRequestFailure("FilesAdsManager: " + a.error);
  return true;
}

void FilesAdsManager::showInterstitialAd() {
  AdNetwork* net = Network();
  if (!net) return;
  if (net->IsReady(AdFormat::Interstitial)) {
    // The attempt's result is not looked at; the fallback to provider 2 below is for an
    // interstitial that is not ready, not for one that was refused.
    net->Show(AdFormat::Interstitial);
    return;
  }
  net->Load(AdFormat::Interstitial);
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->ShowProvider2_VideoAd();
}

void FilesAdsManager::showRewardedVideoAd() {
  AdNetwork* net = Network();
  if (net && net->IsReady(AdFormat::Rewarded)) {
    net->Show(AdFormat::Rewarded, kRewardedPlacement);
    return;
  }
  Log::Info("FilesAdsManager: no rewarded video is available.");
  // A player whose stored flag is not "Yes" gets the log line alone, without a toast.
  if (PlayerPrefs::GetString(OnRewardedComplete::kIsFreeCashKey) == "Yes") Toast::Show(kNoVideoToast);
}

// ---------------------------------------------------------------- events

void FilesAdsManager::Callback(const char* name, const std::string& detail, bool debug) {
  const std::string line = std::string("FilesAdsManager --> Callback: ") + name + "()" + detail;
  Log::Info(line);
  if (debug) AdsDebugLog(line);
}

void FilesAdsManager::InterstitialAdReadyEvent() { Callback("InterstitialAdReadyEvent"); }
void FilesAdsManager::InterstitialAdLoadFailedEvent(const std::string& error) {
  Callback("InterstitialAdLoadFailedEvent", " - Error: " + error);
}
void FilesAdsManager::InterstitialAdOpenedEvent() { Callback("InterstitialAdOpenedEvent"); }
void FilesAdsManager::InterstitialAdShowSucceededEvent() { Callback("InterstitialAdShowSucceededEvent"); }
void FilesAdsManager::InterstitialAdShowFailedEvent(const std::string& error) {
  Callback("InterstitialAdShowFailedEvent", " error: " + error);
}
void FilesAdsManager::InterstitialAdClickedEvent() { Callback("InterstitialAdClickedEvent"); }
void FilesAdsManager::InterstitialAdClosedEvent() {
  Callback("InterstitialAdClosedEvent");
  // Loading at close gives the next interstitial time to arrive before it is asked for.
  if (AdNetwork* net = Network()) net->Load(AdFormat::Interstitial);
}
void FilesAdsManager::RewardedVideoAdOpenedEvent() { Callback("RewardedVideoAdOpenedEvent"); }
void FilesAdsManager::RewardedVideoAdStartedEvent() { Callback("RewardedVideoAdStartedEvent"); }
void FilesAdsManager::RewardedVideoAdEndedEvent() { Callback("RewardedVideoAdEndedEvent"); }
void FilesAdsManager::RewardedVideoAdClosedEvent() { Callback("RewardedVideoAdClosedEvent"); }
void FilesAdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  Callback("RewardedVideoAvailabilityChangedEvent", std::string(" available:") + (available ? "True" : "False"));
}
void FilesAdsManager::RewardedVideoAdRewardedEvent(const std::string& placement) {
  // Payment comes before the callback's log line, so the receiver's own lines appear first in the
  // log.
  GiveRewardForFinishedVideo(kNetwork);
  Callback("RewardedVideoAdRewardedEvent", " placement: " + placement);
}
void FilesAdsManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
  // The false keeps this failure out of the debug log; the engine log still gets it.
  Callback("RewardedVideoAdShowFailedEvent", " error: " + error, false);
}

// Dispatches by format, then by kind; a kind without a case is ignored and leaves no log line. Two
// cases call two handlers, in a fixed order: an opened interstitial also counts as a successful
// show, and a Rewarded event reports the video's end before it pays.
void FilesAdsManager::OnNetworkEvent(const AdEvent& e) {
  if (e.format == AdFormat::Interstitial) {
    switch (e.kind) {
      case AdEventKind::Loaded: InterstitialAdReadyEvent(); break;
      case AdEventKind::FailedToLoad: InterstitialAdLoadFailedEvent(e.message); break;
      case AdEventKind::Opened:
        InterstitialAdOpenedEvent();
        InterstitialAdShowSucceededEvent();
        break;
      case AdEventKind::ShowFailed: InterstitialAdShowFailedEvent(e.message); break;
      case AdEventKind::Closed: InterstitialAdClosedEvent(); break;
      default: break;
    }
  } else if (e.format == AdFormat::Rewarded) {
    switch (e.kind) {
      case AdEventKind::Opened: RewardedVideoAdOpenedEvent(); break;
      case AdEventKind::Started: RewardedVideoAdStartedEvent(); break;
      case AdEventKind::Rewarded:
        RewardedVideoAdEndedEvent();
        RewardedVideoAdRewardedEvent(e.placement);
        break;
      case AdEventKind::Closed: RewardedVideoAdClosedEvent(); break;
      case AdEventKind::AvailabilityChanged: RewardedVideoAvailabilityChangedEvent(e.available); break;
      case AdEventKind::ShowFailed: RewardedVideoAdShowFailedEvent(e.message); break;
      default: break;
    }
  }
}

}  // namespace fr
