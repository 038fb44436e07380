#include "ads/provider0_ads.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"

namespace fr {

AdNetwork* Provider0Ads::Network() const { return setUp_ ? AdNetwork::Get(kNetwork) : nullptr; }

void Provider0Ads::Start() {
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  AdNetwork* net = AdNetwork::Get(kNetwork);
  const AdIds* ids = AdIds::instance.Get();
  if (!net || !net->Initialize(ids ? ids->Provider0AppId : std::string())) return;
  setUp_ = true;
  Ref<Provider0Ads> self(this);
  net->SetListener([self](const AdEvent& e) {
    if (Provider0Ads* p = self.Get()) p->OnNetworkEvent(e);
  });
  net->CreateBanner(BannerPosition::Bottom);
  net->Load(AdFormat::Banner);
  net->HideBanner();
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void Provider0Ads::RequestInterstitial() {
  if (AdNetwork* net = Network()) {
    net->Discard(AdFormat::Interstitial);
    net->Load(AdFormat::Interstitial);
  }
}

void Provider0Ads::RequestRewardBasedVideo() {
  if (AdNetwork* net = Network()) net->Load(AdFormat::Rewarded);
}

bool Provider0Ads::Show(AdFormat format) {
  AdNetwork* net = Network();
  if (!net) return false;
  const bool interstitial = format == AdFormat::Interstitial;
  if (net->IsReady(format)) {
    const AdShowAttempt a = net->Show(format);
    if (!a.started()) throw AdRequestFailure("Provider0Ads: " + a.error);
    if (interstitial) RequestInterstitial(); else RequestRewardBasedVideo();
    return true;
  }
  if (interstitial) {
    RequestInterstitial();
    AdsDebugLog("Provider0Ads: interstitial is not ready yet");
  } else {
    RequestRewardBasedVideo();
  }
  return false;
}

bool Provider0Ads::_ShowInterstitial() { return Show(AdFormat::Interstitial); }
bool Provider0Ads::_ShowRewardBasedVideo() { return Show(AdFormat::Rewarded); }

void Provider0Ads::ShowBannerAt(BannerPosition position) {
  if (AdNetwork* net = Network()) {
    net->SetBannerPosition(position);
    net->ShowBanner();
  }
}

void Provider0Ads::ShowBanner_Top() { ShowBannerAt(BannerPosition::Top); }
void Provider0Ads::ShowBanner_TopLeft() { ShowBannerAt(BannerPosition::TopLeft); }
void Provider0Ads::ShowBanner_TopRight() { ShowBannerAt(BannerPosition::TopRight); }
void Provider0Ads::ShowBanner_Bottom() { ShowBannerAt(BannerPosition::Bottom); }
void Provider0Ads::ShowBanner_BottomLeft() { ShowBannerAt(BannerPosition::BottomLeft); }
void Provider0Ads::ShowBanner_BottomRight() { ShowBannerAt(BannerPosition::BottomRight); }
void Provider0Ads::ShowBanner_Center() { ShowBannerAt(BannerPosition::Center); }

void Provider0Ads::ShowBanner() {
  if (AdNetwork* net = Network()) net->ShowBanner();
}
void Provider0Ads::HideBanner() {
  if (AdNetwork* net = Network()) net->HideBanner();
}
void Provider0Ads::DestroyBanner() {
  if (AdNetwork* net = Network()) net->DestroyBanner();
}

void Provider0Ads::OnNetworkEvent(const AdEvent& e) {
  auto debug = [&](const char* name) {
    AdsDebugLog(std::string("Provider0Ads: ") + name + (e.message.empty() ? "" : " (" + e.message + ")"));
  };
  if (e.format == AdFormat::Banner) {
    switch (e.kind) {
      case AdEventKind::Loaded: Log::Info("HandleAdLoaded event received"); break;
      case AdEventKind::FailedToLoad: Log::Info("HandleFailedToReceiveAd event received with message: " + e.message); break;
      case AdEventKind::Opened: Log::Info("HandleAdOpened event received"); break;
      case AdEventKind::Closed: Log::Info("HandleAdClosed event received"); break;
      default: break;
    }
    return;
  }
  if (e.format == AdFormat::Interstitial) {
    switch (e.kind) {
      case AdEventKind::Loaded:
        Log::Info("HandleInterstitialLoaded event received");
        debug("HandleInterstitialLoaded");
        break;
      case AdEventKind::FailedToLoad:
        Log::Info("HandleInterstitialFailedToLoad event received with message: " + e.message);
        debug("HandleInterstitialFailedToLoad");
        break;
      case AdEventKind::Opened:
        Log::Info("HandleInterstitialOpened event received");
        debug("HandleInterstitialOpened");
        break;
      case AdEventKind::Closed:
        Log::Info("HandleInterstitialClosed event received");
        debug("HandleInterstitialClosed");
        break;
      default: break;
    }
    return;
  }
  switch (e.kind) {
    case AdEventKind::Loaded:
      Log::Info("HandleRewardBasedVideoLoaded event received");
      debug("HandleRewardBasedVideoLoaded");
      break;
    case AdEventKind::FailedToLoad:
      Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
      debug("HandleRewardBasedVideoFailedToLoad");
      break;
    case AdEventKind::Opened:
      Log::Info("HandleRewardBasedVideoOpened event received");
      debug("HandleRewardBasedVideoOpened");
      break;
    case AdEventKind::Started:
      Log::Info("HandleRewardBasedVideoStarted event received");
      debug("HandleRewardBasedVideoStarted");
      break;
    case AdEventKind::Rewarded:
      Log::Info("HandleRewardBasedVideoRewarded event received for " + std::to_string(e.rewardAmount) + " " +
                e.rewardType);
      GiveRewardForFinishedVideo("Provider0Ads");
      AdsDebugLog("Provider0Ads: rewarded " + std::to_string(e.rewardAmount) + " " + e.rewardType);
      break;
    case AdEventKind::Closed:
      Log::Info("HandleRewardBasedVideoClosed event received");
      debug("HandleRewardBasedVideoClosed");
      break;
    default: break;
  }
}

}  // namespace fr
